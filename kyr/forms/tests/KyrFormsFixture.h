#pragma once
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "core/TempProgramFolder.h"
#include "core/forms/MsgForm.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "kyr/forms/CommLineInfoF.h"
#include "kyr/forms/Form1.h"

namespace kyrformstest {

// Answers each message box of the program once it is up, with the button
// that `Choose` picks (none: the first), and keeps the boxes' texts.
class BoxAnswerer : public wxTimer {
  public:
    using Choice = std::function<wxButton*(core::MsgForm&)>;
    BoxAnswerer() { Start(50); }
    Choice Choose;
    std::vector<std::string> Texts;
    void Notify() override;
};

class KyrWindows : public ::testing::Test {
  protected:
    void SetUp() override { kyr::ResetKyr(); }
    void TearDown() override {
        kyr::CommLineInfoF::Unload();
        kyr::KyrWindows().Use(nullptr);
        kyr::ResetKyr();
    }
    core::TempProgramFolder folder;
};

// The program started on a small book in its own folder (with its schemas),
// every window it opened closed afterwards.
class KyrStarted : public KyrWindows {
  protected:
    void SetUp() override;
    void TearDown() override;
    static std::string Message(kyr::Form1& form);
    // Clicks the menu-bar item with that caption; false when there is none.
    static bool ChooseMenu(kyr::Form1& form, const wxString& caption);
    // Starts "Kyr linked.fb2" and waits for the book in edit mode.
    kyr::Form1& StartWithBook();
    std::string book;

    // Runs the event loop until the closed window has gone.
    static void Settle();
    // Puts the caret into the paragraph's text that follows `after`.
    static bool CaretAfter(kyr::Form1& form, const std::string& after);
    // Types the text at the caret as the page does, and waits for the edit
    // to reach the book's model.
    static bool Type(kyr::Form1& form, const std::string& text);
    // A click at the pointer, waited for until its release has reached the
    // book's model (with focus: the view is given the focus meanwhile). The
    // page gets the click later than the test goes on: a click that lands
    // after the next step would move the caret or drop the selection that
    // step made.
    static bool Click(kyr::Form1& form, wxUIActionSimulator& sim, bool focus = false);
    // A click with the mouse just after the last character of the first
    // `after` in the view's text, as a person puts the caret there.
    static bool ClickAfter(kyr::Form1& form, wxUIActionSimulator& sim, const std::string& after);
    // The text of the book's model (UTF-8).
    static std::string ModelText(kyr::Form1& form);
    // Keys go to the window under the pointer; without a window manager the
    // focus may not come with the first click, so the click is repeated until
    // the page has it.
    static bool FocusView(kyr::Form1& form, wxUIActionSimulator& sim);
};

}  // namespace kyrformstest
