/*
 * Asks the person the questions that guard the open book and its files, and turns the answer the
 * box leaves in MsgBoxResult() into a result for the caller. Both forms of the save question run
 * through AskAndSave, which writes the book through the SaveCurrentHTML slot of Misc() and marks
 * the session as saved. Misc() and Sounds() keep their holders in function-local statics, built at
 * first use, so the listing at program start can reach them in any order of initialization. The
 * remaining functions test folders, delete or start files and play sounds.
 */
#include "core/MiscFunctions.h"

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/LineEnd.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "core/TextServices.h"

namespace core {

// IsProgramFolder compares these names in lower case and as whole paths, so "help" covers the
// folder itself but not "help\tmp". The count 14 stands in the header's declaration too; a new
// name changes both.
const char* const ProgramOwnFolders[14] = {
    "BookCleaner",        "Citations",  "Downloads", "Novelfix",   "Kyr Dozevi",
    "FindReplaceHistory", "GenreFiles", "help",      "HiTools",    "icons",
    "LastFile",           "sounds",     "Tools",     "UserCleanUp"};

MiscHooks& Misc() {
    static MiscHooks hooks;
    return hooks;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool MiscSlotsListed = core::ListSlotsAtStart(&Misc);
}  // namespace

PassedIn<ISounds>& Sounds() {
    static PassedIn<ISounds> holder{"ISounds", "core"};
    return holder;
}
namespace {
[[maybe_unused]] const bool SoundsListed = core::ListSlotsAtStart(&Sounds);
}  // namespace

// The reference leads into the session bound at the time of the call, so assigning to it changes
// that session's path.
std::string& CurrentBookFile() {
    return Session().LoadedPath;
}

namespace {

// The question of AskToSaveChanges; the answer ("yes", "no", "cancel" or
// empty), or "saved" when the book needed no question.
std::string AskAndSave(BookSession& b, bool offerCancel) {
    if (b.BookSaved) return "saved";
    auto save = [&b] { Misc().SaveCurrentHTML(b.LoadedPath); };
    // With the question switched off the book is written at once, without a box.
    if (!Settings().NotSaved) {
        save();
        b.BookSaved = true;
        return "saved";
    }
    std::string title = Msg("Foliocrafter message", "Foliocrafter предупреждение");
    std::string first = Msg("yes", "да");
    MyMsgBox(Msg("Current file has been changed" + CrLf + "Do you want to save the changes?",
                 "в файл были внесены изменения" + CrLf + "хотите их записать?"),
             title, first, offerCancel ? Msg("cancel", "отмена") : "", "", 0, 0, Msg("no", "нет"),
             Msg("save changes without prompt", "сохранять изменеия без предупреждения"), false,
             false, "0");
    // The answer to the question decides; the information box that may follow
    // must not change it.
    const std::string answer = MsgBoxResult().MsgBoxAnswer;
    // Where cancel is offered, only "yes" or "no" go on. A cancel or a closed box then leaves both
    // NotSaved and BookSaved untouched, even if the check box was ticked.
    const bool goesOn = answer == "yes" || answer == "no" || !offerCancel;
    if (goesOn && MsgBoxResult().MsgBoxCheckState == 1) {
        Settings().NotSaved = false;
        MsgInfo(Msg("\"file not saved\" warning was disabled" + CrLf +
                        "you can turn it on again from \"Settings\" menu",
                    "предупреждение \"файл не записан\" дезактивировано" + CrLf +
                        "его можно снова активировать из меню \"Settings\" "),
                Msg("Foliocrafter message", "Foliocrafter сообшение"));
    }
    if (!goesOn) return answer;
    if (answer == "yes") save();
    // A "no" also marks the book as saved, though nothing was written: the changes are given up
    // and the question does not come again for them.
    b.BookSaved = true;
    return answer;
}

}  // namespace

// True means the question was settled, not that the file was written: "no" gives true as well.
bool AskToSaveChanges(BookSession& book) {
    return !AskAndSave(book, false).empty();
}

bool AskToSaveChanges() {
    return AskToSaveChanges(Session());
}

bool AskToSaveChangesOrCancel() {
    const std::string answer = AskAndSave(Session(), true);
    return answer != "cancel" && !answer.empty();
}

bool MayImportAgainOver(const BookSession& book) {
    if (book.BookSaved && !book.EditsOnlyInWorkingFile) return true;
    MsgBoxResult().MsgBoxAnswer.clear();
    MsgAsk(Msg("The file will be imported again:" + CrLf +
                   "the edits of the book since its import will be lost." + CrLf +
                   "Do you want to import it again?",
               "файл будет импортирован заново:" + CrLf +
                   "правки книги, сделанные после импорта, будут потеряны." + CrLf +
                   "Импортировать файл заново?"),
           Msg("Foliocrafter message", "Foliocrafter предупреждение"), Msg("yes", "да"),
           Msg("no", "нет"));
    // A closed box, or a run without a message box host, leaves the answer empty and so counts as
    // a refusal.
    return MsgBoxResult().MsgBoxAnswer == "yes";
}

std::string AskToEnableMultiLang(const BookSession& book) {
    // A book whose file is detected as Win1252 needs no question and gets "no" at once.
    if (LanguageAndCharset()->DetectFileCharset(book.LoadedPath) == "Win1252") return "no";
    MsgBoxResult().MsgBoxAnswer.clear();
    MsgAsk(Msg("the book contains symbols which are not supported by the device" + CrLf +
                   "Do you want to switch on the MultiLang support?",
               "книга содержит символы, неподдерживаемые устройством" + CrLf +
                   "Хотите включить многоязыковую поддержку?"),
           "", Msg("yes", "да"), Msg("no", "нет"));
    return MsgBoxResult().MsgBoxAnswer;
}

// Compares without regard to case, outer blanks or trailing backslashes. The search for the
// program folder's name is a quick way out; the exact comparisons after it decide. ProgramFolder
// itself is taken to have no trailing backslash.
bool IsProgramFolder(const std::string& path) {
    std::string p = LowerAnsi(TrimBlanks(path));
    const std::string f = LowerAnsi(Core().ProgramFolder);
    if (p.find(f) == std::string::npos) return false;
    while (p.size() >= 2 && p.back() == '\\') p.pop_back();
    if (p.size() < 2) return false;
    if (p == f) return true;
    for (const char* name : ProgramOwnFolders)
        if (p == f + "\\" + LowerAnsi(name)) return true;
    return false;
}

// Success of the deletion is judged by the file being gone, so a path without a file also gives
// false. Without tryDelete the warning is shown unconditionally. Empty messages are filled in and
// handed back, so a caller that reuses the strings shows the earlier path again.
bool WarnIfFileInUse(const std::string& path, bool tryDelete, std::string& russianMessage,
                     std::string& englishMessage) {
    if (tryDelete) {
        FileOperation(FaDeleteFiles, path);
        if (!FileExists(path)) return false;
    }
    const std::string shown = Utf8Text(ShownPath(path));
    if (russianMessage.empty())
        russianMessage = "Файл" + CrLf + shown + CrLf + "открыт в какой-то программе" + CrLf +
                         "Закройте его и попробуйте еще раз";
    if (englishMessage.empty())
        englishMessage = "File" + CrLf + shown + CrLf + "is open in some program" + CrLf +
                         "Close it and try again";
    MsgInfo(UseRussian() ? russianMessage : englishMessage);
    return true;
}

void ShellIfExists(const std::string& programPath, int32_t windowStyle) {
    if (FileExists(programPath)) {
        // The quotes keep a path with blanks together as one program name.
        StartCommandLine("\"" + programPath + "\"", windowStyle);
        return;
    }
    MsgInfo(Msg("cannot find file", "файл не найден") + CrLf + Utf8Text(ShownPath(programPath)));
}

// The beep ignores the WinPlaySounds setting; only sound files depend on it.
void PlaySoundFile(const std::string& soundFile, bool beepOnly) {
    if (beepOnly) {
        Sounds()->Beep();
        return;
    }
    if (Settings().WinPlaySounds == 1) Sounds()->PlaySound(soundFile);
}

}  // namespace core
