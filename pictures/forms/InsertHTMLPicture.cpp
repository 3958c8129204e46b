/*
 * Runs the modeless dialog that inserts a picture into the book or edits one already there.
 * Pictures arrive by file dialog, drop or clipboard, or are read back from the book, and
 * LoadDialogPicture then shows them and fills the boxes. The size boxes and size_ keep each other
 * up to date, while logic_ holds the picture's path and changes the document. PictureEditMode,
 * shared through Pictures(), decides whether the insert button edits or inserts, so it must be set
 * before the dialog is built or a picture is loaded.
 */
#include "pictures/forms/InsertHTMLPicture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "corrector/FormatSelection.h"
#include "mainwin/BookEvents.h"
#include "pictures/PictureUtilities.h"
#include "pictures/PicturesHelp.h"
#include "pictures/PicturesMessages.h"
#include "pictures/PicturesState.h"
#include "pictures/forms/RocketPicPreviewF.h"
#include "textlib/HtmlTextState.h"

namespace pictures {
namespace {

// The preview box and the width of the number boxes (pixels).
constexpr int PicturePreviewWidth = 160, PicturePreviewHeight = 120, NumberWidth = 60;
// The picture check places its box in twips; at 96 dots per inch a pixel is 15.
constexpr float TwipsPerPixel = 15;

const char* const HintText = WinCaption(WinText::DragAndDropYourPicture);
// Descriptions and patterns alternate between the bars, and the first pair covers all the listed
// types.
const char* const FileFilter =
    "(*.bmp;*.cur;*.emf;*.gif;*.ico;*.jpg;*.png;*.wmf)|*.bmp;*.cur;*.emf;*.gif;*.ico;*.jpg;*.png;"
    "*.wmf|BMP - Windows Bitmap|*.bmp|CUR - Windows Cursor|*.cur|EMF - Windows Enhanced "
    "Metafile|*.emf|GIF - CumpuServe GIF|*.gif|ICO - Windows icon|*.ico|JPG - JPEG|*.jpg|PNG - "
    "Portable Network Graphics|*.png|WMF - Windows Metafile|*.wmf";
const char* const AlignChoices[] = {"Absbottom", "Absmiddle", "Baseline", "Bottom", "Left",
                                    "Middle",    "Right",     "Texttop",  "Top"};

// Null while no dialog is open. It is a reference so that the constructor, CloseDialog and the
// destructor can set it.
InsertHTMLPicture*& InsertPictureSlot() {
    static InsertHTMLPicture* instance = nullptr;
    return instance;
}

std::string Text(const wxTextCtrl* box) {
    return std::string(box->GetValue().utf8_str());
}

void SetText(wxTextCtrl* box, const std::string& text) {
    // A box that already shows the text is left alone, so the caret stays put in the box being
    // typed in. ChangeValue sends no text event.
    if (Text(box) != text) box->ChangeValue(core::Utf8ToWx(text));
}

// One set of size fields that lives as long as the program, not as long as a dialog.
PictureSizeFields& KeptSizeFields() {
    static PictureSizeFields fields;
    return fields;
}

// The picture check's copy of a PNG goes once the preview was shown.
void DropPreviewCopy() {
    // Held by reference: clearing it is what makes the next ShowPreview read the picture itself
    // and not a deleted copy.
    std::string& copy = Pictures().PreviewCopyPath;
    if (!copy.empty()) core::DeleteFiles(copy);
    copy.clear();
}

// May be null, so callers test the result before they touch the document.
html::Document* Book() {
    return bookdoc::LiveDocHooks().FileDoc.CallOr(nullptr);
}

// Files dropped on the dialog or its preview.
class PictureDrop : public wxFileDropTarget {
  public:
    explicit PictureDrop(InsertHTMLPicture& dialog) : dialog_(dialog) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        dialog_.TakeDroppedPicture(files);
        // The drop counts as taken even when the picture is refused.
        return true;
    }

  private:
    InsertHTMLPicture& dialog_;
};

}  // namespace

InsertHTMLPicture* InsertHTMLPicture::Instance() {
    return InsertPictureSlot();
}

