#pragma once
// The main toolbar on the window toolkit: the toolbar object's IToolbar side
// over a wxToolBar. It keeps every button's record beside the tool, hands a
// click on to the command table by the button's key and greys a button
// whose command has not landed.
#include <wx/bitmap.h>
#include <wx/toolbar.h>

#include <functional>
#include <vector>

#include "mainwin/ToolbarObject.h"

class wxFrame;
class wxImageList;

namespace toolbar {

// The picture of a toolbar button, `size` pixels square: a stock icon where
// one fits, else our own small drawing.
wxBitmap ToolbarPicture(int32_t picture, int size);
// Our own drawing: letters on a rounded square of the colour (0xRRGGBB).
wxBitmap LetteredPicture(const char* letters, unsigned long colour, int size);

// What a toolbar's keys run and how its pictures look; the main program's
// toolbar when left empty (another program of the suite gives its own).
struct ToolbarKeys {
    std::function<bool(const std::string&key)> Run, Available;
    std::function<wxBitmap(int32_t picture, int size)> Picture;
    int32_t PictureCount = 51;
    int PictureSize = 24;
};

class ToolbarAdapter : public mainwin::IToolbar {
  public:
    using AfterCommand = std::function<void()>;
    ToolbarAdapter(wxFrame& frame, wxToolBar* toolbar, AfterCommand afterCommand,
                   ToolbarKeys keys = {});
    ~ToolbarAdapter() override;

    wxToolBar* Control() const { return bar_; }
    // The customise dialog's small icons.
    wxImageList* SmallIcons();
    // The tool id of the button with that key; wxID_NONE when none has it.
    int ToolId(const std::string& key) const;
    // The button at a place (from 1) takes the main toolbar's picture and
    // the tooltip; nothing happens past the last button.
    void SetButtonLook(int place, int32_t picture, const wxString& tooltip);
    // Greys the buttons whose command cannot run now.
    void RefreshAvailability();

    int Count() const override { return static_cast<int>(buttons_.size()); }
    mainwin::ToolbarButton Button(int place) const override;
    void Insert(int place, const mainwin::ToolbarButton& button) override;
    void Remove(int place) override;
    int32_t Style() const override { return style_; }
    void SetStyle(int32_t style) override;
    void SetImageLists(mainwin::ImageListId normal, mainwin::ImageListId hot) override;
    void LockParentRedraw(bool lock) override;
    void Redraw() override;

  private:
    void OnTool(wxCommandEvent& event);
    int PictureSize() const { return keys_.PictureSize; }
    bool KeyAvailable(const std::string& key) const;
    wxBitmap Picture(int32_t picture, int size) const;

    wxFrame& frame_;
    wxToolBar* bar_;
    AfterCommand afterCommand_;
    ToolbarKeys keys_;
    std::vector<mainwin::ToolbarButton> buttons_;
    std::vector<int> ids_;
    int nextId_;
    int32_t style_ = 0;
    mainwin::ImageListId images_ = 1;  // the design-time toolbar has its picture list
    int locks_ = 0;
    wxImageList* smallIcons_ = nullptr;
};

}  // namespace toolbar
