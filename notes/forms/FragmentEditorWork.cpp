/*
 * Passes the book routines' calls to the one open editor window, looked up anew on each call so
 * that no pointer outlives it here.
 */
#include "notes/forms/FragmentEditorWork.h"

#include "notes/FragmentEditor.h"
#include "notes/forms/EditHtmlWbF.h"

namespace notes {

// With no editor open the text is dropped.
void FragmentEditorWork::ReportProgress(const std::string& text) {
    if (EditHtmlWbF* editor = EditHtmlWbF::Current()) editor->MakeReport(text);
}

// Without the window its work file is emptied all the same.
void FragmentEditorWork::WriteEmptyFragmentFile() {
    // The notes:: below is needed: unqualified, the name would find this member, which takes no
    // arguments.
    if (EditHtmlWbF* editor = EditHtmlWbF::Current())
        editor->WriteEmptyFile();
    else
        notes::WriteEmptyFragmentFile(FragmentWorkFile(), FragmentEditorFont());
}

void FragmentEditorWork::ShowHtmlCodeInEditorWb() {
    EditHtmlWbF::ShowHtmlCodeInEditorWb(mainWindow_);
}

void FragmentEditorWork::FollowBookSelection(const html::TextRange* selection) {
    if (EditHtmlWbF* editor = EditHtmlWbF::Current()) editor->FollowBookSelection(selection);
}

}  // namespace notes
