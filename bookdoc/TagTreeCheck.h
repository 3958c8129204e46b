#pragma once
// The tag-tree check of the HTML fragment editor: one pass over an HTML source
// that writes its coloured source view as a UTF-16LE page and tells whether
// the tags pair up. Tags are found by their brackets alone.
#include <cstdint>
#include <string>
#include <vector>

#include "bookdoc/SourceView.h"
#include "core/PassedIn.h"
#include "platform/winapi/CodePages.h"

namespace html {
class TextRange;
}

namespace bookdoc {

// Tag kinds of GetTagNameAndKind.
enum TagKind : int16_t {
    TagOpening = 1,
    TagClosing = 2,
    TagSingle = 3,       // a tag of SingleTagList (closing ones too)
    TagSelfClosing = 4,  // holds "/>"
};

// Results of BuildHtmlCodeTree.
enum TreeResult : int16_t {
    TreeEmptySource = -1,  // nothing written
    TreeSound = 0,         // tree view of a sound tree, or the code view
    TreePlainView = 1,     // the source had no tag brackets
    TreeBad = 2,           // the error text says why
};

// Settings of the source view.
struct SourceViewState {
    // The fragment editor's font (kept with the program's settings).
    std::string FragmentEditorFontName = "Times New Roman";
    int32_t FragmentEditorFontSize = 12;
    bool FragmentEditorFontBold = true;
    // Tags that need no closing tag.
    std::vector<std::string> SingleTagList{"IMG", "HR", "BR", "META", "BASEFONT"};
};

SourceViewState& SourceViewSettings();
void ResetSourceViewSettings();

// The HTML fragment editor's window, which the start-up passes in with the
// main window; until then its calls log a line (the report box is none).
class IFragmentEditor {
  public:
    virtual ~IFragmentEditor() = default;
    // The editor's one-line report box, repainted at once (English texts).
    virtual void ReportProgress(const std::string& /*text*/) {}
    // Clears the editor's text and work file.
    virtual void WriteEmptyFragmentFile() {
        core::NotPassedIn("IFragmentEditor.WriteEmptyFragmentFile", "notes");
    }
    // Makes sure the editor window exists and shows it (or refreshes its
    // view of the current selection).
    virtual void ShowHtmlCodeInEditorWb() {
        core::NotPassedIn("IFragmentEditor.ShowHtmlCodeInEditorWb", "notes");
    }
    // The book selection handed to the open editor, which follows it from
    // then on (null: no selection); nothing while the editor is closed.
    virtual void FollowBookSelection(const html::TextRange* /*selection*/) {
        core::NotPassedIn("IFragmentEditor.FollowBookSelection", "notes");
    }
};

core::PassedIn<IFragmentEditor>& FragmentEditor();

// The tag's name (upper case in `codePage`, first word, without brackets and
// the first "/") and its kind.
std::string GetTagNameAndKind(const std::string& tag, int16_t& kind,
                              int codePage = winapi::AnsiCodePage);

// Writes the view of `source` into `viewFile` (a program path) and checks the
// tag tree. `source` is a byte string in `codePage`; it is changed in place as
// the view prepares it. `style`'s font family, size and weight are set from the
// settings on entry. A source of any size is checked to its end.
int16_t BuildHtmlCodeTree(std::string& source, const std::string& viewFile, bool showTree,
                          std::string& errorText, bool markSpaces, int16_t indentStep, bool colour,
                          CodeViewStyle& style, int codePage = winapi::AnsiCodePage);

// The entry point by which other windows open the fragment editor.
void ShowHtmlCodeViewer();

}  // namespace bookdoc
