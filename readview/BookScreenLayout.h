#pragma once
// Where the main window's controls stand in the editor and in the reader, as
// functions of the window's measures (pixels of the client area). The window
// moves its controls from them.
#include "readview/ReadingWindow.h"

namespace readview {

struct ScreenMeasures {
    int ClientWidth = 0, ClientHeight = 0, OuterWidth = 0, OuterHeight = 0;
    int ToolbarHeight = 0, StatusHeight = 0;
    int ScrollBarWidth = 0;  // a system vertical scroll bar
    // What the view's own vertical bar takes from the page's width (0 where
    // the engine draws its bars over the text).
    int PageBarWidth = 0;
    int EdgeHeight = 0;  // the 3-D edge
    int PageBoxWidth = 0, PageBoxHeight = 0;
    int ReaderTopMargin = 0;
    int TwipsPerPixel = 15;
};

struct EditorScreen {
    ControlRect View, VScroll;
    int PageBoxLeft = 0, PageBoxTop = 0;
};
EditorScreen EditorLayout(const ScreenMeasures& m);

// The reader's view is as wide as the window and its own bar more, so that
// the bar lies beyond the right edge and the page's text, margins and all,
// inside the window.
struct ReaderScreen {
    ControlRect View, StatusCover, BorderStrip;
    int PageBoxLeft = 0, PageBoxTop = 0;
    int PageMargin = 0, ScrollBarWidth = 0;
    // Far left of the window: the toolbar, the own scroll bar and the
    // editor's page box go there.
    int OutOfSight = 0;
};
ReaderScreen ReaderLayout(const ScreenMeasures& m);

// The window over the whole screen height, its caption above the screen.
struct WholeScreen {
    int Top = 0, Height = 0;
};
WholeScreen WholeScreenWindow(int screenHeight, int frameHeight, int captionHeight);

}  // namespace readview
