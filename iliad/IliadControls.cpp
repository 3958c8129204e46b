/*
 * Moves the iLiad options between the window's controls and the settings record, and builds the
 * proposed output file name. Controls are looked up by name in an IliadControls collection, so the
 * same strings tie together creation, filling, reading and the enabling table. Filling corrects
 * bad stored values before showing them, then builds the file name and sets which controls are
 * enabled. Reading turns the box texts back into settings, replacing unusable choices with
 * fallbacks.
 */
#include "iliad/IliadControls.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "iliad/IliadText.h"
#include "mainwin/EbookMakers.h"
#include "textlib/Transliteration.h"

namespace iliad {
namespace {

// In millimetres; stands in when the width box holds no positive number, as the next one does for
// the height.
constexpr float DefaultPageWidth = 124;
constexpr float DefaultPageHeight = 152;
constexpr int32_t MaxFileNameLength = 100;

// The order is a contract: ReadIliadWindowSettings and FillIliadWindowFromSettings pair these
// names by index with their own arrays of settings fields, so a change here must be made in both
// arrays.
const std::vector<std::string>& SizeControls() {
    static const std::vector<std::string> names = {"HeaderSizeC", "TitleSizeC", "SubTitleSizeC",
                                                   "TextSizeC", "FootNoteSizeC"};
    return names;
}

bool InList(const std::string& value, const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string TrimmedLower(const std::string& text) {
    return core::LowerAscii(core::TrimBlanks(text));
}

// A whole number as the box holds it: a fraction rounds to the nearest whole
// number (halves to the even one); false for no number or one beyond 16 bits.
bool ReadWholeNumber(const std::string& text, int16_t& out) {
    std::string t = core::TrimBlanks(text);
    // std::from_chars accepts a leading minus but not a plus, so "+3" would fail without this.
    if (!t.empty() && t.front() == '+') t.erase(0, 1);
    double value = 0;
    const auto done = std::from_chars(t.data(), t.data() + t.size(), value);
    // The number must use up the whole text: "12a" is refused, not read as 12. On any refusal the
    // caller's value is left as it was.
    if (t.empty() || done.ec != std::errc() || done.ptr != t.data() + t.size()) return false;
    // With the default rounding mode "2.5" gives 2 and "3.5" gives 4. Rounding precedes the range
    // check, so "32767.4" still fits while "32767.5" becomes 32768 and is refused.
    value = std::nearbyint(value);
    if (value < -32768 || value > 32767) return false;
    out = static_cast<int16_t>(value);
    return true;
}

// The number a box's text begins with, "," read as "."; blanks anywhere are
// passed over.
float ReadMillimetres(const std::string& text) {
    // "12,5" and "12.5" both give 12.5.
    return static_cast<float>(core::LeadingNumber(core::ReplaceAllCopy(text, ",", ".")));
}

// A text value that must be one of a list: the fallback, shown on request.
void ReadChoice(std::string& field, IliadControl& control, std::string value,
                const std::vector<std::string>& list, const std::string& fallback, bool show) {
    // The setting always ends up with a listed value. With show off, the box keeps the rejected
    // text although the setting already holds the fallback.
    field = std::move(value);
    if (InList(field, list)) return;
    field = fallback;
    if (show) control.Text = fallback;
}

float ReadPageSize(IliadControl& control, float fallback) {
    float size = ReadMillimetres(control.Text);
    if (size <= 0) {
        size = fallback;
        // The box is corrected whatever the caller's show flag says, unlike in ReadChoice: a typed
        // "0" for the width is replaced by the default of 124 at once.
        control.Text = ShortestDecimal(size);
    }
    return size;
}

void ReaderLineHeight(IliadControls& c, bool show) {
    std::string& field = core::Settings().IliadLineHeight;
    const std::string typed = TrimmedLower(c["LineHeightL"].Text);
    field = typed;
    if (field == "normal") return;
    // Brings a typed percentage to one spelling: "120,5 %" loses its sign and blank, becomes
    // "120.5", and is stored as "120.5%". A value that is not positive is stored as "normal".
    std::string number = field;
    std::erase(number, '%');
    std::erase(number, ' ');
    core::ReplaceAll(number, ",", ".");
    const float value = static_cast<float>(core::LeadingNumber(number));
    field = value > 0 ? ShortestDecimal(value) + "%" : "normal";
    // Compared with the trimmed, lower-case form, so a mere difference in blanks around the text
    // or in capitals does not rewrite the box.
    if (field != typed && show) c["LineHeightL"].Text = field;
}

void FillList(IliadControl& control, const std::vector<std::string>& items,
              const std::string& value) {
    control.Entries = items;
    // An empty value selects the first entry; a value that is not in the list is still shown as it
    // is.
    control.Text = value.empty() && !items.empty() ? items.front() : value;
}

// One group of controls that are switched together, with a flag for each output type telling
// whether the group applies to it.
struct EnablingRow {
    std::vector<const char*> controls;
    bool pdf, html, txt;
};

// Controls missing here, such as ParIndB or SeparateParsB, are not touched by EnableIliadControls.
// Names must match those in MakeIliadControls.
const std::vector<EnablingRow>& EnablingRows() {
    static const std::vector<EnablingRow> rows = {
        {{"PdfPrinterL"}, true, false, false},
        {{"JustifyB"}, true, true, false},
        {{"HyphenateBookB"}, true, false, false},
        {{"FontNameL", "BoldB"}, true, true, false},
        {{"HeaderSizeC", "TitleSizeC", "SubTitleSizeC", "TextSizeC"}, true, true, false},
        {{"FootNoteSizeC", "FootNoteItalicB"}, true, false, false},
        {{"MarLeftT", "MarRightT"}, true, true, false},
        {{"MarTopT", "MarBotT"}, true, false, false},
        {{"PgWidthT", "PgHeightT"}, true, false, false},
        {{"PageBreaksB", "GrayScaleB", "LineHeightL", "DashesL"}, true, true, false},
        {{"MakeFootnotesB"}, true, false, false},
    };
    return rows;
}

// The first author's last name, with the first name when asked; "" when the
// author box names none.
std::string AuthorPart(IliadControls& c) {
    const std::string author = core::TrimBlanks(c["AuthBox"].Text);
    // The last-name box governs the whole author part: with it off, the first name is not used
    // either.
    if (c["FileAuthorLastB"].Value != 1 || author.empty()) return "";
    const std::vector<textlib::AuthorName> authors = bookdoc::SplitAuthorList(author);
    if (authors.empty() || authors.front().Last.empty()) return "";
    // The cut below is at the first blank and keeps what follows it, so "von Berg" gives "Berg".
    std::string last = authors.front().Last;
    // A last name of two words (a particle and a name) gives its second word.
    if (const size_t blank = last.find(' '); blank != std::string::npos)
        last = core::TrimBlanks(last.substr(blank + 1));
    // The first name goes behind the last one, giving "Last First".
    if (c["FileAuthorFirstB"].Value == 1 && !authors.front().First.empty())
        last += " " + authors.front().First;
    return last;
}

}  // namespace

// Entries must stay in lower case: the typed or stored type is lowered before it is looked up
// here, so a capital would never match.
const std::vector<std::string>& IliadTypeList() {
    static const std::vector<std::string> list = {"pdf", "html", "txt"};
    return list;
}
// Looked up exactly as written, capitals and blanks included, since the printer name is not
// lowered first. The fallback "user: MS Word" has to remain an entry.
const std::vector<std::string>& IliadPrinterList() {
    static const std::vector<std::string> list = {"PDFCreator", "Open Dozevi", "user: MS Word",
                                                  "user: Open Dozevi"};
    return list;
}
// Suggestions only: reading the window takes the size text as typed, without checking it against
// this list.
const std::vector<std::string>& IliadFontSizeList() {
    static const std::vector<std::string> list = {"8",  "9",  "10", "11", "12", "13", "14",
                                                  "15", "16", "17", "18", "20", "22", "24",
                                                  "26", "28", "30", "32", "34"};
    return list;
}
const std::vector<std::string>& IliadLineHeightList() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> l = {"normal"};
        // "normal" is followed by "40%", "50%" and so on up to "200%", 18 entries in all. Other
        // percentages may be typed, as ReaderLineHeight does not consult this list.
        for (int p = 40; p <= 200; p += 10) l.push_back(std::to_string(p) + "%");
        return l;
    }();
    return list;
}
// Lower case is required here too, because the dash choice is lowered before the lookup.
const std::vector<std::string>& IliadDashList() {
    static const std::vector<std::string> list = {"as it is", "short", "middle", "long"};
    return list;
}
const std::vector<std::string>& IliadCoverSizeList() {
    static const std::vector<std::string> list = {"html size", "original size", "full screen",
                                                  "3/4 screen", "1/2 screen"};
    return list;
}

