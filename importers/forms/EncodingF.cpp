/*
 * Lets the user try encodings on the current book file and apply the one being previewed. Choosing
 * a name reads the file again into a preview document, and the charset of that preview is what
 * accepting passes on. One window exists at a time: the constructor enters it in a shared slot and
 * the destructor clears it.
 */
#include "importers/forms/EncodingF.h"

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/forms/WxText.h"
#include "importers/EncodingChooser.h"
#include "importers/ImportersMessages.h"
#include "platform/webview/WebViewSurface.h"

namespace importers {
namespace {

EncodingF*& InstanceSlot() {
    static EncodingF* instance = nullptr;
    return instance;
}

// Pictures of the preview resolve beside the book file.
std::string BookFolderUrl(const core::BookSession& book) {
    const std::string folder = core::FileOperation(core::FaFolderPart, book.LoadedPath);
    // The closing slash matters: without it relative picture paths would resolve beside the folder
    // instead of inside it.
    return "file://" + core::ToFsPath(folder) + "/";
}

}  // namespace

EncodingF* EncodingF::Instance() {
    return InstanceSlot();
}

EncodingF* EncodingF::Show(wxWindow* owner, core::BookSession& book) {
    // A window already open keeps the owner and session it was made with; the arguments are then
    // not used.
    EncodingF* w = InstanceSlot() ? InstanceSlot() : new EncodingF(owner, book);
    // Qualified because the static Show of this class hides the inherited one.
    w->wxFrame::Show();
    w->Raise();
    return w;
}

EncodingF::EncodingF(wxWindow* owner, core::BookSession& book)
    : wxFrame(owner, wxID_ANY, WinCaption(WinText::Encoding), wxDefaultPosition, wxSize(560, 420),
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER | wxSTAY_ON_TOP |
                  (owner ? wxFRAME_FLOAT_ON_PARENT : 0)),
      book_(book) {
    InstanceSlot() = this;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    EncodingNameT = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, wxSize(260, -1), 0,
                                   nullptr, wxCB_DROPDOWN);
    for (const EncodingEntry& e : EncodingTable())
        EncodingNameT->Append(core::Utf8ToWx(e.DisplayName));
    AcceptB = new wxButton(this, wxID_ANY, WinCaption(WinText::Accept));
    CancelB = new wxButton(this, wxID_ANY, WinCaption(WinText::Close));
    row->Add(EncodingNameT, 1, wxALL, 4);
    row->Add(AcceptB, 0, wxALL, 4);
    row->Add(CancelB, 0, wxALL, 4);
    EncName = new wxStaticText(this, wxID_ANY, "");
    ChPrev = std::make_unique<webview::WebViewSurface>(this);
    // The surface has to be attached before the first preview is loaded at the end of the
    // constructor.
    preview_.SetSurface(ChPrev.get());
    sizer->Add(row, 0, wxEXPAND);
    sizer->Add(EncName, 0, wxLEFT | wxRIGHT, 6);
    sizer->Add(ChPrev->View(), 1, wxEXPAND | wxALL, 2);
    SetSizer(sizer);
    // This event comes from picking a list entry; typing into the box does not raise it, so the
    // preview stays as it is.
    EncodingNameT->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ChangePreviewEncoding(); });
    AcceptB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ApplyChosenEncoding(); });
    CancelB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    // Both buttons and the title bar end here through Close. Destroy deletes a frame later, not at
    // once, so a button handler can still return normally.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    // At the top-left corner of the main window's book view.
    if (owner) Move(owner->ClientToScreen(wxPoint(2, 2)));
    // With no live document the charset is empty, and the preview starts from that.
    html::Document* doc = bookdoc::LiveDocHooks().FileDoc.CallOr(nullptr);
    const std::string charset = doc ? doc->Charset() : "";
    EncodingNameT->SetValue(core::Utf8ToWx(GetEncodingNameFromCharset(charset)));
    // SetValue raises no selection event, so the first preview is loaded explicitly. It also sets
    // previewCharset_, which accepting needs even if nothing was chosen.
    ShowEncodingPreview(charset);
}

EncodingF::~EncodingF() {
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

void EncodingF::ChangePreviewEncoding() {
    const std::string charset =
        GetEncodingCharsetFromName(std::string(EncodingNameT->GetValue().utf8_str()));
    // Letter case is ignored, so "UTF-8" after "utf-8" does not read the file again.
    if (core::LowerAscii(charset) != core::LowerAscii(previewCharset_))
        ShowEncodingPreview(charset);
}

// The start of the book file read as the charset's page.
void EncodingF::ShowEncodingPreview(const std::string& charset) {
    EncName->SetLabel(core::Utf8ToWx(WinCaption(WinText::EncodingPreview) + charset));
    preview_.Load(EncodingPreviewText(core::ReadWholeFile(book_.LoadedPath), charset));
    ChPrev->ShowDocument(preview_, BookFolderUrl(book_));
    previewCharset_ = charset;
}

void EncodingF::ApplyChosenEncoding() {
    // The prefix reaches the free function, which this method's own name hides. Any result but
    // Applied leaves the window open for another choice.
    if (importers::ApplyChosenEncoding(book_, previewCharset_) == EncodingApply::Applied) Close();
}

}  // namespace importers
