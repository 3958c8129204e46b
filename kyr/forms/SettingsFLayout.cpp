// The settings window's controls, as the person sees them: the frames "input
// file", "output file" and "view options" (with "text", "tags" and a frame of
// check boxes), two check boxes, the row of buttons. The colour settings are
// buttons painted in their colour; their texts stay out of sight.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "core/forms/NarrowButton.h"
#include "core/forms/WxText.h"
#include "kyr/KyrState.h"
#include "kyr/forms/ColorsF1.h"
#include "kyr/forms/PreviewF.h"
#include "kyr/forms/SettingsF.h"
#include "kyr/forms/ToolListWindows.h"

namespace kyr {
namespace {

constexpr int Gap = 3;
// The painted face of a colour button, in pixels.
constexpr int FaceWidth = 40, FaceHeight = 14;

// A frame with its caption (none for an empty one); the controls that
// stand in it are children of its box.
wxStaticBoxSizer* Frame(wxWindow* parent, const char* caption) {
    return new wxStaticBoxSizer(wxVERTICAL, parent, caption);
}

// Columns of captions, each followed by the control it names.
wxFlexGridSizer* CaptionGrid(int pairs = 1) {
    auto* grid = new wxFlexGridSizer(2 * pairs, wxSize(6, Gap));
    for (int p = 0; p < pairs; ++p) grid->AddGrowableCol(2 * p + 1);
    return grid;
}

wxBitmap ColourFace(const std::string& colour) {
    wxBitmap face(FaceWidth, FaceHeight);
    wxMemoryDC dc(face);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(ColourOfText(colour)));
    dc.DrawRectangle(0, 0, FaceWidth, FaceHeight);
    dc.SelectObject(wxNullBitmap);
    return face;
}

}  // namespace

void SettingsF::MakeLayout() {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The file frames side by side: the window stays low enough for the
    // preview below it.
    auto* files = new wxBoxSizer(wxHORIZONTAL);
    files->Add(InputFileFrame(this), 1, wxEXPAND | wxRIGHT, Gap);
    files->Add(OutputFileFrame(this), 1, wxEXPAND);
    sizer->Add(files, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    sizer->Add(ViewOptionsFrame(this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    AddCheck(this, checks, "SoundsB", "sounds");
    AddCheck(this, checks, "CommandLineInfoB", "command-line info");
    sizer->Add(checks, 0, wxLEFT | wxRIGHT | wxTOP, 6);
    sizer->Add(ButtonRow(this), 0, wxALL, 4);
    SetSizerAndFit(sizer);
}

wxSizer* SettingsF::InputFileFrame(wxWindow* parent) {
    wxStaticBoxSizer* frame = Frame(parent, "input file");
    wxStaticBox* box = frame->GetStaticBox();
    wxFlexGridSizer* grid = CaptionGrid();
    AddList(box, grid, "InputEncodingL", "encoding", InputEncodingChoices());
    frame->Add(grid, 0, wxEXPAND | wxALL, Gap);
    AddCheck(box, frame, "NamespaceErrorWarningB", "namespace error warning");
    return frame;
}

wxSizer* SettingsF::OutputFileFrame(wxWindow* parent) {
    const KyrState& k = Kyr();
    wxStaticBoxSizer* frame = Frame(parent, "output file");
    wxStaticBox* box = frame->GetStaticBox();
    wxFlexGridSizer* grid = CaptionGrid();
    AddList(box, grid, "OutputEncodingL", "encoding", k.EncodingList);
    AddList(box, grid, "OutputStyleL", "style", k.OutputStyleList);
    frame->Add(grid, 0, wxEXPAND | wxALL, Gap);
    return frame;
}

wxSizer* SettingsF::ViewOptionsFrame(wxWindow* parent) {
    wxStaticBoxSizer* view = Frame(parent, "view options");
    wxStaticBox* viewBox = view->GetStaticBox();
    auto* columns = new wxBoxSizer(wxHORIZONTAL);

    wxStaticBoxSizer* text = Frame(viewBox, "text");
    wxStaticBox* textBox = text->GetStaticBox();
    // Two columns, row by row: the font's own lists beside the margins and
    // colours.
    wxFlexGridSizer* textGrid = CaptionGrid(2);
    // The fonts are offered in the order of their names.
    AddList(textBox, textGrid, "FontsL", "font", ViewFontChoices(), wxCB_SORT);
    AddList(textBox, textGrid, "LeftMarginT", "left margin", MarginChoices());
    AddList(textBox, textGrid, "FontSizeT", "font size", FontSizeChoices());
    AddList(textBox, textGrid, "RightMarginT", "right margin", MarginChoices());
    AddList(textBox, textGrid, "FontWeightL", "font weight", {"normal", "bold"});
    AddColour(textBox, textGrid, "ForeColorT", "fore color");
    AddList(textBox, textGrid, "TextAlignL", "text align", {"left", "justify"});
    AddColour(textBox, textGrid, "BackColorT", "back color");
    text->Add(textGrid, 1, wxEXPAND | wxALL, Gap);
    columns->Add(text, 1, wxEXPAND | wxRIGHT, Gap);

    wxStaticBoxSizer* tags = Frame(viewBox, "tags");
    wxStaticBox* tagsBox = tags->GetStaticBox();
    wxFlexGridSizer* tagsGrid = CaptionGrid();
    AddList(tagsBox, tagsGrid, "NodeShiftT", "node shift", NodeShiftChoices());
    AddColour(tagsBox, tagsGrid, "TagColorT", "tag color");
    AddColour(tagsBox, tagsGrid, "AttrNameColorT", "attr. color");
    AddColour(tagsBox, tagsGrid, "AttrValColorT", "value color");
    AddList(tagsBox, tagsGrid, "TagFontWeightL", "font weight", {"normal", "bold"});
    tags->Add(tagsGrid, 0, wxEXPAND | wxALL, Gap);
    columns->Add(tags, 1, wxEXPAND);
    view->Add(columns, 0, wxEXPAND | wxALL, Gap);

    wxStaticBoxSizer* marks = Frame(viewBox, "");
    wxStaticBox* marksBox = marks->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddCheck(marksBox, row, "TagHighlightingB", "tag highlighting");
    AddCheck(marksBox, row, "ShowNbspB", "show nbsp");
    AddCheck(marksBox, row, "PreviewOnChangeB", "preview on change");
    marks->Add(row, 0, wxALL, Gap);
    view->Add(marks, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, Gap);
    return view;
}

wxSizer* SettingsF::ButtonRow(wxWindow* parent) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto button = [parent, row](wxButton*& b, const char* caption, std::function<void()> run) {
        b = new core::NarrowButton(parent, wxID_ANY, caption);
        b->Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); });
        row->Add(b, 0, wxALL, 2);
    };
    button(DoneB, "done", [this] { ClickDone(); });
    button(ReloadB, "reload", [this] { ClickReload(); });
    button(PreviewB, "preview", [] { PreviewF::ShowFb2TextPreview(true); });
    button(TreeTagsB, "in-line tags", [] { InLineTagsF::Show(); });
    button(DefaultB, "default", [this] { ClickDefault(); });
    button(DeleteIniFile, "delete ini", [this] { ClickDeleteIni(); });
    // The schema list's button stands out of sight; the menu opens the list.
    SchemaB = new core::NarrowButton(parent, wxID_ANY, "schema");
    SchemaB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { SchemasF::Show(); });
    SchemaB->Hide();
    return row;
}

