#include "navhelp/forms/ElementBrowserF.h"

#include <wx/statline.h>

#include <algorithm>

#include "bookdoc/LiveDocument.h"
#include "core/FormPlacement.h"
#include "core/GlobalDefinitions.h"
#include "core/forms/HelpKey.h"
#include "core/forms/MainFrame.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WindowFit.h"
#include "navhelp/ElementReformat.h"
#include "navhelp/NavhelpHelp.h"
#include "navhelp/NavhelpState.h"
#include "navhelp/forms/HelpForm.h"
#include "navhelp/forms/ValidParEndsF.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"

namespace navhelp {
namespace {

ElementBrowserF* TheBrowser = nullptr;

const char* const UserTextAction = "user text/tag";
// The smallest height: 3000 twips.
constexpr int MinHeightTwips = 3000;

html::Document* BookDocument() {
    return bookdoc::LiveDocHooks().FileDoc();
}

wxString Text(const std::string& utf8) {
    return wxString::FromUTF8(utf8);
}

std::string Utf8(const wxString& s) {
    return std::string(s.utf8_str());
}

core::FormRect BrowserFormRect(const wxRect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
            static_cast<float>(r.height)};
}

wxTextCtrl* CountBox(wxWindow* parent, const char* value) {
    auto* box = new wxTextCtrl(parent, wxID_ANY, value);
    box->SetMinSize(wxSize(box->GetTextExtent("00000").x + 12, -1));
    return box;
}

}  // namespace

ElementBrowserF* ElementBrowserF::Current() {
    return TheBrowser;
}

ElementBrowserF* ElementBrowserF::Show(wxWindow* mainWindow) {
    if (TheBrowser) {
        TheBrowser->Raise();
        return TheBrowser;
    }
    TheBrowser = new ElementBrowserF(mainWindow);
    TheBrowser->wxFrame::Show();
    return TheBrowser;
}

void ElementBrowserF::FindMarksWithElementBrowser(wxWindow* mainWindow) {
    ElementBrowserF* w = Show(mainWindow);
    // Setting the text raises no choice of the kind list.
    w->ElementTypeL->ChangeValue("marks");
    w->ClickFind();
}

ElementBrowserF::ElementBrowserF(wxWindow* mainWindow)
    : wxFrame(nullptr, wxID_ANY, " Element Browser", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE),
      mainWindow_(mainWindow) {
    BuildMenu();
    BuildControls();
    BindEvents();
    FillLists();
    PlaceBeside(mainWindow);
    // Never narrower than at opening, nor lower than 3000 twips.
    const float twips = core::Globals().TwipsPerPixelY > 0 ? core::Globals().TwipsPerPixelY : 15;
    const int minHeight = static_cast<int>(MinHeightTwips / twips);
    SetMinSize(wxSize(GetSize().x, std::max(minHeight, GetMinSize().y)));
    logic_.Load(Utf8(ShortLenT->GetValue()));
    ShowElementCounts(true);
}

ElementBrowserF::~ElementBrowserF() {
    if (TheBrowser == this) TheBrowser = nullptr;
}

void ElementBrowserF::BuildMenu() {
    auto* bar = new wxMenuBar;
    auto* assign = new wxMenu;
    GoodEndsItem = assign->Append(wxID_ANY, "good sentence ends");
    bar->Append(assign, "Assign");
    SetMenuBar(bar);
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
        HideUserTextBox(true);
        e.Skip();
    });
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowParagraphEndsEditor(); }, GoodEndsItem->GetId());
}

void ElementBrowserF::BuildControls() {
    panel_ = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(BuildKindRow(panel_), 0, wxEXPAND | wxALL, 2);
    ElementsL = new wxListBox(panel_, wxID_ANY, wxDefaultPosition, wxSize(-1, 300), 0, nullptr,
                              wxLB_EXTENDED | wxLB_HSCROLL);
    wxFont font = ElementsL->GetFont();
    font.SetPointSize(9);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    ElementsL->SetFont(font);
    column->Add(ElementsL, 1, wxEXPAND | wxLEFT | wxRIGHT, 2);
    UserTextTagT = new wxTextCtrl(panel_, wxID_ANY, "Type tag/text here. FOR EXPERTS ONLY",
                                  wxDefaultPosition, wxSize(-1, 40), wxTE_MULTILINE);
    column->Add(UserTextTagT, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2);
    UserTextTagT->Hide();
    column->Add(BuildActionRow(panel_), 0, wxEXPAND | wxALL, 2);
    column->Add(BuildCountRow(panel_), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2);
    panel_->SetSizer(column);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel_, 1, wxEXPAND);
    SetSizerAndFit(frameSizer);
}

