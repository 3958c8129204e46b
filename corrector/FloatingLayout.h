#pragma once
// The floating corrector window's geometry as plain figures: where every
// control goes in the expanded and the shrunk form, where the window stands
// beside the main window, how a press and a drag move it, and which of its
// positions are kept for the next opening.
#include <optional>

#include "core/MsgBox.h"

namespace corrector {

// Twips, in the window's client coordinates.
struct TwipsRect {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// One toolbar's buttons, twips: how many, the size of one, and where button 1
// stands inside the toolbar.
struct ToolbarMeasures {
    int Count = 0;
    float ButtonWidth = 0, ButtonHeight = 0, FirstLeft = 0, FirstTop = 0;
};

struct FloatArrangeRequest {
    bool Shrunk = false;
    // One screen pixel in twips across and down, and the system border width
    // in twips.
    float Px = 0, Py = 0, Bx = 0;
    ToolbarMeasures Correct, Format, UpDown, Ebooks, Close;
    float ElNameHeight = 0;
};

struct FloatLayout {
    float Width = 0, Height = 0;
    const char* Caption = "";
    bool CaptionBold = false, FormatVisible = false;
    float ToolbarsTop = 0;
    TwipsRect Correct = {}, Format = {}, UpDown = {}, Ebooks = {}, Close = {};
    TwipsRect Picture1 = {}, ElNameL = {}, Picture2 = {}, Cap = {};
    TwipsRect BorderTop = {}, BorderBot = {}, BorderLeft = {}, BorderRight = {};
    bool operator==(const FloatLayout&) const = default;
};

// The design toolbars (21 Correct buttons of 23 x 22 pixels, 14 Format ones of
// 59 x 15, 8 Up/Down and 11 E-books ones of 23 x 22, two caption buttons of
// 15 x 13) at these screen measures.
FloatArrangeRequest DesignArrangeRequest(bool shrunk, float px, float py, float bx);
FloatLayout FloatingForm_Arrange(const FloatArrangeRequest& r);

// Every arrangement docks the window at the main window's right edge and top,
// flush with the screen's right edge when it would pass it. Screen pixels.
core::PixelRect PlaceBesideMainWindow(const core::PixelRect& mainWindow,
                                      const core::PixelRect& toolWindow, int screenWidth);

// The position kept for the next opening, in twips from the window's screen
// rectangle: at a shrink or expand as it stands, at the unload pulled back
// inside the screen's width.
void StoreToolbarPosition(const core::PixelRect& window, bool limitToScreen);

// Where a mouse event happened: the window's free area, the caption strip, or
// one of the five toolbars.
enum class FloatArea { Window, Caption, CorrectBar, FormatBar, UpDownBar, EbooksBar, CloseBar };
// Mouse buttons as bits, several at once while held together.
inline constexpr int LeftButton = 1, RightButton = 2, MiddleButton = 4;

enum class PressAction { None, Drag, PopupMenu };
// A press on the free area drags with the left button and opens the menu with
// any other; the caption and the Correct, Up/Down and E-books toolbars drag
// with every button; the Format toolbar and the caption buttons never drag.
PressAction PressActionAt(FloatArea area, int button);

// The drag of the window by the pointer; positions in twips, the pointer in
// the pressed control's coordinates (which move with the window).
class WindowDrag {
  public:
    struct Position {
        float Left = 0, Top = 0;
        bool operator==(const Position&) const = default;
    };
    // `button` pressed at (x, y) in `area` while the window stands at `window`.
    PressAction Press(FloatArea area, int button, Position window, float x, float y);
    // The window's new position while dragging; none otherwise. `buttons` are
    // the ones held now (the free area drags only under the left one alone).
    std::optional<Position> Move(FloatArea area, int buttons, float x, float y);
    void Release(FloatArea area, int button);
    bool Dragging() const { return dragging_; }

  private:
    bool dragging_ = false;
    Position origin_;
    float anchorX_ = 0, anchorY_ = 0;
};

}  // namespace corrector
