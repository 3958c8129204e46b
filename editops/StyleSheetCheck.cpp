#include "editops/StyleSheetCheck.h"

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "editops/EditopsMessages.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"
#include "textlib/StyleSheetRules.h"

namespace editops {

namespace {

constexpr int FoldCase = 1;
constexpr int MaxLinks = 5;
constexpr int MaxClassNames = 50;
const std::string TypeAttribute = "type=\"text/css\"";
// Links already handled carry this form, so that the next round passes them.
const std::string TypeMarker = "type00=\"text/css\"";

// Replaces the first occurrence of `find` (any case) at or after 1-based
// `start`.
bool ReplaceFirst(std::string& text, const std::string& find, const std::string& by,
                  size_t start = 1) {
    const size_t p = core::FindText(text, find, start, FoldCase);
    if (p == 0 || find.empty()) return false;
    text.replace(p - 1, find.size(), by);
    return true;
}

// The word processor opens the page from the file system: the link names
// the sheet by its file-system path.
std::string StyleLink(const std::string& name) {
    return "<link href=\"" + core::ToFsPath(core::JoinPath(core::Globals().CssToolsFolder, name)) +
           "\" " + TypeMarker + " rel=\"stylesheet\" />";
}

// One round over the head copy; false when no link is left.
bool CheckOneLink(std::string& head, std::string& missing) {
    const size_t p = core::FindText(head, TypeAttribute, 1, FoldCase);
    if (p == 0) return false;
    const std::string tag = textlib::GetTagAtPosition(head, static_cast<int32_t>(p));
    const std::string href = tag.empty() ? "" : textlib::GetAttributeValue(tag, "href", false);
    if (tag.empty() || href.empty()) {
        head.replace(p - 1, TypeAttribute.size(), TypeMarker);
        return true;
    }
    // A web-style href ("styles/base.css") names its file after the last "/".
    const std::string name =
        core::FileOperation(core::FaFileName, core::ReplaceAllCopy(href, "/", "\\"));
    const std::string styleCopy = core::JoinPath(core::Globals().CssToolsFolder, name);
    const std::string input = core::Session().InputFolder + name;
    if (core::FileExists(input)) {
        // The copy the word processor reads loads nothing from another place.
        core::WriteWholeFile(styleCopy, textlib::WithoutOutsideCss(core::ReadWholeFile(input)));
    } else if (!core::FileExists(styleCopy)) {
        ReplaceFirst(head, tag, "");
        missing += name + "\r\n";
        return true;
    }
    if (!ReplaceFirst(head, tag, StyleLink(name)))
        head.replace(p - 1, TypeAttribute.size(), TypeMarker);
    return true;
}

// Points the head's style-sheet links to the style folder; true when the
// text has a head (it then counts as changed).
bool RepointStyleLinks(std::string& text, std::string& missing) {
    const std::string head = textlib::GetSpanBetweenMarkers(text, "<HEAD", "</HEAD>", 1, false);
    if (head.empty()) return false;
    std::string copy = head;
    for (int round = 0; round < MaxLinks && CheckOneLink(copy, missing); ++round) {
    }
    core::ReplaceAll(copy, TypeMarker, TypeAttribute);
    ReplaceFirst(text, head, copy);
    return true;
}

void ShowMissingStyleSheets(std::string missing) {
    missing = winapi::AnsiToUtf8(missing);
    const std::string text = core::Msg(
        "Missed css-files:\r\n\r\n" + missing + "\r\nSome formatting features may be lost.",
        "Отсутствующие css-файлы:\r\n\r\n" + missing + "\r\nФорматирование может быть потеряно.");
    core::MyMsgText(text, Msg(MsgId::StyleSheetsNotFound), 0, 0, true, true);
}

}  // namespace

void CheckCssFilesOfHtml(const std::string& path) {
    std::string text = core::ReadWholeFile(path);
    bool changed = false;
    if (text.find("<?xml") != std::string::npos) {
        text = core::RegExpReplace(text, "<\\?xml[^>]*>", "", false);
        changed = true;
    }
    std::string missing;
    if (core::FindText(text, TypeAttribute, 1, FoldCase) != 0 && RepointStyleLinks(text, missing))
        changed = true;
    if (changed) core::WriteWholeFile(path, text);
    if (!missing.empty()) ShowMissingStyleSheets(missing);
}

void FindCssClassesWithProperty(const std::string& cssText, const std::string& property,
                                std::vector<std::string>& names, bool spanOnly, bool skipKnown,
                                const std::vector<std::string>& knownNames) {
    names.assign(1, "");
    if (property.empty()) return;
    int count = 0;
    for (size_t at = cssText.find(property); at != std::string::npos && count <= MaxClassNames;
         at = cssText.find(property, at + 10)) {
        std::string line;
        if (!textlib::StyleRuleSelectorLine(cssText, at, line)) continue;
        if (spanOnly && line.find("span.") == std::string::npos) continue;
        const std::string name = textlib::FirstSelectorClass(line);
        if (name.empty() || (skipKnown && textlib::IsNameInListFolded(name, knownNames))) continue;
        ++count;
        names.push_back(name);
    }
}

}  // namespace editops