void SettingsF::AddList(wxWindow* parent, wxSizer* grid, const char* name, const char* caption,
                        const std::vector<std::string>& choices, long style) {
    wxArrayString items;
    for (const std::string& c : choices) items.Add(core::Utf8ToWx(c));
    auto* list =
        new wxComboBox(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, items, style);
    grid->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(list, 0, wxEXPAND);
    lists_[name] = list;
}

void SettingsF::AddColour(wxWindow* parent, wxSizer* grid, const char* name, const char* caption) {
    // The colour's text is the setting; the person sees it as the button's face.
    auto* text = new wxTextCtrl(this, wxID_ANY, "");
    text->Hide();
    auto* button = new wxButton(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                wxBU_EXACTFIT | wxBU_NOTEXT);
    button->SetToolTip("push to change color");
    button->Bind(wxEVT_BUTTON, [caption = std::string(caption)](wxCommandEvent&) {
        ColorsF1::Show()->SetColorForB->SetValue(wxString::FromUTF8(caption.c_str()));
    });
    grid->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    colours_[name] = text;
    colourButtons_[name] = button;
    SetColourFace(name);
}

void SettingsF::AddCheck(wxWindow* parent, wxSizer* box, const char* name, const char* caption) {
    auto* check = new wxCheckBox(parent, wxID_ANY, caption);
    box->Add(check, 0, wxALL, 2);
    checks_[name] = check;
}

void SettingsF::SetColourFace(const std::string& name) {
    wxButton* button = colourButtons_.at(name);
    button->SetBitmap(ColourFace(std::string(colours_.at(name)->GetValue().utf8_str())));
    button->Refresh();
}

void SettingsF::SetColour(const std::string& name, const std::string& colour) {
    colours_.at(name)->SetValue(wxString::FromUTF8(colour.c_str()));
    SetColourFace(name);
}

}  // namespace kyr
