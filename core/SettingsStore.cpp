/*
 * Keeps the program's settings in one shared in-memory state, fills them with defaults, reads the
 * settings file over them and writes them back. A start goes through RestoreSettings: device
 * options first, then every default, then the file, then the view of the most recent book. The
 * window is reached through SettingsHost, and this code asks it for bounds, menus and messages. A
 * file that cannot be read whole is copied aside and its readable part is used, while a very short
 * or empty one leaves the defaults. The book on view lives in the session and the state, and is
 * copied to and from rows of the recent list.
 */
#include "core/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/SpecialWords.h"
#include "core/ZoomTest.h"

namespace core {

// The state is built on the first call and lives until the program ends. Callers share this one
// object, so a change through the reference is seen everywhere.
SettingsState& Settings() {
    static SettingsState state;
    return state;
}

void ResetSettings() {
    // Assigns into the existing object, so references taken earlier stay valid but see fresh
    // values. This does not apply the defaults of SetAllDefaults.
    Settings() = SettingsState{};
}

// ---- the main window's stand-in ----

bool SettingsHost::GetWindowBounds(float&, float&, float&, float&) {
    // False tells SaveSettings that the four outputs were not filled, so it keeps the bounds
    // already in the settings.
    return false;
}
void SettingsHost::MoveWindow(float, float, float, float) {}
int16_t SettingsHost::MainWindowState() {
    // SaveSettings treats 2 as maximised; any other value stores the bounds unchanged.
    return 0;
}
void SettingsHost::MakeRecentFilesMenu() {}

void SettingsHost::RestoreRecentBookSettings() {
    SettingsState& s = Settings();
    if (s.Recent.empty()) return;
    SetCurrentViewState(s.Recent[0]);
    // A share that is NaN or infinite would spoil later position arithmetic, so the book starts at
    // its beginning instead.
    if (!std::isfinite(s.BookScrollShare)) s.BookScrollShare = 0.0;
}

// The mirror of GetCurrentViewState: a view field added to one must be added to the other, or it
// is lost between sessions. Title and author go to the session, the rest to the settings state.
void SetCurrentViewState(const RecentBook& b) {
    SettingsState& s = Settings();
    Session().BookTitle = b.Title;
    Session().BookAuthor = b.Author;
    s.BookScrollShare = b.PositionShare;
    s.ScrollType = b.ScrollType;
    // Filled by position: zoom, text colour, back colour, font face, size, weight. Reordering the
    // members of ViewStyle would silently mix up the texts here and in SetAllDefaults.
    s.EditStyle = {b.EditorZoom,     b.EditorTextColor, b.EditorBackColor,
                   b.EditorFontFace, b.EditorFontSize,  b.EditorFontWeight};
    s.ReadStyle = {b.ReaderZoom,     b.ReaderTextColor, b.ReaderBackColor,
                   b.ReaderFontFace, b.ReaderFontSize,  b.ReaderFontWeight};
    s.ReaderLeftMargin = b.ReaderLeftMargin;
    s.ReaderRightMargin = b.ReaderRightMargin;
    s.ReaderTopMargin = b.ReaderTopMargin;
    s.ReaderLineHeight = b.ReaderLineHeight;
}

// Reads the shared state and the session, not a state handed in, and overwrites just the view
// fields of the row; its file paths stay as they were.
void GetCurrentViewState(RecentBook& b) {
    const SettingsState& s = Settings();
    b.Title = Session().BookTitle;
    b.Author = Session().BookAuthor;
    b.PositionShare = s.BookScrollShare;
    b.ScrollType = s.ScrollType;
    const ViewStyle& e = s.EditStyle;
    b.EditorZoom = e.Zoom;
    b.EditorTextColor = e.TextColor;
    b.EditorBackColor = e.BackColor;
    b.EditorFontFace = e.FontFace;
    b.EditorFontSize = e.FontSize;
    b.EditorFontWeight = e.FontWeight;
    const ViewStyle& r = s.ReadStyle;
    b.ReaderZoom = r.Zoom;
    b.ReaderTextColor = r.TextColor;
    b.ReaderBackColor = r.BackColor;
    b.ReaderFontFace = r.FontFace;
    b.ReaderFontSize = r.FontSize;
    b.ReaderFontWeight = r.FontWeight;
    b.ReaderLeftMargin = s.ReaderLeftMargin;
    b.ReaderRightMargin = s.ReaderRightMargin;
    b.ReaderTopMargin = s.ReaderTopMargin;
    b.ReaderLineHeight = s.ReaderLineHeight;
}

void SettingsHost::ApplyLanguageSetting() {}

void SettingsHost::ShowMessage(const std::string& text) {
    MsgInfo(text);
}

namespace {

// The stored place of the interface-language field.
constexpr int LanguageFieldNumber() {
    // Searches the field list by name, so the number follows the list when fields are renumbered.
    // Renaming the field would leave 0 here, and then every count of read fields would pass the
    // language checks.
    int number = 0;
#define FC_LANGUAGE_FIELD(no, kind, name, def) \
    if (std::string_view(#name) == "RusHelp") number = no;
    FC_SETTINGS_FIELDS(FC_LANGUAGE_FIELD)
#undef FC_LANGUAGE_FIELD
    return number;
}

// The name shown in messages; reading and writing use the path in Globals().
std::string SettingsFileName() {
    return std::string(ProgramTitle) + ".ini";
}

std::string Pick(bool russian, const std::string& english, const std::string& russianText) {
    return russian ? russianText : english;
}

}  // namespace

// The language counts as known only when decoding got as far as its field. If that field were
// number 40, a file with 39 readable fields would give no language and one with 40 would give the
// stored value.
SettingsFileLanguage LanguageOfSettingsBytes(const std::string& bytes) {
    SettingsRecord record;
    if (DecodeSettingsRecordPartly(bytes, record).FieldsRead < LanguageFieldNumber())
        return std::nullopt;
    return record.RusHelp;
}

std::string InSettingsFileLanguage(SettingsFileLanguage russian,
                                   const std::function<std::string(bool russian)>& message) {
    // Tests whether a language is known, not which one: a stored "not Russian" still gives a
    // single English text. With no language known, the user gets English, a blank line, then
    // Russian.
    if (russian) return message(*russian);
    return message(false) + "\r\n\r\n" + message(true);
}

std::string SettingsUpdateMessage(bool russian) {
    return Pick(
        russian,
        std::string("   ") + ProgramTitle + " update found\r\nThe default settings will be used",
        std::string("   Найдено обновление ") + ProgramTitle +
            "\r\nБудут использованы настройки по умолчанию");
}

std::string SettingsDamagedMessage(const SettingsReadResult& read, bool russian) {
    const std::string name = SettingsFileName();
    // When all single fields were read, the damage can only lie in the list of recent books behind
    // them, so the message speaks of the list alone. Otherwise it gives the count of fields that
    // were read.
    if (read.FieldsRead >= SettingsFieldCount)
        return Pick(russian,
                    "The list of recent books in " + name +
                        " is damaged: it starts as by default (empty), every other setting was "
                        "read",
                    "Список последних книг в " + name +
                        " повреждён: он начинается пустым, как по умолчанию, все остальные "
                        "настройки прочитаны");
    const std::string first = std::to_string(read.FieldsRead);
    const std::string all = std::to_string(SettingsFieldCount);
    return Pick(russian,
                "The file " + name + " is damaged: its first " + first + " of " + all +
                    " settings were read, the others and the list of recent books have their "
                    "defaults",
                "Файл " + name + " повреждён: прочитаны первые " + first + " из " + all +
                    " настроек, остальные и список последних книг получили значения по "
                    "умолчанию");
}

std::string SettingsEmptyMessage(bool russian) {
    const std::string name = SettingsFileName();
    return Pick(russian,
                "The file " + name +
                    " is empty (its last writing did not end)\r\nThe default settings will be "
                    "used",
                "Файл " + name +
                    " пуст (его последняя запись не завершилась)\r\nБудут использованы "
                    "настройки по умолчанию");
}

std::string SettingsKeptAsideLine(const std::string& copy, bool russian) {
    // An empty path means that the copy failed, and then the message must not promise one. The
    // line brings its own leading line break, so callers simply append it.
    if (copy.empty()) return "";
    const std::string shown = Utf8Text(ShownPath(copy));
    return Pick(russian, "\r\nThe file as it was is kept as " + shown,
                "\r\nФайл в прежнем виде сохранён как " + shown);
}

// ---- the device settings file ----

namespace {

// A copy of a settings file that cannot be read whole, beside it, before
// anything is written over it: "<file>.damaged", or with a number when a
// copy of an earlier start is there. The copy's path, "" when it failed.
std::string KeepFileAside(const std::string& file) {
    std::string copy = file + ".damaged";
    // Finds the first free name, so an earlier copy is not overwritten: with ".damaged" and
    // ".damaged2" present, the new copy becomes ".damaged3".
    for (int n = 2; FileExists(copy); ++n) copy = file + ".damaged" + std::to_string(n);
    FileOperation(FaCopyFiles, file, copy);
    // The name was free a moment ago, so a file there now shows that the copy was made.
    if (!FileExists(copy)) {
        WriteErrorLog("cannot keep a copy of the settings file: " + file);
        return "";
    }
    return copy;
}

}  // namespace

// With resetToDefaults the records in memory are reset too, even when no file path is set and
// nothing is written.
void SaveDeviceSettings(bool resetToDefaults) {
    ReaderRecordState& r = ReaderRecords();
    if (resetToDefaults) {
        r.ReaderStyles = r.ReaderStylesDefault;
        r.ReaderOptions = r.ReaderOptionsDefault;
    }
    const std::string& file = Globals().ReaderSettingsFile;
    if (file.empty()) return;
    RecordWriter w;
    // Options first, then styles: LoadDeviceSettings reads them in this same order, and the two
    // must change together.
    WriteReaderOptions(w, r.ReaderOptions);
    WriteReaderStyles(w, r.ReaderStyles);
    const std::string& data = w.Data();
    WriteFileBytes(file, std::vector<uint8_t>(data.begin(), data.end()));
}

// Puts the defaults in place first and returns early only when a file was read whole. Every other
// path, a missing file included, ends by writing the defaults to the file. With defaultsOnly the
// file is not looked at before that.
void LoadDeviceSettings(bool defaultsOnly) {
    ReaderRecordState& r = ReaderRecords();
    SetDefaultReaderStyles();
    r.ReaderStyles = r.ReaderStylesDefault;
    SetDefaultReaderOptions();
    r.ReaderOptions = r.ReaderOptionsDefault;
    const std::string& file = Globals().ReaderSettingsFile;
    if (!defaultsOnly && !file.empty() && FileExists(file)) {
        const std::string bytes = ReadWholeFile(file);
        // A file of 100 bytes or fewer is taken as unreadable without decoding; from 101 bytes on
        // it is tried.
        if (bytes.size() > 100) {
            RecordReader rd(bytes);
            // Decoded into locals, so a file whose options are good but whose styles fail does not
            // leave a mixture in the shared records.
            ReaderOptionRecord options;
            ReaderStyleRecord styles;
            if (ReadReaderOptions(rd, options) && ReadReaderStyles(rd, styles)) {
                r.ReaderOptions = std::move(options);
                r.ReaderStyles = std::move(styles);
                return;
            }
        }
        // The defaults are written over it: what it held stays beside it.
        if (!bytes.empty()) {
            WriteErrorLog("device settings file unreadable, the defaults used: " + file);
            KeepFileAside(file);
        }
    }
    SaveDeviceSettings(true);
}

// ---- defaults ----

namespace {
// The stored numbers of the first and the last iLiad field.
constexpr int IliadFirstField = 257;
// Both ends belong to the range: 257 to 286 is thirty fields. The numbers are those of the field
// list, so renumbering it means changing them here.
constexpr int IliadLastField = 286;
// The same of the output folders (Varnel to own book files).
constexpr int OutputFolderFirstField = 195;
// Also inclusive: 195 to 205 covers eleven fields.
constexpr int OutputFolderLastField = 205;
}  // namespace

// Writes to the shared Settings(), whatever state the caller is working on.
void SetDefaultIliadSettings() {
    // The record's own defaults of the thirty iLiad fields: one source.
    SettingsRecord defaults;
    SetRecordDefaults(defaults, Globals());
    SettingsState& s = Settings();
// The range test is settled at compile time, but outside a template the discarded assignment is
// still checked, so every field in the list must be assignable.
#define FC_ILIAD_DEFAULT(no, kind, name, def) \
    if constexpr (no >= IliadFirstField && no <= IliadLastField) s.name = defaults.name;
    FC_SETTINGS_FIELDS(FC_ILIAD_DEFAULT)
#undef FC_ILIAD_DEFAULT
}

namespace {

// An output folder left empty (or blank) in the file stands for its type's
// default folder: a book is never written to the file-system root.
void FillBlankOutputFolders(SettingsRecord& s) {
    SettingsRecord defaults;
    SetRecordDefaults(defaults, Globals());
    // The macro below compiles this call for every field in the list, also those outside the
    // range, so fields that are not strings must be accepted and skipped. Only spaces count as
    // blank: "" and "   " are replaced, while " x" is kept as it stands.
    auto fill = [](auto& field, const auto& byDefault) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>)
            if (field.find_first_not_of(' ') == std::string::npos) field = byDefault;
    };
#define FC_FOLDER_DEFAULT(no, kind, name, def)                                 \
    if constexpr (no >= OutputFolderFirstField && no <= OutputFolderLastField) \
        fill(s.name, defaults.name);
    FC_SETTINGS_FIELDS(FC_FOLDER_DEFAULT)
#undef FC_FOLDER_DEFAULT
}

// The order matters: the record defaults come first, each current value is copied from its default
// after that is set, and the recent row is built last from the finished view. Both callers pass
// the shared state, which SetDefaultIliadSettings and GetCurrentViewState rely on, since they use
// Settings() and not s.
void SetAllDefaults(SettingsState& s) {
    const GlobalDefinitions& g = Globals();
    SetRecordDefaults(s, g);

    s.ReadingZoomValue = 10;
    s.EditStyleDefault = {1, "000000", "FFFFFF", "Times New Roman", "small", "normal"};
    s.TargetScrollTop = 0;
    s.BookScrollShare = 0;
    s.EditStyle = s.EditStyleDefault;
    s.ReadStyleDefault = {2, "000000", "#F0F8FF", "Times New Roman", "small", "bold"};
    s.ReadStyle = s.ReadStyleDefault;
    s.ReaderLeftMarginDefault = 10;
    s.ReaderRightMarginDefault = 12;
    s.ReaderTopMarginDefault = 5;
    s.ReaderLineHeightDefault = 120;
    s.ReaderTopMargin = s.ReaderTopMarginDefault;
    s.ReaderLeftMargin = s.ReaderLeftMarginDefault;
    s.ReaderRightMargin = s.ReaderRightMarginDefault;
    s.ReaderLineHeight = s.ReaderLineHeightDefault;
    s.LinkGo = "single click";
    s.ProgressForeColorDefault = "&H00FF0000";
    s.ProgressBackColorDefault = "&H00FFFFFF";
    s.ProgressForeColor = s.ProgressForeColorDefault;
    s.ProgressBackColor = s.ProgressBackColorDefault;
    s.AlarmOn = 0;
    s.AlarmHour = "23";
    s.AlarmMinute = "50";
    s.HyphenateOnLoad = 0;
    s.RecentMenuCount = 0;
    s.RecentCount = 1;

    s.AnnotationColor = "#808000";
    s.CiteColor = "#008000";
    s.NoteBlockColor = "#9400D3";
    s.ILiadOutputFolder = g.OutFolderILiad;
    // Copied while the defaults are in place; once a file has been read, the value could be the
    // user's own.
    s.GoodParEndsDefault = s.GoodParEnds;
    s.HelpZoomIndex = 0;
    s.AutoScrollShown = 0;
    SetDefaultIliadSettings();

    // Row 1 of the recent-books list from the values just set.
    SetDefaultRecentRow(s);
    RecentBook& b = s.Recent[0];
    // Also takes the title and author of the open book from the session into row 1.
    GetCurrentViewState(b);
    b.PositionShare = 0;
    b.ReaderLeftMargin = s.ReaderLeftMarginDefault;
    b.ReaderRightMargin = s.ReaderRightMarginDefault;
    b.ReaderTopMargin = s.ReaderTopMarginDefault;
    b.ReaderLineHeight = s.ReaderLineHeightDefault;
}

// Takes what can be read of a damaged file; the rest keeps its default.
void ReadDamagedFile(SettingsHost& mainWindow, SettingsState& s, const std::string& bytes) {
    const std::string& file = Globals().SettingsFile;
    const std::string copy = KeepFileAside(file);
    // Starts from the values already in s, the defaults, so fields that decoding does not reach
    // keep them.
    SettingsRecord record = s;
    const SettingsReadResult read = DecodeSettingsRecordPartly(bytes, record);
    // The cast limits the assignment to the stored part; the members that SettingsState adds keep
    // their values.
    static_cast<SettingsRecord&>(s) = std::move(record);
    WriteErrorLog("settings file damaged, " + std::to_string(read.FieldsRead) +
                  " settings read: " + file);
    // After a partial read RusHelp may still be the default, so it is trusted as the file's
    // language only if its field was reached.
    const SettingsFileLanguage language =
        read.FieldsRead >= LanguageFieldNumber() ? SettingsFileLanguage(s.RusHelp) : std::nullopt;
    mainWindow.ShowMessage(InSettingsFileLanguage(language, [&](bool russian) {
        return SettingsDamagedMessage(read, russian) + SettingsKeptAsideLine(copy, russian);
    }));
}

// Reads the settings file over the defaults. False when the file was
// rejected (after its message and deletion) or empty.
bool ReadSettingsFile(SettingsHost& mainWindow, SettingsState& s) {
    const std::string& file = Globals().SettingsFile;
    const std::string bytes = ReadWholeFile(file);
    if (bytes.empty()) {
        // Nothing to keep: a write that never finished, no older version.
        WriteErrorLog("settings file empty, the defaults used: " + file);
        // An empty file holds no language.
        mainWindow.ShowMessage(InSettingsFileLanguage(std::nullopt, SettingsEmptyMessage));
        return false;
    }
    if (bytes.size() <= 100) {
        WriteErrorLog("settings file of an old version replaced by the defaults: " + file);
        // The copy has to come before the deletion below, and before the message, which names it.
        const std::string copy = KeepFileAside(file);
        mainWindow.ShowMessage(
            InSettingsFileLanguage(LanguageOfSettingsBytes(bytes), [&](bool russian) {
                return SettingsUpdateMessage(russian) + SettingsKeptAsideLine(copy, russian);
            }));
        FileOperation(FaDeleteFiles, file);
        return false;
    }
    // A separate record, so a failed decode leaves s untouched for ReadDamagedFile to build on.
    SettingsRecord record;
    if (DecodeSettingsRecord(bytes, record))
        static_cast<SettingsRecord&>(s) = std::move(record);
    else
        ReadDamagedFile(mainWindow, s, bytes);
    // The count is taken from the list really held, after a whole or a partial read alike.
    s.RecentCount = static_cast<int16_t>(s.Recent.size());
    FillBlankOutputFolders(s);
    return true;
}

}  // namespace

// Device settings are loaded even with defaultsOnly, which concerns the main settings file alone.
// With keepPosition the window is not moved and the recent menu is not rebuilt, so RecentMenuCount
// stays at the 0 set by the defaults.
void RestoreSettings(SettingsHost& mainWindow, bool defaultsOnly, bool keepPosition) {
    SettingsState& s = Settings();
    LoadDeviceSettings(false);

    // Must run before the session's names are cleared: it saves them in row 1, from which
    // RestoreRecentBookSettings brings them back when no file replaces the list.
    SetAllDefaults(s);
    // The open book's names come again from the recent list's row 1.
    Session().BookTitle.clear();
    Session().BookAuthor.clear();
    // Remembered so that TakeBackStoredSettings knows that a stored file was passed over at the
    // start.
    s.StartedOnDefaultsOnly = defaultsOnly;
    const std::string& file = Globals().SettingsFile;
    if (!defaultsOnly && !file.empty() && FileExists(file)) {
        // A rejected file leaves no value behind: every default is set again.
        if (!ReadSettingsFile(mainWindow, s)) SetAllDefaults(s);
    }

    s.EditorModeFlag = s.EditorMode;
    if (!keepPosition) {
        mainWindow.MoveWindow(s.MainLeft, s.MainTop, s.MainWidth, s.MainHeight);
        s.RecentMenuCount = s.RecentCount;
        mainWindow.MakeRecentFilesMenu();
    }
    LoadUsersSpecialWords();
    // The folders are derived from the program paths, so they are worked out after the file has
    // had its chance to change those paths.
    s.RocketLibrarianFolder = FileOperation(FaFolderPart, s.RocketLibrarianPath);
    s.EbookLibrarianFolder = FileOperation(FaFolderPart, s.EbookLibrarianPath);
    s.EditorModeFlag = s.EditorMode;
    // Loads EditStyle from row 1 of the list, so the text zoom can be taken from it only
    // afterwards.
    mainWindow.RestoreRecentBookSettings();
    Zoom().BookTextZoom = s.EditStyle.Zoom;
    mainWindow.ApplyLanguageSetting();
}

namespace {

// A row that names no file stands for no book, and merging drops it.
bool IsPlaceholderEntry(const RecentBook& entry) {
    return entry.InputPath.empty() && entry.LoadedPath.empty();
}

// This run's books first, then the stored ones it does not hold.
std::vector<RecentBook> MergedRecentBooks(const std::vector<RecentBook>& ours,
                                          const std::vector<RecentBook>& stored) {
    // With A, B from this run and B, C from the file the result is A, B, C. Two rows are the same
    // book when both paths match, and the first one wins, so this run's view of B is kept. The
    // result stops at RecentStoredMax rows and is empty if both lists hold placeholders only.
    std::vector<RecentBook> merged;
    auto holds = [&merged](const RecentBook& e) {
        for (const RecentBook& m : merged)
            if (m.InputPath == e.InputPath && m.LoadedPath == e.LoadedPath) return true;
        return false;
    };
    for (const auto* list : {&ours, &stored})
        for (const RecentBook& e : *list)
            if (merged.size() < RecentStoredMax && !IsPlaceholderEntry(e) && !holds(e))
                merged.push_back(e);
    return merged;
}

}  // namespace

// For a run started on defaults only: brings in the stored settings later, without losing the
// books opened meanwhile. False means that nothing was taken over, and the flag stays set after a
// rejected file.
bool TakeBackStoredSettings(SettingsHost& mainWindow) {
    SettingsState& s = Settings();
    const std::string& file = Globals().SettingsFile;
    if (!s.StartedOnDefaultsOnly || file.empty() || !FileExists(file)) return false;
    // Reading goes into a copy, so a rejected file leaves the live settings as they are.
    SettingsState stored = s;
    if (!ReadSettingsFile(mainWindow, stored)) return false;
    // Merged before the next assignment, which replaces s.Recent along with the rest of the
    // record.
    std::vector<RecentBook> recent = MergedRecentBooks(s.Recent, stored.Recent);
    static_cast<SettingsRecord&>(s) = std::move(static_cast<SettingsRecord&>(stored));
    // With nothing to merge, the list that came with the stored record stays.
    if (!recent.empty()) s.Recent = std::move(recent);
    s.RecentCount = static_cast<int16_t>(s.Recent.size());
    s.StartedOnDefaultsOnly = false;
    return true;
}

// Updates the list of books and leaves the other settings in the file as stored, so unsaved
// changes of this run do not slip in. Only when there is no file that decodes whole are this run's
// settings written with the list. The result is that of the write.
bool StoreRecentBooks() {
    const std::string& file = Globals().SettingsFile;
    if (file.empty()) return false;
    const SettingsState& s = Settings();
    std::vector<RecentBook> ours = s.Recent;
    // The minimum makes this a cut only: a shorter list is not padded.
    ours.resize(std::min<size_t>(ours.size(), RecentStoredMax));
    SettingsRecord record = s;
    SettingsRecord stored;
    if (FileExists(file) && DecodeSettingsRecord(ReadWholeFile(file), stored)) {
        record = std::move(stored);
        std::vector<RecentBook> merged = MergedRecentBooks(ours, record.Recent);
        if (!merged.empty()) record.Recent = std::move(merged);
    } else {
        record.Recent = std::move(ours);
    }
    // The written list has at least one row, since readers of row 1 depend on it.
    if (record.Recent.empty()) SetDefaultRecentRow(record);
    const std::string data = EncodeSettingsRecord(record);
    return WriteFileBytes(file, std::vector<uint8_t>(data.begin(), data.end()));
}

void SaveSettings(SettingsHost& mainWindow) {
    const GlobalDefinitions& g = Globals();
    SaveDeviceSettings(false);
    SettingsState& s = Settings();
    // Window bounds and the trimmed list go into this copy, so saving does not alter the running
    // state.
    SettingsRecord record = s;

    float left = 0, top = 0, width = 0, height = 0;
    if (mainWindow.GetWindowBounds(left, top, width, height)) {
        if (mainWindow.MainWindowState() == 2) {
            // Maximised: stored one pixel in from every edge, so that the next
            // start shows a normal window of about that size.
            left += g.TwipsPerPixelX;
            top += g.TwipsPerPixelY;
            // Twice, because the left edge has already moved in by one pixel. At 15 twips per
            // pixel, left 0 and width 12000 become 15 and 11970, so the right edge ends at 11985,
            // one pixel in.
            width -= 2 * g.TwipsPerPixelX;
            height -= 2 * g.TwipsPerPixelY;
        }
        record.MainLeft = left;
        record.MainTop = top;
        record.MainWidth = width;
        record.MainHeight = height;
    }
    // The list may hold more books than the menu shows; only those are kept.
    size_t rows = s.RecentCount < 1 ? 1 : static_cast<size_t>(s.RecentCount);
    rows = std::min<size_t>(rows, RecentStoredMax);
    record.Recent.resize(rows);

    // Without a path the main settings are not written, but the device settings were already
    // handled above.
    if (g.SettingsFile.empty()) return;
    const std::string data = EncodeSettingsRecord(record);
    WriteFileBytes(g.SettingsFile, std::vector<uint8_t>(data.begin(), data.end()));
}

}  // namespace core
