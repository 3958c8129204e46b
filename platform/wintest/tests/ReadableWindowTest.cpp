// The readability check on small windows made to show each fault once.
#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/listctrl.h>
#include <wx/wx.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

// Registered while globals are set up, before the tests run, so the environment is ready for the
// first of them. GoogleTest owns the object and deletes it.
const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

// A folder's path as the program keeps it: "\\" between its parts.
std::string ProgramForm(const std::filesystem::path& folder) {
    // On a path such as /tmp/a this gives \tmp\a.
    std::string out = folder.string();
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

// A frame at 20,20 of 400x300 whose panel holds what `fill` puts there.
wxFrame* MakeFrame(const std::function<void(wxPanel*)>& fill, wxSize size = wxSize(400, 300),
                   wxPoint at = wxPoint(20, 20)) {
    // The caller gets the frame and has to call Destroy on it; the panel and the controls go with
    // it.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "probe", at, size);
    auto* panel = new wxPanel(frame);
    // Filled before the frame is shown, so the controls take part in the first layout. A fill can
    // also reach the frame as the panel's parent, as the status bar cases do.
    fill(panel);
    frame->Show();
    wintest::SettleWindow(frame);
    return frame;
}

// Puts each fault on a line of its own, so one search covers them all and a failing test prints
// them readably. No faults give an empty string.
std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    return all;
}

// The counterpart to the fault cases: common controls at sizes that sizers gave them have to pass,
// which guards against a check that reports too much.
TEST(ReadableWindow, AWindowLaidOutBySizersHasNoFault) {
    // Stands before the frame, so that warnings from creating and laying out the controls are
    // caught as well.
    wintest::ToolkitWarnings warnings;
    wxFrame* frame = MakeFrame(
        [](wxPanel* panel) {
            auto* column = new wxBoxSizer(wxVERTICAL);
            column->Add(new wxStaticText(panel, wxID_ANY, "a label that says something"), 0, wxALL,
                        4);
            column->Add(new wxCheckBox(panel, wxID_ANY, "whole words only"), 0, wxALL, 4);
            auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, "options");
            // The radio button's parent is the static box and not the panel, so it is nested
            // inside the box and is no sibling lying over it.
            group->Add(new wxRadioButton(group->GetStaticBox(), wxID_ANY, "match case"), 0, wxALL,
                       2);
            column->Add(group, 0, wxEXPAND | wxALL, 4);
            column->Add(new wxButton(panel, wxID_ANY, "Replace (F4)"), 0, wxALL, 4);
            column->Add(new wxTextCtrl(panel, wxID_ANY, "612x792"), 0, wxALL, 4);
            // A pattern's "\\" and a path as the desktop writes it.
            column->Add(new wxStaticText(panel, wxID_ANY, "\\d+\\s \\bin\\b /tmp/book.lrf"), 0,
                        wxALL, 4);
            auto* titles = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(200, 60));
            titles->Append("Chapter One");
            column->Add(titles, 0, wxALL, 4);
            // A list of one empty entry reads as an empty list.
            auto* links = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(200, 40));
            links->Append("");
            column->Add(links, 0, wxALL, 4);
            panel->SetSizer(column);
            auto* frame = static_cast<wxFrame*>(panel->GetParent());
            // The status bar takes its height from the frame's client area, so the panel above it
            // gets smaller; the frame is 460 high to leave room for both.
            frame->CreateStatusBar(2)->SetStatusText("Done", 0);
        },
        wxSize(400, 460));
    EXPECT_TRUE(wintest::Readable(frame));
    // The message after << is evaluated only when the expectation fails, so the first element is
    // never read from an empty list.
    EXPECT_TRUE(warnings.Seen().empty()) << warnings.Seen()[0];
    frame->Destroy();
}

// One small window and the phrase that its faults have to contain. The place matters too, since
// some faults depend on where the window stands on the screen.
struct FaultCase {
    const char* name;
    std::function<void(wxPanel*)> fill;
    wxSize size;
    wxPoint at;
    const char* expected;  // a phrase of the fault's line
};

