#pragma once
// A real novel of the shared corpus as another tool writes it in the
// VuviderBook format: UTF-8, the namespace published with the format (not
// the one this suite writes), the link prefix declared before the default
// namespace, a cover picture in a binary part broken into lines, a body of
// chapters with their titles, emphasis and note links, and a notes body.
// The root's spelling is the caller's. Used by Kyr's tests and benchmarks.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Base64.h"
#include "platform/winapi/MarkupEscape.h"

namespace kyrtest {

// A namespace of another publisher's tools, not the one Kyr writes.
inline constexpr const char* PublishedNamespace =
    "http://www.booksofothers.example/xml/vuviderbook/2.0";

struct NovelSpelling {
    // The root's qualified name; a prefixed one declares its prefix too.
    std::string Root = "fb:VuviderBook";
    std::string Namespace = PublishedNamespace;
    // The chapters are repeated (with their own ids) to reach a size.
    int Copies = 1;
    // Each chapter's note link stands inside its first paragraph, after the
    // first word a comma follows ("evening[1], and"), as a real book has it;
    // otherwise it ends the paragraph.
    bool NotesInText = false;
};

namespace corpusnovel {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// "_word_" as emphasis and "--" as an em dash, as a converter writes them.
inline std::string Paragraph(const std::string& text) {
    std::string out;
    bool open = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "--") == 0) {
            out += "\xE2\x80\x94";
            ++i;
        } else if (text[i] == '_') {
            out += open ? "</emphasis>" : "<emphasis>";
            open = !open;
        } else {
            out += text[i];
        }
    }
    if (open) out += "</emphasis>";
    return out;
}

struct Chapter {
    std::string Number, Title;
    std::vector<std::string> Paragraphs;
};

inline bool IsRomanNumeral(const std::string& line) {
    return !line.empty() && line.find_first_not_of("IVXLC") == std::string::npos;
}

// The novel's text between the publisher's header and footer: the front
// matter, then each chapter (a numeral line, its title on the next).
inline std::vector<Chapter> Chapters(const std::string& text) {
    std::vector<Chapter> chapters(1);
    std::istringstream in(text);
    std::string line, paragraph;
    bool started = false, wantTitle = false;
    auto flush = [&] {
        if (!paragraph.empty())
            chapters.back().Paragraphs.push_back(winapi::EscapeMarkup(paragraph));
        paragraph.clear();
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("*** START OF", 0) == 0) {
            started = true;
            continue;
        }
        if (line.rfind("*** END OF", 0) == 0 || line.rfind("End of the Project", 0) == 0) break;
        if (!started) continue;
        if (IsRomanNumeral(line)) {
            flush();
            chapters.push_back({line, "", {}});
            wantTitle = true;
            continue;
        }
        if (line.empty()) {
            flush();
            continue;
        }
        if (wantTitle) {
            chapters.back().Title = winapi::EscapeMarkup(line);
            wantTitle = false;
            continue;
        }
        paragraph += (paragraph.empty() ? "" : " ") + line;
    }
    flush();
    return chapters;
}

inline std::string CoverPart(const std::string& picture) {
    const std::string base64 = core::Base64Encode(picture);
    std::string lines;
    for (size_t i = 0; i < base64.size(); i += 76) lines += base64.substr(i, 76) + "\n";
    return "<binary id=\"cover.png\" content-type=\"image/png\">\n" + lines + "</binary>\n";
}