wxSizer* ElementBrowserF::BuildKindRow(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    ElementTypeL = new wxComboBox(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxCB_DROPDOWN);
    FindB = new core::NarrowButton(panel, wxID_ANY, "find");
    AutoRefreshB = new wxCheckBox(panel, wxID_ANY, "auto refresh");
    AutoRefreshB->SetValue(true);
    row->Add(ElementTypeL, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    row->Add(FindB, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(AutoRefreshB, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

wxSizer* ElementBrowserF::BuildActionRow(wxWindow* panel) {
    auto* frame = new wxStaticBoxSizer(wxHORIZONTAL, panel, "re-format selected elements as");
    DoAsL = new wxComboBox(frame->GetStaticBox(), wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                           nullptr, wxCB_DROPDOWN);
    DoB = new core::NarrowButton(frame->GetStaticBox(), wxID_ANY, "do");
    frame->Add(DoAsL, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    frame->Add(DoB, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    return frame;
}

wxSizer* ElementBrowserF::BuildCountRow(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    TotalT = CountBox(panel, "0");
    SelectedT = CountBox(panel, "0");
    ShortLenT = CountBox(panel, "50");
    TotalT->SetEditable(false);
    SelectedT->SetEditable(false);
    const std::pair<const char*, wxTextCtrl*> pairs[] = {
        {"total", TotalT}, {"selected", SelectedT}, {"short length", ShortLenT}};
    for (const auto& [label, box] : pairs) {
        row->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
        row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    }
    return row;
}

void ElementBrowserF::BindEvents() {
    Bind(wxEVT_CLOSE_WINDOW, &ElementBrowserF::OnClose, this);
    // The window has no help button: F1 is the way to its page.
    core::ShowHelpOnF1(*this, [] {
        const core::QuickHelp& pages = NavhelpHelpOf(NavhelpHelpWindow::ElementBrowser);
        HelpForm::ShowCurrentHelp({pages.Russian, pages.English, pages.Caption});
    });
    ElementTypeL->Bind(wxEVT_COMBOBOX,
                       [this](wxCommandEvent&) { ChooseKind(Utf8(ElementTypeL->GetValue())); });
    FindB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickFind(); });
    DoB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ReformatSelectedElements(); });
    AutoRefreshB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { HideUserTextBox(true); });
    DoAsL->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ChooseAction(Utf8(DoAsL->GetValue())); });
    DoAsL->Bind(wxEVT_COMBOBOX_DROPDOWN,
                [this](wxCommandEvent&) { ChooseAction(Utf8(DoAsL->GetValue())); });
    // The pressed row is read where the press landed, once the list has
    // taken its own selection from it. The toolkit's list keeps the button's
    // release to itself, so the selected count follows right after the press.
    auto press = [this](wxMouseEvent& e) {
        e.Skip();
        const int row = ElementsL->HitTest(e.GetPosition());
        CallAfter([this, row] {
            PressRow(row);
            ReleaseInList();
        });
    };
    auto release = [this](wxMouseEvent& e) {
        e.Skip();
        CallAfter([this] { ReleaseInList(); });
    };
    ElementsL->Bind(wxEVT_LEFT_DOWN, press);
    ElementsL->Bind(wxEVT_RIGHT_DOWN, press);
    ElementsL->Bind(wxEVT_LEFT_UP, release);
    ElementsL->Bind(wxEVT_RIGHT_UP, release);
}

void ElementBrowserF::FillLists() {
    for (const std::string& action : ReformatActions()) DoAsL->Append(Text(action));
    DoAsL->ChangeValue("title");
    for (const std::string& kind : ElementKinds()) ElementTypeL->Append(Text(kind));
    ElementTypeL->ChangeValue(Text(ElementKinds().front()));
}

void ElementBrowserF::PlaceBeside(wxWindow* mainWindow) {
    if (!mainWindow) return;
    core::FormRect own = BrowserFormRect(GetRect());
    const wxPoint screen = core::PlacementArea(this).GetBottomRight() + wxPoint(1, 1);
    if (core::PlaceFormRelative(BrowserFormRect(mainWindow->GetRect()), own,
                                core::LeftToRightTopToTop, 0, 0, static_cast<float>(screen.x),
                                static_cast<float>(screen.y)))
        Move(static_cast<int>(own.Left), static_cast<int>(own.Top));
}

