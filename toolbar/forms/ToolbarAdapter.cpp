#include "toolbar/forms/ToolbarAdapter.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include <cstring>
#include <map>
#include <stdexcept>

#include "mainwin/MainToolbar.h"

namespace toolbar {
namespace {

const int FirstToolId = wxID_HIGHEST + 3000;
const int ToolIdCount = 2000;

struct OwnDrawing {
    const char* Letters;
    unsigned long Colour;  // 0xRRGGBB
};

// The pictures of the main toolbar by number.
const std::map<int32_t, wxArtID>& StockPictures() {
    static const std::map<int32_t, wxArtID> stock = {
        {34, wxART_FILE_OPEN},    {3, wxART_NEW},         {35, wxART_FILE_SAVE},
        {39, wxART_FILE_SAVE_AS}, {37, wxART_UNDO},       {38, wxART_REDO},
        {9, wxART_GO_BACK},       {10, wxART_GO_FORWARD}, {11, wxART_FIND_AND_REPLACE},
        {12, wxART_ADD_BOOKMARK}, {20, wxART_HELP},       {19, wxART_EXECUTABLE_FILE}};
    return stock;
}

const std::map<int32_t, OwnDrawing>& OwnPictures() {
    static const std::map<int32_t, OwnDrawing> own = {
        {1, {"R", 0x3A7D44}},    {13, {"Pic", 0x2E6FB5}}, {32, {"Cl", 0x8E5AA8}},
        {31, {"El", 0x5A7FA8}},  {16, {"</>", 0xB5622E}}, {50, {"KR", 0x44546A}},
        {47, {"iL", 0x44546A}},  {33, {"KV", 0x44546A}},  {21, {"RB", 0x8A3B3B}},
        {22, {"LIT", 0x2F6B8E}}, {23, {"PDB", 0x3B7A57}}, {24, {"KML", 0x7A6B3B}},
        {25, {"FB2", 0x5B3B8A}}, {26, {"IMP", 0x8A5B3B}}, {27, {"IMG", 0x3B6F8A}},
        {28, {"EBM", 0x6F3B8A}}, {29, {"TCR", 0x3B8A7A}}, {30, {"FC", 0x2E4E8E}}};
    return own;
}

wxBitmap Drawing(const OwnDrawing& d, int size) {
    wxBitmap bmp(size, size, 32);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxColour colour((d.Colour >> 16) & 0xFF, (d.Colour >> 8) & 0xFF, d.Colour & 0xFF);
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(wxPen(colour.ChangeLightness(70)));
    dc.DrawRoundedRectangle(1, 1, size - 2, size - 2, size / 6);
    wxFont font(wxFontInfo(size / (std::strlen(d.Letters) > 2 ? 4 : 3)).Bold());
    dc.SetFont(font);
    dc.SetTextForeground(*wxWHITE);
    const wxSize text = dc.GetTextExtent(d.Letters);
    dc.DrawText(d.Letters, (size - text.x) / 2, (size - text.y) / 2);
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

}  // namespace

wxBitmap LetteredPicture(const char* letters, unsigned long colour, int size) {
    return Drawing({letters, colour}, size);
}

wxBitmap ToolbarPicture(int32_t picture, int size) {
    const auto stock = StockPictures().find(picture);
    if (stock != StockPictures().end()) {
        wxBitmap b = wxArtProvider::GetBitmap(stock->second, wxART_TOOLBAR, wxSize(size, size));
        if (b.IsOk()) return b;
    }
    const auto own = OwnPictures().find(picture);
    return Drawing(own != OwnPictures().end() ? own->second : OwnDrawing{"?", 0x808080}, size);
}

ToolbarAdapter::ToolbarAdapter(wxFrame& frame, wxToolBar* toolbar, AfterCommand afterCommand,
                               ToolbarKeys keys)
    : frame_(frame),
      bar_(toolbar),
      afterCommand_(std::move(afterCommand)),
      keys_(std::move(keys)),
      nextId_(FirstToolId) {
    bar_->SetToolBitmapSize(wxSize(PictureSize(), PictureSize()));
    frame_.Bind(
        wxEVT_TOOL, [this](wxCommandEvent& e) { OnTool(e); }, FirstToolId,
        FirstToolId + ToolIdCount - 1);
}

ToolbarAdapter::~ToolbarAdapter() {
    delete smallIcons_;
}

void ToolbarAdapter::SetButtonLook(int place, int32_t picture, const wxString& tooltip) {
    if (place < 1 || place > Count()) return;
    const int id = ToolId(Button(place).Key);
    if (id == wxID_NONE) return;
    bar_->SetToolShortHelp(id, tooltip);
    bar_->SetToolNormalBitmap(id, ToolbarPicture(picture, 24));
}

wxImageList* ToolbarAdapter::SmallIcons() {
    if (!smallIcons_) {
        smallIcons_ = new wxImageList(16, 16);
        // Index i holds picture i; 0 stays empty for the separators.
        for (int32_t i = 0; i < keys_.PictureCount; ++i) smallIcons_->Add(Picture(i, 16));
    }
    return smallIcons_;
}

mainwin::ToolbarButton ToolbarAdapter::Button(int place) const {
    return buttons_.at(static_cast<size_t>(place - 1));
}

void ToolbarAdapter::Insert(int place, const mainwin::ToolbarButton& b) {
    const size_t at = static_cast<size_t>(place - 1);
    if (at > buttons_.size()) throw std::out_of_range("toolbar place");
    int id = wxID_SEPARATOR;
    if (b.Style == mainwin::ButtonStyleSeparator) {
        bar_->InsertSeparator(at);
    } else {
        id = nextId_++;
        if (nextId_ >= FirstToolId + ToolIdCount) nextId_ = FirstToolId;
        const wxBitmap picture =
            images_ ? Picture(b.Image, PictureSize()) : wxBitmap(PictureSize(), PictureSize());
        bar_->InsertTool(at, id, wxString::FromUTF8(b.Caption.c_str()), picture, wxNullBitmap,
                         wxITEM_NORMAL, wxString::FromUTF8(b.Tooltip.c_str()));
        bar_->EnableTool(id, b.Enabled && KeyAvailable(b.Key));
    }
    buttons_.insert(buttons_.begin() + static_cast<std::ptrdiff_t>(at), b);
    ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(at), id);
}

void ToolbarAdapter::Remove(int place) {
    const size_t at = static_cast<size_t>(place - 1);
    if (at >= buttons_.size()) throw std::out_of_range("toolbar place");
    bar_->DeleteToolByPos(at);
    buttons_.erase(buttons_.begin() + static_cast<std::ptrdiff_t>(at));
    ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(at));
}