void InsertHTMLPicture::ShowForInsert(wxWindow* owner) {
    PicturesState& state = Pictures();
    // An open dialog is left as it is, with its mode unchanged.
    if (state.PictureDialogOpen) return;
    // Set before the dialog is made, because LoadDialog, called by the constructor, reads it.
    state.PictureEditMode = false;
    (new InsertHTMLPicture(owner))->wxFrame::Show();
}

void InsertHTMLPicture::Picture_EditDblClick(wxWindow* owner) {
    PicturesState& state = Pictures();
    state.PictureEditMode = true;
    InsertHTMLPicture* dialog = InsertPictureSlot();
    // An open dialog reads the picture back here. A new one does so in LoadDialog, since the mode
    // is already set.
    if (state.PictureDialogOpen && dialog) {
        dialog->RestoreHTMLPictureParameters();
    } else {
        dialog = new InsertHTMLPicture(owner);
        dialog->wxFrame::Show();
    }
    dialog->Raise();
    // Comes after Raise and the read-back, so the picture's range is selected in the end whichever
    // path was taken.
    dialog->SelectSharedRange();
}

InsertHTMLPicture::InsertHTMLPicture(wxWindow* owner)
    : wxFrame(
          owner, wxID_ANY, WinCaption(WinText::InsertEditPicture), wxDefaultPosition, wxDefaultSize,
          wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW),
      size_(KeptSizeFields()) {
    InsertPictureSlot() = this;
    // Set anew for each dialog, to agree with the tick box that MakeSizeRows creates ticked.
    size_.KeepRatio = true;
    MakeControls();
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(); });
    Bind(wxEVT_ACTIVATE, &InsertHTMLPicture::OnActivate, this);
    // Last, because it writes to the controls and measures the finished window.
    LoadDialog();
}

// Closed with its owner, without its own close.
InsertHTMLPicture::~InsertHTMLPicture() {
    // CloseDialog has already emptied the slot, so after a normal close nothing is done a second
    // time.
    if (InsertPictureSlot() != this) return;
    InsertPictureSlot() = nullptr;
    logic_.Close();
    Pictures().PictureDialogOpen = false;
}

wxTextCtrl* InsertHTMLPicture::SizeBox(SizeField field) const {
    switch (field) {
        case SizeField::NewWidth:
            return NewWidthB;
        case SizeField::NewHeight:
            return NewHeightB;
        case SizeField::WidthPercent:
            return WidthPercentB;
        default:
            return HeightPercentB;
    }
}

std::string InsertHTMLPicture::FileBoxText() const {
    return Text(ImFileNameB);
}

wxColour InsertHTMLPicture::FileBoxColour() const {
    return ImFileNameB->GetForegroundColour();
}

std::string InsertHTMLPicture::SourceText() const {
    return Text(HtmImagelSrc);
}

bool InsertHTMLPicture::ApplyEnabled() const {
    return ApplyB->IsEnabled();
}

bool InsertHTMLPicture::RocketPreviewEnabled() const {
    return RbPicB->IsEnabled();
}

// ---- controls

void InsertHTMLPicture::MakeControls() {
    // The Make functions find this panel as the frame's last child, so no other direct child may
    // be created before they have run.
    auto* panel = new wxPanel(this);
    // A window owns its drop target, so the frame and the preview each get an object of their own.
    SetDropTarget(new PictureDrop(*this));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(MakeTopRow(), 0, wxEXPAND | wxALL, 4);
    column->Add(MakeMarkupRows(), 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    column->Add(MakeSizeRows(), 0, wxEXPAND | wxALL, 4);
    column->Add(MakeButtonRows(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    panel->SetSizer(column);
    column->SetSizeHints(this);
}

wxSizer* InsertHTMLPicture::MakeTopRow() {
    wxWindow* panel = GetChildren().back();
    BrowseB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Browse));
    BrowseB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
    FromClipboardB = new wxButton(panel, wxID_ANY, WinCaption(WinText::FromClip));
    FromClipboardB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PasteClipboardPicture(); });
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(BrowseB, 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(FromClipboardB, 0, wxEXPAND);
    auto* box = new wxPanel(panel, wxID_ANY, wxDefaultPosition,
                            {PicturePreviewWidth, PicturePreviewHeight}, wxBORDER_SUNKEN);
    PicPrew = new wxStaticBitmap(box, wxID_ANY, wxNullBitmap);
    PicPrew->SetDropTarget(new PictureDrop(*this));
    // The hint stands in the box until the first picture takes its place.
    PicPrew->Hide();
    Label8 = new wxStaticText(box, wxID_ANY, core::Utf8ToWx(HintText), {4, 4});
    // Leaves 156 x 116 for the picture, 4 pixels less each way than the box with its sunken
    // border.
    previewBox_ = {PicturePreviewWidth - 4, PicturePreviewHeight - 4};
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(buttons, 0, wxRIGHT, 6);
    row->Add(box, 1, wxEXPAND);
    return row;
}

