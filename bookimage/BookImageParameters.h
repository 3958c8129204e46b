#pragma once
// The parameters of a page-image book (device, page size, margins, fonts,
// line height, picture and background options) and the device table. The
// values live in the settings record; the Book Image dialog shows them in
// its controls, which this layer sees as BookImgControls: the window copies
// its widgets in and out, tests fill the struct.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ComboLists.h"

namespace bookimage {

struct DevicePreset {
    const char* Name;
    const char* Extension;  // of the book file made
    int16_t Width, Height;  // page size put in on choosing the device, px
    bool Transliterate;     // title and author in Latin letters
    bool PreviewEnabled;    // "show preview" can be ticked
};

// The eight devices in the order of the dialog's device list.
const std::vector<DevicePreset>& DevicePresetTable();
// The device of that list text; any other text gets the "GEB1150" page size
// with ".imp" and transliteration.
DevicePreset FindDevicePreset(const std::string& device);

// The dialog's controls that carry parameters, named as the dialog names them.
struct BookImgControls {
    std::string DeviceTypeL = "GEB1150";
    std::string BookTitleB, BookAuthorB, FileSavedB;
    std::string ParIndB, PgWidthB, PgHeightB, ImgLeftMarT, ImgRightMarT, ImgTopMarT, ImgBotMarT;
    std::string RotateAngle;
    std::string CurFontNameB;
    core::ListModel FontNameL;
    std::string CurFontSizeB;
    core::ListModel FontSizeL;
    std::string CurScreenB;
    core::ListModel ScreenL;
    std::string HeaderSizeC, TitleSizeC, SubTitleSizeC, TextSizeC, DashesL;
    core::ListModel LineHeightC;  // its Text() is the box
    int16_t Bold = 0, GrayScaleB = 0, ColoredPicturesB = 0, ClickAbleLinksB = 0, PageBreaksB = 0,
            EqualizeB = 0, InvertB = 0, HyphenateB = 0, ImpPrevB = 0, HideWindowB = 0,
            MakeTestB = 0;
    bool ImpPrevEnabled = true;
    std::string BackgroundOptB;
    bool BackgroundOptEnabled = true;
    core::ListModel GenreC;
};

// The fixed choices of the dialog's lists: screen colours, font-size
// keywords and the point sizes of the four size boxes.
const std::vector<std::string>& ScreenColourChoices();
const std::vector<std::string>& FontSizeKeywordChoices();
const std::vector<std::string>& PointSizeChoices();
// The controls as the dialog is designed, with its fixed lists filled.
BookImgControls MakeBookImgControls();

// The whole number at the start of a box's text (0 without one), floored;
// false when it does not fit 16 bits.
bool WholeNumberOfBox(const std::string& text, int16_t& value);

// Copies the controls into the settings, with the indent clamped to 0..6 and
// the orientation limited to 0, 90, 180, 270 (both boxes rewritten).
void ImgGetCurrentParameters(BookImgControls& dialog);
// The reverse, when the dialog opens: lists loaded from their files, the
// cover flag set, "show preview" enabled by device.
void ImgShowCurrentParameters(BookImgControls& dialog);
// The genre list, and the open book's genre in the box (empty when it has none).
void ImgShowBookGenre(BookImgControls& dialog);
// The line-height box normalised to "normal" or a number text with "%",
// stored and written back.
void AdjustBookImageLineHeight(BookImgControls& dialog);
// The chosen device's page size into the page boxes; nothing else changes.
void SetDevicePageSize(BookImgControls& dialog);
// A device picked in the list: its page size, and "show preview" enabled
// only for devices whose book a viewer can show.
void ApplyDeviceChoice(BookImgControls& dialog);

}  // namespace bookimage
