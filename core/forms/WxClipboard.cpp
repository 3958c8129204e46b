/*
 * Puts the program's text, HTML and named binary formats on the system clipboard and reads back
 * what lies there. Setters store their value in the object's fields and then hand the whole stored
 * set over through Publish; readers ignore those fields and ask the system clipboard, so they also
 * see what other programs copied. Each access sits between Open and Close, which share one
 * counter.
 */
#include "core/forms/WxClipboard.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filefn.h>

namespace core {

// Opens nest: a read of the clipboard waits for its owner in a loop of its
// own, where a command of the program (a copy) may open and close it too, and
// that inner close must not close it under the outer read.
bool WxClipboard::Open() {
    // Only the first Open reaches the toolkit. A copy inside a read takes the count from 1 to 2
    // and back to 1, and the outer Close then brings it to 0 and releases the clipboard.
    if (opens_ > 0) {
        ++opens_;
        return true;
    }
    if (!wxTheClipboard->Open()) return false;
    opens_ = 1;
    return true;
}

void WxClipboard::Close() {
    // A Close without an Open is ignored, so the count never drops below zero.
    if (opens_ == 0) return;
    if (--opens_ == 0) wxTheClipboard->Close();
}

void WxClipboard::Empty() {
    // The stored set goes first, even when the clipboard can't be opened; otherwise the next
    // setter would publish the old formats again.
    text_.reset();
    html_.reset();
    formats_.clear();
    if (!Open()) return;
    wxTheClipboard->Clear();
    Close();
}

void WxClipboard::Publish() {
    // On failure the stored values stay in the fields, and the next setter that gets the clipboard
    // hands them over too.
    if (!Open()) return;
    // The composite owns the objects added to it, and the clipboard takes over the composite, so
    // nothing is deleted here.
    auto* all = new wxDataObjectComposite;
    if (text_) all->Add(new wxTextDataObject(wxString::FromUTF8(text_->c_str())), true);
    if (html_) all->Add(new wxHTMLDataObject(wxString::FromUTF8(html_->c_str())));
    for (const auto& [name, block] : formats_) {
        auto* custom = new wxCustomDataObject(wxDataFormat(name));
        custom->SetData(block.size(), block.data());
        all->Add(custom);
    }
    wxTheClipboard->SetData(all);
    Close();
}

void WxClipboard::SetText(const std::string& utf8) {
    text_ = utf8;
    Publish();
}

std::optional<std::string> WxClipboard::GetText() {
    // No value means that the clipboard was busy or holds no text; an empty string is a text that
    // was there.
    if (!Open()) return std::nullopt;
    std::optional<std::string> result;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) result = std::string(data.GetText().utf8_str());
    }
    Close();
    return result;
}

void WxClipboard::SetHtml(const std::string& utf8) {
    html_ = utf8;
    Publish();
}

std::optional<std::string> WxClipboard::GetHtml() {
    if (!Open()) return std::nullopt;
    std::optional<std::string> result;
    if (wxTheClipboard->IsSupported(wxDF_HTML)) {
        wxHTMLDataObject data;
        if (wxTheClipboard->GetData(data)) result = std::string(data.GetHTML().utf8_str());
    }
    Close();
    return result;
}

void WxClipboard::SetFormat(const std::string& formatName, const std::vector<uint8_t>& block) {
    // A name occurs once in the set: a second block under it replaces the first in its place.
    for (auto& f : formats_)
        if (f.first == formatName) {
            f.second = block;
            Publish();
            return;
        }
    formats_.emplace_back(formatName, block);
    Publish();
}

bool WxClipboard::HasFormat(const std::string& formatName) {
    if (!Open()) return false;
    bool has = wxTheClipboard->IsSupported(wxDataFormat(formatName));
    Close();
    return has;
}

std::optional<std::vector<uint8_t>> WxClipboard::GetFormat(const std::string& formatName) {
    if (!Open()) return std::nullopt;
    std::optional<std::vector<uint8_t>> result;
    wxCustomDataObject data{wxDataFormat(formatName)};
    if (wxTheClipboard->IsSupported(data.GetFormat()) && wxTheClipboard->GetData(data)) {
        const uint8_t* p = static_cast<const uint8_t*>(data.GetData());
        result = std::vector<uint8_t>(p, p + data.GetSize());
    }
    Close();
    return result;
}

bool WxClipboard::SaveBitmap(const std::string& fsPath) {
    if (!Open()) return false;
    wxBitmapDataObject data;
    const bool got = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data);
    // The bitmap is already held in the local data object, so the clipboard is released before the
    // slower writing of the file.
    Close();
    if (!got || !data.GetBitmap().IsOk()) return false;
    // Written beside its place and moved there whole.
    const wxString path = wxString::FromUTF8(fsPath.c_str()), part = path + ".part";
    return data.GetBitmap().SaveFile(part, wxBITMAP_TYPE_BMP) && wxRenameFile(part, path, true);
}

void InstallWxClipboard() {
    // The static object outlives this call, so the pointer handed over stays valid.
    static WxClipboard clipboard;
    winapi::SetClipboard(&clipboard);
}

}  // namespace core