wxSizer* InsertHTMLPicture::MakeMarkupRows() {
    wxWindow* panel = GetChildren().back();
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    grid->AddGrowableCol(1);
    // Adds the label to the next free cell, so each call must be followed by the control that
    // belongs beside it.
    auto label = [&](const char* text) {
        auto* l = new wxStaticText(panel, wxID_ANY, text);
        grid->Add(l, 0, wxALIGN_CENTER_VERTICAL);
        return l;
    };
    // Kept as a member because it turns red together with the file box when a picture is not
    // found.
    Label7 = label(WinCaption(WinText::File));
    ImFileNameB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, {260, -1}, wxTE_READONLY);
    grid->Add(ImFileNameB, 1, wxEXPAND);
    label(WinCaption(WinText::Src));
    HtmImagelSrc = new wxTextCtrl(panel, wxID_ANY);
    HtmImagelSrc->SetForegroundColour(*wxBLUE);
    grid->Add(HtmImagelSrc, 1, wxEXPAND);
    label(WinCaption(WinText::Align));
    wxArrayString aligns;
    for (const char* a : AlignChoices) aligns.Add(a);
    AlignB = new wxComboBox(panel, wxID_ANY, "Baseline", wxDefaultPosition, wxDefaultSize, aligns,
                            wxCB_DROPDOWN);
    grid->Add(AlignB, 1, wxEXPAND);
    auto* spacing = new wxBoxSizer(wxHORIZONTAL);
    // Goes through the addresses of the three members, so that the loop can store each new box in
    // its own.
    for (auto [box, text] : {std::pair{&BorderB, "border"}, std::pair{&HorSpaceB, "hspace"},
                             std::pair{&VertSpaceB, "vspace"}}) {
        spacing->Add(new wxStaticText(panel, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                     2);
        *box = new wxTextCtrl(panel, wxID_ANY, "0", wxDefaultPosition, {NumberWidth / 2 + 10, -1});
        spacing->Add(*box, 0, wxRIGHT, 6);
    }
    // Fills the label column, which puts the spacing boxes in the second column.
    grid->AddSpacer(0);
    grid->Add(spacing);
    return grid;
}

void InsertHTMLPicture::BindSizeBox(wxTextCtrl* box, SizeField field) {
    box->Bind(wxEVT_KEY_DOWN, [this, field](wxKeyEvent& e) {
        // Tells size_ which field is being typed in before the text event arrives. Skip lets the
        // key go on to the box.
        size_.KeyDown(field);
        e.Skip();
    });
    box->Bind(wxEVT_TEXT, [this, box, field](wxCommandEvent&) {
        // Text written by ShowSizeTexts is not typing and must not be worked through again.
        if (showingSizes_) return;
        size_.Set(field, Text(box));
        // Shows all the fields again, as one value can change others. The box typed in is
        // rewritten only if size_ now holds a different text.
        ShowSizeTexts();
    });
}

