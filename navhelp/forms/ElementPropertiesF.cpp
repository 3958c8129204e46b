#include "navhelp/forms/ElementPropertiesF.h"

#include "bookdoc/LiveDocument.h"
#include "core/MiscFunctions.h"
#include "core/forms/WindowFit.h"
#include "navhelp/ElementProperties.h"
#include "platform/html/Dom.h"

namespace navhelp {
namespace {

ElementPropertiesF* TheProperties = nullptr;

html::Document* PropertiesBook() {
    return bookdoc::LiveDocHooks().FileDoc();
}

wxString Shown(const std::string& utf8) {
    return wxString::FromUTF8(utf8);
}

int32_t BoxNumber(const wxTextCtrl* box) {
    return ReadBoxNumber(std::string(box->GetValue().utf8_str()));
}

}  // namespace

ElementPropertiesF* ElementPropertiesF::Current() {
    return TheProperties;
}

ElementPropertiesF* ElementPropertiesF::Show(wxWindow* owner) {
    if (!TheProperties) {
        TheProperties = new ElementPropertiesF(owner);
        TheProperties->wxFrame::Show();
    }
    return TheProperties;
}

void ElementPropertiesF::GetElementProperties(int32_t x, int32_t y, int32_t index) {
    Show(nullptr)->Fill(x, y, index);
}

ElementPropertiesF::ElementPropertiesF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY,
              " Element Properties Viewer (Alt+Click on element to see its properties)",
              wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | (owner ? wxFRAME_FLOAT_ON_PARENT : 0)) {
    BuildControls();
    PlaceBottomLeft();
    ClearElementFields();
    Bind(wxEVT_CLOSE_WINDOW, &ElementPropertiesF::OnClose, this);
}

ElementPropertiesF::~ElementPropertiesF() {
    if (TheProperties == this) TheProperties = nullptr;
}

void ElementPropertiesF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, "clicked element");
    wxWindow* group = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(8, 2, 4);
    auto field = [&](const char* label, wxTextCtrl*& ctrl) {
        grid->Add(new wxStaticText(group, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        ctrl = new wxTextCtrl(group, wxID_ANY, "");
        ctrl->SetMinSize(wxSize(ctrl->GetTextExtent("0000000").x + 12, -1));
        grid->Add(ctrl, 0, wxALIGN_CENTER_VERTICAL);
    };
    field("tag", TagT);
    field("index", NumT);
    field("id", IdT);
    field("name", NameT);
    field("mouse x", xT);
    field("mouse y", yT);
    field("left", LeftT);
    field("top", TopT);
    field("width", WidthT);
    field("height", HeightT);
    field("scroll", ScrollT);
    field("width", ScrWidthT);
    field("height", ScrHeightT);
    field("total N", TotalElT);
    box->Add(grid, 0, wxALL, 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    GoToElementB = new wxButton(group, wxID_ANY, "go");
    UpDown1 = new wxSpinButton(group, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    UpDown1->SetRange(-1000000, 1000000);
    row->Add(GoToElementB, 0, wxRIGHT, 4);
    row->Add(UpDown1, 0);
    box->Add(row, 0, wxALL, 2);
    column->Add(box, 0, wxEXPAND | wxALL, 2);
    OuterHtmlT = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(-1, 120),
                                wxTE_MULTILINE | wxTE_READONLY);
    wxFont font = OuterHtmlT->GetFont();
    font.SetFaceName("Times New Roman");
    OuterHtmlT->SetFont(font);
    column->Add(OuterHtmlT, 1, wxEXPAND | wxALL, 2);
    panel->SetSizer(column);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frameSizer);
    GoToElementB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoToElement(); });
    NumT->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER)
            EnterInIndex();
        else
            e.Skip();
    });
    UpDown1->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { Arrow(true); });
    UpDown1->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { Arrow(false); });
}

void ElementPropertiesF::PlaceBottomLeft() {
    const wxRect screen = core::PlacementArea(this);
    Move(screen.x + 2, screen.GetBottom() - GetSize().y - 2);
}

void ElementPropertiesF::ClearElementFields() {
    for (wxTextCtrl* box : {OuterHtmlT, TotalElT, TagT, NumT, IdT, NameT, xT, yT, LeftT, TopT,
                            WidthT, HeightT, ScrollT, ScrWidthT, ScrHeightT})
        box->ChangeValue("");
}

void ElementPropertiesF::Fill(int32_t x, int32_t y, int32_t index) {
    ClearElementFields();
    html::Document* doc = PropertiesBook();
    if (!doc) return;
    const PropertiesFill fill = navhelp::GetElementProperties(*doc, x, y, index);
    const ElementPropertyFields& f = fill.Fields;
    const std::pair<wxTextCtrl*, const std::string*> boxes[] = {{TagT, &f.Tag},
                                                                {NumT, &f.Num},
                                                                {IdT, &f.Id},
                                                                {NameT, &f.Name},
                                                                {xT, &f.X},
                                                                {yT, &f.Y},
                                                                {LeftT, &f.Left},
                                                                {TopT, &f.Top},
                                                                {WidthT, &f.Width},
                                                                {HeightT, &f.Height},
                                                                {ScrollT, &f.Scroll},
                                                                {ScrWidthT, &f.ScrWidth},
                                                                {ScrHeightT, &f.ScrHeight},
                                                                {TotalElT, &f.TotalEl}};
    for (const auto& [box, text] : boxes) box->ChangeValue(Shown(doc->ToUtf8(*text)));
    OuterHtmlT->ChangeValue(Shown(doc->ToUtf8(f.OuterHtml)));
    if (fill.Beep) core::Sounds()->Beep();
    elementCount_ = fill.ElementCount;
    currentIndex_ = fill.CurrentIndex;
}

void ElementPropertiesF::GoToElement() {
    html::Document* doc = PropertiesBook();
    if (!doc) return;
    elementCount_ = doc->AllLength();
    const int32_t n = BoxNumber(NumT);
    if (!CanGoToIndex(n, elementCount_)) return;
    if (html::Element* e = doc->All(n)) e->ScrollIntoView(true);
    Fill(0, 0, n);
}

void ElementPropertiesF::EnterInIndex() {
    const int32_t n = BoxNumber(NumT);
    if (n != 0)
        Fill(0, 0, n);
    else
        NumT->ChangeValue(wxString::Format("%d", currentIndex_));
}

void ElementPropertiesF::Arrow(bool down) {
    const IndexStep step = StepIndex(BoxNumber(NumT), down, elementCount_);
    if (step.Beep) core::Sounds()->Beep();
    if (step.Fill) Fill(0, 0, step.Shown);
    NumT->ChangeValue(wxString::Format("%d", step.Shown));
}

void ElementPropertiesF::ShowPoint(int32_t x, int32_t y) {
    xT->ChangeValue(wxString::Format("%d", x));
    yT->ChangeValue(wxString::Format("%d", y));
}

void ElementPropertiesF::OnClose(wxCloseEvent& event) {
    OuterHtmlT->ChangeValue("");
    if (TheProperties == this) TheProperties = nullptr;
    event.Skip();
    Destroy();
}

}  // namespace navhelp
