#pragma once
// " Insert/Edit Picture": a picture browsed, dropped or pasted from the
// clipboard, sized in pixels or percent, put into the book at the selection;
// or a picture of the book read back by a double click, changed, deleted or
// undone. Modeless at the bottom left of the screen, one at a time.
#include <wx/frame.h>

#include <string>

#include "pictures/PictureDialog.h"
#include "pictures/PictureSizeFields.h"

class wxArrayString;
class wxColour;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxSpinButton;
class wxSpinEvent;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

namespace pictures {

class InsertHTMLPicture : public wxFrame {
  public:
    // The insert command: nothing while the dialog is open; otherwise it
    // opens in insert mode.
    static void ShowForInsert(wxWindow* owner);
    // The double click on a picture of the book: the picture read back into
    // the open dialog, or the dialog opened in edit mode.
    static void Picture_EditDblClick(wxWindow* owner);
    static InsertHTMLPicture* Instance();

    // The file chosen in the file dialog taken in.
    void TakeBrowsedPicture(const std::string& path);
    // The first of the dropped files taken in.
    void TakeDroppedPicture(const wxArrayString& files);
    void PasteClipboardPicture();
    // The buttons.
    void ClickInsert();
    void ClickDefaultSize();
    void ClickDelete();
    void ClickUndo();
    // "rb prevew": the picture as the Rocket eBook would show it.
    void ClickRocketPreview();
    // The close: the staging folder and the Rocket preview go.
    void CloseDialog();

    const PictureDialogLogic& Logic() const { return logic_; }
    wxTextCtrl* SizeBox(SizeField field) const;
    // A size box typed into as the user types: the key, then the text.
    void TypeSize(SizeField field, const std::string& text);
    std::string FileBoxText() const;
    // Red while a picture of the book names a missing file.
    wxColour FileBoxColour() const;
    std::string SourceText() const;
    bool ApplyEnabled() const;
    bool RocketPreviewEnabled() const;

  private:
    explicit InsertHTMLPicture(wxWindow* owner);
    ~InsertHTMLPicture() override;
    void MakeControls();
    wxSizer* MakeTopRow();
    wxSizer* MakeMarkupRows();
    wxSizer* MakeSizeRows();
    wxSizer* MakeButtonRows();
    void BindSizeBox(wxTextCtrl* box, SizeField field);
    void PlaceAtBottomLeft();
    void LoadDialog();
    void SetButtonStates(bool active, bool deleteEnabled, bool undoEnabled);
    void LoadDialogPicture(bool editPrepared, bool keepFields);
    void ShowPreview(float ownWidth, float ownHeight);
    void ShowSizeTexts();
    void ShowReadBack(const PictureDialogValues& values);
    void RestoreHTMLPictureParameters();
    bool PassesPictureCheck(const std::string& path);
    void TakeIn(const std::string& path);
    void Browse();
    PictureApplyFields ApplyFields() const;
    void InsertNewHtmlPicture();
    void ApplyPictureEdit();
    void SelectSharedRange();
    void OnActivate(wxActivateEvent& e);

    PictureDialogLogic logic_;
    // The size fields; their typing flags outlive the window.
    PictureSizeFields& size_;
    int loadedHeight_ = 0;
    wxSize previewBox_;
    bool showingSizes_ = false;

    wxButton* BrowseB = nullptr;
    wxButton* FromClipboardB = nullptr;
    wxStaticBitmap* PicPrew = nullptr;
    wxStaticText* Label8 = nullptr;
    wxStaticText* Label7 = nullptr;
    wxTextCtrl* ImFileNameB = nullptr;
    wxTextCtrl* HtmImagelSrc = nullptr;
    wxComboBox* AlignB = nullptr;
    wxTextCtrl* BorderB = nullptr;
    wxTextCtrl* HorSpaceB = nullptr;
    wxTextCtrl* VertSpaceB = nullptr;
    wxTextCtrl* WidthB = nullptr;
    wxTextCtrl* HeightB = nullptr;
    wxTextCtrl* NewWidthB = nullptr;
    wxTextCtrl* NewHeightB = nullptr;
    wxTextCtrl* WidthPercentB = nullptr;
    wxTextCtrl* HeightPercentB = nullptr;
    wxSpinButton* WidthUpDown = nullptr;
    wxSpinButton* HeightUpDown = nullptr;
    wxCheckBox* KeepRatioB = nullptr;
    wxCheckBox* InLineB = nullptr;
    wxTextCtrl* DefWidthT = nullptr;
    wxButton* DefaultSizeB = nullptr;
    wxButton* ApplyB = nullptr;
    wxButton* DeleteB = nullptr;
    wxButton* UndoB = nullptr;
    wxButton* RbPicB = nullptr;
    wxButton* HelpB = nullptr;
};

}  // namespace pictures
