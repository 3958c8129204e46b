#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>

#include "cleaner/forms/FindReplaceWbF.h"
#include "convert/forms/SpellCheckF.h"
#include "core/forms/MsgForm.h"
#include "kyr/KyrSettings.h"
#include "kyr/forms/CleanUpF.h"
#include "kyr/forms/ColorsF1.h"
#include "kyr/forms/KyrEditHtmlWbF.h"
#include "kyr/forms/SettingsF.h"
#include "kyr/forms/ToolListWindows.h"
#include "kyr/forms/tests/KyrFormsFixture.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/wintest/PageColumns.h"
#include "platform/wintest/ReadableWindow.h"
#include "toolbar/forms/frmTBCustomise.h"

namespace {

using ReadableWindows = kyrformstest::KyrStarted;

// The report at its first size, with the longest text a run gives it, then
// with a short one: the window shrinks to its least size around it, which
// leaves the title whole.
TEST_F(ReadableWindows, CommLineInfoF) {
    kyr::InitKyrDefinitions(folder.Path());
    kyr::CommLineInfoF* window = kyr::CommLineInfoF::Get();
    window->ShowActionReport(
        "validation failed\r\n...loading file to Kyr...wait, please...\r\n"
        "a third line\r\nand a fourth",
        "", false, true);
    ASSERT_TRUE(wintest::SettleWindow(window));
    EXPECT_TRUE(wintest::Readable(window));
    EXPECT_EQ(window->GetTitle(), " Vuvider Book validation result");
    const wxPoint place = window->GetScreenPosition();
    EXPECT_LE(place.x, 10);
    EXPECT_LE(place.y, 80);
    const wxSize wide = window->GetClientSize();
    window->ShowActionReport("ok", "", false, true);
    EXPECT_LE(window->GetClientSize().x, wide.x);
    EXPECT_LT(window->GetClientSize().y, wide.y);
    // A short text gets the least size, 3500 by 1300 twips outside, and
    // room for the whole title.
    const kyr::KyrState& k = kyr::Kyr();
    const int titled = window->GetTextExtent(window->GetTitle()).x + 3 * k.CaptionHeight;
    EXPECT_NEAR(window->GetClientSize().x,
                std::max<double>(3500 / k.TwipsPerPixelX - 2 * k.EdgeWidth, titled), 1);
    EXPECT_NEAR(window->GetClientSize().y + 2 * k.EdgeHeight + k.CaptionHeight,
                1300 / k.TwipsPerPixelY, 1);
    EXPECT_TRUE(wintest::Readable(window));
}

// Each window of the program at its first size, opened as the user opens it.
// The main window shows every button of its toolbar, the schema box with
// the whole schema name, and the status panels' texts whole (the length of
// a book of some megabytes included).
TEST_F(ReadableWindows, Form1) {
    kyr::Form1& form = StartWithBook();
    ASSERT_TRUE(wintest::SettleWindow(&form));
    EXPECT_TRUE(wintest::Readable(&form));
    EXPECT_GE(form.TB->GetSize().x, form.TB->GetBestSize().x) << form.TB->GetSize().x;
    const wxRect box = form.SchemaFileL->GetRect();
    EXPECT_GE(box.width, form.SchemaFileL->GetTextExtent(form.SchemaFileL->GetValue()).x + 8)
        << std::string(form.SchemaFileL->GetValue().utf8_str());
    EXPECT_LE(box.GetRight(), form.GetClientSize().x);
    form.SetStatusPanel(3, "file len:12 345 678");
    for (wxStatusBar* bar : {form.Status, form.StatusMsg})
        for (int i = 0; i < bar->GetFieldsCount(); ++i) {
            wxRect field;
            ASSERT_TRUE(bar->GetFieldRect(i, field));
            EXPECT_GE(field.width, bar->GetTextExtent(bar->GetStatusText(i)).x + 6)
                << i << ": " << std::string(bar->GetStatusText(i).utf8_str());
            EXPECT_LE(field.GetRight(), bar->GetClientSize().x) << i;
        }
}

TEST_F(ReadableWindows, ToolWindows) {
    kyr::Form1& form = StartWithBook();
    const std::pair<const char*, std::function<wxTopLevelWindow*()>> windows[] = {
        {"uBookCleaner", [] { return kyr::CleanUpF::Instance(); }},
        {"uInLineTags", [] { return kyr::InLineTagsF::Instance(); }},
        {"uShowSchema", [] { return kyr::SchemasF::Instance(); }},
        {"uSettings", [] { return kyr::SettingsF::Instance(); }},
        {"uFindReplace", [] { return cleaner::FindReplaceWbF::Instance(); }},
        {"uSpellCheck", [] { return convert::SpellCheckF::Instance(); }},
        {"uHtmlFragmentEditor", [] { return kyr::KyrEditHtmlWbF::Instance(); }}};
    for (const auto& [item, window] : windows) {
        form.ClickMenuItem(item);
        wxTopLevelWindow* w = window();
        ASSERT_NE(w, nullptr) << item;
        ASSERT_TRUE(wintest::SettleWindow(w)) << item;
        EXPECT_TRUE(wintest::Readable(w)) << item;
    }
    // The colour table, from a colour button of the settings.
    wxButton* fore = kyr::SettingsF::Instance()->ColourButton("ForeColorT");
    wxCommandEvent push(wxEVT_BUTTON, fore->GetId());
    fore->GetEventHandler()->ProcessEvent(push);
    ASSERT_NE(kyr::ColorsF1::Instance(), nullptr);
    ASSERT_TRUE(wintest::SettleWindow(kyr::ColorsF1::Instance()));
    EXPECT_TRUE(wintest::Readable(kyr::ColorsF1::Instance()));
    if (auto* w = cleaner::FindReplaceWbF::Instance()) w->Close();
    if (auto* w = convert::SpellCheckF::Instance()) w->Close(true);
    if (auto* w = kyr::KyrEditHtmlWbF::Instance()) w->Close(true);
}

// The frame of a control: the box it stands in, "" for none.
std::string FrameOf(wxWindow* control) {
    auto* box = dynamic_cast<wxStaticBox*>(control->GetParent());
    return box ? std::string(box->GetLabel().utf8_str()) : "(none)";
}

// The texts of the window's labels and frames, in the order they were made.
void CollectCaptions(wxWindow* parent, std::vector<std::string>& labels,
                     std::vector<std::string>& frames) {
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* box = dynamic_cast<wxStaticBox*>(child))
            frames.push_back(std::string(box->GetLabel().utf8_str()));
        else if (auto* label = dynamic_cast<wxStaticText*>(child))
            labels.push_back(std::string(label->GetLabel().utf8_str()));
        CollectCaptions(child, labels, frames);
    }
}

