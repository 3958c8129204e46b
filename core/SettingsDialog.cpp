/*
 * Runs the settings dialog apart from its window: a table ties named controls to settings fields,
 * and generic code walks that table to show, store and restore values. Open clamps and copies the
 * settings, then fills the controls. Clicks on boxes write to the live settings at once and adjust
 * linked boxes, while typed texts wait for Done or Reload. Cancel therefore writes the copies
 * back. Done, Cancel and a Reload that is not refused end in Close, which runs its steps once. The
 * free functions at the end reach the dialog through the pointer kept in LoadedSlot.
 */
#include "core/SettingsDialog.h"

#include <cfenv>
#include <cmath>

#include "core/BookSession.h"
#include "core/CoreHelp.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SpecialWords.h"
#include "core/StringHelpers.h"
#include "core/TextServices.h"

namespace core {

namespace {

using S = SettingsState;
using K = SettingsControlKind;
using E = SettingsEvent;
using F = SettingsFrame;

// The constructor sets this pointer, and Close or the destructor clears it, but only if it still
// points to their own dialog. Closing an older dialog therefore cannot unregister a newer one. The
// pointer does not own the dialog.
SettingsDialogLogic*& LoadedSlot() {
    static SettingsDialogLogic* loaded = nullptr;
    return loaded;
}

// An empty text counts as blank. The byte A0 is the no-break space in the Windows code pages.
bool IsBlankText(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\xA0') return false;
    return true;
}

int16_t ClampLength(int16_t v) {
    return v > 150 ? 150 : v < 5 ? 5 : v;
}

}  // namespace

SettingsDialogState& SettingsDialogFlags() {
    static SettingsDialogState state;
    return state;
}

void ResetSettingsDialogFlags() {
    SettingsDialogFlags() = SettingsDialogState{};
}

SettingsDialogServices& SettingsDialogHooks() {
    static SettingsDialogServices hooks;
    return hooks;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool SettingsDialogHooksSlotsListed =
    core::ListSlotsAtStart(&SettingsDialogHooks);
}  // namespace

PassedIn<IHelpWindow>& HelpWindow() {
    static PassedIn<IHelpWindow> holder{"IHelpWindow", "navhelp"};
    return holder;
}
namespace {
[[maybe_unused]] const bool HelpWindowListed = core::ListSlotsAtStart(&HelpWindow);
}  // namespace

void ResetSettingsDialogHooks() {
    SettingsDialogHooks() = SettingsDialogServices{};
    HelpWindow().Use(nullptr);
}

// The event of a row matters: a Click row runs its handler on every change of the box, also one
// made by code, whereas a Release row runs it only after a person's click. Caption rows have no
// field, so none of the get_if tests match them. Order counts as well, because
// ShowSettingsInDialog walks the rows from top to bottom while handlers change settings that later
// rows read. The table is static, so the row pointers kept in copies_ stay valid.
const std::vector<SettingsControlInfo>& SettingsDialogControls() {
    static const std::vector<SettingsControlInfo> table = {
        {"KeepBookFormatB", K::CheckBox, "keep original format", F::Input, &S::KeepBookFormat,
         E::Click},
        {"WordDetectTitlesByKewordsB", K::CheckBox, "detect titles by keywords", F::Input,
         &S::WordDetectTitlesByKewords, E::Click},
        {"AlwaysUseKeywordsB", K::CheckBox, "detect titles by style keywords", F::Input,
         &S::AlwaysUseKeywords, E::Click},
        {"WordHtmlDetectTitlesByBoldB", K::CheckBox, "detect titles by bold style", F::Input,
         &S::WordHtmlDetectTitlesByBold, E::Click},
        {"Check3", K::CaptionBox, "max title length", F::Input, {}, E::None},
        {"MaxWordTitleLengthT", K::TextBox, "", F::Input, &S::MaxWordTitleLength, E::Read},
        {"WordHtmlKeepAllBreaksB", K::CheckBox, "keep empty lines", F::Input,
         &S::WordHtmlKeepAllBreaks, E::Click},
        {"ReformatHTMLB", K::CheckBox, "re-format completely", F::Input, &S::ReformatHTML,
         E::Click},
        {"Check1", K::CaptionBox, "text formatting", F::Input, {}, E::None},
        {"LastFormatTypeL", K::ComboBox, "", F::Input, &S::LastFormatType, E::Read},
        {"TxtKeepPicturesB", K::CheckBox, "keep pictures", F::Input, &S::TxtKeepPictures,
         E::Release},
        {"TxtKeepBookmarksLinksB", K::CheckBox, "keep bookmarks and links", F::Input,
         &S::TxtKeepBookmarksLinks, E::Release},
        {"TxtKeepStylesB", K::CheckBox, "keep styles", F::Input, &S::TxtKeepStyles, E::Release},
        {"FindEpigraphsB", K::CheckBox, "find epigraphs, max length", F::Input, &S::FindEpigraphs,
         E::Click},
        {"MaxEpigraphLenB", K::TextBox, "", F::Input, &S::MaxEpigraphLen, E::Read},
        {"FindVersesB", K::CheckBox, "find verses, max length", F::Input, &S::FindVerses, E::Click},
        {"MaxVerseLenB", K::TextBox, "", F::Input, &S::MaxVerseLen, E::Read},
        {"Bookmarks", K::CheckBox, "make chapter bookmarks", F::Hidden, &S::Bookmarks, E::Click},
        {"Contents", K::CheckBox, "make TOC", F::Input, &S::Contents, E::Click},
        {"InsertPageBreaksB", K::CheckBox, "insert page breaks", F::Input, &S::InsertPageBreaks,
         E::Click},
        {"RemoveTablesB", K::CheckBox, "remove tables", F::Input, &S::RemoveTables, E::Release},
        {"ConvertTablesToTextB", K::CheckBox, "convert tables to text", F::Input,
         &S::ConvertTablesToText, E::Release},
        {"ConvertTablesToHtmlB", K::CheckBox, "convert tables to html", F::Input,
         &S::ConvertTablesToHtml, E::Release},
        {"RemoveBookmarksInB", K::CheckBox, "remove bookmarks and links", F::Input,
         &S::RemoveBookmarksIn, E::Release},
        {"RemoveWebLinksInB", K::CheckBox, "remove Web links", F::Input, &S::RemoveWebLinksIn,
         E::Release},
        {"RemovePicturesInB", K::CheckBox, "remove pictures", F::Input, &S::RemovePicturesIn,
         E::Release},
        {"CleanBookGarbageInB", K::CheckBox, "clean book garbage", F::Input, &S::CleanBookGarbageIn,
         E::Release},
        {"check2", K::CaptionBox, "book language", F::Input, {}, E::None},
        {"BookLanguageL", K::ComboBox, "", F::Input, &S::BookLanguage, E::Read},
        {"RemoveTablesOutB", K::CheckBox, "remove tables", F::Output, &S::RemoveTablesOut,
         E::Release},
        {"ConvertTablesToTextOutB", K::CheckBox, "convert tables to text", F::Output,
         &S::ConvertTablesToTextOut, E::Release},
        {"RemoveBookmarksOutB", K::CheckBox, "remove bookmarks and links", F::Output,
         &S::RemoveBookmarksOut, E::Click},
        {"RemovePicturesOutB", K::CheckBox, "remove pictures", F::Output, &S::RemovePicturesOut,
         E::Click},
        {"DocRtfAdvancedB", K::CheckBox, "doc and rtf advanced export", F::Output,
         &S::DocRtfAdvanced, E::Click},
        {"UseWordForLitB", K::CheckBox, "use MS Word to make lit-files", F::Output,
         &S::UseWordForLit, E::Click},
        {"Fb2SectionsImportB", K::CheckBox, "section import (for experts only!)", F::Vuvider,
         &S::Fb2SectionsImport, E::Click},
        {"KeepEmptyLinesOnPasteB", K::CheckBox, "keep empty lines on paste", F::Editor,
         &S::KeepEmptyLinesOnPaste, E::Click},
        {"LoadLastFileB", K::CheckBox, "load last book at startup", F::Program, &S::LoadLastFile,
         E::Click},
        {"NoFinishedBook", K::CheckBox, "don't load finished book at startup", F::Program,
         &S::NoFinishedBook, E::Click},
        {"PopUpNotesB", K::CheckBox, "pop-up notes", F::Program, &S::PopUpNotes, E::Click},
        {"WinPlaySoundsB", K::CheckBox, "play sounds", F::Program, &S::WinPlaySounds, E::Click},
        {"RusHelp", K::CheckBox, "russian help", F::Program, &S::RusHelp, E::Click},
        {"NotSavedB", K::CheckBox, "show \"file not saved\" warning", F::Program, &S::NotSaved,
         E::Click},
        {"FCspell", K::CheckBox, "use Foliocrafter spell check", F::Program, &S::FCspell, E::Click},
        {"MultiLangSupB", K::CheckBox, "MultiLanguage support", F::Program, &S::MultiLangSup,
         E::Click},
    };
    return table;
}

const SettingsControlInfo* FindSettingsControl(const std::string& name) {
    for (const SettingsControlInfo& c : SettingsDialogControls())
        if (name == c.Name) return &c;
    return nullptr;
}

// EnableOptionGroups enables these controls while the book format is kept and disables them for
// reformatting; ReformatGroup gets the opposite. A name here must match the table, since Ctl would
// create a new entry for a misspelt one.
const std::vector<std::string>& KeepFormatGroup() {
    static const std::vector<std::string> group = {"WordDetectTitlesByKewordsB",
                                                   "AlwaysUseKeywordsB",
                                                   "WordHtmlDetectTitlesByBoldB",
                                                   "Check3",
                                                   "MaxWordTitleLengthT",
                                                   "WordHtmlKeepAllBreaksB",
                                                   "RemoveTablesB",
                                                   "ConvertTablesToTextB",
                                                   "ConvertTablesToHtmlB",
                                                   "RemoveBookmarksInB",
                                                   "RemoveWebLinksInB",
                                                   "RemovePicturesInB"};
    return group;
}

const std::vector<std::string>& ReformatGroup() {
    static const std::vector<std::string> group = {
        "Check1",         "LastFormatTypeL", "TxtKeepPicturesB", "TxtKeepBookmarksLinksB",
        "TxtKeepStylesB", "FindEpigraphsB",  "MaxEpigraphLenB",  "FindVersesB",
        "MaxVerseLenB"};
    return group;
}

const std::vector<std::string>& FormatTypeChoices() {
    static const std::vector<std::string> items = {"auto", "tabulators", "line ends", "simple",
                                                   "advanced"};
    return items;
}

// Reads the leading number of a text and rounds it to a 16-bit integer: "1 50" gives 150, "12abc"
// gives 12 and "1.5e2" gives 150. `value` is written only on success, so a caller can keep the old
// setting.
bool ReadDialogNumber(const std::string& text, int16_t& value) {
    // Blanks anywhere are ignored, as the old number reading did.
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t += c;
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    double number = 0;
    bool digits = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        number = number * 10 + (t[i++] - '0');
        digits = true;
    }
    if (i < t.size() && t[i] == '.') {
        double scale = 0.1;
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, scale /= 10) {
            number += (t[i] - '0') * scale;
            digits = true;
        }
    }
    if (digits && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) expNegative = t[j++] == '-';
        int exponent = 0;
        bool expDigits = false;
        for (; j < t.size() && t[j] >= '0' && t[j] <= '9'; ++j) {
            // The cap keeps the exponent from overflowing an int: it can reach 9999 at most, which
            // already makes the power infinite or zero.
            if (exponent < 1000) exponent = exponent * 10 + (t[j] - '0');
            expDigits = true;
        }
        if (expDigits) number *= std::pow(10.0, expNegative ? -exponent : exponent);
    }
    // A text that starts with no number is refused: the field keeps its value.
    if (!digits) return false;
    if (negative) number = -number;
    const int saved = std::fegetround();
    // nearbyint follows the current rounding mode, so the mode is set to nearest for this call and
    // put back afterwards. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(number);
    std::fesetround(saved);
    // The range is tested on the rounded value, so 32767.4 passes and 32767.5, which rounds to
    // 32768, is refused. The finite test also catches the NaN that "0e999" produces from zero
    // times infinity.
    if (!std::isfinite(rounded) || rounded < -32768 || rounded > 32767) return false;
    value = static_cast<int16_t>(rounded);
    return true;
}