inline std::string Description() {
    return "<description>\n <title-info>\n  <genre>prose_classic</genre>\n"
           "  <author>\n   <first-name>Elinor</first-name>\n   <middle-name>Macartney</middle-name>"
           "\n   <last-name>Lane</last-name>\n  </author>\n  <book-title>Katrine</book-title>\n"
           "  <annotation>\n   <p>A novel of 1909.</p>\n  </annotation>\n"
           "  <date value=\"1909-01-01\">1909</date>\n"
           "  <coverpage>\n   <image l:href=\"#cover.png\"/>\n  </coverpage>\n"
           "  <lang>en</lang>\n </title-info>\n <document-info>\n  <author>\n"
           "   <nickname>proofreader</nickname>\n  </author>\n"
           "  <program-used>Bookbinder 2.4</program-used>\n"
           "  <date value=\"2004-12-06\">6 December 2004</date>\n"
           "  <id>katrine-14263</id>\n  <version>1.1</version>\n </document-info>\n"
           "</description>\n";
}

inline std::string NoteLink(int note) {
    return "<a l:href=\"#n" + std::to_string(note) + "\" type=\"note\">[" + std::to_string(note) +
           "]</a>";
}

inline std::string Section(const Chapter& c, const std::string& id, int& notes, bool notesInText) {
    std::string s = "<section id=\"" + id + "\">\n";
    if (!c.Number.empty())
        s += "<title>\n<p>" + c.Number + "</p>\n<p>" + c.Title + "</p>\n</title>\n";
    for (size_t i = 0; i < c.Paragraphs.size(); ++i) {
        std::string p = Paragraph(c.Paragraphs[i]);
        // The first paragraph of every chapter carries a note.
        if (i == 0) {
            ++notes;
            const size_t comma = notesInText ? p.find(", ") : std::string::npos;
            if (comma == std::string::npos || p.find('<') < comma)
                p += NoteLink(notes);
            else
                p.insert(comma, NoteLink(notes));
        }
        s += "<p>" + p + "</p>\n";
    }
    return s + "</section>\n";
}

inline std::string NotesBody(int notes) {
    std::string s = "<body name=\"notes\">\n<title>\n<p>Notes</p>\n</title>\n";
    for (int n = 1; n <= notes; ++n)
        s += "<section id=\"n" + std::to_string(n) + "\">\n<title>\n<p>" + std::to_string(n) +
             "</p>\n</title>\n<p>Note number " + std::to_string(n) +
             " of the publisher\xE2\x80\x99s edition.</p>\n</section>\n";
    return s + "</body>\n";
}

}  // namespace corpusnovel

// The book from katrine.txt of the corpus folder and the cover of the
// resources folder; "" when the corpus is not there.
inline std::string CorpusNovel(const std::string& corpusFolder, const std::string& resourcesFolder,
                               const NovelSpelling& spelling = {}) {
    namespace fs = std::filesystem;
    using namespace corpusnovel;
    const fs::path source = fs::path(corpusFolder) / "katrine.txt";
    if (!fs::exists(source)) return "";
    const std::vector<Chapter> chapters = Chapters(ReadFile(source));
    const size_t colon = spelling.Root.find(':');
    const std::string prefixDeclaration =
        colon == std::string::npos
            ? ""
            : " xmlns:" + spelling.Root.substr(0, colon) + "=\"" + spelling.Namespace + "\"";
    std::string book = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + spelling.Root +
                       " xmlns:l=\"http://www.w3.org/1999/xlink\"" + prefixDeclaration +
                       " xmlns=\"" + spelling.Namespace + "\">\n" + Description() +
                       "<body>\n<title>\n<p>Elinor Macartney Lane</p>\n<p>Katrine</p>\n</title>\n";
    int notes = 0;
    for (int copy = 0; copy < spelling.Copies; ++copy)
        for (size_t i = 0; i < chapters.size(); ++i) {
            if (copy > 0 && i == 0) continue;  // the front matter once
            const std::string id =
                "ch" + std::to_string(i) + (copy ? "_" + std::to_string(copy) : "");
            book += Section(chapters[i], id, notes, spelling.NotesInText);
        }
    book += "</body>\n" + NotesBody(notes) +
            CoverPart(ReadFile(fs::path(resourcesFolder) / "icons" / "coverPC.png"));
    return book + "</" + spelling.Root + ">\n";
}

}  // namespace kyrtest
