// The readability check on small windows made to show each fault once.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

// A frame at 20,20 of 400x300 whose panel holds what `fill` puts there.
wxFrame* MakeFrame(const std::function<void(wxPanel*)>& fill, wxSize size = wxSize(400, 300),
                   wxPoint at = wxPoint(20, 20)) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "probe", at, size);
    auto* panel = new wxPanel(frame);
    fill(panel);
    frame->Show();
    wintest::SettleWindow(frame);
    return frame;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    return all;
}

TEST(ReadableWindow, AWindowLaidOutBySizersHasNoFault) {
    wintest::ToolkitWarnings warnings;
    wxFrame* frame = MakeFrame([](wxPanel* panel) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(new wxStaticText(panel, wxID_ANY, "a label that says something"), 0, wxALL, 4);
        column->Add(new wxCheckBox(panel, wxID_ANY, "whole words only"), 0, wxALL, 4);
        auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, "options");
        group->Add(new wxRadioButton(group->GetStaticBox(), wxID_ANY, "match case"), 0, wxALL, 2);
        column->Add(group, 0, wxEXPAND | wxALL, 4);
        column->Add(new wxButton(panel, wxID_ANY, "Replace (F4)"), 0, wxALL, 4);
        panel->SetSizer(column);
    });
    EXPECT_TRUE(wintest::Readable(frame));
    EXPECT_TRUE(warnings.Seen().empty()) << warnings.Seen()[0];
    frame->Destroy();
}

struct FaultCase {
    const char* name;
    std::function<void(wxPanel*)> fill;
    wxSize size;
    wxPoint at;
    const char* expected;  // a phrase of the fault's line
};

TEST(ReadableWindow, EachFaultIsNamed) {
    const std::vector<FaultCase> cases = {
        {"overlap",
         [](wxPanel* p) {
             new wxButton(p, wxID_ANY, "one", wxPoint(10, 10), wxSize(100, 40));
             new wxButton(p, wxID_ANY, "two", wxPoint(60, 30), wxSize(100, 40));
         },
         wxSize(400, 300), wxPoint(20, 20), "overlaps"},
        {"cut label",
         [](wxPanel* p) {
             new wxCheckBox(p, wxID_ANY, "whole words only", wxPoint(10, 10), wxSize(50, 30));
         },
         wxSize(400, 300), wxPoint(20, 20), "cuts its text"},
        {"button without label",
         [](wxPanel* p) { new wxButton(p, wxID_ANY, "", wxPoint(10, 10), wxSize(80, 40)); },
         wxSize(400, 300), wxPoint(20, 20), "neither a label"},
        {"tiny text",
         [](wxPanel* p) {
             auto* t = new wxStaticText(p, wxID_ANY, "MKV", wxPoint(10, 10));
             t->SetFont(wxFont(wxFontInfo(6)));
             t->SetSize(t->GetBestSize());
         },
         wxSize(400, 300), wxPoint(20, 20), "px"},
        {"outside the window",
         [](wxPanel* p) { new wxButton(p, wxID_ANY, "far", wxPoint(350, 10), wxSize(100, 40)); },
         wxSize(400, 300), wxPoint(20, 20), "outside the window"},
        {"below the screen",
         [](wxPanel* p) { new wxButton(p, wxID_ANY, "ok", wxPoint(10, 10), wxSize(80, 40)); },
         wxSize(400, 300), wxPoint(20, 900), "screen"},
        {"no room",
         [](wxPanel* p) { new wxTextCtrl(p, wxID_ANY, "", wxPoint(10, 10), wxSize(100, 0)); },
         wxSize(400, 300), wxPoint(20, 20), "no room"},
    };
    for (const FaultCase& c : cases) {
        wxFrame* frame = MakeFrame(c.fill, c.size, c.at);
        const std::string faults = Joined(wintest::ReadabilityFaults(frame));
        EXPECT_NE(faults.find(c.expected), std::string::npos) << c.name << ":\n" << faults;
        frame->Destroy();
    }
    wxTheApp->ProcessIdle();
}

TEST(ReadableWindow, ToolkitWarningsAreCaughtWhileTheCollectorLives) {
    wintest::ToolkitWarnings warnings;
    // A check box given less height than nothing makes the toolkit complain.
    wxFrame* frame = MakeFrame([](wxPanel* p) {
        new wxCheckBox(p, wxID_ANY, "whole words only", wxPoint(10, 10), wxSize(50, 4));
    });
    EXPECT_FALSE(warnings.Seen().empty());
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace
