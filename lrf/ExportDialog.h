#pragma once
// The rules of the LRF export window as logic on a plain copy of its
// controls: loading the settings into the boxes, storing them back with their
// corrections, the enabling by book style, the contents and page-break rules
// and the genre box that shows a picked genre after the list was reordered.
// The window copies its controls into LrfExportControls, runs a rule and shows
// the result, so every rule runs without a window.
#include <cstdint>
#include <string>
#include <vector>

namespace lrf {

// A list box of the window. A pick list shows one of its items or no choice
// (an empty text); a combo box shows any text.
struct ListBox {
    std::string Text = {};
    std::vector<std::string> Items = {};
    bool PickList = false;
    bool Enabled = true;
};

struct CheckBox {
    bool On = false;
    bool Enabled = true;
};

struct TextBox {
    std::string Text = {};
    bool Enabled = true;
};

struct LrfExportControls {
    // Book.
    TextBox BookTitleB, BookAuthorB, FileSavedB;
    ListBox GenreC = {};
    // Reader.
    ListBox BookStyleC{.PickList = true}, DeviceL{.PickList = true}, FontNameL{.PickList = true};
    ListBox CoverPictureL = {};
    // Book page.
    TextBox ParIndB, MarLRT, MarTBT, WidthT, BookIdT;
    ListBox LinesPerPageC = {};
    // Output.
    CheckBox ValidateFailedB, AutoLoadBookB;
    // Text.
    ListBox TextSizeC, HeaderSizeC, TitleSizeC, SubTitleSizeC, LineSkipC;
    ListBox DashesL{.PickList = true};
    CheckBox BoldB;
    // Options.
    CheckBox HyphenateBookB, PageBreaksB, TocB, PageNumbersB, PageFootersB, PicturesB, LinksB,
        StylesB;
    ListBox TocOpt{.PickList = true}, ImageColorL{.PickList = true};
};

// The lists the window offers.
extern const std::vector<std::string> LrfBookStyles;
extern const std::vector<std::string> LrfDevices;
extern const std::vector<std::string> LrfFontNames;
extern const std::vector<std::string> LrfDashNames;
extern const std::vector<std::string> LrfCoverStyles;
extern const std::vector<std::string> LrfPictureColours;
extern const std::vector<std::string> LrfTocModes;

// Clears the list, adds the items, and shows `value` (the first item when it
// is empty); a pick list shows no choice for a value that is not an item.
void FillComboFromArray(ListBox& box, const std::vector<std::string>& items,
                        const std::string& value);
// For two or more items: the trimmed text becomes the first item, its later
// duplicates go, and the box shows it.
void MoveComboTextToTop(ListBox& box);

// Every setting box from the settings record (the genre box is the window's).
void LoadLrfSettingsToControls(LrfExportControls& c);
// Every setting box back into the settings, with the corrections the boxes
// then show; also the page width in use and the width table of the font.
void StoreLrfSettingsFromControls(LrfExportControls& c);
void ApplyBookStyleToControls(LrfExportControls& c);
// A size box clamped to 14..32 (the box shows a clamped value).
float ReadFontSizeBox(ListBox& box);
void StoreTocMode(LrfExportControls& c);

// Event rules of the window.
void BookStyleClicked(LrfExportControls& c);
void PageBreaksClicked(LrfExportControls& c);
void TocClicked(LrfExportControls& c);
void PicturesClicked(LrfExportControls& c);

// The output file name from the title box (the author box does not take
// part); `atRefresh` keeps the guillemets in the name.
void MakeLrfOutputName(LrfExportControls& c, bool atRefresh);
enum class BookBox { Title, Author };
// A change of the title rebuilds the output name; one of the author does not.
void BookBoxChanged(LrfExportControls& c, BookBox box);
// The title and author boxes from the book in the editor.
void FillLrfTitleAuthor(LrfExportControls& c);

// The genre box: a picked item moves to the top, and the box shows it once
// the genre timer has ticked (after the box's own change has passed).
class GenrePicker {
  public:
    static constexpr int TimerGenreMs = 50;
    void ItemPicked(ListBox& genre);
    void TextChanged();
    // The timer's tick: it stops and the box shows the first item.
    void Tick(ListBox& genre);
    bool TimerOn() const { return timerOn_; }

  private:
    bool genrePicked_ = false;
    bool timerOn_ = false;
};

}  // namespace lrf
