#pragma once
// The notes fixture: a book on the headless surface (every DIV one line of 20
// pixels) with the cases the lists tell apart, a message box that records, and
// the settings and undo counting reset.
#include <string>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "notes/NotesWindowModel.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace notestest {

// y = 20 x line: line 0 "First dup" ... (see the rows of the tests).
inline const char* const FixtureBody =
    "<DIV><A name=dup>First dup</A></DIV>"
    "<DIV><A name=dup>Second dup</A></DIV>"
    "<DIV><A name=\"x \">Note x</A></DIV>"
    "<DIV><A href=\"#x \">to x</A></DIV>"
    "<DIV><A href=\"#\">to nothing</A></DIV>"
    "<DIV><A href=\"http://example.org/page\">web</A></DIV>"
    "<DIV><A href=\"#Vuvider_Book_Description_Name_False\">description</A></DIV>"
    "<DIV><A name=Vuvider_Book_Description_Name_False>Description</A></DIV>"
    "<DIV><A name=long1>Aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeeee</A></DIV>"
    "<DIV><A name=long2>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</A></DIV>"
    "<DIV><A name=blank></A>Text after</DIV>"
    "<DIV><A href=\"#dup\">to dup</A></DIV>";

class NotesBook {
  public:
    // The program's folders are made in a folder of the test's own.
    core::TempProgramFolder programFolder;
    explicit NotesBook(const std::string& body = FixtureBody, int pageHeight = 40)
        : pageHeight_(pageHeight) {
        core::ResetGlobals();
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::ResetSession();
        core::SetMsgBoxHost(&box);
        doc.SetSurface(&surface);
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
        core::Session().BookSaved = true;
    }
    ~NotesBook() { core::SetMsgBoxHost(nullptr); }

    notes::NotesWindowModel Model() {
        return notes::NotesWindowModel([this] { return &doc; }, [this] { return pageHeight_; });
    }
    // Selects the first occurrence of `text` in the book ("" leaves a caret at 0).
    void SelectText(const std::string& text) {
        html::TextRange r = html::CreateTextRange(&doc);
        if (text.empty()) {
            r.Collapse(true);
        } else if (!r.FindText(text)) {
            ADD_FAILURE() << "no " << text;
        }
        r.Select();
    }
    std::string Body() const { return doc.Body()->InnerHtml(); }

    html::HeadlessSurface surface;
    html::Document doc;
    core::ScriptedMsgBox box;

  private:
    int pageHeight_;
};

// Row texts and page cells of a list, "text|page" each.
inline std::vector<std::string> Shown(const notes::NotesList& list) {
    std::vector<std::string> rows;
    for (const notes::ListRow& r : list.Rows) rows.push_back(r.Text + "|" + r.Page);
    return rows;
}

}  // namespace notestest
