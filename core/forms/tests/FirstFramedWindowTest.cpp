// A window shown before the desktop has framed any window of its kind (the
// program's first, the first of a kind, one shown while the desktop is busy)
// and shown at its size at once comes up whole: the toolkit does not hold it
// back at a placeholder size of a pixel or two while the desktop frames it,
// so its bars and controls are never laid out at that size, and no warning
// of what such a size does to them comes.
#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/wx.h>

#include <string>

#include "core/forms/WindowFit.h"
#include "platform/wintest/ReadableWindow.h"
#include "platform/wintest/WindowManager.h"

namespace {

// A frame with a tool bar and a status bar, which the toolkit lays out by
// itself, and a panel of controls laid out by its sizer, fitted to them.
wxFrame* MakeFrame() {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "first", wxDefaultPosition, wxSize(520, 320));
    wxToolBar* tools = frame->CreateToolBar();
    tools->AddTool(wxID_OPEN, "open", wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_TOOLBAR));
    tools->Realize();
    frame->CreateStatusBar(2)->SetStatusText("ready", 0);
    auto* panel = new wxPanel(frame);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(panel, wxID_ANY, "the book's file name"), 0, wxALL, 8);
    column->Add(new wxTextCtrl(panel, wxID_ANY, "Night Train.lrf"), 0, wxEXPAND | wxALL, 8);
    column->Add(new wxCheckBox(panel, wxID_ANY, "with the cover"), 0, wxALL, 8);
    column->Add(new wxButton(panel, wxID_ANY, "make book"), 0, wxALL, 8);
    panel->SetSizer(column);
    core::FitWindowToControls(frame);
    return frame;
}

TEST(FirstFramedWindow, ShownAtOnceComesUpWholeWithoutAWarning) {
    wintest::WindowManager desktop;
    ASSERT_EQ(desktop.Problem(), "");
    wintest::ToolkitWarnings warnings;
    wxFrame* frame = MakeFrame();
    core::ShowAtItsSizeAtOnce(frame);
    frame->Show();
    ASSERT_TRUE(wintest::SettleWindow(frame));
    std::string seen;
    for (const std::string& w : warnings.Seen()) seen += "\n  " + w;
    EXPECT_TRUE(warnings.Seen().empty()) << seen;
    // Framed by the desktop (its title bar above the window), it shows every
    // control whole.
    EXPECT_GT(frame->ClientToScreen(wxPoint(0, 0)).y, wintest::FramedRect(frame).y);
    EXPECT_TRUE(wintest::Readable(frame));
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace
