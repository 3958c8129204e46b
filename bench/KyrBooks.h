#pragma once
// Generated VuviderBook books for Kyr's benchmarks: windows-1251, sections
// with in-line tags and note links, 60 pictures per MB in the resources.
#include <string>

#include "core/Paths.h"
#include "kyr/KyrSettings.h"
#include "kyr/KyrState.h"
#include "kyr/SourceView.h"

namespace kyrbooks {

constexpr int SectionsPerMb = 400;
constexpr int PicturesPerMb = 60;

inline std::string MakeBook(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    const int sections = SectionsPerMb * megabytes;
    const size_t gap = size / static_cast<size_t>(sections);
    const std::string paragraph = core::AnsiText(
        "<p>\u0420\u0430\u043d\u043e \u0443\u0442\u0440\u043e\u043c <emphasis>the sun</emphasis> "
        "rose &lt;over&gt; the forest,\u00a0and <strong>the river</strong> lay quiet.</p>\r\n");
    std::string book =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<VuviderBook "
        "xmlns=\"http://www.vuviderbook.org/xml/2.0\" xmlns:l=\"http://www.w3.org/1999/xlink\">"
        "\r\n<description><title-info><genre>prose</genre><author><first-name>A</first-name>"
        "<last-name></last-name></author><book-title>Generated</book-title></title-info>"
        "</description>\r\n<body>\r\n";
    book.reserve(size + size / 4);
    for (int i = 0; i < sections; ++i) {
        const std::string n = std::to_string(i);
        book += "<section id=\"s" + n + "\"><title><p>Chapter " + n + "</p></title>\r\n" +
                "<p>See <a l:href=\"#n" + n + "\" type=\"note\">" + n + "</a>.</p>\r\n";
        if ((i * PicturesPerMb) % SectionsPerMb < PicturesPerMb)
            book += "<image l:href=\"#p" + n + ".jpg\"/>\r\n";
        for (size_t end = book.size() + gap * 3 / 4; book.size() < end;) book += paragraph;
        book += "</section>\r\n";
    }
    book += "</body>\r\n";
    const std::string picture(4000, 'Q');
    for (int i = 0; i < PicturesPerMb * megabytes; ++i)
        book += "<binary content-type=\"image/jpeg\" id=\"p" + std::to_string(i) + ".jpg\">" +
                picture + "</binary>\r\n";
    return book + "</VuviderBook>\r\n";
}

// Kyr's definitions and default settings in a temporary program folder, with
// the in-line tags of the generated books.
inline void StartKyr(const std::string& programPath) {
    kyr::ResetKyr();
    kyr::InitKyrDefinitions(programPath);
    kyr::RestoreKyrSettings(true);
    kyr::Kyr().InLineTags = {"</a>", "</strong>", "</emphasis>", "<a>", "<strong>", "<emphasis>"};
}

// The painted view of a generated book of that size, Kyr started in the
// program folder first.
inline std::string MakeView(const std::string& programPath, int megabytes) {
    StartKyr(programPath);
    std::string text = MakeBook(megabytes);
    kyr::ConvertFb2XmlToHtml(text, false);
    return text;
}

}  // namespace kyrbooks
