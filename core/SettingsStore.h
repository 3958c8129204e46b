#pragma once
// The live settings of the main program and their save and restore: every
// field of the settings record has a variable of the same name in Settings(),
// beside a few values that the restore sets but the file does not keep.
// Foliocrafter.ini holds one settings record; KavoReader.ini holds the second
// reader's option and style records. Both are replaced safely (temporary file
// and rename), so a failed write leaves the previous file.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/SettingsRecord.h"

namespace core {

// One view style of a book: editor view or reader view.
struct ViewStyle {
    int32_t Zoom = 0;
    std::string TextColor, BackColor, FontFace, FontSize, FontWeight;
    bool operator==(const ViewStyle&) const = default;
};

// The most recent-books entries the settings file keeps (and the menu shows).
inline constexpr size_t RecentStoredMax = 20;

struct SettingsState : SettingsRecord {
    // The rows of the recent-books list (never below 1) and of its menu.
    int16_t RecentCount = 1;
    int16_t RecentMenuCount = 0;
    // Reading view and current book.
    int32_t ReadingZoomValue = 0;
    ViewStyle EditStyleDefault, EditStyle, ReadStyleDefault, ReadStyle;
    double TargetScrollTop = 0, BookScrollShare = 0;
    int16_t ReaderLeftMarginDefault = 0, ReaderRightMarginDefault = 0, ReaderTopMarginDefault = 0,
            ReaderLineHeightDefault = 0;
    int16_t ReaderLeftMargin = 0, ReaderRightMargin = 0, ReaderTopMargin = 0, ReaderLineHeight = 0;
    std::string LinkGo;
    std::string ProgressForeColorDefault, ProgressBackColorDefault;
    int16_t AlarmOn = 0;
    std::string AlarmHour, AlarmMinute;
    int16_t HyphenateOnLoad = 0;
    // Element colours that are not stored.
    std::string AnnotationColor, CiteColor, NoteBlockColor;
    std::string ILiadOutputFolder;
    std::string GoodParEndsDefault;
    int16_t HelpZoomIndex = 0;
    int16_t AutoScrollShown = 0;
    // Folders of the outside librarian programs (with the closing "\").
    std::string RocketLibrarianFolder, EbookLibrarianFolder;
    // True in the editor mode, false in the reader mode.
    bool EditorModeFlag = true;
    // True when this run started on the defaults without reading the settings
    // file because another instance was running.
    bool StartedOnDefaultsOnly = false;
};

SettingsState& Settings();
void ResetSettings();

// The open book's view state (title and author, kept by the session; reading
// position, scroll type, the two view styles and the reading view's margins,
// kept by the settings) between a recent-books entry and its owners.
void SetCurrentViewState(const RecentBook& entry);
void GetCurrentViewState(RecentBook& entry);

// The main window as the settings restore and save see it. The base class
// stands in until the window layer exists: it has no window and no menu,
// copies row 1 of the recent-books list into the current book values, takes
// the language as it stands and sends messages to the error log.
class SettingsHost {
  public:
    virtual ~SettingsHost() = default;
    // The window's bounds in twips; false when there is no window.
    virtual bool GetWindowBounds(float& left, float& top, float& width, float& height);
    virtual void MoveWindow(float left, float top, float width, float height);
    // The state the window's closing code recorded; 2 means maximised.
    virtual int16_t MainWindowState();
    virtual void MakeRecentFilesMenu();
    virtual void RestoreRecentBookSettings();
    // Takes the book language of the settings (the locale id of its letters);
    // a chosen "auto" stays, so that each book's language is found from its
    // text. Without a window nothing needs it.
    virtual void ApplyLanguageSetting();
    // An information box with one OK button and the program title as caption.
    virtual void ShowMessage(const std::string& text);
};

// The language the messages about a settings file are told in: the
// interface language its readable part holds (true: Russian), or none when
// the damage comes before it.
using SettingsFileLanguage = std::optional<bool>;
SettingsFileLanguage LanguageOfSettingsBytes(const std::string& bytes);
// The message in that language, or in both (English first) when none is known.
std::string InSettingsFileLanguage(SettingsFileLanguage russian,
                                   const std::function<std::string(bool russian)>& message);

// The messages of the restore, in one language.
std::string SettingsUpdateMessage(bool russian);
// What a damaged file gave: how many settings were read, what has its default.
std::string SettingsDamagedMessage(const SettingsReadResult& read, bool russian);
std::string SettingsEmptyMessage(bool russian);
// The line that names the copy of the file kept beside it ("" for none).
std::string SettingsKeptAsideLine(const std::string& copy, bool russian);

// Start-up: every setting gets its default, then (unless defaultsOnly) the
// settings file is read over them. A file of 100 bytes or less is deleted
// after a message and the defaults stand; an empty one is told and left to
// the next shutdown; of a damaged one every setting that can be read is
// taken, the rest keeps its default, and the message says how many. Before a
// short or damaged file is deleted or written over, a copy of it is kept
// beside it ("Foliocrafter.ini.damaged").
void RestoreSettings(SettingsHost& mainWindow, bool defaultsOnly, bool keepPosition);
// Shutdown: writes the device file and the settings file. The main window's
// close calls it only in the last running instance.
void SaveSettings(SettingsHost& mainWindow);
// Shutdown of a run that started on the defaults: takes the stored settings
// back from the file, so that writing them later keeps the user's values, and
// puts this run's recent books in front of the stored ones (at most
// RecentStoredMax). False, with this run's values left, when the run read the
// file at its start or no readable file exists.
bool TakeBackStoredSettings(SettingsHost& mainWindow);

// Between the closes: this run's recent books (as many as the settings file
// keeps) written into the settings file, in front of the stored ones it does
// not hold; the file's other values stay as stored. A missing or unreadable
// file gets this run's settings whole. False when the file was not written.
bool StoreRecentBooks();

void SaveDeviceSettings(bool resetToDefaults);
void LoadDeviceSettings(bool defaultsOnly);

// The iLiad output settings to their defaults.
void SetDefaultIliadSettings();

}  // namespace core