wxSizer* InsertHTMLPicture::MakeSizeRows() {
    wxWindow* panel = GetChildren().back();
    // The six columns are the name, the picture's own size, the new size in pixels, the
    // percentage, its arrows and the % sign.
    auto* grid = new wxFlexGridSizer(6, 4, 4);
    auto number = [&](bool readOnly) {
        return new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, {NumberWidth, -1},
                              readOnly ? wxTE_READONLY : 0);
    };
    WidthB = number(true);
    HeightB = number(true);
    NewWidthB = number(false);
    NewHeightB = number(false);
    WidthPercentB = number(false);
    HeightPercentB = number(false);
    WidthUpDown =
        new wxSpinButton(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    HeightUpDown =
        new wxSpinButton(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    for (auto [name, own, pixels, percent, arrows] :
         {std::tuple{"width", WidthB, NewWidthB, WidthPercentB, WidthUpDown},
          std::tuple{"height", HeightB, NewHeightB, HeightPercentB, HeightUpDown}}) {
        grid->Add(new wxStaticText(panel, wxID_ANY, name), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(own);
        grid->Add(pixels);
        grid->Add(percent);
        grid->Add(arrows);
        grid->Add(new wxStaticText(panel, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL);
    }
    BindSizeBox(NewWidthB, SizeField::NewWidth);
    BindSizeBox(NewHeightB, SizeField::NewHeight);
    BindSizeBox(WidthPercentB, SizeField::WidthPercent);
    BindSizeBox(HeightPercentB, SizeField::HeightPercent);
    // The arrows step the percentages, not the pixel boxes beside them.
    for (auto [arrows, field] : {std::pair{WidthUpDown, SizeField::WidthPercent},
                                 std::pair{HeightUpDown, SizeField::HeightPercent}}) {
        arrows->Bind(wxEVT_SPIN_UP, [this, field](wxSpinEvent&) {
            size_.Arrow(field, true);
            ShowSizeTexts();
        });
        arrows->Bind(wxEVT_SPIN_DOWN, [this, field](wxSpinEvent&) {
            size_.Arrow(field, false);
            ShowSizeTexts();
        });
    }
    KeepRatioB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::KeepRatio));
    KeepRatioB->SetValue(true);
    // Stores the choice only; the sizes on show stay as they are until the next change.
    KeepRatioB->Bind(wxEVT_CHECKBOX,
                     [this](wxCommandEvent&) { size_.KeepRatio = KeepRatioB->GetValue(); });
    InLineB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::InLine));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid);
    auto* ticks = new wxBoxSizer(wxHORIZONTAL);
    ticks->Add(KeepRatioB, 0, wxRIGHT, 12);
    ticks->Add(InLineB);
    column->Add(ticks, 0, wxTOP, 4);
    return column;
}

wxSizer* InsertHTMLPicture::MakeButtonRows() {
    wxWindow* panel = GetChildren().back();
    wxFont bold = panel->GetFont().Bold();
    DefWidthT = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, {NumberWidth, -1});
    DefaultSizeB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Insert));
    DefaultSizeB->SetFont(bold);
    DefaultSizeB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickDefaultSize(); });
    auto* defaults = new wxBoxSizer(wxHORIZONTAL);
    defaults->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::Width)), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    defaults->Add(DefWidthT, 0, wxRIGHT, 4);
    defaults->Add(DefaultSizeB);
    ApplyB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Insert));
    ApplyB->SetFont(bold);
    ApplyB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickInsert(); });
    DeleteB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Delete));
    DeleteB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickDelete(); });
    UndoB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Undo));
    UndoB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickUndo(); });
    RbPicB = new wxButton(panel, wxID_ANY, WinCaption(WinText::RbPrevew));
    RbPicB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickRocketPreview(); });
    HelpB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Help));
    HelpB->Bind(wxEVT_BUTTON,
                [](wxCommandEvent&) { ShowPicturesHelp(PicturesHelpWindow::InsertPicture); });
    // F1 anywhere in the dialog and the button lead to the same help.
    core::ShowHelpOnF1(*this, *HelpB);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {ApplyB, DeleteB, UndoB, RbPicB, HelpB}) buttons->Add(b, 1, wxRIGHT, 4);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(defaults, 0, wxBOTTOM, 6);
    column->Add(buttons, 0, wxEXPAND);
    return column;
}

// ---- opening, showing, closing

// Its left edge 2 pixels from the screen's, its bottom above the screen's
// lower edge by two sizing frames and 2 pixels.
void InsertHTMLPicture::PlaceAtBottomLeft() {
    const wxRect screen = core::PlacementArea(GetParent() ? GetParent() : this);
    // GetMetric gives -1 where the platform has no such value, which counts as no frame.
    const int frame = std::max(wxSystemSettings::GetMetric(wxSYS_FRAMESIZE_Y, this), 0);
    // With an area 1040 high from 0, a window 400 high and a frame of 4, the top goes to 1040 -
    // 410 = 630.
    Move(screen.x + 2, screen.y + screen.height - (GetSize().y + 2 * frame + 2));
}

