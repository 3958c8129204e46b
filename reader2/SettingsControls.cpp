/*
 * Moves the export settings between a map of controls and the live reader records, driven by
 * tables that pair a control name with a record field. Showing the records fills the remaining
 * lists and writes texts and ticks into the controls; reading them back checks lists against their
 * entries and numbers against bounds, and falls back to the default record. SetCurrentParametersR
 * has to run before GetCurrentParametersR, since a list that still has no entries matches nothing
 * and would be reset to its default. The style controls get their names from element and attribute
 * numbers instead of a table.
 */
#include "reader2/SettingsControls.h"

#include <cmath>

#include "core/ReaderRecords.h"
#include "core/StringHelpers.h"
#include "reader2/ReaderFonts.h"
#include "reader2/ReaderNumbers.h"
#include "reader2/ReaderShared.h"
#include "reader2/WriterState.h"

namespace reader2 {
namespace {

using core::ReaderOptionRecord;

const ReaderOptionRecord& Defaults() {
    return core::ReaderRecords().ReaderOptionsDefault;
}
// The field of the live style record that an element's control fills.
std::string& StyleField(int element, int attribute) {
    return core::ReaderRecords().ReaderStyles.At(element, attribute);
}
const core::ReaderStyleRecord& StyleDefaults() {
    return core::ReaderRecords().ReaderStylesDefault;
}

// The place in this list is the attribute's number, so the order has to follow the Ra constants;
// StyleControlName builds the control names from it.
const char* const AttributeNames[] = {"Font", "FontSize", "Ind", "Align", "Style", "Shift", "Size"};

// Option fields read by the list check, by the number check, and as boxes.
struct ListOption {
    const char* control;
    std::string ReaderOptionRecord::*field;
};
// Both bounds are inclusive. The record keeps the number as text, which is why the field is a
// string.
struct NumberOption {
    const char* control;
    std::string ReaderOptionRecord::*field;
    int16_t minimum, maximum;
};
struct BoxOption {
    const char* control;
    int16_t ReaderOptionRecord::*field;
};

// A row here does not give the control its entries. A new list option also needs them in
// MakeReaderControls or FilledLists, or each read puts its default back.
const ListOption ListOptions[] = {
    {"CoverPictureStyleL", &ReaderOptionRecord::CoverPictureStyle},
    {"BookStyleL", &ReaderOptionRecord::BookStyle},
    {"PageOrientationL", &ReaderOptionRecord::PageOrientation},
    {"PagesPerScreenL", &ReaderOptionRecord::PagesPerScreen},
    {"DashesL", &ReaderOptionRecord::Dashes},
    {"ImageColorL", &ReaderOptionRecord::ImageColor},
    {"ImageSizeL", &ReaderOptionRecord::ImageSize},
    {"TocOptL", &ReaderOptionRecord::TocOpt},
    {"HeaderFooterAlignL", &ReaderOptionRecord::HeaderFooterAlign},
    {"HeaderFooterStyleL", &ReaderOptionRecord::HeaderFooterStyle},
    {"FooterTxtL", &ReaderOptionRecord::FooterTxt},
    {"HeaderTxtL", &ReaderOptionRecord::HeaderTxt},
};

// LineSpaceL and WordSpaceL have lists to choose from but are checked by bounds, so a typed value
// outside the list passes: 250 is a valid line space although the list ends at 200.
// MakeReaderControls creates the controls from these rows.
const NumberOption NumberOptions[] = {
    {"MarLeftT", &ReaderOptionRecord::MarLeft, 0, 250},
    {"MarRightT", &ReaderOptionRecord::MarRight, 0, 250},
    {"MarTopT", &ReaderOptionRecord::MarTop, 0, 250},
    {"MarBotT", &ReaderOptionRecord::MarBot, 0, 250},
    {"LineSpaceL", &ReaderOptionRecord::LineSpace, 100, 300},
    {"WordSpaceL", &ReaderOptionRecord::WordSpace, 0, 200},
};

// One row is enough for a new box: creating, reading and showing the boxes all loop over this
// table.
const BoxOption BoxOptions[] = {
    {"ExtFontsSupportB", &ReaderOptionRecord::ExtFontsSupport},
    {"TocB", &ReaderOptionRecord::Toc},
    {"PageBreaksB", &ReaderOptionRecord::PageBreaks},
    {"PageHeadersB", &ReaderOptionRecord::PageHeaders},
    {"PageFootersB", &ReaderOptionRecord::PageFooters},
    {"SkipCoverPageB", &ReaderOptionRecord::SkipCoverPage},
    {"SkipFrontPageB", &ReaderOptionRecord::SkipFrontPage},
    {"HyphenateBookB", &ReaderOptionRecord::HyphenateBook},
    {"SeparateParsB", &ReaderOptionRecord::SeparatePars},
    {"AutoLoadBookB", &ReaderOptionRecord::AutoLoadBook},
    {"UserPageBreaksB", &ReaderOptionRecord::UserPageBreaks},
    {"LatinTocB", &ReaderOptionRecord::LatinToc},
    {"SplitLongTitlesB", &ReaderOptionRecord::SplitLongTitles},
    {"StartBookAuthorFromLastNameB", &ReaderOptionRecord::StartBookAuthorFromLastName},
    {"BookSeriePosB", &ReaderOptionRecord::BookSeriePos},
    {"IncludeSubtitlesToFooterB", &ReaderOptionRecord::IncludeSubtitlesToFooter},
};

// The lists the window fills at every show, by control.
const std::map<std::string, std::vector<std::string>>& FilledLists() {
    static const std::map<std::string, std::vector<std::string>> lists = {
        {"CoverPictureStyleL", {"full screen", "original size", "adjust"}},
        {"LineSpaceL",
         {"100", "110", "120", "130", "140", "150", "160", "170", "180", "190", "200"}},
        {"WordSpaceL", {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        {"DashesL", {"as it is", "short", "middle", "long"}},
        {"ImageColorL", {"b&w", "grey", "4", "8", "16", "32", "64", "128", "256", "true"}},
        {"ImageSizeL",
         {"as it is", "maximum", "adjust", "0.9 screen", "0.8 screen", "0.7 screen", "0.6 screen",
          "0.5 screen"}},
    };
    return lists;
}

// The body elements in the order their fonts are read (and registered).
const int FontOrder[] = {core::ReFront, core::RePar,    core::ReTit,  core::ReSubTit, core::ReEpig,
                         core::ReVerse, core::ReTxtAut, core::ReCite, core::ReAnnot};
// The table is here but not in FontOrder, because its font is copied without check or
// registration. The book author is in neither list, as GetCurrentParametersR_Table reads it first
// on its own.
const int TenElements[] = {core::ReFront, core::RePar,   core::ReTit,    core::ReSubTit,
                           core::ReEpig,  core::ReVerse, core::ReTxtAut, core::ReAnnot,
                           core::ReCite,  core::ReTable};

// The map's index operator adds a control that is missing, so a wrong name gives a new empty
// control and no error.
ControlModel& StyleControl(ReaderControls& c, int element, int attribute) {
    return c[StyleControlName(element, attribute)];
}

void ReadStyleNumber(ReaderControls& c, int element, int attribute, int16_t minimum,
                     int16_t maximum) {
    ReadNumberChoice(StyleField(element, attribute), StyleControl(c, element, attribute),
                     StyleDefaults().At(element, attribute), minimum, maximum);
}

void ReadStyleList(ReaderControls& c, int element, int attribute) {
    ReadListChoice(StyleField(element, attribute), StyleControl(c, element, attribute),
                   StyleDefaults().At(element, attribute));
}

void ReadFont(ReaderControls& c, int element, bool registerFonts) {
    ReadFontChoice(StyleField(element, core::RaFont), StyleControl(c, element, core::RaFont).Text,
                   registerFonts, StyleDefaults().At(element, core::RaFont));
}

// Indent, alignment, style, shift and width of an element.
void ReadLayout(ReaderControls& c, int element) {
    // A table accepts just shift 0 and width 100, since its lower and upper bounds are equal
    // there. Other elements take a shift of 0 to 50 and a width of 10 to 100, which is wider than
    // the list of 20 to 100.
    const bool table = element == core::ReTable;
    ReadStyleNumber(c, element, core::RaInd, 0, 10);
    ReadStyleList(c, element, core::RaAlign);
    ReadStyleList(c, element, core::RaStyle);
    ReadStyleNumber(c, element, core::RaShift, 0, table ? 0 : 50);
    ReadStyleNumber(c, element, core::RaSize, table ? 100 : 10, 100);
}

// The number a text starts with, rounded; false beyond 16 bits.
bool LeadingInteger(const std::string& text, int16_t& n) {
    // In the default rounding mode a half goes to the even neighbour, so 10.5 gives 10 and 11.5
    // gives 12. The range is tested before the cast, because converting a double that does not fit
    // into 16 bits is undefined.
    const double value = std::nearbyint(ReaderNumber(text));
    if (value < INT16_MIN || value > INT16_MAX) return false;
    n = static_cast<int16_t>(value);
    return true;
}

void FillList(ControlModel& control, const std::vector<std::string>& entries,
              const std::string& text) {
    // A text that is already set stays, even if it is not among the entries; an empty one becomes
    // the first entry, such as "as it is" for DashesL.
    control.Entries = entries;
    control.Text = text.empty() && !entries.empty() ? entries.front() : text;
}

void EmptyToDefault(std::string& field, const std::string& fallback) {
    if (field.empty()) field = fallback;
}

using Entries = std::vector<std::string>;

// The upper end is included when a step lands on it: Numbers(20, 100, 10) gives nine entries, 20
// to 100. The step has to be positive, or the loop does not end.
Entries Numbers(int from, int to, int step = 1) {
    Entries out;
    for (int n = from; n <= to; n += step) out.push_back(std::to_string(n));
    return out;
}

bool IsHeading(int e) {
    return e == core::ReBAut || e == core::ReFront || e == core::ReTit || e == core::ReSubTit;
}

// The entries of an element's style lists, but its font list.
void DesignStyleLists(ReaderControls& c, int e) {
    // The entries for alignment and style are the full set of accepted texts, as ReadStyleList
    // compares with them. Those for size, indent, shift and width are mere suggestions:
    // ReadStyleNumber goes by its bounds, so an indent of 8 passes though the list stops at 6.
    const bool table = e == core::ReTable;
    StyleControl(c, e, core::RaFontSize).Entries = Numbers(7, 36);
    StyleControl(c, e, core::RaInd).Entries = IsHeading(e) || table ? Entries{"0"} : Numbers(0, 6);
    StyleControl(c, e, core::RaAlign).Entries = table ? Entries{"center", "left", "right"}
                                                : IsHeading(e)
                                                    ? Entries{"center", "justify", "right"}
                                                : e == core::RePar ? Entries{"justify"}
                                                                   : Entries{"justify", "right"};
    StyleControl(c, e, core::RaStyle).Entries =
        e == core::RePar ? Entries{"bold", "bolder", "normal"}
        : table          ? Entries{"bold", "normal"}
                         : Entries{"bold", "bold italic", "bolder", "italic", "normal"};
    StyleControl(c, e, core::RaShift).Entries =
        table ? Entries{"0"} : Entries{"0", "5", "10", "20", "30", "40", "50"};
    StyleControl(c, e, core::RaSize).Entries = table ? Entries{"100"} : Numbers(20, 100, 10);
}

}  // namespace

ReaderControls MakeReaderControls() {
    ReaderControls c;
    c["BookStyleL"].Entries = {"standard", "advanced"};
    c["PageOrientationL"].Entries = {"portrait", "landscape"};
    c["PagesPerScreenL"].Entries = {"1", "2"};
    c["TocOptL"].Entries = {"short", "full", "all"};
    c["HeaderFooterAlignL"].Entries = {"left", "center", "right"};
    c["HeaderFooterStyleL"].Entries = {"italic", "normal"};
    c["FooterTxtL"].Entries = {"auto", "auto (add)", "title 1", "title 2", "title 2 (add)"};
    c["HeaderTxtL"].Entries = {"author", "title", "title+author"};
    // The bare index expressions in these loops create the controls with no entries; FilledLists
    // supplies its lists when the records are shown.
    for (const auto& [control, entries] : FilledLists()) c[control];
    for (const NumberOption& n : NumberOptions) c[n.control];
    for (const BoxOption& b : BoxOptions) c[b.control];
    c["BookIdT"];
    // The loop needs the element numbers to run without gaps from ReFront to ReBAut, in the order
    // of the prefixes in ElementPrefix.
    for (int e = core::ReFront; e <= core::ReBAut; ++e) {
        c[StyleControlName(e, core::RaFont)];
        DesignStyleLists(c, e);
    }
    return c;
}

const char* ElementPrefix(int element) {
    static const char* const prefixes[] = {"Front",  "Par",   "Tit",  "SubTit", "Epig", "Verse",
                                           "TxtAut", "Annot", "Cite", "Table",  "bAut"};
    return prefixes[element];
}

std::string StyleControlName(int element, int attribute) {
    return std::string(ElementPrefix(element)) + AttributeNames[attribute] + "L";
}

void ReadListChoice(std::string& field, ControlModel& list, const std::string& defaultValue) {
    const std::string text = core::TrimBlanks(list.Text);
    for (const std::string& entry : list.Entries) {
        // The comparison is exact and minds upper and lower case. Blanks around the text do not
        // matter: " short " stores "short". An empty text is never accepted, even if the list had
        // an empty entry.
        if (!text.empty() && entry == text) {
            field = text;
            return;
        }
    }
    // The default is stored without being looked up in the entries.
    field = defaultValue;
    list.Text = defaultValue;
}

void ReadNumberChoice(std::string& field, ControlModel& control, const std::string& defaultValue,
                      int16_t minimum, int16_t maximum) {
    const std::string text = core::TrimBlanks(control.Text);
    int16_t n = 0;
    // The rounded number is used for the check alone, and the field gets the text as typed. With
    // bounds 0 and 250, "250.4" rounds to 250 and is stored as "250.4", while "251" brings the
    // default back.
    if (LeadingInteger(text, n) && n >= minimum && n <= maximum) {
        field = text;
        return;
    }
    field = defaultValue;
    control.Text = defaultValue;
}

void GetCurrentParametersR(ReaderControls& controls, bool registerFonts) {
    // Tags of an earlier read would otherwise stay and be written into the next book's style
    // section. They are cleared even when registerFonts is false, and GetCurrentParametersR_Table
    // called alone does not clear them.
    ReaderWriter().RegistFontTags.clear();
    ReaderOptionRecord& o = core::ReaderRecords().ReaderOptions;
    for (const ListOption& l : ListOptions)
        ReadListChoice(o.*l.field, controls[l.control], Defaults().*l.field);
    for (const NumberOption& n : NumberOptions)
        ReadNumberChoice(o.*n.field, controls[n.control], Defaults().*n.field, n.minimum,
                         n.maximum);
    // The tick is copied whether or not the box is enabled.
    for (const BoxOption& b : BoxOptions) o.*b.field = controls[b.control].Ticked;
    o.BookId = core::TrimBlanks(controls["BookIdT"].Text);
    GetCurrentParametersR_Table(controls, registerFonts);
}

void GetCurrentParametersR_Table(ReaderControls& controls, bool registerFonts) {
    ReadFont(controls, core::ReBAut, registerFonts);
    ReadStyleNumber(controls, core::ReBAut, core::RaFontSize, 1, 36);
    ReadLayout(controls, core::ReBAut);
    // Fonts are read in a fixed order after the book author's, as this is also the order of their
    // registration.
    for (int element : FontOrder) ReadFont(controls, element, registerFonts);
    StyleField(core::ReTable, core::RaFont) =
        StyleControl(controls, core::ReTable, core::RaFont).Text;
    for (int element : TenElements) ReadStyleNumber(controls, element, core::RaFontSize, 1, 36);
    for (int element : TenElements) ReadLayout(controls, element);
}

void SetCurrentParametersR(ReaderControls& controls) {
    ReaderOptionRecord& o = core::ReaderRecords().ReaderOptions;
    // Blanks are filled in the live record itself, before the texts are copied to the controls.
    // The image size falls back to a fixed text, the others to the default record.
    EmptyToDefault(o.ImageSize, "as it is");
    EmptyToDefault(o.HeaderFooterAlign, Defaults().HeaderFooterAlign);
    EmptyToDefault(o.HeaderFooterStyle, Defaults().HeaderFooterStyle);
    EmptyToDefault(o.FooterTxt, Defaults().FooterTxt);
    EmptyToDefault(o.HeaderTxt, Defaults().HeaderTxt);
    for (const ListOption& l : ListOptions) controls[l.control].Text = o.*l.field;
    for (const NumberOption& n : NumberOptions) controls[n.control].Text = o.*n.field;
    // This follows the copying of the texts because FillList keeps a text that is there and picks
    // the first entry for an empty one. Done earlier, an empty record field would wipe that choice
    // out again.
    for (const auto& [control, entries] : FilledLists()) {
        const std::string text = controls[control].Text;
        FillList(controls[control], entries, text);
    }
    for (const BoxOption& b : BoxOptions) controls[b.control].Ticked = o.*b.field;
    // The book id is not shown from the record. Unless a new one is typed, the next read stores an
    // empty id.
    controls["BookIdT"].Text.clear();
    // It reads the orientation text and the page break tick, so both have to be in the controls by
    // now.
    SetHeaderFooterEnabled(controls);
    SetCurrentParametersR_Table(controls);
}

void SetCurrentParametersR_Table(ReaderControls& controls) {
    // Blank fields are filled for the book author alone; blanks of the other elements are shown as
    // they are.
    for (int attribute = core::RaFont; attribute <= core::RaSize; ++attribute)
        EmptyToDefault(StyleField(core::ReBAut, attribute),
                       StyleDefaults().At(core::ReBAut, attribute));
    for (int element = core::ReFront; element <= core::ReBAut; ++element)
        for (int attribute = core::RaFont; attribute <= core::RaSize; ++attribute)
            StyleControl(controls, element, attribute).Text = Styles().At(element, attribute);
}

void SetHeaderFooterEnabled(ReaderControls& controls) {
    const bool portrait = controls["PageOrientationL"].Text == "portrait";
    controls["PageHeadersB"].Enabled = portrait;
    controls["PageFootersB"].Enabled = portrait && controls["PageBreaksB"].Ticked != 0;
}

// Changes the texts of the controls and leaves the records alone until the next read. A size of 36
// stays when going up and 7 stays when going down; a text without a 16-bit number is skipped. The
// result is a whole number, so "10.4" goes up to "11".
void ChangeFontSizes(ReaderControls& controls, bool up) {
    static const int order[] = {core::ReBAut,   core::ReFront, core::RePar,   core::ReTit,
                                core::ReSubTit, core::ReEpig,  core::ReVerse, core::ReTxtAut,
                                core::ReAnnot,  core::ReCite,  core::ReTable};
    for (int element : order) {
        ControlModel& size = StyleControl(controls, element, core::RaFontSize);
        int16_t n = 0;
        if (!LeadingInteger(size.Text, n)) continue;
        const int next = up ? n + 1 : n - 1;
        if (up ? next <= 36 : next >= 7) size.Text = std::to_string(next);
    }
}

// Uses the size in the live record, not the one in the control. If PointsToPixels gives 20, the
// width is 10.2 pixels.
float TitleCharWidth(int element) {
    const auto points = static_cast<float>(ReaderNumber(Styles().At(element, core::RaFontSize)));
    return static_cast<float>(PointsToPixels(points)) * 0.51f;
}

}  // namespace reader2