// The settings window in its frames, each list under its own caption, and
// the colours as buttons showing their colour on the screen; a colour picked
// from the table shows on its button.
TEST_F(ReadableWindows, KyrSettingsF) {
    StartWithBook().ClickMenuItem("uSettings");
    kyr::SettingsF* w = kyr::SettingsF::Instance();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    std::vector<std::string> labels, frames;
    CollectCaptions(w, labels, frames);
    EXPECT_EQ(frames, (std::vector<std::string>{"input file", "output file", "view options", "text",
                                                "tags", ""}));
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "encoding"), 2);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "font weight"), 2);
    for (const char* gone : {"input encoding", "output encoding", "tag font weight"})
        EXPECT_EQ(std::count(labels.begin(), labels.end(), gone), 0) << gone;
    const std::pair<const char*, const char*> places[] = {
        {"InputEncodingL", "input file"}, {"OutputEncodingL", "output file"},
        {"OutputStyleL", "output file"},  {"FontsL", "text"},
        {"RightMarginT", "text"},         {"NodeShiftT", "tags"},
        {"TagFontWeightL", "tags"}};
    for (const auto& [list, frame] : places) EXPECT_EQ(FrameOf(w->List(list)), frame) << list;
    EXPECT_EQ(FrameOf(w->Check("NamespaceErrorWarningB")), "input file");
    EXPECT_EQ(FrameOf(w->Check("ShowNbspB")), "");
    EXPECT_EQ(FrameOf(w->Check("SoundsB")), "(none)");
    EXPECT_EQ(FrameOf(w->ColourButton("BackColorT")), "text");
    EXPECT_EQ(FrameOf(w->ColourButton("AttrValColorT")), "tags");
    EXPECT_EQ(FrameOf(w->List("FontsL")->GetParent()), "view options");
    EXPECT_FALSE(w->SchemaB->IsShown());
    // Each colour's button shows the colour; its text is out of sight.
    const kyr::KyrSettings& s = kyr::Kyr().Settings;
    const std::pair<const char*, std::string> colours[] = {{"ForeColorT", s.ForeColor},
                                                           {"BackColorT", s.BackColor},
                                                           {"TagColorT", s.TagColor},
                                                           {"AttrNameColorT", s.AttrNameColor},
                                                           {"AttrValColorT", s.AttrValColor}};
    auto screenColour = [](wxButton* b) {
        const wxRect r = b->GetScreenRect();
        const wxImage shot =
            wintest::ScreenArea(wxRect(r.x + r.width / 2, r.y + r.height / 2, 1, 1));
        return wxColour(shot.GetRed(0, 0), shot.GetGreen(0, 0), shot.GetBlue(0, 0));
    };
    for (const auto& [name, colour] : colours) {
        wxButton* b = w->ColourButton(name);
        EXPECT_TRUE(b->GetLabel().empty()) << name;
        EXPECT_FALSE(w->ColourText(name)->IsShown()) << name;
        EXPECT_EQ(b->GetToolTipText(), "push to change color");
        EXPECT_EQ(screenColour(b), kyr::ColourOfText(colour)) << name << " " << colour;
    }
    wxButton* tag = w->ColourButton("TagColorT");
    wxCommandEvent push(wxEVT_BUTTON, tag->GetId());
    tag->GetEventHandler()->ProcessEvent(push);
    kyr::ColorsF1* table = kyr::ColorsF1::Instance();
    ASSERT_NE(table, nullptr);
    int cell = 1;
    while (cell < 204 && kyr::ColourOfText(table->Colours()[cell]) == screenColour(tag)) ++cell;
    table->ClickAt(table->Cells()[cell].Left + 5, table->Cells()[cell].Top + 5);
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return screenColour(tag) == kyr::ColourOfText(table->Colours()[cell]); }, 5000))
        << table->Colours()[cell];
    table->Close();
}

