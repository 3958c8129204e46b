/*
 * Fills a modeless list window with the tags of the book's binary part and turns a selected entry
 * into a picture in the viewer. One pointer holds the single window: the constructor sets it, the
 * destructor clears it, and GetBinaryTags refills that window rather than making a second one. A
 * selection goes from the entry's text to an id, and from the id to an extracted image.
 */
#include "kyr/forms/BinaryListF.h"

#include <wx/sizer.h>
#include <wx/utils.h>

#include "core/MsgBox.h"
#include "core/Paths.h"
#include "kyr/BinaryList.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrState.h"
#include "kyr/forms/ImageViewerF.h"

namespace kyr {

namespace {

BinaryListF*& SharedBinaryList() {
    static BinaryListF* form = nullptr;
    return form;
}

void ShowProgress(const std::string& text) {
    if (EditorWindow* w = Kyr().Editor.Window) w->SetMessage(text);
}

}  // namespace

void ExtractAndShowImage(wxWindow* owner, const std::string& id) {
    ExtractedImage image;
    ExtractOutcome outcome;
    {
        // The busy cursor lasts for the extraction only; the inner block ends it before a message
        // or the viewer opens.
        wxBusyCursor busy;
        outcome = ExtractImageById(Kyr().BinaryPart, id, image);
    }
    if (outcome == ExtractOutcome::NotFound) core::MsgInfo(Say(KyrText::CannotFindImage));
    if (outcome == ExtractOutcome::Shown)
        ImageViewerF::ShowImageInViewer(owner, image.Path, image.StartTag);
}

BinaryListF* BinaryListF::Instance() {
    return SharedBinaryList();
}

BinaryListF* BinaryListF::GetBinaryTags(wxWindow* owner) {
    const std::vector<std::string> tags = kyr::GetBinaryTags(Kyr().BinaryPart, ShowProgress);
    // An open window is emptied even when no tags were found, so it does not go on listing old
    // ones; it stays open although the caller gets null.
    if (SharedBinaryList()) SharedBinaryList()->TagListF->Clear();
    if (tags.empty()) return nullptr;
    BinaryListF* form = SharedBinaryList() ? SharedBinaryList() : new BinaryListF(owner);
    wxArrayString items;
    for (const std::string& t : tags) items.Add(wxString::FromUTF8(core::Utf8Text(t)));
    // The list box may report a selection while it is filled: no click.
    form->filling_ = true;
    form->TagListF->Set(items);
    form->Show();
    form->Raise();
    form->filling_ = false;
    return form;
}

BinaryListF::BinaryListF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Binary Resources", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    SharedBinaryList() = this;
    TagListF = new wxListBox(this, wxID_ANY);
    TagListF->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        if (!filling_) ShowSelectedBinaryImage(e.GetSelection());
    });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(TagListF, 1, wxEXPAND);
    SetSizer(sizer);
    SetClientSize(FromDIP(wxSize(480, 240)));
    Bind(wxEVT_CLOSE_WINDOW, &BinaryListF::OnClose, this);
}

BinaryListF::~BinaryListF() {
    // The test keeps a window from clearing the pointer when it holds another one.
    if (SharedBinaryList() == this) SharedBinaryList() = nullptr;
}

void BinaryListF::OnClose(wxCloseEvent& event) {
    RemoveExtractedImagesFolder();
    event.Skip();  // the window is destroyed
}

void BinaryListF::ShowSelectedBinaryImage(int index) {
    // A list box reports -1 when nothing is selected, which the test for a negative index catches.
    if (TagListF->IsEmpty() || index < 0 || index >= static_cast<int>(TagListF->GetCount())) return;
    // Undoes the conversion made when the list was filled, so that ListedImageId gets the tag in
    // the encoding it was read in.
    const std::string tag = core::AnsiText(TagListF->GetString(index).ToStdString(wxConvUTF8));
    const std::string id = ListedImageId(tag);
    if (!id.empty()) ExtractAndShowImage(GetParent(), id);
}

}  // namespace kyr