// Indexing by name is what adds a control, so the bare "c[name];" in the loop does the work. The
// controls start with their default contents until FillIliadWindowFromSettings runs.
IliadControls MakeIliadControls() {
    IliadControls c;
    for (const char* name : {"AuthBox",         "TitBox",          "SubTitBox",
                             "FileSavedB",      "FileSavedL",      "FileTypeL",
                             "PdfPrinterL",     "ParIndB",         "JustifyB",
                             "HyphenateBookB",  "SeparateParsB",   "FontNameL",
                             "BoldB",           "HeaderSizeC",     "TitleSizeC",
                             "SubTitleSizeC",   "TextSizeC",       "FootNoteSizeC",
                             "FootNoteItalicB", "MarLeftT",        "MarRightT",
                             "MarTopT",         "MarBotT",         "PgWidthT",
                             "PgHeightT",       "PageBreaksB",     "MakeFootnotesB",
                             "GrayScaleB",      "LineHeightL",     "DashesL",
                             "CoverPictureL",   "FileAuthorLastB", "FileAuthorFirstB",
                             "FileBookSerieB",  "ShowPreviewB",    "ShowFileB"})
        c[name];
    return c;
}

void ReadIliadWindowSettings(IliadControls& c, bool show) {
    core::SettingsState& s = core::Settings();
    ReadChoice(s.IliadFileType, c["FileTypeL"], TrimmedLower(c["FileTypeL"].Text), IliadTypeList(),
               "pdf", show);
    ReadChoice(s.IliadPdfPrinter, c["PdfPrinterL"], c["PdfPrinterL"].Text, IliadPrinterList(),
               "user: MS Word", show);
    // The result is not needed: text that is no whole number leaves the previous indent in the
    // setting, and the limit on the next line applies to either value.
    ReadWholeNumber(c["ParIndB"].Text, s.IliadParIndent);
    mainwin::LimitParagraphIndent(false, s.IliadParIndent);
    s.IliadJustify = c["JustifyB"].Value;
    s.IliadHyphenate = c["HyphenateBookB"].Value;
    s.IliadSeparatePars = c["SeparateParsB"].Value;
    s.IliadFontName = c["FontNameL"].Text;
    s.IliadBold = c["BoldB"].Value;
    std::string* sizes[] = {&s.IliadHeaderSize, &s.IliadTitleSize, &s.IliadSubTitleSize,
                            &s.IliadTextSize, &s.IliadFootNoteSize};
    for (size_t i = 0; i < SizeControls().size(); ++i) *sizes[i] = c[SizeControls()[i]].Text;
    s.IliadFootNoteItalic = c["FootNoteItalicB"].Value;
    // Margins are taken as read, so zero is allowed; the page sizes below must be positive and
    // have defaults.
    s.IliadMarLeft = ReadMillimetres(c["MarLeftT"].Text);
    s.IliadMarRight = ReadMillimetres(c["MarRightT"].Text);
    s.IliadMarTop = ReadMillimetres(c["MarTopT"].Text);
    s.IliadMarBot = ReadMillimetres(c["MarBotT"].Text);
    s.IliadPgWidth = ReadPageSize(c["PgWidthT"], DefaultPageWidth);
    s.IliadPgHeight = ReadPageSize(c["PgHeightT"], DefaultPageHeight);
    s.IliadPageBreaks = c["PageBreaksB"].Value;
    s.IliadMakeFootnotes = c["MakeFootnotesB"].Value;
    s.IliadGrayScale = c["GrayScaleB"].Value;
    ReaderLineHeight(c, show);
    ReadChoice(s.IliadDashes, c["DashesL"], TrimmedLower(c["DashesL"].Text), IliadDashList(),
               "as it is", show);
    ReadChoice(s.IliadCoverPicture, c["CoverPictureL"], c["CoverPictureL"].Text,
               IliadCoverSizeList(), "html size", show);
    s.IliadFileAuthorLast = c["FileAuthorLastB"].Value;
    s.IliadFileAuthorFirst = c["FileAuthorFirstB"].Value;
    s.IliadFileBookSerie = c["FileBookSerieB"].Value;
    s.IliadShowPreview = c["ShowPreviewB"].Value;
}