void InsertHTMLPicture::LoadDialog() {
    PlaceAtBottomLeft();
    // Kept so that LoadDialogPicture can bring the window back to this height in edit mode.
    loadedHeight_ = GetSize().y;
    DefWidthT->ChangeValue(std::to_string(core::Settings().PictureDefaultWidth));
    // The stored number goes through the same check as a typed one, and the box shows the result.
    DefWidthT->ChangeValue(core::Utf8ToWx(ValidateDefaultWidth(Text(DefWidthT))));
    Pictures().PictureDialogOpen = true;
    if (Pictures().PictureEditMode) {
        RestoreHTMLPictureParameters();
        // Replaces the states set during the read-back, so Undo starts disabled in both modes.
        SetButtonStates(true, true, false);
    } else {
        SetButtonStates(false, false, false);
    }
}

// The first flag covers both insert buttons and the Rocket preview, which all need a picture to
// work on.
void InsertHTMLPicture::SetButtonStates(bool active, bool deleteEnabled, bool undoEnabled) {
    ApplyB->Enable(active);
    DefaultSizeB->Enable(active);
    RbPicB->Enable(active);
    DeleteB->Enable(deleteEnabled);
    UndoB->Enable(undoEnabled);
}

// editPrepared skips the picture check; keepFields leaves the source and size boxes alone. Both
// are true only after an edit has moved the picture to another path. The reference follows logic_,
// so the path must be set before the call.
void InsertHTMLPicture::LoadDialogPicture(bool editPrepared, bool keepFields) {
    const std::string& path = logic_.PicturePath;
    // A picture read back from the book has not been through PassesPictureCheck, so the check runs
    // here and may leave a preview copy for ShowPreview. Pictures taken in turn the edit mode off
    // first and pass this by.
    if (!editPrepared && Pictures().PictureEditMode) {
        SetSize(GetSize().x, loadedHeight_);
        CheckPictureForPreview(path, GetPosition().x * TwipsPerPixel,
                               GetPosition().y * TwipsPerPixel);
    }
    float width = 0, height = 0;
    GetPictureSize(path, width, height);
    // ShowPreview divides by the height, so a picture whose size is unknown keeps the old preview.
    if (width > 0 && height > 0) ShowPreview(width, height);
    ImFileNameB->SetForegroundColour(*wxBLACK);
    Label7->SetForegroundColour(*wxBLACK);
    ImFileNameB->ChangeValue(core::PathToWx(path));
    SetButtonStates(true, true, false);
    if (!keepFields) {
        // A new picture gets its bare file name as source. In edit mode the box already holds the
        // source read from the book.
        if (!Pictures().PictureEditMode)
            HtmImagelSrc->ChangeValue(
                core::Utf8ToWx(core::Utf8Text(core::FileOperation(core::FaFileName, path))));
        size_.LoadPicture(width, height);
        ShowSizeTexts();
    }
    // Only now, since ShowPreview above still reads the copy.
    DropPreviewCopy();
}

// The picture fitted into the preview box, from its preview copy when the
// picture check made one.
void InsertHTMLPicture::ShowPreview(float ownWidth, float ownHeight) {
    // Fits the width first, then the height if that is too tall. A 400 x 100 picture has ratio 4
    // and becomes 156 x 39. A 100 x 200 one would be 156 x 312, so its height is cut to 116 and
    // its width becomes 58. Pictures smaller than the box are enlarged. Both sizes must be above
    // zero.
    const float ratio = ownWidth / ownHeight;
    int width = previewBox_.x, height = static_cast<int>(width / ratio);
    if (height > previewBox_.y) {
        height = previewBox_.y;
        width = static_cast<int>(height * ratio);
    }
    const std::string& copy = Pictures().PreviewCopyPath;
    wxImage image;
    // Silences wxWidgets' own error messages until the end of the function; a picture that cannot
    // be loaded leaves the box as it was.
    wxLogNull quiet;
    if (!image.LoadFile(core::Utf8ToWx(core::ToFsPath(copy.empty() ? logic_.PicturePath : copy))))
        return;
    Label8->Hide();
    PicPrew->Show();
    // Scale needs sides of at least 1. A 2000 x 5 picture has ratio 400, and 156 / 400 is cut to
    // 0.
    PicPrew->SetBitmap(wxBitmap(image.Scale(std::max(width, 1), std::max(height, 1))));
    PicPrew->SetSize(width, height);
}

