#pragma once
// Formshifter's program-wide state: the text its converters fill and its pane
// shows (Windows-1251 bytes), the code page found for it and the status-bar
// note. The window reads and shows it; the routines of this folder write it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace formshifter {

// The settings kept in Formshifter.ini; the window's placement in twips.
struct ShifterSettings {
    float WindowLeft = 10, WindowTop = 10;
    float WindowWidth = 600 * 15, WindowHeight = 400 * 15;
    std::string LastOpenFolder = "c:\\", LastSaveFolder = "c:\\", ChosenFolder = "c:\\";
    int16_t HelpInRussian = 0;
    std::string PaneFontName = "MS Sans Serif";
    int16_t PaneFontSize = 8, PaneFontCharset = 0;
};

// The windows of renaming, find and help, bound where they are built; an
// unbound slot leaves its command without effect.
struct ShifterHooks {
    // With "rus" or "lat".
    std::function<void(const std::string&)> RenameCurrentFile, RenameOriginalFile, ChooseFiles;
    std::function<void()> ShowFind, ShowHelp;
};

struct ShifterState {
    ShifterSettings Settings;
    ShifterHooks Hooks;
    // The last rename command: "RenRus", "RenLat", "RenRusMulti" or
    // "RenLatMulti".
    std::string RenameMode;
    // The files chosen for a batch rename, full paths in the chooser's
    // order; their folder is Settings.ChosenFolder.
    std::vector<std::string> ChosenFiles;
    // The file opened, dropped or named on the command line.
    std::string CurrentFile;
    // The facts of the file last opened: path, name, lower-case extension,
    // folder with its backslash.
    std::string LoadedFile, LoadedFileName, LoadedFileExt, LoadedFileFolder;
    // The pane's text (Windows-1251) and the window title; the window shows
    // them after every command and hands the user's edits back before one.
    std::string PaneText, Title;
    // The pane's text before the last code-page command.
    std::string PreviousText;
    std::string ConvertedText;
    // "Win1251", "Win1251lat", "Koi8r", "CP866", "iso", "MacCyr", "utf-8" or
    // "utf-16".
    std::string SourceCharset = "Win1251";
    // Panel 1 (the outcome, "Done") and panel 2 of the status bar, as set
    // last.
    std::string Outcome, Status;
    // Called on every status change, so that a window can repaint it.
    std::function<void(const std::string&)> StatusShown;
};

ShifterState& Shifter();
void ResetShifter();
void ShowStatus(const std::string& text);

}  // namespace formshifter