// Centres the dialog over the main window's width, 54 pixels below its top. With a main window at
// Left 1000 and 9000 wide, a dialog 6000 wide gets Left 2500; at 15 twips per pixel it sits 810
// twips down.
void PlaceSettingsDialog(const FormRect& mainWindow, FormRect& dialog, float twipsPerPixelY) {
    dialog.Left = mainWindow.Left + (mainWindow.Width - dialog.Width) / 2;
    dialog.Top = mainWindow.Top + 54 * twipsPerPixelY;
}

SettingsDialogLogic::SettingsDialogLogic() {
    for (const SettingsControlInfo& c : SettingsDialogControls()) controls_[c.Name];
    // The texts the boxes are designed with.
    controls_["MaxWordTitleLengthT"].Text = "50";
    controls_["MaxEpigraphLenB"].Text = "50";
    controls_["MaxVerseLenB"].Text = "35";
    LoadedSlot() = this;
}

SettingsDialogLogic::~SettingsDialogLogic() {
    Close();
    if (LoadedSlot() == this) LoadedSlot() = nullptr;
}

SettingsDialogLogic* SettingsDialogLogic::Loaded() {
    return LoadedSlot();
}

const SettingsDialogLogic::Control& SettingsDialogLogic::At(const std::string& name) const {
    static const Control none;
    auto it = controls_.find(name);
    return it == controls_.end() ? none : it->second;
}