void InsertHTMLPicture::ShowSizeTexts() {
    // Keeps the boxes' text handlers quiet while all six are written.
    showingSizes_ = true;
    SetText(WidthB, size_.OwnWidthText);
    SetText(HeightB, size_.OwnHeightText);
    SetText(NewWidthB, size_.NewWidth);
    SetText(NewHeightB, size_.NewHeight);
    SetText(WidthPercentB, size_.WidthPercent);
    SetText(HeightPercentB, size_.HeightPercent);
    showingSizes_ = false;
}

void InsertHTMLPicture::TypeSize(SizeField field, const std::string& text) {
    size_.KeyDown(field);
    // SetValue, unlike ChangeValue, sends a text event, so the handler from BindSizeBox runs as it
    // does for typing. KeyDown comes first, as with a real key.
    SizeBox(field)->SetValue(core::Utf8ToWx(text));
}

void InsertHTMLPicture::CloseDialog() {
    logic_.Close();
    DefWidthT->ChangeValue(core::Utf8ToWx(ValidateDefaultWidth(Text(DefWidthT))));
    PicturesState& state = Pictures();
    // From here on ShowForInsert may open a new dialog.
    state.PictureDialogOpen = false;
    state.SavedSelectionRange.reset();
    // The range the editor kept at the last double click goes.
    mainwin::BookEvents().DoubleClickRange.reset();
    // The Rocket preview is closed along with this dialog.
    RocketPicPreviewF::CloseIfOpen();
    core::HelpWindow()->CloseHelpWindow();
    // Emptied before Destroy, which may delete the window later, so that a dialog opened meanwhile
    // gets the slot and the destructor leaves it alone.
    if (InsertPictureSlot() == this) InsertPictureSlot() = nullptr;
    Destroy();
}

void InsertHTMLPicture::OnActivate(wxActivateEvent& e) {
    e.Skip();
    if (!e.GetActive()) return;
    // The selection in the book can change while another window is active, so it is looked at
    // again each time the dialog comes back.
    if (html::Document* doc = Book()) logic_.ForgetEditedElementUnlessPictureSelected(*doc);
}

// ---- reading a picture back

void InsertHTMLPicture::RestoreHTMLPictureParameters() {
    // An earlier picture that was not found may have left both red.
    ImFileNameB->SetForegroundColour(*wxBLACK);
    Label7->SetForegroundColour(*wxBLACK);
    html::Document* doc = Book();
    if (!doc) return;
    // Without values the boxes keep what they show.
    if (const std::optional<PictureDialogValues> values = logic_.RestorePictureParameters(*doc))
        ShowReadBack(*values);
}

void InsertHTMLPicture::ShowReadBack(const PictureDialogValues& values) {
    HtmImagelSrc->ChangeValue(core::Utf8ToWx(core::Utf8Text(values.Source)));
    // Empties the boxes and the preview, shows the file in red and leaves Undo as the only enabled
    // button of those set here.
    if (!values.Found) {
        for (wxTextCtrl* box : {BorderB, HorSpaceB, VertSpaceB}) box->ChangeValue("");
        AlignB->SetValue("");
        for (std::string* text : {&size_.OwnWidthText, &size_.OwnHeightText, &size_.NewWidth,
                                  &size_.NewHeight, &size_.WidthPercent, &size_.HeightPercent})
            text->clear();
        ShowSizeTexts();
        PicPrew->SetBitmap(wxNullBitmap);
        ImFileNameB->ChangeValue(core::Utf8ToWx(core::Utf8Text(values.FileBox)));
        ImFileNameB->SetForegroundColour(*wxRED);
        Label7->SetForegroundColour(*wxRED);
        SetButtonStates(false, false, true);
        return;
    }
    // Must come before the lines below: it fills the size fields from the picture file, and the
    // values read from the book then replace the new size and the percentages.
    LoadDialogPicture(false, false);
    AlignB->SetValue(core::Utf8ToWx(values.Align));
    BorderB->ChangeValue(values.Border);
    HorSpaceB->ChangeValue(values.HorSpace);
    VertSpaceB->ChangeValue(values.VertSpace);
    size_.NewWidth = values.NewWidth;
    size_.NewHeight = values.NewHeight;
    size_.WidthPercent = values.WidthPercent;
    size_.HeightPercent = values.HeightPercent;
    ShowSizeTexts();
    // Needed again, because LoadDialogPicture has disabled Undo.
    SetButtonStates(true, true, true);
}