void ToolbarAdapter::SetStyle(int32_t style) {
    style_ = style == 1 ? 1 : 0;
    long flags = bar_->GetWindowStyleFlag();
    flags = style_ ? (flags | wxTB_FLAT) : (flags & ~static_cast<long>(wxTB_FLAT));
    bar_->SetWindowStyleFlag(flags);
    bar_->Refresh();
}

void ToolbarAdapter::SetImageLists(mainwin::ImageListId normal, mainwin::ImageListId) {
    if (normal == images_) return;
    images_ = normal;
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (ids_[i] != wxID_SEPARATOR)
            bar_->SetToolNormalBitmap(ids_[i], images_ ? Picture(buttons_[i].Image, PictureSize())
                                                       : wxBitmap(PictureSize(), PictureSize()));
}

void ToolbarAdapter::LockParentRedraw(bool lock) {
    if (lock) {
        ++locks_;
        frame_.Freeze();
    } else if (locks_ > 0) {
        --locks_;
        frame_.Thaw();
    }
}

void ToolbarAdapter::Redraw() {
    bar_->Realize();
    frame_.SendSizeEvent();
}

bool ToolbarAdapter::KeyAvailable(const std::string& key) const {
    return keys_.Available ? keys_.Available(key) : mainwin::ToolbarKeyAvailable(key);
}

wxBitmap ToolbarAdapter::Picture(int32_t picture, int size) const {
    return keys_.Picture ? keys_.Picture(picture, size) : ToolbarPicture(picture, size);
}

int ToolbarAdapter::ToolId(const std::string& key) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (ids_[i] != wxID_SEPARATOR && buttons_[i].Key == key) return ids_[i];
    return wxID_NONE;
}

void ToolbarAdapter::RefreshAvailability() {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (ids_[i] != wxID_SEPARATOR)
            bar_->EnableTool(ids_[i], buttons_[i].Enabled && KeyAvailable(buttons_[i].Key));
}

void ToolbarAdapter::OnTool(wxCommandEvent& event) {
    for (size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == event.GetId()) {
            const bool ran =
                keys_.Run ? keys_.Run(buttons_[i].Key) : mainwin::RunToolbarKey(buttons_[i].Key);
            if (ran && afterCommand_) afterCommand_();
            return;
        }
    event.Skip();
}

}  // namespace toolbar
