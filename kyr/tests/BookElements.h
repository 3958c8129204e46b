#pragma once
// A book read by the XML layer as the list of its elements, for comparing a
// saved book with the one it came from element by element (not as bytes):
// each element's name, attributes and texts, runs of white space taken as
// one blank; the root's namespace declarations; the words of the whole text
// (an element's start and end part words).
#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/xml/SaxReader.h"

namespace kyrtest {

struct BookElement {
    std::string Name;
    std::vector<std::string> Attributes;  // "name=value", sorted
    std::string Text;                     // its own texts, in order, joined by "|"
    bool operator==(const BookElement&) const = default;
};

struct BookElements {
    bool WellFormed = false;
    std::string Error;
    std::vector<std::string> RootNamespaces;  // the root's xmlns declarations, sorted
    std::vector<BookElement> Elements;        // in document order
    std::vector<std::string> Words;
};

namespace bookelements {

inline std::string Squeezed(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (space) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

class Collector : public xml::SaxContentHandler {
  public:
    explicit Collector(BookElements& into) : into_(into) {}
    int StartElement(std::string_view, std::string_view qName,
                     const xml::SaxAttributes& attributes) override {
        FlushText();
        all_ += ' ';
        BookElement e;
        e.Name = std::string(qName);
        for (const xml::SaxAttribute& a : attributes)
            e.Attributes.push_back(a.qName + "=" + a.value);
        std::sort(e.Attributes.begin(), e.Attributes.end());
        open_.push_back(into_.Elements.size());
        into_.Elements.push_back(std::move(e));
        return 0;
    }
    int EndElement(std::string_view, std::string_view) override {
        FlushText();
        all_ += ' ';
        open_.pop_back();
        return 0;
    }
    int Characters(std::string_view text) override {
        // The reader may hand one text over in pieces.
        text_.append(text);
        all_.append(text);
        return 0;
    }
    std::string AllText() const { return all_; }

  private:
    void FlushText() {
        const std::string piece = Squeezed(text_);
        text_.clear();
        if (piece.empty() || open_.empty()) return;
        std::string& own = into_.Elements[open_.back()].Text;
        own += (own.empty() ? "" : "|") + piece;
    }
    BookElements& into_;
    std::vector<size_t> open_;
    std::string text_, all_;
};

}  // namespace bookelements

inline BookElements ReadBookElements(const std::string& bytes) {
    BookElements book;
    bookelements::Collector collector(book);
    const xml::SaxResult result = xml::ParseSaxMemory(bytes, collector);
    book.WellFormed = result.ok;
    book.Error = result.message + " (line " + std::to_string(result.line) + ")";
    std::istringstream words(collector.AllText());
    for (std::string w; words >> w;) book.Words.push_back(w);
    // The root's start tag: the first one that is not a declaration or comment.
    static const std::regex rootTag("<[A-Za-z_][^>]*>");
    static const std::regex declaration("xmlns(:[A-Za-z_][-.\\w]*)?=\"[^\"]*\"");
    std::smatch root;
    if (std::regex_search(bytes, root, rootTag)) {
        const std::string tag = root.str();
        for (std::sregex_iterator i(tag.begin(), tag.end(), declaration), end; i != end; ++i)
            book.RootNamespaces.push_back(i->str());
        std::sort(book.RootNamespaces.begin(), book.RootNamespaces.end());
    }
    return book;
}

namespace bookelements {

// The text of each paragraph ("p", "v", "subtitle", "text-author") as a reader
// shows it: the texts of everything inside it in order, each run of white
// space one blank, none at the ends.
class ParagraphCollector : public xml::SaxContentHandler {
  public:
    explicit ParagraphCollector(std::vector<std::string>& into) : into_(into) {}
    int StartElement(std::string_view, std::string_view qName, const xml::SaxAttributes&) override {
        if (open_ > 0 || IsParagraph(qName)) ++open_;
        return 0;
    }
    int EndElement(std::string_view, std::string_view) override {
        if (open_ > 0 && --open_ == 0) {
            into_.push_back(Squeezed(text_));
            text_.clear();
        }
        return 0;
    }
    int Characters(std::string_view text) override {
        if (open_ > 0) text_.append(text);
        return 0;
    }

  private:
    static bool IsParagraph(std::string_view qName) {
        const size_t colon = qName.find(':');
        if (colon != std::string_view::npos) qName.remove_prefix(colon + 1);
        return qName == "p" || qName == "v" || qName == "subtitle" || qName == "text-author";
    }
    std::vector<std::string>& into_;
    int open_ = 0;
    std::string text_;
};

}  // namespace bookelements

inline std::vector<std::string> ReaderParagraphs(const std::string& bytes) {
    std::vector<std::string> paragraphs;
    bookelements::ParagraphCollector collector(paragraphs);
    xml::ParseSaxMemory(bytes, collector);
    return paragraphs;
}

// How many paragraphs read otherwise, and the first few as "number: want |
// got" lines ("" when none does).
inline std::string ParagraphDifferences(const std::vector<std::string>& want,
                                        const std::vector<std::string>& got) {
    std::string out;
    if (want.size() != got.size())
        out += "want " + std::to_string(want.size()) + " paragraphs, got " +
               std::to_string(got.size()) + "\n";
    size_t differ = 0;
    for (size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
        if (want[i] == got[i] || ++differ > 8) continue;
        out += std::to_string(i) + ": " + want[i].substr(0, 120) + "\n | " + got[i].substr(0, 120) +
               "\n";
    }
    if (differ > 0) out = std::to_string(differ) + " paragraphs differ\n" + out;
    return out;
}

// The first element that differs, for a readable failure ("" when the lists
// are equal).
inline std::string FirstDifference(const std::vector<BookElement>& want,
                                   const std::vector<BookElement>& got) {
    auto show = [](const BookElement& e) {
        std::string s = "<" + e.Name;
        for (const std::string& a : e.Attributes) s += " " + a;
        return s + ">" + e.Text.substr(0, 160);
    };
    const size_t n = std::min(want.size(), got.size());
    for (size_t i = 0; i < n; ++i)
        if (!(want[i] == got[i]))
            return "element " + std::to_string(i) + ":\n want " + show(want[i]) + "\n got  " +
                   show(got[i]);
    if (want.size() != got.size())
        return "want " + std::to_string(want.size()) + " elements, got " +
               std::to_string(got.size());
    return "";
}

// The first word that differs, with the words around it ("" when equal).
inline std::string FirstWordDifference(const std::vector<std::string>& want,
                                       const std::vector<std::string>& got) {
    const size_t n = std::min(want.size(), got.size());
    auto around = [](const std::vector<std::string>& w, size_t i) {
        std::string s;
        for (size_t k = i >= 5 ? i - 5 : 0; k < std::min(w.size(), i + 6); ++k)
            s += (k == i ? "[" + w[k] + "]" : w[k]) + " ";
        return s;
    };
    for (size_t i = 0; i < n; ++i)
        if (want[i] != got[i])
            return "word " + std::to_string(i) + ":\n want " + around(want, i) + "\n got  " +
                   around(got, i);
    if (want.size() != got.size())
        return "want " + std::to_string(want.size()) + " words, got " + std::to_string(got.size());
    return "";
}

}  // namespace kyrtest