void FillIliadWindowFromSettings(IliadControls& c, bool useDefaults,
                                 const std::vector<std::string>& fontNames) {
    // Defaults overwrite the shared settings record itself, not just what the window shows.
    if (useDefaults) core::SetDefaultIliadSettings();
    core::SettingsState& s = core::Settings();
    // Stored values are corrected in the record as well as in the window, so an unknown type or
    // printer does not outlast this call.
    s.IliadFileType = TrimmedLower(s.IliadFileType);
    if (!InList(s.IliadFileType, IliadTypeList())) s.IliadFileType = "pdf";
    FillList(c["FileTypeL"], IliadTypeList(), s.IliadFileType);
    if (!InList(s.IliadPdfPrinter, IliadPrinterList())) s.IliadPdfPrinter = "user: MS Word";
    FillList(c["PdfPrinterL"], IliadPrinterList(), s.IliadPdfPrinter);
    mainwin::LimitParagraphIndent(false, s.IliadParIndent);
    c["ParIndB"].Text = std::to_string(s.IliadParIndent);
    c["JustifyB"].Value = s.IliadJustify;
    c["HyphenateBookB"].Value = s.IliadHyphenate;
    c["SeparateParsB"].Value = s.IliadSeparatePars;
    // Set directly rather than through FillList, so an empty font name stays empty instead of
    // turning into the first font of the list.
    c["FontNameL"].Entries = fontNames;
    c["FontNameL"].Text = s.IliadFontName;
    c["BoldB"].Value = s.IliadBold;
    const std::string* sizes[] = {&s.IliadHeaderSize, &s.IliadTitleSize, &s.IliadSubTitleSize,
                                  &s.IliadTextSize, &s.IliadFootNoteSize};
    for (size_t i = 0; i < SizeControls().size(); ++i)
        FillList(c[SizeControls()[i]], IliadFontSizeList(), *sizes[i]);
    c["FootNoteItalicB"].Value = s.IliadFootNoteItalic;
    c["MarLeftT"].Text = ShortestDecimal(s.IliadMarLeft);
    c["MarRightT"].Text = ShortestDecimal(s.IliadMarRight);
    c["MarTopT"].Text = ShortestDecimal(s.IliadMarTop);
    c["MarBotT"].Text = ShortestDecimal(s.IliadMarBot);
    c["PgWidthT"].Text = ShortestDecimal(s.IliadPgWidth);
    c["PgHeightT"].Text = ShortestDecimal(s.IliadPgHeight);
    c["PageBreaksB"].Value = s.IliadPageBreaks;
    c["MakeFootnotesB"].Value = s.IliadMakeFootnotes;
    c["GrayScaleB"].Value = s.IliadGrayScale;
    FillList(c["LineHeightL"], IliadLineHeightList(), s.IliadLineHeight);
    FillList(c["DashesL"], IliadDashList(), s.IliadDashes);
    const bool byAuthor = s.IliadFileAuthorLast != 0;
    // First name and series mean something only beside the last name, so their settings are
    // cleared along with it, the same rule ApplyFileNameCheckBoxes keeps for the boxes.
    if (!byAuthor) s.IliadFileAuthorFirst = s.IliadFileBookSerie = 0;
    c["FileAuthorFirstB"].Enabled = c["FileBookSerieB"].Enabled = byAuthor;
    c["FileAuthorLastB"].Value = s.IliadFileAuthorLast;
    c["FileAuthorFirstB"].Value = s.IliadFileAuthorFirst;
    c["FileBookSerieB"].Value = s.IliadFileBookSerie;
    FillList(c["CoverPictureL"], IliadCoverSizeList(), s.IliadCoverPicture);
    c["ShowPreviewB"].Value = s.IliadShowPreview;
    // Must follow the filling of the three file name boxes above, because the name is built from
    // the controls and not from the settings.
    MakeILiadFileName(c, 0);
    EnableIliadControls(c, s.IliadFileType);
}

// Also lowers the caller's type string in place; the window filling passes the settings field
// itself.
void EnableIliadControls(IliadControls& c, std::string& outputType) {
    outputType = core::LowerAscii(outputType);
    // The state that remains for an unknown type: every control of the table enabled except the
    // two page size boxes. For a known type the second loop overwrites it, page size included.
    for (const EnablingRow& row : EnablingRows())
        for (const char* name : row.controls)
            c[name].Enabled = std::string(name) != "PgWidthT" && std::string(name) != "PgHeightT";
    // Picks the table column: "html" gives 1, so JustifyB is enabled while HyphenateBookB is
    // disabled.
    const int column = outputType == "pdf"    ? 0
                       : outputType == "html" ? 1
                       : outputType == "txt"  ? 2
                                              : -1;
    if (column < 0) return;
    for (const EnablingRow& row : EnablingRows()) {
        const bool on = column == 0 ? row.pdf : column == 1 ? row.html : row.txt;
        for (const char* name : row.controls) c[name].Enabled = on;
    }
}

// Works on the controls alone; the settings take over the new values when the window is read. The
// boxes are cleared before the name is rebuilt, so that the name reflects the new state.
void ApplyFileNameCheckBoxes(IliadControls& c) {
    const bool byAuthor = c["FileAuthorLastB"].Value != 0;
    if (!byAuthor) c["FileAuthorFirstB"].Value = c["FileBookSerieB"].Value = 0;
    c["FileAuthorFirstB"].Enabled = c["FileBookSerieB"].Enabled = byAuthor;
    MakeILiadFileName(c, 0);
}

