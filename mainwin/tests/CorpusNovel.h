#pragma once
// The .fb2 novel of the export round trips, made from a corpus book: its
// roman-numeral chapters as sections with their titles, a cover, two
// pictures in the text and three notes, as a real VuviderBook novel has them.
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/imaging/Imaging.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/MarkupEscape.h"

namespace mainwin::testing {

// A chapter of a corpus book: its heading ("CHAPTER I.", "XIV") and the
// title on the line below it.
struct CorpusChapter {
    std::string Heading, Title;
};

struct CorpusNovel {
    std::string Path;  // the .fb2 file
    std::vector<CorpusChapter> Chapters;
    std::vector<std::string> Notes;  // each note's text
    std::string CoverPng;            // the cover page's picture
};

namespace novel {

// A picture of its own colours with a few stripes, as PNG bytes.
inline std::string PictureBytes(const std::filesystem::path& folder, int seed, int w, int h) {
    imaging::Picture p;
    p.Create(w, h, {static_cast<uint8_t>(40 * seed), 90, static_cast<uint8_t>(200 - 30 * seed)});
    for (int x = 0; x < w; ++x)
        for (int y = seed * 10; y < h; y += 25) p.SetPixel(x, y, {255, 255, 255});
    const std::filesystem::path file = folder / ("novel picture " + std::to_string(seed) + ".png");
    p.Save(file.string(), "PNG");
    return core::ReadWholeFile(core::FromFsPath(file.string()));
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace novel

// The chapters of a corpus book: a heading of a roman numeral alone on a
// line, or "CHAPTER" and one (not the contents list's "CHAPTER ... PAGE"),
// with the title on the next line that holds text.
inline std::vector<CorpusChapter> CorpusChapters(const std::string& txtPath) {
    static const std::regex heading("^\\s*(CHAPTER )?[IVXL]{1,7}\\.?\\s*$");
    const std::vector<std::string> lines = novel::Lines(core::ReadWholeFile(txtPath));
    std::vector<CorpusChapter> chapters;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!std::regex_match(lines[i], heading)) continue;
        size_t t = i + 1;
        while (t < lines.size() && core::TrimBlanks(lines[t]).empty()) ++t;
        if (t < lines.size())
            chapters.push_back({core::TrimBlanks(lines[i]), core::TrimBlanks(lines[t])});
    }
    return chapters;
}

// A book file repeated to `size` bytes, as one plain text of that size
// ("" without the file).
inline std::string RepeatedBook(const std::string& path, size_t size) {
    const std::string book = core::ReadWholeFile(path);
    std::string text;
    text.reserve(size + book.size());
    while (!book.empty() && text.size() < size) text += book;
    return text;
}

// The series a novel's description may name ("" : none).
struct NovelSeries {
    std::string Name = {}, Number = {};
};

// The corpus book `txtPath` (UTF-8 or ASCII, chapters headed by a roman
// numeral alone on a line with the title on a line below) written as an
// .fb2 novel at `fb2Path`.
inline CorpusNovel MakeCorpusNovel(const std::string& txtPath, const std::string& fb2Path,
                                   const NovelSeries& series = {}) {
    namespace fs = std::filesystem;
    CorpusNovel made;
    made.Path = fb2Path;
    const std::vector<std::string> lines = novel::Lines(core::ReadWholeFile(txtPath));
    static const std::regex numeral("^\\s*[IVXL]{1,7}\\s*$");
    std::string sections, paragraph;
    int chapter = 0;
    size_t notes = 0;
    const auto endParagraph = [&] {
        if (paragraph.empty()) return;
        std::string p = winapi::EscapeMarkup(paragraph);
        // A note in chapters 2, 5 and 9, after the paragraph's first word.
        if (notes < 3 && chapter == (notes == 0 ? 2 : notes == 1 ? 5 : 9)) {
            const size_t blank = p.find(' ');
            if (blank != std::string::npos) {
                ++notes;
                p.insert(blank, "<a l:href=\"#n" + std::to_string(notes) + "\" type=\"note\">[" +
                                    std::to_string(notes) + "]</a>");
            }
        }
        sections += "<p>" + p + "</p>\n";
        // A picture after the first paragraph of chapters 3 and 10.
        if (chapter == 3 || chapter == 10)
            if (sections.find("#pic" + std::to_string(chapter)) == std::string::npos)
                sections += "<image l:href=\"#pic" + std::to_string(chapter) + ".png\"/>\n";
        paragraph.clear();
    };
    size_t i = 0;
    while (i < lines.size() && !std::regex_match(lines[i], numeral)) ++i;
    for (; i < lines.size() && lines[i].rfind("End of the Project", 0) != 0; ++i) {
        const std::string& line = lines[i];
        if (std::regex_match(line, numeral)) {
            endParagraph();
            size_t t = i + 1;
            while (t < lines.size() && core::TrimBlanks(lines[t]).empty()) ++t;
            const std::string number = core::TrimBlanks(line);
            const std::string title = t < lines.size() ? core::TrimBlanks(lines[t]) : "";
            if (chapter > 0) sections += "</section>\n";
            ++chapter;
            sections += "<section>\n<title><p>" + winapi::EscapeMarkup(number) + "</p><p>" +
                        winapi::EscapeMarkup(title) + "</p></title>\n";
            made.Chapters.push_back({number, title});
            i = t;
            continue;
        }
        if (core::TrimBlanks(line).empty()) {
            endParagraph();
            continue;
        }
        paragraph += (paragraph.empty() ? "" : " ") + core::TrimBlanks(line);
    }
    endParagraph();
    sections += "</section>\n";
    const char* noteTexts[] = {"A plantation road of the old South.",
                               "The family portrait in the hall.",
                               "A river ford known to the Ravenels."};
    std::string notesBody = "<body name=\"notes\">\n<title><p>Notes</p></title>\n";
    for (size_t n = 1; n <= notes; ++n) {
        notesBody += "<section id=\"n" + std::to_string(n) + "\"><title><p>" + std::to_string(n) +
                     "</p></title><p>" + noteTexts[n - 1] + "</p></section>\n";
        made.Notes.push_back(noteTexts[n - 1]);
    }
    notesBody += "</body>\n";
    const fs::path folder = fs::path(core::ToFsPath(fb2Path)).parent_path();
    std::string binaries;
    const std::pair<const char*, int> pictures[] = {
        {"cover.png", 1}, {"pic3.png", 2}, {"pic10.png", 3}};
    for (const auto& [name, seed] : pictures) {
        const std::string png = novel::PictureBytes(folder, seed, 200 + 20 * seed, 300);
        if (seed == 1) made.CoverPng = png;
        binaries += std::string("<binary id=\"") + name + "\" content-type=\"image/png\">" +
                    core::Base64Encode(png) + "</binary>\n";
    }
    const std::string sequence = series.Name.empty()
                                     ? ""
                                     : "<sequence name=\"" + winapi::EscapeMarkup(series.Name) +
                                           "\" number=\"" + series.Number + "\"/>\n";
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<VuviderBook xmlns:l=\"http://www.w3.org/1999/xlink\">\n<description>\n<title-info>\n"
        "<genre>prose_classic</genre>\n"
        "<author><first-name>Elinor</first-name><last-name>Lane</last-name></author>\n"
        "<book-title>Katrine</book-title>\n"
        "<coverpage><image l:href=\"#cover.png\"/></coverpage>\n<lang>en</lang>\n" +
        sequence +
        "</title-info>\n<document-info><author><nickname>test</nickname></author>"
        "<date>2026</date><id>RT-NOVEL</id><version>1.0</version></document-info>\n"
        "</description>\n<body>\n<title><p>Elinor Lane</p><p>Katrine</p></title>\n" +
        sections + "</body>\n" + notesBody + binaries + "</VuviderBook>\n";
    core::WriteWholeFile(fb2Path, xml);
    return made;
}

}  // namespace mainwin::testing