SettingsDialogLogic::Control& SettingsDialogLogic::Ctl(const std::string& name) {
    return controls_[name];
}

void SettingsDialogLogic::Open() {
    SettingsState& s = Settings();
    const GlobalDefinitions& g = Globals();
    SettingsDialogFlags().SettingsDialogOpen = true;
    if (IsBlankText(s.LastFormatType)) s.LastFormatType = "auto";
    s.MaxEpigraphLen = ClampLength(s.MaxEpigraphLen);
    s.MaxVerseLen = ClampLength(s.MaxVerseLen);
    // The copies are taken after the clamping and before the controls are filled. A stored length
    // of 200 is thus copied as 150, and Cancel keeps the corrected value; settings that handlers
    // change during the filling are covered as well.
    copies_.clear();
    for (const SettingsControlInfo& c : SettingsDialogControls()) {
        FieldCopy copy;
        copy.Info = &c;
        if (auto b = std::get_if<bool S::*>(&c.Field))
            copy.Bool = s.**b;
        else if (auto f = std::get_if<int16_t S::*>(&c.Field))
            copy.Number = s.**f;
        else if (auto t = std::get_if<std::string S::*>(&c.Field))
            copy.Text = s.**t;
        else
            continue;
        copies_.push_back(std::move(copy));
    }
    // Set directly so that no handler runs: a stored number other than 0 or 1 shows as unticked
    // but is not overwritten here.
    Ctl("MultiLangSupB").Value = s.MultiLangSup == 1 ? 1 : 0;
    ApplyKeywordFont();
    LanguageItems = g.BookLanguageChoices;
    LoadUsersSpecialWords();
    Keywords.FillKeywordList();
    ShowSettingsInDialog();
    EnableOptionGroups();
}

