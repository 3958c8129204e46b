#pragma once
// Leafsprout's program-wide state: the fixed paths and screen measures of the
// start-up, the settings record, the view of the open document and the crop
// box store. Each value lives here once; the windows read and write it.
// Program paths are ANSI texts with "\" separators (core/Paths.h).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace leafsprout {

inline constexpr const char* SettingsFileName = "Leafsprout.ini";

// The texts shown on the page window for the kind of box that a page takes.
inline constexpr std::array<const char*, 6> SelectionKindTexts = {
    "page is excluded from output by user",
    "particular selection",
    "selection for odd pages",
    "selection for even pages",
    "regular selection: box set",
    "regular selection: last used box"};
enum SelectionKind : int {
    KindExcluded = 0,
    KindParticular = 1,
    KindOdd = 2,
    KindEven = 3,
    KindRegular = 4,
    KindLastUsed = 5
};

struct Definitions {
    float TwipsPerPixelX = 15, TwipsPerPixelY = 15;
    std::string NewLine = "\r\n";
    float EdgeWidthPixels = 2, ScreenWidthPixels = 1280, ScreenHeightPixels = 1024;
    float ToolCaptionHeight = 0;
    std::string ProgramDriveRoot, SettingsFilePath, PageImageFolder;
    std::string BookOutputFolder, VarnelToolsFolder;
    int16_t SoundOn = 1;
    std::string GenreFolder, GenreFilePath, PageBitmapPath, SavedImagesFolder;
};

// The ten user choices kept in Leafsprout.ini, in the file's order.
struct SettingsRecord {
    std::string LastPdfFolder;
    std::string ReaderName;
    std::string ColourMode;
    int16_t GrayScale = 0;
    int16_t Equalize = 0;
    int16_t ShowBookPreview = 0;
    std::string BoxOption;
    std::string Encoding;
    int16_t Brightness = 0;
    int16_t Contrast = 0;
    bool operator==(const SettingsRecord&) const = default;
};

// A rectangle in page-window twips.
struct BoxRect {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const BoxRect&) const = default;
};

// A stored crop box: the outer rectangle of the four lines, lines included,
// with the view it was drawn at. Set only while Width > 0.
struct CropBox {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    float Zoom = 0;
    int16_t VerticalOffset = 0;
    bool IsSet() const { return Width > 0; }
    BoxRect Rect() const { return {Left, Top, Width, Height}; }
    bool operator==(const CropBox&) const = default;
};

// Sizes of the page window's drawing, in twips except the image offsets,
// which are pixel counts multiplied by the twips per pixel where used.
struct ViewGeometry {
    float ImageOffsetX = 2, ImageOffsetY = 2;
    float LineThicknessX = 45, LineThicknessY = 45;
    float HandleLengthX = 150, HandleLengthY = 150;
    float MinBoxWidth = 450, MinBoxHeight = 450;
    float MaxBoxWidth = 0, MaxBoxHeight = 0;
};

struct BoxStore {
    // The last used box: where the lines stood when last read back.
    BoxRect CurrentBox;
    // Where the twelve line elements stand now (the page window draws them).
    BoxRect Lines;
    CropBox RegularBox{0, 0, -1, 0, 0, 0};
    CropBox OddBox{0, 0, -1, 0, 0, 0};
    CropBox EvenBox{0, 0, -1, 0, 0, 0};
    // By 1-based page number; a single entry (index 0) means none at all.
    std::vector<CropBox> ParticularBoxes = std::vector<CropBox>(1);
    std::vector<bool> ExcludedPages = std::vector<bool>(1, false);
};

struct ViewState {
    int16_t PageCount = 0;
    int16_t CurrentPageIndex = 0;
    float CurrentZoom = 80;
    int16_t CurrentVerticalOffset = 0;
    float DefaultZoom = 80;
    float LargestPageWidth = 0, LargestPageHeight = 0;
    bool PageScrollGuard = false;
    bool TestBookMode = false;
    bool PageWindowShown = false;
    bool TitleWindowShown = false, SummaryWindowShown = false;
    bool PreviewWindowShown = false, AdvancedWindowShown = false;
    // The brightness and contrast tried in the advanced settings window; they
    // outlive one opening of it.
    int16_t TriedBrightness = 0, TriedContrast = 0;
    // The viewer this program started (0: none).
    int32_t QuireviewProcessId = 0;
    // The IMP builder's last report.
    std::string LastBuilderMessage;
    // The kind text shown on the page window for the page on display.
    std::string SelectionKindText = SelectionKindTexts[KindExcluded];
};

// Colour-reduction arguments: colour count (0 keeps the colours), 0, grey.
struct ColourReduction {
    int16_t Colours = 0, Second = 0, Grey = 0;
    bool operator==(const ColourReduction&) const = default;
};

// What the title window hands to the book maker.
struct BookData {
    std::string Author, Title, Genre, OutputPath;
    // The title window's encoding when the book was started.
    std::string Encoding;
    // The page range texts and the keep-images box of the title window.
    std::string StartPageText, EndPageText;
    bool KeepImages = false;
};

struct LeafsproutState {
    BookData Book;
    ColourReduction ToolsColourReduction, AdvancedColourReduction;
    Definitions Defs;
    SettingsRecord Settings;
    ViewGeometry Geometry;
    BoxStore Boxes;
    ViewState View;
};

LeafsproutState& Leaf();
// Back to a fresh start (tests).
void ResetLeaf();

// The image offsets in twips.
float ImageOffsetTwipsX();
float ImageOffsetTwipsY();

}  // namespace leafsprout