TEST(ReadableWindow, EachFaultIsNamed) {
    // The places count on a screen 1024 high. A window 300 high at 900 ends at 1200, below the
    // screen by itself. At 1024 - 300 - 10 = 714 it ends at 1014 and fits, until the 27 pixels a
    // desktop adds bring it to 1041.
    const std::vector<FaultCase> cases = {
        {"overlap",
         [](wxPanel* p) {
             // The buttons cover 10 to 110 and 60 to 160 across, 10 to 50 and 30 to 70 down, so
             // they share an area of 50 by 20 pixels.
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
             // Six points are 8 pixels at 96 dots an inch, under the smallest readable 9.
             t->SetFont(wxFont(wxFontInfo(6)));
             // Fitted to the new font, so that the size of the text is at fault and not the room
             // for it.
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
        // A label breaks its text at its width: the second line falls below it.
        {"label cut by its width",
         [](wxPanel* p) {
             new wxStaticText(p, wxID_ANY, "complete fragment", wxPoint(10, 10), wxSize(70, 20));
         },
         wxSize(400, 300), wxPoint(20, 20), "cuts its text"},
        {"report shown in a narrow box",
         [](wxPanel* p) {
             // The height of -1 leaves the control its own default, so the width alone is too
             // small.
             new wxTextCtrl(p, wxID_ANY, "complete fragment", wxPoint(10, 10), wxSize(80, -1),
                            wxTE_READONLY);
         },
         wxSize(400, 300), wxPoint(20, 20), "cuts its text \"complete fragment\""},
        {"font name in a narrow list box",
         [](wxPanel* p) {
             auto* fonts = new wxChoice(p, wxID_ANY, wxPoint(10, 10), wxSize(90, -1));
             fonts->Append("Dutch801 Rm BT Roman");
             // A choice shows no item until one is selected, and without shown text there would be
             // nothing to cut.
             fonts->SetSelection(0);
         },
         wxSize(400, 300), wxPoint(20, 20), "cuts its text \"Dutch801 Rm BT Roman\""},
        {"font name in a narrow box with a list",
         [](wxPanel* p) {
             // The text is the box's value and the list stays empty: what gets measured is the
             // entry, not an item.
             new wxComboBox(p, wxID_ANY, "Times New Roman", wxPoint(10, 10), wxSize(100, -1));
         },
         wxSize(400, 300), wxPoint(20, 20), "cuts its text \"Times New Roman\""},
        {"button without room round its text",
         [](wxPanel* p) {
             // The exact fit style drops the usual spare room, and the default size then closes
             // tightly round the label.
             new wxButton(p, wxID_ANY, "lat", wxPoint(10, 10), wxDefaultSize, wxBU_EXACTFIT);
         },
         wxSize(400, 300), wxPoint(20, 20), "no room round its text"},
        // On a desktop the title bar and borders push the window below the screen.
        {"no room for the title bar",
         [](wxPanel* p) { new wxButton(p, wxID_ANY, "ok", wxPoint(10, 10), wxSize(80, 40)); },
         wxSize(400, 300), wxPoint(20, 1024 - 300 - 10), "title bar"},
        {"list column narrower than its names",
         [](wxPanel* p) {
             auto* list =
                 new wxListCtrl(p, wxID_ANY, wxPoint(10, 10), wxSize(300, 150), wxLC_REPORT);
             // The two columns take 60 + 50 = 110 of the list's 300 pixels, so the list's edge is
             // not at fault, just the name in its column.
             list->AppendColumn("text", wxLIST_FORMAT_LEFT, 60);
             list->AppendColumn("page", wxLIST_FORMAT_RIGHT, 50);
             list->InsertItem(0, "A rather long bookmark name");
             list->SetItem(0, 1, "3");
         },
         wxSize(400, 300), wxPoint(20, 20), "cuts the name \"A rather long bookmark name\""},
        {"list entry cut at the list's right edge",
         [](wxPanel* p) {
             auto* list = new wxListBox(p, wxID_ANY, wxPoint(10, 10), wxSize(120, 150));
             list->Append("Chapter One");
             list->Append("Chapter Two, in which the colonel rides out to the far fields");
         },
         wxSize(400, 300), wxPoint(20, 20), "cuts its entry \"Chapter Two"},
        {"list item without its name",
         [](wxPanel* p) {
             auto* list = new wxListCtrl(p, wxID_ANY, wxPoint(10, 10), wxSize(200, 150),
                                         wxLC_REPORT | wxLC_NO_HEADER);
             list->AppendColumn("", wxLIST_FORMAT_LEFT, 150);
             list->InsertItem(0, "   Separator");
             // Index 1 counts from zero; the fault counts from one and calls it item 2. The first
             // item has a name, so the second is the one reported.
             list->InsertItem(1, "");
         },
         wxSize(400, 300), wxPoint(20, 20), "shows its item 2 without a name"},
        {"status field cut",
         [](wxPanel* p) {
             auto* frame = static_cast<wxFrame*>(p->GetParent());
             wxStatusBar* bar = frame->CreateStatusBar(3);
             // Three equal fields share a bar about 400 wide, some 133 pixels each, which is too
             // little for this text. Index 1 is reported as field 2.
             bar->SetStatusText("...converting doc to text...making replacements...", 1);
         },
         wxSize(400, 300), wxPoint(20, 20), "cuts its field 2 \"...converting doc"},
        {"status field cut beside a box on the bar",
         [](wxPanel* p) {
             auto* frame = static_cast<wxFrame*>(p->GetParent());
             wxStatusBar* bar = frame->CreateStatusBar(3);
             // A child of the bar itself, standing at 340 and so over the third field, which
             // begins near 267. The long text is in the first field, which has to be reported even
             // with a control on the bar.
             new wxTextCtrl(bar, wxID_ANY, "12", wxPoint(340, 2), wxSize(50, -1));
             bar->SetStatusText("saved in the working file: /home/reader/Foliocrafter/Temp/1", 0);
         },
         wxSize(400, 300), wxPoint(20, 20), "cuts its field 1 \"saved in the working file"},
        {"text box narrower than its value",
         [](wxPanel* p) {
             new wxTextCtrl(p, wxID_ANY, "595.276x841.89", wxPoint(10, 10), wxSize(70, -1));
         },
         wxSize(400, 300), wxPoint(20, 20), "cuts its text \"595.276x841.89\""},
        {"path as the program keeps it",
         [](wxPanel* p) {
             // Built from the folder the test runs in, so the text differs between machines; the
             // expected phrase therefore quotes none of it.
             new wxTextCtrl(p, wxID_ANY,
                            ProgramForm(std::filesystem::current_path()) + "\\book.lrf",
                            wxPoint(10, 10), wxSize(380, -1), wxTE_READONLY);
         },
         wxSize(400, 300), wxPoint(20, 20), "as the program keeps it"},
        {"list columns beyond the list's edge",
         [](wxPanel* p) {
             auto* list =
                 new wxListCtrl(p, wxID_ANY, wxPoint(10, 10), wxSize(200, 150), wxLC_REPORT);
             // The columns take 170 + 50 = 220 pixels of a list 200 wide, while the short texts
             // fit their columns: the fault lies in the sum.
             list->AppendColumn("text", wxLIST_FORMAT_LEFT, 170);
             list->AppendColumn("page", wxLIST_FORMAT_RIGHT, 50);
             list->InsertItem(0, "first");
             list->SetItem(0, 1, "3");
         },
         wxSize(400, 300), wxPoint(20, 20), "beyond its edge"},
    };
    for (const FaultCase& c : cases) {
        wxFrame* frame = MakeFrame(c.fill, c.size, c.at);
        const std::string faults = Joined(wintest::ReadabilityFaults(frame));
        // Looks for the one phrase and lets other faults stand beside it, since a badly placed
        // control can break more than one rule.
        EXPECT_NE(faults.find(c.expected), std::string::npos) << c.name << ":\n" << faults;
        frame->Destroy();
    }
    // Destroy only queues a top-level window for deletion; an idle pass is what deletes the queued
    // frames.
    wxTheApp->ProcessIdle();
}

TEST(ReadableWindow, AToolBarTooNarrowForItsToolsIsNamed) {
    // Built by hand and not by MakeFrame, because the tool bar belongs to the frame and no panel
    // is needed. Twenty tools in 200 pixels leave ten for each, less than an icon takes.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "probe", wxPoint(20, 20), wxSize(200, 100));
    wxToolBar* bar = frame->CreateToolBar();
    for (int i = 0; i < 20; ++i)
        bar->AddTool(wxID_ANY, "tool", wxArtProvider::GetBitmap(wxART_NEW, wxART_TOOLBAR));
    // Has to follow the last AddTool: wxWidgets lays out the added tools in this call.
    bar->Realize();
    frame->Show();
    wintest::SettleWindow(frame);
    const std::string faults = Joined(wintest::ReadabilityFaults(frame));
    EXPECT_NE(faults.find("overflow arrow"), std::string::npos) << faults;
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

// Columns of a list that pages draw, as a window's test reads them.
TEST(ReadableWindow, ColumnsOutOfStepOutOfLineOrCutAreNamed) {
    // Makes rows 100 wide and 16 high that start at 10; tops 2, 18 and 34 put each row right under
    // the one before.
    const auto rows = [](std::initializer_list<int> tops) {
        std::vector<wxRect> out;
        for (int top : tops) out.emplace_back(10, top, 100, 16);
        return out;
    };
    // The second name needs 140 pixels in a row of 100, so "cuts its row 2" is expected in every
    // case below, next to what the other column adds.
    const wintest::ListColumn names{"the names", rows({2, 18, 34}), {60, 140, 80}};
    const wintest::ListColumn inStep{"the pages", rows({2, 18, 34}), {8, 8, 8}};
    // The first row stands at 18 where the names have theirs at 2, level with the second name
    // instead of the first.
    const wintest::ListColumn blankLines{"the pages", rows({18, 50, 82}), {8, 8, 8}};
    const wintest::ListColumn shorter{"the pages", rows({2, 18}), {8, 8}};
    // A heading over rows that stand to its left, narrower than it (a row
    // added after the columns were laid out).
    const wintest::ListColumn outOfLine{
        "the pages", {{340, 2, 167, 16}, {344, 18, 12, 12}, {344, 34, 12, 12}}, {8, 0, 0}};
    struct Case {
        const char* name;
        wintest::ListColumn pages;
        std::vector<std::string> expected;
    };
    // In the last case rows 2 and 3 start at 344 while their column's first row starts at 340, so
    // both are named and row 1, the measure for them, is not.
    const std::vector<Case> cases = {
        {"in step", inStep, {"the names cuts its row 2"}},
        {"out of step",
         blankLines,
         {"the names cuts its row 2", "row 1 of the pages stands at 18"}},
        {"fewer rows", shorter, {"the names cuts its row 2", "the pages has 2 rows beside the 3"}},
        {"out of line",
         outOfLine,
         {"row 2 of the pages stands out of line", "row 3 of the pages stands out of line"}},
    };
    for (const Case& c : cases) {
        // Works on plain rectangles, so this test opens no window.
        const std::vector<std::string> faults = wintest::ColumnFaults({names, c.pages});
        const std::string all = Joined(faults);
        for (const std::string& e : c.expected)
            EXPECT_NE(all.find(e), std::string::npos) << c.name << ":\n" << all;
        // Columns in step may give the cut name and nothing else; the exact count shows that
        // matching rows raise no false fault.
        if (std::string(c.name) == "in step") {
            EXPECT_EQ(faults.size(), 1u) << all;
        }
    }
}

TEST(ReadableWindow, ToolkitWarningsAreCaughtWhileTheCollectorLives) {
    // Made before the frame, as the complaint comes while the frame is laid out and shown.
    wintest::ToolkitWarnings warnings;
    // A check box given less height than nothing makes the toolkit complain.
    wxFrame* frame = MakeFrame([](wxPanel* p) {
        new wxCheckBox(p, wxID_ANY, "whole words only", wxPoint(10, 10), wxSize(50, 4));
    });
    // Asks only that something was caught: the wording belongs to the toolkit and can differ
    // between its versions.
    EXPECT_FALSE(warnings.Seen().empty());
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace
