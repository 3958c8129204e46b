#pragma once
// A small html0 book on the headless surface (fixed layout: 8 pixels a
// character, 20 a line, 800 wide) for the element commands, with the status
// texts kept.
#include <string>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "corrector/CorrectorState.h"
#include "corrector/FormatSelection.h"
#include "editops/SelectionModel.h"
#include "editops/tests/StatusWindow.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace corrector::testing {

inline std::string Para(const std::string& text) {
    return "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + text + "</DIV>";
}

class CorrectorBook {
  public:
    // The program's folders are made in a folder of the test's own.
    core::TempProgramFolder programFolder;
    explicit CorrectorBook(const std::string& body) {
        core::ResetGlobals();
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::ResetForm1();
        bookdoc::ResetEditorDisplay();
        editops::ResetClickSelection();
        ResetCorrector();
        CountedUndoMark() = {};
        RegisterUndoCounting();
        bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
        doc.SetSurface(&surface);
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
        core::Session().BookSaved = true;
        core::Session().UndoStepCount = 99;
    }
    ~CorrectorBook() {
        bookdoc::LiveDocHooks().FileDoc.Clear();
        bookdoc::UndoSteps().Use(nullptr);
    }
    CorrectorBook(const CorrectorBook&) = delete;
    CorrectorBook& operator=(const CorrectorBook&) = delete;

    html::Element* Child(int i) { return doc.Body()->Children().Item(i); }
    html::Element* ById(const std::string& id) { return doc.GetElementById(id); }
    // From `a` characters into x's text to `b` characters into its text; -1
    // is the end.
    void Select(html::Element* x, int a, html::Element* y, int b) {
        html::TextRange rx(&doc, 0, 0), ry(&doc, 0, 0);
        rx.MoveToElementText(x);
        ry.MoveToElementText(y);
        html::TextRange(&doc, rx.Start() + a, b < 0 ? ry.End() : ry.Start() + b).Select();
    }
    void Caret(html::Element* x, int a) { Select(x, a, x, a); }
    std::string Body() { return doc.Body()->InnerHtml(); }
    std::string Selected() { return html::GetSelection(&doc).CreateRange().Text(); }
    // One Ctrl+Z: the corrector's undo takes back every step the command counted.
    bool Undo() { return UndoRedo(doc, "undo"); }

    editops::fakes::StatusWindow window;
    html::HeadlessSurface surface;
    html::Document doc;
    int beeps = 0;
    core::CountedBeeps countedBeeps{beeps};
};

}  // namespace corrector::testing
