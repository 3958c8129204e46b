#pragma once
// The work that the book view's keys and its drag start, in two parts: the
// editing of the book (formats, the element structure, the clipboard, undo),
// which works on the window's document, and the tools (the tool windows of
// the function keys, the export windows of Ctrl with them, the companion
// programs). The folders above do both; the start-up passes one implementer
// of each in while the main window is open. Each function's own body is what
// a key gets without it: the line a command that is not there leaves in the
// error log, and nothing done.
#include <exception>
#include <string>

#include "core/CoreState.h"
#include "core/PassedIn.h"
#include "core/ServiceSlot.h"
#include "mainwin/MakerWindows.h"

namespace mainwin {

class IBookEditCommands {
  public:
    virtual ~IBookEditCommands() = default;
    // The selected text: "bold", "italic", "underline", "upper case",
    // "lower case", "proper case", "multi spaces -> italic" ...
    virtual void FormatSelectedText(const std::string& kind);
    // The selection as an element of the type ("title", "verse" ...), with or
    // without breaks before, after and around it and its own styles.
    virtual void FormatSelectionAs(const std::string& elementType, bool breakBefore,
                                   bool breakAfter, bool breakAround, bool keepStyles);
    // where: "before", "after" or "" (the empty line in front when emptyLine).
    virtual void BreakElement(const std::string& where, bool emptyLine);
    virtual void InsertPageBreak();
    // direction: "left" or "right".
    virtual void ShiftSelectedWords(const std::string& direction);
    virtual void PasteFromClipboard(bool asText);
    virtual void CutCopySelection(bool cut, bool forDrag);
    virtual void DeleteSelectedContent(bool cancelEvent, bool backward);
    virtual void CopySelectionAsText();
    // which: "undo" or "redo".
    virtual void UndoRedo(const std::string& which);
};

class IBookViewTools {
  public:
    virtual ~IBookViewTools() = default;
    // The function keys without Ctrl.
    virtual void ShowMainHelp();
    virtual void ShowFindReplace();
    virtual void ShowSpellCheck();
    virtual void ShowBookMarks();
    virtual void ShowInsertPicture();
    virtual void ShowFontsReader();
    virtual void ShowColors();
    virtual void ToggleScrollType();
    virtual void ShowInputSettings();
    virtual void ShowCorrectorToolbar();
    // A companion program of the program folder ("\Shelfscope.exe").
    virtual void StartCompanionProgram(const std::string& file);
    // The function keys with Ctrl: the kind's export window.
    virtual void ShowMakerWindow(MakerKind kind);
    // Ctrl+D: the book's kept VuviderBook description.
    virtual void ShowFf2Description();
};

core::PassedIn<IBookEditCommands>& EditCommands();
core::PassedIn<IBookViewTools>& BookViewTools();

// The line of a command that is not there: the key does nothing else.
void CommandNotAvailable(const std::string& name);

// Runs a command of the book view as a person's action; a failing one ends
// quietly (the commands show only the messages of the work), with its name
// in the error log.
template <class Interface, class Work>
void RunBookCommand(core::PassedIn<Interface>& holder, const char* name, Work&& work) {
    const core::PersonAction action;
    try {
        work(*holder);
    } catch (const std::exception& e) {
        core::WriteErrorLog(std::string("command ") + name + ": " + e.what());
    }
}

template <class Work>
void RunEditCommand(const char* name, Work&& work) {
    RunBookCommand(EditCommands(), name, work);
}

template <class Work>
void RunToolCommand(const char* name, Work&& work) {
    RunBookCommand(BookViewTools(), name, work);
}

}  // namespace mainwin
