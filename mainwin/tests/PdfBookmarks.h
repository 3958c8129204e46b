#pragma once
// The bookmarks of a PDF the suite made, read back: the pages they lead to,
// and whether each chapter's leads to the page where the chapter begins.
#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "platform/pdf/PdfFile.h"
#include "platform/winapi/CodePages.h"
#include "textlib/HtmlLinks.h"
#include "textlib/NumericEntities.h"

namespace mainwin::testing {

// A PDF literal string's bytes: its escapes ("\\(", "\\\\", "\\376") undone.
inline std::string LiteralStringBytes(const std::string& literal) {
    std::string bytes;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            bytes += literal[i];
            continue;
        }
        size_t digits = 0;
        int value = 0;
        while (digits < 3 && i + 1 + digits < literal.size() && literal[i + 1 + digits] >= '0' &&
               literal[i + 1 + digits] <= '7')
            value = value * 8 + (literal[i + 1 + digits++] - '0');
        bytes += digits > 0 ? static_cast<char>(value) : literal[i + 1];
        i += digits > 0 ? digits : 1;
    }
    return bytes;
}

// A bookmark's title (UTF-16 with its byte-order mark, as the suite writes
// it) as UTF-8.
inline std::string BookmarkTitleText(const std::string& bytes) {
    std::string utf8;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        winapi::AppendUtf8(utf8, (static_cast<unsigned char>(bytes[i]) << 8) |
                                     static_cast<unsigned char>(bytes[i + 1]));
    return utf8;
}

struct PdfBookmarkRead {
    std::string Title;  // UTF-8
    int Page = 0;       // 1-based; 0 for an object that is no page
};

// The bookmarks of a PDF the suite made, in their order: Ghostscript writes
// each entry's title as a literal string and its destination as its page's
// object, which the page tree lists in order.
inline std::vector<PdfBookmarkRead> ReadBookmarks(const std::string& pdf) {
    std::smatch kids;
    if (!std::regex_search(pdf, kids, std::regex("/Type /Pages /Kids \\[([^\\]]*)\\]"))) return {};
    std::map<std::string, int> pageOfObject;
    const std::string list = kids[1].str();
    static const std::regex reference("([0-9]+) 0 R");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), reference);
         it != std::sregex_iterator(); ++it)
        pageOfObject.emplace((*it)[1].str(), static_cast<int>(pageOfObject.size()) + 1);
    std::vector<PdfBookmarkRead> marks;
    static const std::regex entry("/Title\\s*\\(((?:[^\\\\)]|\\\\.)*)\\)\\s*/Dest \\[([0-9]+) 0 R");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), entry);
         it != std::sregex_iterator(); ++it) {
        const auto page = pageOfObject.find((*it)[2].str());
        marks.push_back({BookmarkTitleText(LiteralStringBytes((*it)[1].str())),
                         page == pageOfObject.end() ? 0 : page->second});
    }
    return marks;
}

// The words of a text (ASCII letters and digits in lower case, any other
// letter as its bytes).
inline std::vector<std::string> WordsOfText(const std::string& utf8) {
    std::vector<std::string> words(1);
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || u >= 0x80)
            words.back() += static_cast<char>(std::tolower(u));
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// The chapters of a book file (Windows-1251 html0) whose bookmark in the PDF
// does not lead to the page that shows the chapter's heading followed by its
// first words (on that page or running on to the next); the bookmarks are
// taken in the chapters' order, each by its title, and a PDF where no
// chapter has one fails whole.
inline std::vector<std::string> ChaptersMissingTheirPages(const std::string& html0,
                                                          const std::string& pdfFsPath) {
    const auto plain = [](const std::string& html) {
        return textlib::CodePageTextToUtf8(textlib::HtmlToPlainText(html, true), 1251);
    };
    const std::vector<PdfBookmarkRead> marks =
        ReadBookmarks(core::ReadWholeFile(core::FromFsPath(pdfFsPath)));
    pdf::PdfFile file;
    if (marks.empty() || !file.Open(pdfFsPath)) return {"(no bookmarks)"};
    std::vector<std::string> missing;
    size_t mark = 0, matched = 0;
    static const std::regex title("<SPAN id=title>([\\s\\S]*?)</SPAN>");
    for (auto it = std::sregex_iterator(html0.begin(), html0.end(), title);
         it != std::sregex_iterator(); ++it) {
        std::vector<std::string> opening = WordsOfText(plain((*it)[1].str()));
        if (opening.empty()) continue;
        size_t found = mark;
        while (found < marks.size() && WordsOfText(marks[found].Title) != opening) ++found;
        if (found == marks.size()) continue;
        mark = found + 1;
        ++matched;
        const size_t after = static_cast<size_t>(it->position(0) + it->length(0));
        const std::vector<std::string> first =
            WordsOfText(plain(html0.substr(after, html0.find('<', after + 400) - after)));
        opening.insert(
            opening.end(), first.begin(),
            first.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(3, first.size())));
        const int page = marks[found].Page;
        std::vector<std::string> shown = WordsOfText(file.PageText(page - 1));
        const std::vector<std::string> next = WordsOfText(file.PageText(page));
        shown.insert(shown.end(), next.begin(), next.end());
        if (std::search(shown.begin(), shown.end(), opening.begin(), opening.end()) == shown.end())
            missing.push_back(marks[found].Title + " (page " + std::to_string(page) + ")");
    }
    if (matched == 0) missing.push_back("(no chapter has its bookmark)");
    return missing;
}

}  // namespace mainwin::testing