void InsertHTMLPicture::SelectSharedRange() {
    // Does nothing when no range was saved, as after CloseDialog.
    if (std::optional<html::TextRange>& range = Pictures().SavedSelectionRange) range->Select();
}

// ---- taking a picture in

// The picture check shows its own message for a picture it cannot preview.
bool InsertHTMLPicture::PassesPictureCheck(const std::string& path) {
    const wxPoint at = GetPosition();
    // Only the answer "error" refuses a picture. The position is passed in twips, so a window at
    // 100 pixels gives 1500.
    if (CheckPictureForPreview(path, at.x * TwipsPerPixel, at.y * TwipsPerPixel) != "error")
        return true;
    SetButtonStates(false, false, false);
    // Forgets the refused picture, so that no later step works with its path.
    logic_.PicturePath.clear();
    return false;
}

void InsertHTMLPicture::TakeIn(const std::string& path) {
    if (!logic_.TakeIn(path)) {
        // The check before this call may have made a copy, and LoadDialogPicture, which normally
        // drops it, is not reached.
        DropPreviewCopy();
        return;
    }
    // Off before loading, so that LoadDialogPicture does not check the picture a second time and
    // fills in its file name as source.
    Pictures().PictureEditMode = false;
    LoadDialogPicture(false, false);
}