void SettingsDialogLogic::TypeText(const std::string& name, const std::string& text) {
    if (controls_.count(name)) controls_[name].Text = text;
}

void SettingsDialogLogic::SetBoxByCode(const std::string& name, int value) {
    const SettingsControlInfo* info = FindSettingsControl(name);
    if (!info || info->Kind == K::TextBox || info->Kind == K::ComboBox) return;
    Control& c = Ctl(name);
    // An unchanged value runs no handler. This also ends the chain between linked boxes, where one
    // handler clears the other box and that box's handler runs in turn.
    if (c.Value == value) return;
    c.Value = value;
    // A Release row gets only its new tick here, so code that changes such a box must write the
    // settings field itself.
    if (info->Event == E::Click) RunClick(name);
}

// A person's click, refused for disabled boxes and for caption boxes. A Click row is handled
// inside SetBoxByCode, a Release row after it, when the box already holds the new value that
// StoreBox reads.
void SettingsDialogLogic::ClickBox(const std::string& name) {
    const SettingsControlInfo* info = FindSettingsControl(name);
    if (!info || info->Kind != K::CheckBox || !At(name).Enabled) return;
    SetBoxByCode(name, At(name).Value == 1 ? 0 : 1);
    if (info->Event == E::Release) RunRelease(name);
}

