#include "lrf/ExportDialog.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "bookdoc/TextBox.h"
#include "core/BookSession.h"
#include "core/ComboLists.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "lrf/ExportCommands.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrfState.h"
#include "lrf/LrsText.h"
#include "mainwin/EbookMakers.h"

namespace lrf {

const std::vector<std::string> LrfBookStyles = {"very simple", "simple", "advanced"};
const std::vector<std::string> LrfDevices = {"Kavo Reader", "Kavo Varnel"};
const std::vector<std::string> LrfFontNames = {"Courier 10 Pitch Win95BT", "Dutch801 Rm BT Roman",
                                               "Swis721 BT Roman"};
const std::vector<std::string> LrfDashNames = {"as it is", "short", "middle", "long"};
const std::vector<std::string> LrfCoverStyles = {"full screen", "original size", "adjust"};
const std::vector<std::string> LrfPictureColours = {"b&w", "grey", "4",   "8",   "16",
                                                    "32",  "64",   "128", "256", "true"};
const std::vector<std::string> LrfTocModes = {"short", "full"};

namespace {

constexpr int MinFontSize = 14, MaxFontSize = 32;
constexpr int MinLineSpacing = 100;

bool Contains(const std::vector<std::string>& items, const std::string& text) {
    return std::find(items.begin(), items.end(), text) != items.end();
}

// A box of the window as the shared list routines see it; a pick list takes
// only one of its items as its text, and shows no choice otherwise.
class LrfListBoxControl : public core::ListControl {
  public:
    explicit LrfListBoxControl(ListBox& box) : box_(box) {}
    void Clear() override {
        box_.Items.clear();
        box_.Text.clear();
    }
    void AddItem(const std::string& item, int32_t position = -1) override {
        const auto at = position < 0 || position >= ListCount() ? box_.Items.end()
                                                                : box_.Items.begin() + position;
        box_.Items.insert(at, item);
    }
    void RemoveItem(int32_t position) override {
        if (position >= 0 && position < ListCount())
            box_.Items.erase(box_.Items.begin() + position);
    }
    std::string List(int32_t position) const override {
        return position >= 0 && position < ListCount() ? box_.Items[position] : "";
    }
    int32_t ListCount() const override { return static_cast<int32_t>(box_.Items.size()); }
    std::string Text() const override { return box_.Text; }
    void SetText(const std::string& text) override {
        box_.Text = box_.PickList && !Contains(box_.Items, text) ? "" : text;
    }