std::string ElementBrowserF::Kind() const {
    return Utf8(ElementTypeL->GetValue());
}

void ElementBrowserF::ChooseKind(const std::string& kind) {
    HideUserTextBox(true);
    ElementTypeL->ChangeValue(Text(kind));
    if (logic_.ChooseKind(BookDocument(), kind, Utf8(ShortLenT->GetValue()))) ShowRows();
}

void ElementBrowserF::ClickFind() {
    HideUserTextBox(true);
    GetElementsWithBrowser(false);
}

void ElementBrowserF::ChooseAction(const std::string& action) {
    DoAsL->ChangeValue(Text(action));
    HideUserTextBox(action != UserTextAction);
}

void ElementBrowserF::GetElementsWithBrowser(bool keepPosition) {
    logic_.Find(BookDocument(), Kind(), Utf8(ShortLenT->GetValue()), keepPosition);
    ShowRows();
}

void ElementBrowserF::ShowRows() {
    html::Document* doc = BookDocument();
    wxArrayString rows;
    rows.reserve(logic_.Found().Rows.size());
    for (const std::string& row : logic_.Found().Rows) rows.Add(Text(doc ? doc->ToUtf8(row) : row));
    ElementsL->Set(rows);
    ShowElementCounts(false);
}

void ElementBrowserF::ShowElementCounts(bool zeroOnly) {
    TotalT->ChangeValue("0");
    SelectedT->ChangeValue("0");
    if (zeroOnly || ElementsL->GetCount() < 1) return;
    TotalT->ChangeValue(wxString::Format("%u", ElementsL->GetCount()));
    SetFocus();
}

void ElementBrowserF::HideUserTextBox(bool hide) {
    if (UserTextTagT->IsShown() == !hide) return;
    UserTextTagT->Show(!hide);
    panel_->Layout();
}

std::vector<int> ElementBrowserF::SelectedRows() const {
    wxArrayInt selections;
    ElementsL->GetSelections(selections);
    std::vector<int> rows(selections.begin(), selections.end());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ElementBrowserF::PressRow(int row) {
    if (row != wxNOT_FOUND) {
        logic_.PressRow(BookDocument(), Kind(), row, SelectedRows());
        // The book view shows the selection the model now has.
        if (core::MainFrame* main = core::MainFrameOf(mainWindow_.get()))
            main->BookView().ShowModelSelection();
    }
    ShowElementCounts(false);
}

void ElementBrowserF::ReleaseInList() {
    const std::vector<int> rows = SelectedRows();
    if (!rows.empty()) {
        SelectedT->ChangeValue(wxString::Format("%zu", rows.size()));
        return;
    }
    SelectedT->ChangeValue("0");
    if (html::Document* doc = BookDocument()) html::GetSelection(doc).Empty();
}

void ElementBrowserF::ShowParagraphEndsEditor() {
    HideUserTextBox(true);
    ValidParEndsF editor(this);
    editor.ShowModal();
}

void ElementBrowserF::ReformatSelectedElements() {
    html::Document* doc = BookDocument();
    if (!doc) return;
    const ReformatRequest request{Utf8(DoAsL->GetValue()), Kind(),
                                  doc->FromUtf8(Utf8(UserTextTagT->GetValue())),
                                  static_cast<int>(ElementsL->GetCount()), SelectedRows()};
    const int32_t changed = navhelp::ReformatSelectedElements(*doc, logic_.Found(), request);
    if (changed > 0 && AutoRefreshB->GetValue()) ClickFind();
}

bool ElementBrowserF::AutoRefresh() const {
    return AutoRefreshB->GetValue();
}

int16_t ElementBrowserF::ListIndex() const {
    return Browser().ElementBrowserSavedRow;
}

int ElementBrowserF::Reload() {
    GetElementsWithBrowser(true);
    return static_cast<int>(ElementsL->GetCount());
}

void ElementBrowserF::SelectEntry(int index) {
    ElementsL->DeselectAll();
    if (index >= 0 && index < static_cast<int>(ElementsL->GetCount()))
        ElementsL->SetSelection(index);
}

int ElementBrowserF::VerticalScrollPos() const {
    return ElementsL->GetTopItem();
}

void ElementBrowserF::ScrollPageDown() {
    ElementsL->ScrollPages(1);
}

void ElementBrowserF::OnClose(wxCloseEvent& event) {
    logic_.Unload();
    if (TheBrowser == this) TheBrowser = nullptr;
    event.Skip();
    Destroy();
}

}  // namespace navhelp