void SettingsDialogLogic::StoreBox(const SettingsControlInfo& info) {
    SettingsState& s = Settings();
    const int v = At(info.Name).Value;
    if (auto b = std::get_if<bool S::*>(&info.Field)) s.** b = v != 0;
    if (auto f = std::get_if<int16_t S::*>(&info.Field)) s.** f = static_cast<int16_t>(v);
}

void SettingsDialogLogic::RunClick(const std::string& name) {
    SettingsState& s = Settings();
    // The new tick is stored first because the branches below read the setting, not the box. The
    // name must be in the table, which SetBoxByCode has checked before calling.
    StoreBox(*FindSettingsControl(name));
    if (name == "KeepBookFormatB") {
        // Ticking this box while ReformatHTMLB is ticked clears that setting and its box; the
        // other handler then stores false, finds nothing more to clear and returns. Unticking
        // leaves both settings false, and the option groups stay as they were.
        if (s.KeepBookFormat) {
            s.ReformatHTML = false;
            SetBoxByCode("ReformatHTMLB", 0);
        }
        EnableOptionGroups();
    } else if (name == "ReformatHTMLB") {
        if (s.ReformatHTML) {
            s.KeepBookFormat = false;
            SetBoxByCode("KeepBookFormatB", 0);
        }
        EnableOptionGroups();
    } else if (name == "Contents") {
        // Ticking Contents ticks Bookmarks too. The setting is written separately because
        // SetBoxByCode does nothing when that box is already ticked.
        if (s.Contents) {
            SetBoxByCode("Bookmarks", 1);
            s.Bookmarks = true;
        }
    } else if (name == "Bookmarks") {
        // While Contents is ticked, Bookmarks cannot be turned off: StoreBox has just written
        // false, and this restores both the tick and the setting. The value is set directly, which
        // avoids running this handler again.
        if (Box("Contents") == 1) {
            Ctl("Bookmarks").Value = 1;
            s.Bookmarks = true;
        }
    } else if (name == "MultiLangSupB") {
        ApplyKeywordFont();
    }
}

void SettingsDialogLogic::RunRelease(const std::string& name) {
    SettingsState& s = Settings();
    StoreBox(*FindSettingsControl(name));
    static const std::vector<std::pair<std::string, int16_t S::*>> tablesIn = {
        {"RemoveTablesB", &S::RemoveTables},
        {"ConvertTablesToTextB", &S::ConvertTablesToText},
        {"ConvertTablesToHtmlB", &S::ConvertTablesToHtml}};
    bool isTableBox = false;
    for (const auto& t : tablesIn) isTableBox = isTableBox || t.first == name;
    // After a click on one of the three input table boxes, the other two are off. Ticking
    // ConvertTablesToTextB while RemoveTablesB is ticked leaves the first at 1 and sets the second
    // to 0.
    if (isTableBox) {
        for (const auto& [other, field] : tablesIn) {
            if (other == name) continue;
            // These are Release rows, so SetBoxByCode changes the tick without running a handler,
            // and the field needs its own write.
            SetBoxByCode(other, 0);
            s.*field = 0;
        }
    } else if (name == "RemoveTablesOutB" && Box("ConvertTablesToTextOutB") == 1) {
        SetBoxByCode("ConvertTablesToTextOutB", 0);
        s.ConvertTablesToTextOut = 0;
    } else if (name == "ConvertTablesToTextOutB" && Box("RemoveTablesOutB") == 1) {
        SetBoxByCode("RemoveTablesOutB", 0);
        s.RemoveTablesOut = 0;
    }
}