void MakeILiadFileName(IliadControls& c, int16_t latin) {
    if (bookdoc::BookMaker().MultiBookWindowOpen) {
        // With the multi-book window open there is no single book to name: the three text boxes
        // are emptied and FileSavedB keeps its contents.
        c["AuthBox"].Text = c["TitBox"].Text = c["SubTitBox"].Text = "";
        return;
    }
    const std::string title = core::TrimBlanks(c["TitBox"].Text);
    std::string name = title;
    if (title.empty()) {
        // The title box itself is filled in as well, and the author is left out, so the name is
        // plain "untitled".
        c["TitBox"].Text = name = "untitled";
    } else if (const std::string last = AuthorPart(c); !last.empty()) {
        // A series tag is asked for only when the subtitle box holds something; an empty tag falls
        // back to the form without a series.
        const std::string tag = core::TrimBlanks(c["SubTitBox"].Text).empty()
                                    ? std::string()
                                    : bookdoc::MakeSeriesShortTag();
        // With author "Last", tag "Tag" and title "Title" this gives "Last_Tag Title", or
        // "Last_Title" without the series.
        name = c["FileBookSerieB"].Value == 1 && !tag.empty() ? last + "_" + tag + " " + title
                                                              : last + "_" + title;
    }
    int32_t maxLength = MaxFileNameLength;
    core::MakeValidFileName(name, false, maxLength);
    // Only the value 1 asks for Latin letters; the calls in this file pass 0 and keep the name's
    // own script.
    if (latin == 1) name = textlib::TransliterateCyrillic(name);
    c["FileSavedB"].Text = name;
}

}  // namespace iliad
