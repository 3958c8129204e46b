#pragma once
// A small model book on the headless surface for the text commands: the
// selection is made by finding text, the status texts, messages, maker-window
// refreshes and the counted undo steps are kept.
#include <gtest/gtest.h>

#include <string>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsRecord.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "corrector/FormatSelection.h"
#include "editops/tests/StatusWindow.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace corrector::fixtures {

inline const std::string Ind = "&nbsp;&nbsp;&nbsp;&nbsp;";
inline std::string Par(const std::string& text) {
    return "<DIV align=justify>" + Ind + text + "</DIV>";
}
inline const std::string EmptyPar = Par("");
// The indent as the view's text holds it.
inline const std::string Nbsp4 = "\xA0\xA0\xA0\xA0";
inline const std::string TitleOpen = "<SPAN id=title><DIV align=center><FONT color=#001950><B>";

class TextBook : public ::testing::Test {
  protected:
    // The program's folders are made in a folder of the test's own.
    core::TempProgramFolder programFolder;
    void Load(const std::string& body) {
        core::ResetGlobals();
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        core::ResetForm1();
        CountedUndoMark() = {};
        core::SetMsgBoxHost(&box);
        bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
        bookdoc::MakerServices().Use(&makers);
        doc.SetSurface(&surface);
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
        core::Session().BookSaved = true;
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        bookdoc::LiveDocHooks().FileDoc.Clear();
        bookdoc::MakerServices().Use(nullptr);
    }
    std::string Body() { return doc.Body()->InnerHtml(); }
    // Selects the first occurrence of the text (exact case).
    void Select(const std::string& text) {
        html::TextRange r = html::CreateTextRange(&doc);
        ASSERT_TRUE(r.FindText(text, 1000000000, html::TextRange::FindMatchCase)) << text;
        r.Select();
    }
    // Selects from the first occurrence of `first` to the end of the next `last`.
    void Select(const std::string& first, const std::string& last) {
        html::TextRange from = html::CreateTextRange(&doc);
        ASSERT_TRUE(from.FindText(first, 1000000000, html::TextRange::FindMatchCase)) << first;
        html::TextRange to = html::CreateTextRange(&doc);
        to.SetEndPoint("StartToEnd", from);
        ASSERT_TRUE(to.FindText(last, 1000000000, html::TextRange::FindMatchCase)) << last;
        from.SetEndPoint("EndToEnd", to);
        from.Select();
    }
    void Caret(int position) { html::TextRange(&doc, position, position).Select(); }
    std::string Selected() { return html::GetSelection(&doc).CreateRange().Text(); }
    int32_t Steps() { return core::Session().UndoStepCount; }
    // The corrector's undo of the last command.
    void UndoCommand() { UndoRedo(doc, "undo"); }

    editops::fakes::StatusWindow window;
    core::ScriptedMsgBox box;
    html::HeadlessSurface surface;
    html::Document doc;
    int refreshes = 0;
    // Counts the refreshes of the maker windows.
    struct MakerWindows : bookdoc::IMakerServices {
        int& refreshes;
        explicit MakerWindows(int& count) : refreshes(count) {}
        void RefreshBookMakerWindows(bool) override { ++refreshes; }
    };
    MakerWindows makers{refreshes};
};

}  // namespace corrector::fixtures