  private:
    ListBox& box_;
};

std::vector<std::string> NumberItems(int first, int last) {
    std::vector<std::string> items;
    for (int n = first; n <= last; ++n) items.push_back(std::to_string(n));
    return items;
}

std::vector<std::string> LinesPerPageItems() {
    std::vector<std::string> items = {"auto"};
    for (const std::string& n : NumberItems(10, 39)) items.push_back(n);
    return items;
}

// A single as the size boxes show it: no decimals when it is whole.
std::string SizeText(float size) {
    if (std::floor(size) == size) return std::to_string(static_cast<int>(size));
    std::ostringstream out;
    out << size;
    return out.str();
}

// The leading number of a box rounded halves to even; false when it does not
// fit a 16-bit setting, which then stays as it was.
bool RoundedInt16(const std::string& text, int16_t& value) {
    const double v = std::nearbyint(core::LeadingNumber(text));
    if (v < -32768 || v > 32767) return false;
    value = static_cast<int16_t>(v);
    return true;
}

int16_t Flag(const CheckBox& box) {
    return box.On ? 1 : 0;
}

// A pick list's or combo's text checked against its list; an unlisted text
// becomes `fallback` and the box shows it.
std::string CheckedText(ListBox& box, const std::vector<std::string>& items,
                        const std::string& fallback) {
    if (!Contains(items, box.Text)) box.Text = fallback;
    return box.Text;
}

void SetEnabled(bool enabled, std::initializer_list<ListBox*> lists,
                std::initializer_list<CheckBox*> checks, std::initializer_list<TextBox*> texts) {
    for (ListBox* b : lists) b->Enabled = enabled;
    for (CheckBox* b : checks) b->Enabled = enabled;
    for (TextBox* b : texts) b->Enabled = enabled;
}

void LoadReaderBoxes(LrfExportControls& c) {
    auto& s = core::Settings();
    FillComboFromArray(c.BookStyleC, LrfBookStyles, s.LrfBookStyle);
    if (!Contains(LrfDevices, s.LrfDevice)) s.LrfDevice = "Kavo Varnel";
    FillComboFromArray(c.DeviceL, LrfDevices, s.LrfDevice);
    FillComboFromArray(c.FontNameL, LrfFontNames, s.LrfFontName);
    FillComboFromArray(c.CoverPictureL, LrfCoverStyles, s.LrfCoverPicture);
}

void LoadPageBoxes(LrfExportControls& c) {
    auto& s = core::Settings();
    s.ParIndent = std::clamp<core::SettingsInt>(s.ParIndent, 0, core::MaxParagraphIndent);
    c.ParIndB.Text = std::to_string(s.ParIndent);
    c.MarLRT.Text = std::to_string(s.LrfMarginLR);
    c.MarTBT.Text = std::to_string(s.LrfMarginTB);
    const bool verySimple = s.LrfBookStyle == "very simple";
    c.WidthT.Text = std::to_string(verySimple ? s.LrfVerySimplePageWidth : s.LrfPageWidth);
    FillComboFromArray(c.LinesPerPageC, LinesPerPageItems(), s.LrfLinesPerPage);
    c.BookIdT.Text.clear();
    c.ValidateFailedB.On = s.LrfValidateFailed == 1;
    c.AutoLoadBookB.On = s.LrfAutoLoadBook == 1;
}

void LoadTextBoxes(LrfExportControls& c) {
    auto& s = core::Settings();
    const std::vector<std::string> sizes = NumberItems(MinFontSize, MaxFontSize);
    FillComboFromArray(c.HeaderSizeC, sizes, SizeText(s.LrfHeaderSize));
    FillComboFromArray(c.TitleSizeC, sizes, SizeText(s.LrfTitleSize));
    FillComboFromArray(c.SubTitleSizeC, sizes, SizeText(s.LrfSubTitleSize));
    FillComboFromArray(c.TextSizeC, sizes, SizeText(s.LrfTextSize));
    c.BoldB.On = s.LrfBold == 1;
    FillComboFromArray(c.LineSkipC, {"100", "110", "120", "130", "140", "150"},
                       std::to_string(s.LrfLineSkip));
    if (!Contains(LrfDashNames, s.LrfDashes)) s.LrfDashes = "middle";
    FillComboFromArray(c.DashesL, LrfDashNames, s.LrfDashes);
}

void LoadOptionBoxes(LrfExportControls& c) {
    const auto& s = core::Settings();
    c.HyphenateBookB.On = s.LrfHyphenate == 1;
    c.TocB.On = s.LrfToc == 1;
    LrfExport().LrfTocChosen = c.TocB.On;
    c.TocOpt.Items = LrfTocModes;
    c.TocOpt.Text = Contains(LrfTocModes, s.LrfTocOpt) ? s.LrfTocOpt : "";
    c.PageNumbersB.On = s.LrfPageNumbers == 1;
    c.PageFootersB.On = s.LrfPageFooters == 1;
    c.PageBreaksB.On = s.LrfPageBreaks == 1;
    FillComboFromArray(c.ImageColorL, LrfPictureColours, s.LrfImageColor);
    c.PicturesB.On = s.LrfPictures == 1;
    c.LinksB.On = s.LrfLinks == 1;
    c.StylesB.On = s.LrfStyles == 1;
    if (!c.PageBreaksB.On) PageBreaksClicked(c);
}

void StorePageBoxes(LrfExportControls& c) {
    auto& s = core::Settings();
    const double indent = std::floor(core::LeadingNumber(c.ParIndB.Text));
    if (indent >= -32768 && indent <= 32767)
        s.ParIndent =
            static_cast<int16_t>(std::clamp(indent, 0.0, double{core::MaxParagraphIndent}));
    c.ParIndB.Text = std::to_string(s.ParIndent);
    RoundedInt16(c.MarLRT.Text, s.LrfMarginLR);
    RoundedInt16(c.MarTBT.Text, s.LrfMarginTB);
    int16_t width = 0;
    if (RoundedInt16(c.WidthT.Text, width)) {
        Lrf().LrfActivePageWidth = width;
        (s.LrfBookStyle == "very simple" ? s.LrfVerySimplePageWidth : s.LrfPageWidth) = width;
    }
    s.LrfLinesPerPage = c.LinesPerPageC.Text;
    s.LrfCoverPicture = CheckedText(c.CoverPictureL, LrfCoverStyles, LrfCoverStyles.front());
    s.LrfValidateFailed = Flag(c.ValidateFailedB);
    s.LrfAutoLoadBook = Flag(c.AutoLoadBookB);
    // An id typed by the user is made a valid one at once, and shown so.
    const std::string typedId = core::TrimBlanks(c.BookIdT.Text);
    if (!typedId.empty()) c.BookIdT.Text = MakeLrsBookId(typedId);
}

void StoreTextBoxes(LrfExportControls& c) {
    auto& s = core::Settings();
    s.LrfFontName = CheckedText(c.FontNameL, LrfFontNames, LrfFontNames.front());
    LrfExport().LrfWidthTableFile = ReaderWidthTableFile(s.LrfFontName);
    s.LrfTextSize = ReadFontSizeBox(c.TextSizeC);
    s.LrfHeaderSize = ReadFontSizeBox(c.HeaderSizeC);
    s.LrfTitleSize = ReadFontSizeBox(c.TitleSizeC);
    s.LrfSubTitleSize = ReadFontSizeBox(c.SubTitleSizeC);
    s.LrfBold = Flag(c.BoldB);
    int16_t spacing = 0;
    if (RoundedInt16(c.LineSkipC.Text, spacing)) {
        if (spacing < MinLineSpacing) {
            spacing = MinLineSpacing;
            c.LineSkipC.Text = std::to_string(MinLineSpacing);
        }
        s.LrfLineSkip = spacing;
    }
    s.LrfDashes = CheckedText(c.DashesL, LrfDashNames, "middle");
}

void StoreOptionBoxes(LrfExportControls& c) {
    auto& s = core::Settings();
    s.LrfHyphenate = Flag(c.HyphenateBookB);
    s.LrfPageBreaks = Flag(c.PageBreaksB);
    // The very simple style leaves the choice made for the others.
    s.LrfToc = c.TocB.Enabled ? Flag(c.TocB) : (LrfExport().LrfTocChosen ? 1 : 0);
    StoreTocMode(c);
    s.LrfPageNumbers = Flag(c.PageNumbersB);
    s.LrfPageFooters = Flag(c.PageFootersB);
    // Contents and page footers need page breaks.
    if (s.LrfPageBreaks == 0) {
        s.LrfToc = 0;
        c.TocB.On = false;
        c.TocOpt.Enabled = false;
        s.LrfPageFooters = 0;
        c.PageFootersB.On = false;
    }
    s.LrfImageColor = c.ImageColorL.Text;
    SetPictureColourCount();
    c.ImageColorL.Text = s.LrfImageColor;
    s.LrfPictures = Flag(c.PicturesB);
    s.LrfLinks = Flag(c.LinksB);
    s.LrfStyles = Flag(c.StylesB);
}

// TocOpt and PageFootersB, offered only with the advanced style and contents.
void ContentsOptions(LrfExportControls& c, bool offered) {
    c.TocOpt.Enabled = offered;
    c.PageFootersB.Enabled = offered;
    if (!offered) c.PageFootersB.On = false;
}

}  // namespace

void FillComboFromArray(ListBox& box, const std::vector<std::string>& items,
                        const std::string& value) {
    LrfListBoxControl list(box);
    core::FillComboFromArray(list, items, value);
}

void MoveComboTextToTop(ListBox& box) {
    LrfListBoxControl list(box);
    core::MoveComboTextToTop(list);
}

void LoadLrfSettingsToControls(LrfExportControls& c) {
    LoadReaderBoxes(c);
    LoadPageBoxes(c);
    LoadTextBoxes(c);
    LoadOptionBoxes(c);
}

void StoreLrfSettingsFromControls(LrfExportControls& c) {
    auto& s = core::Settings();
    s.LrfBookStyle = c.BookStyleC.Text;
    s.LrfDevice = CheckedText(c.DeviceL, LrfDevices, "Kavo Varnel");
    StorePageBoxes(c);
    StoreTextBoxes(c);
    StoreOptionBoxes(c);
}

float ReadFontSizeBox(ListBox& box) {
    const double v = std::nearbyint(core::LeadingNumber(box.Text));
    if (v < MinFontSize || v > MaxFontSize) {
        const int clamped = v < MinFontSize ? MinFontSize : MaxFontSize;
        box.Text = std::to_string(clamped);
        return static_cast<float>(clamped);
    }
    return static_cast<float>(v);
}

void StoreTocMode(LrfExportControls& c) {
    core::Settings().LrfTocOpt = CheckedText(c.TocOpt, LrfTocModes, "short");
}

void ApplyBookStyleToControls(LrfExportControls& c) {
    const std::string& style = c.BookStyleC.Text;
    c.WidthT.Enabled = true;
    SetEnabled(style != "very simple",
               {&c.LinesPerPageC, &c.HeaderSizeC, &c.TextSizeC, &c.LineSkipC},
               {&c.BoldB, &c.ValidateFailedB, &c.TocB, &c.PageNumbersB, &c.PageBreaksB},
               {&c.MarLRT, &c.MarTBT, &c.BookIdT});
    SetEnabled(style != "very simple" && style != "simple", {&c.TocOpt, &c.ImageColorL},
               {&c.PageFootersB, &c.PicturesB, &c.LinksB, &c.StylesB}, {});
    if (style == "advanced") c.ImageColorL.Enabled = c.PicturesB.On;
    // The very simple book has no contents: its box shows so.
    c.TocB.On = style != "very simple" && LrfExport().LrfTocChosen;
}

void BookStyleClicked(LrfExportControls& c) {
    const auto& s = core::Settings();
    const bool verySimple = c.BookStyleC.Text == "very simple";
    c.WidthT.Text = std::to_string(verySimple ? s.LrfVerySimplePageWidth : s.LrfPageWidth);
    ApplyBookStyleToControls(c);
}

void PageBreaksClicked(LrfExportControls& c) {
    if (c.PageBreaksB.On) return;
    c.TocB.On = false;
    TocClicked(c);
    c.PageFootersB.On = false;
}

void TocClicked(LrfExportControls& c) {
    if (!c.PageBreaksB.On) c.TocB.On = false;
    if (c.TocB.Enabled) LrfExport().LrfTocChosen = c.TocB.On;
    if (!c.PageBreaksB.On) {
        ContentsOptions(c, false);
        return;
    }
    if (c.BookStyleC.Text != "advanced") return ContentsOptions(c, false);
    ContentsOptions(c, c.TocB.On);
}

void PicturesClicked(LrfExportControls& c) {
    c.ImageColorL.Enabled = c.PicturesB.On;
}

void MakeLrfOutputName(LrfExportControls& c, bool atRefresh) {
    std::string title = c.BookTitleB.Text, author = c.BookAuthorB.Text;
    bookdoc::StringTextBox titleBox(title), authorBox(author);
    const std::string path = mainwin::MakeEbookFileName({.Title = titleBox,
                                                         .Author = authorBox,
                                                         .Extension = "lrf",
                                                         .Folder = core::Settings().LrfOutputFolder,
                                                         .DropGuillemets = !atRefresh});
    c.BookTitleB.Text = title;
    c.BookAuthorB.Text = author;
    if (!path.empty()) c.FileSavedB.Text = path;
}

void BookBoxChanged(LrfExportControls& c, BookBox box) {
    if (box == BookBox::Title) MakeLrfOutputName(c, false);
}

void FillLrfTitleAuthor(LrfExportControls& c) {
    bookdoc::StringTextBox title(c.BookTitleB.Text), author(c.BookAuthorB.Text);
    mainwin::FillBookAuthorTitleBoxes(core::Session(), {.Title = title, .Author = &author});
}

void GenrePicker::ItemPicked(ListBox& genre) {
    genrePicked_ = true;
    MoveComboTextToTop(genre);
}

void GenrePicker::TextChanged() {
    if (genrePicked_) timerOn_ = true;
    genrePicked_ = false;
}

void GenrePicker::Tick(ListBox& genre) {
    timerOn_ = false;
    if (!genre.Items.empty()) genre.Text = genre.Items.front();
}

}  // namespace lrf