void SettingsDialogLogic::ChooseLanguage(const std::string& language) {
    Ctl("BookLanguageL").Text = language;
    // Takes effect at once instead of waiting for Done. The setting must be written before
    // ApplyKeywordFont runs, because that reads the language from the settings, not from the
    // control.
    Settings().BookLanguage = language;
    LanguageAndCharset()->SetLocaleIdForLanguage();
    ShowInputLanguagePanel();
    ApplyKeywordFont();
}

// With KeepBookFormat the first group is enabled and the second disabled; with ReformatHTML it is
// the reverse. If neither is set, the current state stays, and if both are, KeepBookFormat wins.
void SettingsDialogLogic::EnableOptionGroups() {
    const SettingsState& s = Settings();
    bool keep;
    if (s.KeepBookFormat)
        keep = true;
    else if (s.ReformatHTML)
        keep = false;
    else
        return;
    for (const std::string& n : KeepFormatGroup()) Ctl(n).Enabled = keep;
    for (const std::string& n : ReformatGroup()) Ctl(n).Enabled = !keep;
}

// Filling the boxes runs click handlers, which may change the settings being shown; `s` is a
// reference, so later rows see those changes. Starting from unticked boxes, if KeepBookFormat and
// ReformatHTML are both true, the first row clears ReformatHTML and its box stays unticked. If
// Contents is true and Bookmarks false, the Contents row turns Bookmarks on.
void SettingsDialogLogic::ShowSettingsInDialog() {
    const SettingsState& s = Settings();
    for (const SettingsControlInfo& c : SettingsDialogControls()) {
        if (std::string(c.Name) == "MultiLangSupB") continue;
        if (auto b = std::get_if<bool S::*>(&c.Field)) {
            SetBoxByCode(c.Name, s.**b ? 1 : 0);
        } else if (auto f = std::get_if<int16_t S::*>(&c.Field)) {
            if (c.Kind == K::TextBox)
                Ctl(c.Name).Text = std::to_string(s.**f);
            else if (s.**f == 0 || s.**f == 1)  // a box cannot show another value
                SetBoxByCode(c.Name, s.**f);
        } else if (auto t = std::get_if<std::string S::*>(&c.Field)) {
            Ctl(c.Name).Text = s.**t;
        }
    }
}

// Check boxes are stored whether they are enabled or not. A text that ReadDialogNumber refuses
// leaves its field as it was.
void SettingsDialogLogic::ReadSettingsFromDialog() {
    SettingsState& s = Settings();
    for (const SettingsControlInfo& c : SettingsDialogControls()) {
        if (c.Kind == K::CheckBox) {
            StoreBox(c);
        } else if (auto f = std::get_if<int16_t S::*>(&c.Field)) {
            int16_t v;
            if (ReadDialogNumber(Text(c.Name), v)) s.** f = v;
        }
    }
    // Typed lengths pass the same limits as in Open, so 500 is stored as 150 and 0 as 5.
    s.MaxEpigraphLen = ClampLength(s.MaxEpigraphLen);
    s.MaxVerseLen = ClampLength(s.MaxVerseLen);
    s.LastFormatType = TrimBlanks(Text("LastFormatTypeL"));
    s.BookLanguage = Text("BookLanguageL");
}

void SettingsDialogLogic::Done() {
    // The controls go into the settings first, so that the steps after it find the new values
    // there. The keyword list is saved before the words are loaded again.
    ReadSettingsFromDialog();
    LanguageAndCharset()->SetLocaleIdForLanguage();
    Keywords.SaveKeywordList();
    LoadUsersSpecialWords();
    Close();
}

// Needed because click handlers, ChooseLanguage and DefaultAll write to the live settings while
// the dialog is open. The type of the row's field tells which member of the copy holds the value.
// The keyword list is not saved on this path.
void SettingsDialogLogic::Cancel() {
    SettingsState& s = Settings();
    for (const FieldCopy& copy : copies_) {
        if (auto b = std::get_if<bool S::*>(&copy.Info->Field))
            s.** b = copy.Bool;
        else if (auto f = std::get_if<int16_t S::*>(&copy.Info->Field))
            s.** f = copy.Number;
        else if (auto t = std::get_if<std::string S::*>(&copy.Info->Field))
            s.** t = copy.Text;
    }
    LoadUsersSpecialWords();
    Close();
}

