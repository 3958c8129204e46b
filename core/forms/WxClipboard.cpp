#include "core/forms/WxClipboard.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filefn.h>

namespace core {

bool WxClipboard::Open() {
    if (open_) return true;
    open_ = wxTheClipboard->Open();
    return open_;
}

void WxClipboard::Close() {
    if (!open_) return;
    wxTheClipboard->Close();
    open_ = false;
}

void WxClipboard::Empty() {
    text_.reset();
    html_.reset();
    formats_.clear();
    bool wasOpen = open_;
    if (!wasOpen && !Open()) return;
    wxTheClipboard->Clear();
    if (!wasOpen) Close();
}

void WxClipboard::Publish() {
    bool wasOpen = open_;
    if (!wasOpen && !Open()) return;
    auto* all = new wxDataObjectComposite;
    if (text_) all->Add(new wxTextDataObject(wxString::FromUTF8(text_->c_str())), true);
    if (html_) all->Add(new wxHTMLDataObject(wxString::FromUTF8(html_->c_str())));
    for (const auto& [name, block] : formats_) {
        auto* custom = new wxCustomDataObject(wxDataFormat(name));
        custom->SetData(block.size(), block.data());
        all->Add(custom);
    }
    wxTheClipboard->SetData(all);
    if (!wasOpen) Close();
}

void WxClipboard::SetText(const std::string& utf8) {
    text_ = utf8;
    Publish();
}

std::optional<std::string> WxClipboard::GetText() {
    bool wasOpen = open_;
    if (!wasOpen && !Open()) return std::nullopt;
    std::optional<std::string> result;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) result = std::string(data.GetText().utf8_str());
    }
    if (!wasOpen) Close();
    return result;
}

void WxClipboard::SetHtml(const std::string& utf8) {
    html_ = utf8;
    Publish();
}

std::optional<std::string> WxClipboard::GetHtml() {
    bool wasOpen = open_;
    if (!wasOpen && !Open()) return std::nullopt;
    std::optional<std::string> result;
    if (wxTheClipboard->IsSupported(wxDF_HTML)) {
        wxHTMLDataObject data;
        if (wxTheClipboard->GetData(data)) result = std::string(data.GetHTML().utf8_str());
    }
    if (!wasOpen) Close();
    return result;
}

void WxClipboard::SetFormat(const std::string& formatName, const std::vector<uint8_t>& block) {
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
    bool wasOpen = open_;
    if (!wasOpen && !Open()) return false;
    bool has = wxTheClipboard->IsSupported(wxDataFormat(formatName));
    if (!wasOpen) Close();
    return has;
}

std::optional<std::vector<uint8_t>> WxClipboard::GetFormat(const std::string& formatName) {
    bool wasOpen = open_;
    if (!wasOpen && !Open()) return std::nullopt;
    std::optional<std::vector<uint8_t>> result;
    wxCustomDataObject data{wxDataFormat(formatName)};
    if (wxTheClipboard->IsSupported(data.GetFormat()) && wxTheClipboard->GetData(data)) {
        const uint8_t* p = static_cast<const uint8_t*>(data.GetData());
        result = std::vector<uint8_t>(p, p + data.GetSize());
    }
    if (!wasOpen) Close();
    return result;
}

bool WxClipboard::SaveBitmap(const std::string& fsPath) {
    bool wasOpen = open_;
    if (!wasOpen && !Open()) return false;
    wxBitmapDataObject data;
    const bool got = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data);
    if (!wasOpen) Close();
    if (!got || !data.GetBitmap().IsOk()) return false;
    // Written beside its place and moved there whole.
    const wxString path = wxString::FromUTF8(fsPath.c_str()), part = path + ".part";
    return data.GetBitmap().SaveFile(part, wxBITMAP_TYPE_BMP) && wxRenameFile(part, path, true);
}

void InstallWxClipboard() {
    static WxClipboard clipboard;
    winapi::SetClipboard(&clipboard);
}

}  // namespace core
