#pragma once
// The prologue of a VuviderBook file written from the description page: the
// XML declaration, the root start tag and the description element.
#include <string>

#include "fb2/Fb2Page.h"

namespace html {
class Document;
}

namespace fb2 {

inline constexpr const char* XLinkNamespace = "http://www.w3.org/1999/xlink";
inline constexpr const char* VuviderBookNamespace = "http://www.vuviderbook.org/xml/2.0";

struct DescriptionWriteRequest {
    // The chosen cover picture ("" for none); referenced when the file exists.
    std::string CoverPath = {};
    // "save as utf-8".
    bool Utf8Output = false;
    // The book language's charset name, declared when not writing UTF-8.
    std::string LanguageCharsetName = "windows-1251";
};

// True when the section of this heading string is expanded on the page.
bool IsSectionExpanded(const std::string& heading);

// Takes the markup of every expanded section (and expanded annotation and
// history) from the live page into the section strings, so that what was
// typed there counts and survives a later collapse. A null page changes
// nothing.
void RefreshSectionStrings(PagePieces& pieces, const html::Document* page);

// The prologue from the section strings, after refreshing them from the page.
std::string Fb2MakeDescription(PagePieces& pieces, const html::Document* page,
                               const DescriptionWriteRequest& request);

}  // namespace fb2