void SettingsDialogLogic::Reload() {
    const SettingsState& s = Settings();
    // A copy of the row: `path` refers into it, so it stays valid even if the recent list changes
    // before the book is opened.
    const RecentBook row = s.Recent.empty() ? RecentBook{} : s.Recent[0];
    const std::string& path = row.InputPath;
    const bool canReopen = !path.empty() && FileExists(path) && row.BookName != "Empty";
    // Edits the import would not bring back are not lost without a word: a
    // "no" leaves the dialog open.
    if (canReopen && !MayImportAgainOver(Session())) return;
    ReadSettingsFromDialog();
    Keywords.SaveKeywordList();
    LoadUsersSpecialWords();
    // The dialog is closed before ShowBook is called, so the open flag is already cleared while
    // the book is being opened.
    Close();
    if (canReopen) {
        BookOpening opening{path, OpeningMode::Reload};
        SettingsDialogHooks().ShowBook(opening.WithRow(path, row.LoadedPath));
    }
}

// Puts a fresh record's values into settings and controls. The copies made by Open are not
// touched, so Cancel can still undo it.
void SettingsDialogLogic::DefaultAll() {
    SettingsState& s = Settings();
    // The values of a first start: the record's defaults are the one set.
    SettingsRecord d;
    SetRecordDefaults(d, Globals());
    // The field is written directly because SetBoxByCode skips an unchanged box, and for a Release
    // row it writes no field at all.
    auto boolBox = [&](const char* name, bool SettingsRecord::*field) {
        s.*field = d.*field;
        SetBoxByCode(name, d.*field ? 1 : 0);
    };
    auto flagBox = [&](const char* name, int16_t SettingsRecord::*field) {
        s.*field = d.*field;
        SetBoxByCode(name, d.*field);
    };
    auto textBox = [&](const char* name, std::string SettingsRecord::*field) {
        s.*field = d.*field;
        Ctl(name).Text = d.*field;
    };
    auto numberBox = [&](const char* name, int16_t SettingsRecord::*field) {
        s.*field = d.*field;
        Ctl(name).Text = std::to_string(d.*field);
    };
    boolBox("KeepBookFormatB", &S::KeepBookFormat);
    flagBox("WordDetectTitlesByKewordsB", &S::WordDetectTitlesByKewords);
    flagBox("AlwaysUseKeywordsB", &S::AlwaysUseKeywords);
    flagBox("WordHtmlDetectTitlesByBoldB", &S::WordHtmlDetectTitlesByBold);
    // Its field follows on done.
    Ctl("MaxWordTitleLengthT").Text = std::to_string(d.MaxWordTitleLength);
    flagBox("WordHtmlKeepAllBreaksB", &S::WordHtmlKeepAllBreaks);
    boolBox("ReformatHTMLB", &S::ReformatHTML);
    textBox("LastFormatTypeL", &S::LastFormatType);
    flagBox("FindEpigraphsB", &S::FindEpigraphs);
    numberBox("MaxEpigraphLenB", &S::MaxEpigraphLen);
    flagBox("FindVersesB", &S::FindVerses);
    numberBox("MaxVerseLenB", &S::MaxVerseLen);
    flagBox("TxtKeepPicturesB", &S::TxtKeepPictures);
    flagBox("TxtKeepBookmarksLinksB", &S::TxtKeepBookmarksLinks);
    flagBox("TxtKeepStylesB", &S::TxtKeepStyles);
    boolBox("Bookmarks", &S::Bookmarks);
    boolBox("Contents", &S::Contents);
    flagBox("InsertPageBreaksB", &S::InsertPageBreaks);
    flagBox("RemoveTablesB", &S::RemoveTables);
    flagBox("ConvertTablesToTextB", &S::ConvertTablesToText);
    flagBox("ConvertTablesToHtmlB", &S::ConvertTablesToHtml);
    flagBox("RemoveBookmarksInB", &S::RemoveBookmarksIn);
    flagBox("RemoveWebLinksInB", &S::RemoveWebLinksIn);
    flagBox("RemovePicturesInB", &S::RemovePicturesIn);
    flagBox("CleanBookGarbageInB", &S::CleanBookGarbageIn);
    textBox("BookLanguageL", &S::BookLanguage);
    ShowInputLanguagePanel();
    flagBox("RemoveTablesOutB", &S::RemoveTablesOut);
    flagBox("ConvertTablesToTextOutB", &S::ConvertTablesToTextOut);
    flagBox("RemoveBookmarksOutB", &S::RemoveBookmarksOut);
    flagBox("RemovePicturesOutB", &S::RemovePicturesOut);
    flagBox("Fb2SectionsImportB", &S::Fb2SectionsImport);
    flagBox("KeepEmptyLinesOnPasteB", &S::KeepEmptyLinesOnPaste);
    boolBox("LoadLastFileB", &S::LoadLastFile);
    flagBox("NoFinishedBook", &S::NoFinishedBook);
    flagBox("PopUpNotesB", &S::PopUpNotes);
    flagBox("WinPlaySoundsB", &S::WinPlaySounds);
    boolBox("RusHelp", &S::RusHelp);
    boolBox("NotSavedB", &S::NotSaved);
    flagBox("FCspell", &S::FCspell);
    flagBox("MultiLangSupB", &S::MultiLangSup);
    flagBox("UseWordForLitB", &S::UseWordForLit);
    flagBox("DocRtfAdvancedB", &S::DocRtfAdvanced);
    // The MultiLangSupB handler does not run if the tick was already right, yet the language may
    // have changed, so the font is chosen again from both settings.
    ApplyKeywordFont();
}

