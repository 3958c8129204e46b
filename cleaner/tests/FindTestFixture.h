#pragma once
// The find/replace window as plain fields and a fixture that opens a small
// book as the live book, shared by the find/replace engine tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "cleaner/FindReplace.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace cleaner {

// The window's controls as plain fields; reports and history additions are
// recorded.
struct FakeWindow : FindWindowState {
    std::string Find, Replace;
    FindOptions Opts;
    bool FindOn = true, ReplaceOn = false, UpdateOn = true;
    std::string Caption = "replace all";
    std::vector<std::string> Reports, History;
    int Beeps = 0, Served = 0, StopAfter = -1;

    std::string FindBoxText() override { return Find; }
    std::string ReplaceBoxText() override { return Replace; }
    FindOptions Options() override { return Opts; }
    void SetSelectionOption(bool checked) override { Opts.Selection = checked; }
    void SetFindEnabled(bool on) override { FindOn = on; }
    void SetReplaceEnabled(bool on) override { ReplaceOn = on; }
    bool ReplaceEnabled() override { return ReplaceOn; }
    void SetUpdateEnabled(bool on) override { UpdateOn = on; }
    void SetReplaceAllCaption(const std::string& c) override { Caption = c; }
    void ShowReport(const std::string& text, bool) override { Reports.push_back(text); }
    void AddToHistory(bool replaceList, const std::string& raw) override {
        History.push_back((replaceList ? "R:" : "F:") + raw);
    }
    void FocusFindBox() override {}
    void SetWaitCursor(bool) override {}
    void Beep() override { ++Beeps; }
    void ServeStopAndPaint() override {
        EXPECT_EQ(Caption, "stop");  // the buttons show the running state
        if (++Served == StopAfter) FindState().StopRequested = true;
    }
    void MoveAwayFromSelection() override {}
};

// A small book opened as the live book with the fake window.
class FindFixture : public ::testing::Test {
  protected:
    html::HeadlessSurface surface;
    html::Document doc;
    FakeWindow win;

    void Open(const std::string& book) {
        doc.SetSurface(&surface);
        doc.Load(book);
        doc.ClearUndo();
        bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
        FindHooksSlots().ScrollFoundRangeIntoView = [](const html::TextRange*, html::Document*) {};
        ResetFindState();
        FindState().Window = &win;
        FindState().FindWindowOpen = true;
        core::ResetForm1();
        core::Session().BookSaved = true;
    }
    void TearDown() override {
        ResetFindState();
        FindState().Window = nullptr;
        bookdoc::ResetLiveDocHooks();
        FindHooksSlots().ScrollFoundRangeIntoView.Clear();
        core::ResetForm1();
        core::ResetGlobals();
    }
    void Select(int start, int end) { html::GetSelection(&doc).SelectRange(start, end); }
    html::TextRange Selected() { return html::GetSelection(&doc).CreateRange(); }
    std::string BookText() { return html::CreateTextRange(&doc).Text(); }
    // Every match start that successive finds select, until one fails.
    std::vector<int> FindAll() {
        std::vector<int> starts;
        for (int guard = 0; guard < 20; ++guard) {
            const int beeps = win.Beeps;
            RunFindCommand();
            if (win.Beeps != beeps) break;
            starts.push_back(Selected().Start());
        }
        return starts;
    }
};

}  // namespace cleaner
