#include "bookimage/BookImageParameters.h"

#include <cmath>
#include <limits>

#include "bookdoc/GenreLists.h"
#include "bookimage/BookImageLists.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"

namespace bookimage {

namespace {

constexpr int16_t MaxParagraphIndent = 6;
constexpr const char* DefaultFontName = "Microsoft Sans Serif";

bool IsAllowedRotation(double angle) {
    return angle == 0 || angle == 90 || angle == 180 || angle == 270;
}

std::string WholeText(int16_t value) {
    return std::to_string(value);
}

// A whole number read into a field; a number beyond 16 bits leaves it.
void ReadWholeBox(const std::string& text, int16_t& field) {
    int16_t value = 0;
    if (WholeNumberOfBox(text, value)) field = value;
}

int16_t ClampIndent(int16_t indent) {
    return indent > MaxParagraphIndent ? MaxParagraphIndent : (indent < 0 ? 0 : indent);
}

// Every entry equal to the text selected, every other deselected.
void SelectEqualEntries(core::ListModel& list, const std::string& text) {
    for (int32_t i = 0; i < list.ListCount(); ++i) list.SetSelected(i, list.List(i) == text);
}

void ReadBoxesAndLists(BookImgControls& d) {
    auto& s = core::Settings();
    s.BookImgDeviceType = d.DeviceTypeL;
    ReadWholeBox(d.ParIndB, s.ParIndent);
    s.ParIndent = ClampIndent(s.ParIndent);
    d.ParIndB = WholeText(s.ParIndent);
    ReadWholeBox(d.PgWidthB, s.BookImgPageWidth);
    ReadWholeBox(d.PgHeightB, s.BookImgPageHeight);
    ReadWholeBox(d.ImgLeftMarT, s.BookImgLeftMargin);
    ReadWholeBox(d.ImgRightMarT, s.BookImgRightMargin);
    ReadWholeBox(d.ImgTopMarT, s.BookImgTopMargin);
    ReadWholeBox(d.ImgBotMarT, s.BookImgBottomMargin);
    s.BookImgRotateAngle = core::LeadingNumber(d.RotateAngle);
    if (!IsAllowedRotation(s.BookImgRotateAngle)) {
        s.BookImgRotateAngle = 0;
        d.RotateAngle = "0";
    }
    s.BookImgFontName = d.CurFontNameB;
    s.BookImgFontSize = d.CurFontSizeB;
    s.BookImgScreen = d.CurScreenB;
    s.BookImgHeaderSize = d.HeaderSizeC;
    s.BookImgTitleSize = d.TitleSizeC;
    s.BookImgSubTitleSize = d.SubTitleSizeC;
    s.BookImgTextSize = d.TextSizeC;
    s.BookImgDashes = d.DashesL;
}

void ReadCheckBoxes(const BookImgControls& d) {
    auto& s = core::Settings();
    s.BookImgBold = d.Bold;
    s.BookImgGrayScale = d.GrayScaleB;
    s.BookImgColoredPictures = d.ColoredPicturesB;
    s.BookImgClickableLinks = d.ClickAbleLinksB;
    s.BookImgPageBreaks = d.PageBreaksB;
    s.BookImgEqualize = d.EqualizeB;
    s.BookImgInvert = d.InvertB;
    s.BookImgHyphenate = d.HyphenateB;
    s.BookImgImpPreview = d.ImpPrevB;
    s.BookImgHideWindow = d.HideWindowB;
    s.BookImgBackgroundOpt = d.BackgroundOptB;
    s.BookImgMakeTest = d.MakeTestB;
}

void ShowBoxes(BookImgControls& d) {
    auto& s = core::Settings();
    d.DeviceTypeL = s.BookImgDeviceType;
    s.ParIndent = ClampIndent(s.ParIndent);
    d.ParIndB = WholeText(s.ParIndent);
    d.PgWidthB = WholeText(s.BookImgPageWidth);
    d.PgHeightB = WholeText(s.BookImgPageHeight);
    d.ImgLeftMarT = WholeText(s.BookImgLeftMargin);
    d.ImgRightMarT = WholeText(s.BookImgRightMargin);
    d.ImgTopMarT = WholeText(s.BookImgTopMargin);
    d.ImgBotMarT = WholeText(s.BookImgBottomMargin);
    if (!IsAllowedRotation(s.BookImgRotateAngle)) s.BookImgRotateAngle = 0;
    d.RotateAngle = WholeText(static_cast<int16_t>(s.BookImgRotateAngle));
    s.BookImgRotateFlag = 1;
}

void ShowFontAndColours(BookImgControls& d) {
    auto& s = core::Settings();
    ImgLoadFontList(d.FontNameL);
    if (s.BookImgFontName.empty()) s.BookImgFontName = DefaultFontName;
    d.CurFontNameB = s.BookImgFontName;
    SelectEqualEntries(d.FontNameL, s.BookImgFontName);
    if (s.BookImgFontSize.empty()) s.BookImgFontSize = "medium";
    d.CurFontSizeB = s.BookImgFontSize;
    SelectEqualEntries(d.FontSizeL, s.BookImgFontSize);
    if (s.BookImgScreen.empty()) s.BookImgScreen = "black";
    d.CurScreenB = s.BookImgScreen;
    SelectEqualEntries(d.ScreenL, s.BookImgScreen);
    d.HeaderSizeC = s.BookImgHeaderSize;
    d.TitleSizeC = s.BookImgTitleSize;
    d.SubTitleSizeC = s.BookImgSubTitleSize;
    d.TextSizeC = s.BookImgTextSize;
    d.DashesL = s.BookImgDashes;
    ImgFillLineHeightList(d.LineHeightC);
    d.LineHeightC.SetText(s.BookImgLineHeight);
}

void ShowCheckBoxes(BookImgControls& d) {
    const auto& s = core::Settings();
    d.Bold = s.BookImgBold;
    d.GrayScaleB = s.BookImgGrayScale;
    d.ColoredPicturesB = s.BookImgColoredPictures;
    d.ClickAbleLinksB = s.BookImgClickableLinks;
    d.PageBreaksB = s.BookImgPageBreaks;
    d.EqualizeB = s.BookImgEqualize;
    d.InvertB = s.BookImgInvert;
    d.HyphenateB = s.BookImgHyphenate;
    d.ImpPrevB = s.BookImgImpPreview;
    d.HideWindowB = s.BookImgHideWindow;
    d.BackgroundOptB = s.BookImgBackgroundOpt;
    d.BackgroundOptEnabled = s.BookImgHideWindow == 1;
    d.MakeTestB = s.BookImgMakeTest;
    d.ImpPrevEnabled = d.DeviceTypeL != "Hiebook" && d.DeviceTypeL != "REB1100";
}

}  // namespace

const std::vector<DevicePreset>& DevicePresetTable() {
    static const std::vector<DevicePreset> table = {
        {"Kavo Varnel", ".lrf", 580, 750, false, true},
        {"Kavo Reader", ".lrf", 584, 754, false, true},
        {"GEB1150", ".imp", 318, 448, true, true},
        {"GEB2150", ".imp", 470, 590, true, true},
        {"REB1200", ".imp", 470, 590, true, true},
        {"SoftBook", ".imp", 470, 590, true, true},
        {"Hiebook", ".kml", 290, 430, true, false},
        {"REB1100", ".rb", 312, 470, true, false},
    };
    return table;
}

DevicePreset FindDevicePreset(const std::string& device) {
    for (const DevicePreset& preset : DevicePresetTable())
        if (device == preset.Name) return preset;
    DevicePreset other = DevicePresetTable()[2];
    other.Name = "";
    return other;
}

const std::vector<std::string>& ScreenColourChoices() {
    static const std::vector<std::string> choices = {"black",      "4 colors",   "8 colors",
                                                     "16 colors",  "32 colors",  "64 colors",
                                                     "128 colors", "256 colors", "True colors"};
    return choices;
}

const std::vector<std::string>& FontSizeKeywordChoices() {
    static const std::vector<std::string> choices = {"xx-small", "x-small", "small",   "medium",
                                                     "large",    "x-large", "xx-large"};
    return choices;
}

const std::vector<std::string>& PointSizeChoices() {
    static const std::vector<std::string> choices = [] {
        std::vector<std::string> sizes;
        for (int points = 8; points <= 34; points += points < 18 ? 1 : 2)
            sizes.push_back(std::to_string(points));
        return sizes;
    }();
    return choices;
}

BookImgControls MakeBookImgControls() {
    BookImgControls dialog;
    dialog.ScreenL = core::ListModel(ScreenColourChoices());
    dialog.FontSizeL = core::ListModel(FontSizeKeywordChoices());
    return dialog;
}

bool WholeNumberOfBox(const std::string& text, int16_t& value) {
    const double number = std::floor(core::LeadingNumber(text));
    if (!(number >= std::numeric_limits<int16_t>::min() &&
          number <= std::numeric_limits<int16_t>::max()))
        return false;
    value = static_cast<int16_t>(number);
    return true;
}

void ImgGetCurrentParameters(BookImgControls& dialog) {
    core::Settings().BookImgHideWindow = dialog.HideWindowB;
    ReadBoxesAndLists(dialog);
    AdjustBookImageLineHeight(dialog);
    ReadCheckBoxes(dialog);
}

void ImgShowBookGenre(BookImgControls& d) {
    ImgLoadGenreList(d.GenreC);
    // The book's own genre, or none: never the one of the book before, which
    // the list keeps first.
    bookdoc::GenreBox box{"", d.GenreC.Entries()};
    bookdoc::SetGenreBoxFromBook(box);
    d.GenreC.SetText(box.Text);
}

void ImgShowCurrentParameters(BookImgControls& dialog) {
    ImgShowBookGenre(dialog);
    ShowBoxes(dialog);
    ShowFontAndColours(dialog);
    ShowCheckBoxes(dialog);
}

void AdjustBookImageLineHeight(BookImgControls& dialog) {
    std::string result = core::TrimBlanks(dialog.LineHeightC.Text());
    if (result.empty() || result == "normal") {
        result = "normal";
    } else {
        std::string cleaned = core::ReplaceAllCopy(core::ReplaceAllCopy(result, "%", ""), " ", "");
        cleaned = core::TrimBlanks(cleaned);
        const float number = static_cast<float>(core::LeadingNumber(cleaned));
        result = number == 0 ? std::string("normal") : cleaned + "%";
    }
    core::Settings().BookImgLineHeight = result;
    dialog.LineHeightC.SetText(result);
}

void SetDevicePageSize(BookImgControls& dialog) {
    const DevicePreset preset = FindDevicePreset(dialog.DeviceTypeL);
    dialog.PgWidthB = WholeText(preset.Width);
    dialog.PgHeightB = WholeText(preset.Height);
}

void ApplyDeviceChoice(BookImgControls& dialog) {
    SetDevicePageSize(dialog);
    dialog.ImpPrevEnabled = FindDevicePreset(dialog.DeviceTypeL).PreviewEnabled;
}

}  // namespace bookimage