void InsertHTMLPicture::Browse() {
    core::SettingsState& settings = core::Settings();
    wxFileDialog dialog(this, "", core::Utf8ToWx(core::ToFsPath(settings.PictureFolder)), "",
                        FileFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Done before the file dialog opens, so after a cancel no picture path is set.
    logic_.PicturePath.clear();
    if (dialog.ShowModal() != wxID_OK) return;
    // The dialog returns a file system path, while the rest of the class works with program paths.
    TakeBrowsedPicture(core::FromFsPath(std::string(dialog.GetPath().utf8_str())));
}

// A picture that fails the check leaves the file dialog's start folder as it
// was.
void InsertHTMLPicture::TakeBrowsedPicture(const std::string& path) {
    logic_.PicturePath.clear();
    if (path.empty() || !PassesPictureCheck(path)) return;
    // Stored once the check has passed, even if TakeIn then refuses the picture.
    core::Settings().PictureFolder = core::FileOperation(core::FaFolderPart, path);
    TakeIn(path);
}

void InsertHTMLPicture::TakeDroppedPicture(const wxArrayString& files) {
    if (files.empty()) return;
    logic_.PicturePath.clear();
    // Only the first of several dropped files is used. The start folder for browsing does not
    // change.
    const std::string path = core::FromFsPath(std::string(files[0].utf8_str()));
    if (PassesPictureCheck(path)) TakeIn(path);
}

void InsertHTMLPicture::PasteClipboardPicture() {
    // When no picture can be taken from the clipboard, the mode and the boxes stay as they are.
    if (!logic_.TakeClipboardPicture()) return;
    Pictures().PictureEditMode = false;
    LoadDialogPicture(false, false);
}

// ---- the buttons

PictureApplyFields InsertHTMLPicture::ApplyFields() const {
    PictureApplyFields fields;
    PictureMarkupFields& m = fields.Markup;
    m.Align = std::string(AlignB->GetValue().utf8_str());
    m.Border = Text(BorderB);
    m.HorSpace = Text(HorSpaceB);
    m.VertSpace = Text(VertSpaceB);
    // The source is converted from the box's UTF-8 with AnsiText; code that shows it again goes
    // back through Utf8Text. The other fields stay UTF-8.
    m.Source = core::AnsiText(Text(HtmImagelSrc));
    // Only the pixel sizes go into the markup fields; the percentages merely help to set them.
    m.Width = Text(NewWidthB);
    m.Height = Text(NewHeightB);
    fields.InLine = InLineB->GetValue();
    return fields;
}

void InsertHTMLPicture::InsertNewHtmlPicture() {
    html::Document* doc = Book();
    if (!doc) return;
    // Remembered because inserting can give the picture a different path, which the file box then
    // has to show.
    const std::string before = logic_.PicturePath;
    const bool inserted = logic_.InsertNewPicture(*doc, ApplyFields());
    if (logic_.PicturePath != before) ImFileNameB->ChangeValue(core::PathToWx(logic_.PicturePath));
    // After a failed insertion the buttons still come on if the picture's file exists, so the user
    // can try again.
    if (inserted || core::FileExists(logic_.PicturePath)) SetButtonStates(true, true, true);
}

void InsertHTMLPicture::ApplyPictureEdit() {
    html::Document* doc = Book();
    if (!doc) return;
    PictureApplyFields fields = ApplyFields();
    const std::string before = logic_.PicturePath;
    // On failure nothing in the dialog changes. On success fields may have been altered, which is
    // why the source box is filled from it next.
    if (!logic_.ApplyEdit(*doc, fields)) return;
    HtmImagelSrc->ChangeValue(core::Utf8ToWx(core::Utf8Text(fields.Markup.Source)));
    if (logic_.PicturePath != before) {
        ImFileNameB->ChangeValue(core::PathToWx(logic_.PicturePath));
        // Shows the picture from its new path without another check and without touching the
        // source and size boxes.
        LoadDialogPicture(true, true);
    }
    // Follows LoadDialogPicture, which would otherwise leave Undo disabled.
    SetButtonStates(true, true, true);
}

void InsertHTMLPicture::ClickInsert() {
    if (Pictures().PictureEditMode)
        ApplyPictureEdit();
    else
        InsertNewHtmlPicture();
}

void InsertHTMLPicture::ClickDefaultSize() {
    // Nothing is inserted while size_ counts one of these entries as still being typed.
    if (size_.TypingPercent || size_.TypingHeightPixels) return;
    const std::string file = core::FromFsPath(FileBoxText());
    // The picture may be at the path shown or lie under the same file name in the book's folder.
    // For a box showing pics/a.png, the second test looks for a.png in that folder.
    if (!core::FileExists(file) &&
        !core::FileExists(core::JoinPath(core::Session().BookFolder,
                                         core::FileOperation(core::FaFileName, file))))
        return;
    DefWidthT->ChangeValue(core::Utf8ToWx(ValidateDefaultWidth(Text(DefWidthT))));
    // A width that size_ does not accept ends the click before anything is inserted.
    if (!size_.ApplyDefaultWidth(Text(DefWidthT))) return;
    // Must come before ClickInsert, because ApplyFields reads the new size from the boxes and not
    // from size_.
    ShowSizeTexts();
    ClickInsert();
}

// The caller's width and height receive the size shown; the boxes keep
// what was typed.
void InsertHTMLPicture::ClickRocketPreview() {
    // The request is local, so a size written back into it ends with this call.
    RocketPreviewRequest r = RocketPreviewOfFields(logic_.PicturePath, ApplyFields().Markup);
    ShowRocketPicturePreview(this, r.Picture, r.Width, r.Height, r.Alignment, r.Border, r.HSpace,
                             r.VSpace);
}

void InsertHTMLPicture::ClickDelete() {
    html::Document* doc = Book();
    // Turned off even when nothing is deleted, so the next click on insert adds a picture and does
    // not edit one.
    Pictures().PictureEditMode = false;
    if (!doc || !logic_.DeleteSelectedPicture(*doc)) return;
    // Inserting again stays possible as long as the picture's file is there. Delete goes off and
    // Undo comes on.
    SetButtonStates(core::FileExists(logic_.PicturePath), false, true);
}

void InsertHTMLPicture::ClickUndo() {
    Pictures().PictureEditMode = false;
    html::Document* doc = Book();
    // Without a book, or when the undo does not succeed, the buttons keep their states, though the
    // edit mode is already off.
    if (!doc || !corrector::UndoRedo(*doc, "undo")) return;
    SetButtonStates(true, true, true);
}

}  // namespace pictures