void SettingsDialogLogic::Help() {
    const std::string help = JoinPath(Core().ProgramFolder, "help");
    const QuickHelp& pages = CoreHelpOf(CoreHelpWindow::Settings);
    HelpWindow()->ShowCurrentHelp(JoinPath(help, pages.Russian), JoinPath(help, pages.English),
                                  pages.Caption);
}

void SettingsDialogLogic::SystemCheck() {
    WordProcessorWork()->CheckWordVersion();
}

void SettingsDialogLogic::SetColors() {
    SettingsDialogHooks().ShowColorElements();
}

// Reads the settings, not the controls, so callers store a new language or MultiLangSup value
// first.
void SettingsDialogLogic::ApplyKeywordFont() {
    const SettingsState& s = Settings();
    KeywordsFont = KeywordListFont(s.MultiLangSup, s.BookLanguage);
}

void SettingsDialogLogic::Close() {
    // Repeated calls do nothing, so the destructor can call this after Done or Cancel. closed_ is
    // set before the other steps, which also stops a nested call made from one of them.
    if (closed_) return;
    closed_ = true;
    SettingsDialogFlags().SettingsDialogOpen = false;
    ShowInputLanguagePanel();
    HelpWindow()->CloseHelpWindow();
    // Cleared last: while the panel is updated and the help window closed, Loaded still returns
    // this dialog, unless a newer one has taken its place.
    if (LoadedSlot() == this) LoadedSlot() = nullptr;
}

// While a dialog is loaded its text counts, which may differ from the stored language until Done;
// otherwise the setting is read.
std::string SettingsDialogLanguageText() {
    if (SettingsDialogLogic* d = SettingsDialogLogic::Loaded()) return d->Text("BookLanguageL");
    return Settings().BookLanguage;
}

void SetSettingsDialogLanguageText(const std::string& language) {
    if (SettingsDialogLogic* d = SettingsDialogLogic::Loaded()) {
        // With a dialog loaded only its text changes: the setting follows on Done or Reload, and
        // Cancel drops it. ChooseLanguage, by contrast, writes the setting immediately.
        d->TypeText("BookLanguageL", language);
        if (d->ControlsChanged) d->ControlsChanged();
    } else {
        Settings().BookLanguage = language;
    }
}

// Does nothing without a loaded dialog. RusHelp is a Click row, so a changed tick also updates the
// setting.
void SetSettingsDialogRusHelpBox(bool ticked) {
    if (SettingsDialogLogic* d = SettingsDialogLogic::Loaded()) {
        d->SetBoxByCode("RusHelp", ticked ? 1 : 0);
        if (d->ControlsChanged) d->ControlsChanged();
    }
}

}  // namespace core
