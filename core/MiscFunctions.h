#pragma once
// Small services that many commands share: the offer to save the book, the
// multi-language question, the program-folder test, the file-in-use warning,
// starting a companion program and the program's sounds.
#include <cstdint>
#include <functional>
#include <string>

#include "core/PassedIn.h"
#include "core/ServiceSlot.h"

namespace core {

struct BookSession;

// What these services need of the main window while it is there.
struct MiscHooks {
    // Writes the book in the editor as an html0 file to the path.
    core::ServiceSlot<void(const std::string&)> SaveCurrentHTML{"MiscHooks.SaveCurrentHTML",
                                                                "mainwin"};
};
MiscHooks& Misc();

// The program's sounds, which the window toolkit's services play; without
// them (headless runs) nothing sounds.
class ISounds {
  public:
    virtual ~ISounds() = default;
    // Plays a sound file and returns when it has finished (false: not played).
    virtual bool PlaySound(const std::string& /*file*/) { return false; }
    virtual void Beep() {}
};
PassedIn<ISounds>& Sounds();

// The path of the book file in the editor (set by the book loading and saving):
// the session's LoadedPath.
std::string& CurrentBookFile();

// The folder names under the program folder that belong to the program.
extern const char* const ProgramOwnFolders[14];

// False when the question was closed without an answer (the caller may take
// that as a cancel). A command hands in the book it works on; the rest ask
// for the bound one.
bool AskToSaveChanges(BookSession& book);
bool AskToSaveChanges();
// The same question with a third button, "cancel", for a caller that can go
// back (the program's close): false when the user cancelled or closed the
// box; the book then counts as changed still.
bool AskToSaveChangesOrCancel();
// Before the book's input is imported again over it (a reload): true when
// the import loses nothing (no unsaved change, no edit saved in the working
// file alone) or the person said "yes" to losing it.
bool MayImportAgainOver(const BookSession& book);
// "yes", "no" or empty (the box closed without a button), for the book's
// loaded file.
std::string AskToEnableMultiLang(const BookSession& book);
bool IsProgramFolder(const std::string& path);
// True when the message was shown; false when the file could be deleted.
bool WarnIfFileInUse(const std::string& path, bool tryDelete, std::string& russianMessage,
                     std::string& englishMessage);
// Starts the program (not waiting) when it exists, else says it is missing.
void ShellIfExists(const std::string& programPath, int32_t windowStyle);
void PlaySoundFile(const std::string& soundFile, bool beepOnly);

}  // namespace core