// The book cleaner's table after "add": each new row's fields stand in line
// under their column's caption, as the rows laid out with the page do.
TEST_F(ReadableWindows, CleanUpFAfterAdd) {
    kyr::Form1& form = StartWithBook();
    form.ClickMenuItem("uBookCleaner");
    kyr::CleanUpF* c = kyr::CleanUpF::Instance();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([c] { return c->Ready(); }, 10000));
    for (int i = 0; i < 2; ++i) {
        wxCommandEvent add(wxEVT_BUTTON, c->AddB->GetId());
        c->AddB->GetEventHandler()->ProcessEvent(add);
    }
    const char* const fields[] = {"RepWhat", "RepBy", "Case", "RegExp", "Enabled"};
    std::vector<wintest::ListColumn> columns;
    auto read = [&] {
        columns.clear();
        for (int k = 0; k < 5; ++k)
            columns.push_back(wintest::PageColumn(
                c->View(), "#caption:nth-child(" + std::to_string(k + 1) + "),#" + fields[k],
                fields[k]));
        return columns.back().Rows.size() == 3;
    };
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return c->Ready() && read(); }, 10000));
    ASSERT_TRUE(wintest::SettleWindow(c));
    read();
    EXPECT_TRUE(wintest::Readable(c, columns));
}

// Looks at the modal window that `find` gives once it is up, then closes it.
class ModalLooker : public wxTimer {
  public:
    using Finder = std::function<wxDialog*()>;
    using Closer = std::function<void(wxDialog*)>;
    ModalLooker(Finder find, Closer close) : find_(std::move(find)), close_(std::move(close)) {
        Start(20);
    }
    bool Looked = false;
    ::testing::AssertionResult Result = ::testing::AssertionFailure() << "not shown";
    void Notify() override {
        wxDialog* dialog = find_();
        if (Looked || !dialog || !dialog->IsShown() || !dialog->IsModal()) return;
        Stop();
        Looked = true;
        wintest::SettleWindow(dialog);
        Result = wintest::Readable(dialog);
        close_(dialog);
    }

  private:
    Finder find_;
    Closer close_;
};

wxDialog* TopDialog() {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsShown() && d->IsModal()) return d;
    return nullptr;
}

// The modal windows of the main window: the toolbar customiser and the
// question before a changed book closes.
TEST_F(ReadableWindows, ModalWindows) {
    kyr::Form1& form = StartWithBook();
    {
        ModalLooker looker([] { return dynamic_cast<toolbar::frmTBCustomise*>(TopDialog()); },
                           [](wxDialog* d) { d->EndModal(wxID_CANCEL); });
        ASSERT_TRUE(ChooseMenu(form, "toolbar"));
        ASSERT_TRUE(looker.Looked);
        EXPECT_TRUE(looker.Result);
    }
    ASSERT_TRUE(CaretAfter(form, "First "));
    ASSERT_TRUE(Type(form, "Quokka "));
    ModalLooker looker([] { return core::MsgForm::Current(); },
                       [](wxDialog* d) {
                           auto* box = static_cast<core::MsgForm*>(d);
                           wxCommandEvent click(wxEVT_BUTTON, box->But3->GetId());
                           box->But3->GetEventHandler()->ProcessEvent(click);
                       });
    EXPECT_FALSE(form.QueryUnload());
    ASSERT_TRUE(looker.Looked);
    EXPECT_TRUE(looker.Result);
}

}  // namespace
