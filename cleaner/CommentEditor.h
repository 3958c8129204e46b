#pragma once
// The small editor that formats a page in place (the Book Cleaner's comment
// page): a pick in one of its lists applies at once, to the selected text or
// to the whole page. For the Book Cleaner's comment page, whole-page choices
// of font name, size and weight become the comment defaults of the settings.
#include <string>
#include <vector>

namespace html {
class Document;
}

namespace cleaner {

inline constexpr const char* CommentEditorCaller = "CleanUpComment";

struct DhtmlEditorState {
    // The document the editor works on; none: every pick does nothing.
    html::Document* DhtmlEditorTarget = nullptr;
    std::string DhtmlEditorCaller;
};
DhtmlEditorState& DhtmlEditor();
void ResetDhtmlEditor();

// What the editor's lists offer, and what they show when it loads.
struct EditorLists {
    std::vector<std::string> Names, Sizes, Styles, Colors;
    std::string Name, Size, Style;
};
EditorLists FillEditorLists(const std::vector<std::string>& fontFamilies);

bool IsNothingSelected(html::Document& doc);

// The four lists' picks. `wholeText` is the "apply for whole text" box.
void PickFontName(const std::string& name, bool wholeText);
void PickFontSize(const std::string& word, bool wholeText);
void PickFontStyle(const std::string& word, bool wholeText);
void PickFontColor(const std::string& color, bool wholeText, bool backColor);

}  // namespace cleaner
