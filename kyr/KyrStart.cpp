/*
 * Takes Kyr from its command line to a shown window, a loaded book or a validation report. KyrMain
 * sets up the definitions and settings, then passes the parsed action to the load or the validate
 * path. Both paths run the pre-load check and reach the screen through the slot KyrWindows(),
 * which must be filled before KyrMain runs. The settings in Kyr() steer sounds, validation mode
 * and the report on success. A RunOutcome tells the caller whether a window now keeps the program
 * alive.
 */
#include "kyr/KyrStart.h"

#include <algorithm>

#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/StringHelpers.h"
#include "kyr/BookEncoding.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrSettings.h"
#include "kyr/Validation.h"

namespace kyr {
namespace {

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The box shows UTF-8; a path is a byte string of the code page.
void CriticalBox(const std::string& message, const std::string& path) {
    core::MsgInfo(message, "Kyr: " + core::Utf8Text(FileNameOf(path)));
}

// The path before the last "-" + option and the one character before it;
// "" when that cut is impossible.
std::string PathBeforeOption(const std::string& line, const std::string& option) {
    // The cut at p - 1 also drops the blank before the dash: in "C:\a.fb2 -V" the dash is at 9, so
    // the first 8 characters, "C:\a.fb2", remain. A line that is just "-V" has p = 0 and gives "".
    const size_t p = line.rfind("-" + option);
    if (p == std::string::npos || p < 1) return "";
    return line.substr(0, p - 1);
}

bool IsSchemaMode() {
    return core::LowerAnsi(Kyr().Settings.ValidationMode) == "schema";
}

// What is wrong with the book and on which line of its file.
std::string Verdict(const xml::ParseError& error, const std::string& rootNote) {
    std::string verdict =
        Say(ErrorKind(error, IsSchemaMode()), CleanValidationReason(error.Reason));
    // A fault without a line number leaves Line at 0 or below, and the verdict then names no line.
    if (error.Line > 0) verdict += Msg(KyrMsg::ErrorLine, std::to_string(error.Line));
    return WithRootNote(verdict, rootNote);
}

void ShowReport(const std::string& text, bool modal) {
    // The earlier report, such as the waiting text, is taken down first so that the new one
    // replaces it.
    KyrWindows()->UnloadActionReport();
    KyrWindows()->ShowActionReport(text, "", modal, true);
}

}  // namespace

// The base bodies of this class pass their own name to core::NotPassedIn, so a window class that
// leaves out an override ends up here when that method is called.
void IKyrWindows::ShowActionReport(const std::string&, const std::string&, bool, bool) {
    core::NotPassedIn("IKyrWindows.ShowActionReport", "kyr");
}

void IKyrWindows::UnloadActionReport() {
    core::NotPassedIn("IKyrWindows.UnloadActionReport", "kyr");
}

void IKyrWindows::ShowMainWindow() {
    core::NotPassedIn("IKyrWindows.ShowMainWindow", "kyr");
}

void IKyrWindows::ShowStatus(const std::string&) {
    core::NotPassedIn("IKyrWindows.ShowStatus", "kyr");
}

void IKyrWindows::ShowBlankPage(const std::string&, const std::string&, const std::string&, bool,
                                bool) {
    core::NotPassedIn("IKyrWindows.ShowBlankPage", "kyr");
}

void IKyrWindows::ShowInPreview(const std::string&, const std::string&) {
    core::NotPassedIn("IKyrWindows.ShowInPreview", "kyr");
}

bool IKyrWindows::LoadFb2File(const std::string&, bool) {
    return core::NotPassedIn<bool>("IKyrWindows.LoadFb2File", "kyr");
}

core::PassedIn<IKyrWindows>& KyrWindows() {
    // Built on the first call, so the slot can already be used while other static objects are
    // being initialised, as KyrWindowsListed does.
    static core::PassedIn<IKyrWindows> holder{"IKyrWindows", "kyr"};
    return holder;
}

namespace {
// Nothing reads this value; it exists so that its initialiser lists the slot at start-up.
[[maybe_unused]] const bool KyrWindowsListed = core::ListSlotsAtStart(&KyrWindows);
}  // namespace

void PlaySoundFile(const std::string& name, bool beep) {
    if (Kyr().Settings.Sounds == 1) {
        const std::string sounds = core::JoinPath(Kyr().AppPath, "sounds");
        core::Sounds()->PlaySound(core::JoinPath(sounds, name));
    } else if (beep) {
        core::Sounds()->Beep();
    }
}

CommandLineAction ParseKyrCommandLine(const std::string& line) {
    // The whole line in quotes is a path to load. Otherwise the text after the last dash decides,
    // and only a capital L or V counts. "C:\my-book.fb2" yields "book.fb2", which is no option, so
    // the full line is loaded as the path.
    if (line.empty()) return {CommandKind::ShowWindow, ""};
    if (line.front() == '"' && line.back() == '"')
        // A lone quote cannot be cut and stays the path.
        return {CommandKind::Load, line.size() >= 2 ? line.substr(1, line.size() - 2) : line};
    const size_t dash = line.rfind('-');
    const std::string option =
        core::TrimBlanks(dash == std::string::npos ? line : line.substr(dash + 1));
    if (option == "L") return {CommandKind::Load, PathBeforeOption(line, "L")};
    if (option == "V") return {CommandKind::Validate, PathBeforeOption(line, "V")};
    return {CommandKind::Load, line};
}

bool CheckMsXml4() {
    xml::XmlDomDocument document;
    return document.LoadXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nscheck/>");
}

RunOutcome KyrMain(const std::string& programFolder, const std::string& commandLine) {
    KyrState& k = Kyr();
    InitKyrDefinitions(programFolder);
    // This must come before RestoreKyrSettings, which deletes an unreadable file; the flag is
    // meant for a file that was absent from the beginning.
    if (!core::FileExists(k.SettingsFile)) k.NoSettingsFile = true;
    RestoreKyrSettings(false);
    // The engine is linked in; its check cannot fail for want of an install.
    CheckMsXml4();
    const CommandLineAction action = ParseKyrCommandLine(commandLine);
    switch (action.Kind) {
        case CommandKind::ShowWindow:
            KyrWindows()->ShowMainWindow();
            return RunOutcome::Running;
        case CommandKind::Load:
            return LoadFileFromCommandLine(action.Path, false);
        case CommandKind::Validate:
            // False means that validation finished without opening the editor, so no window is
            // left to keep the program running.
            if (!ValidateFileFromCommandLine(action.Path)) return RunOutcome::Ended;
            k.CommandLineValidation = true;
            return RunOutcome::Running;
    }
    // Each of the three kinds returns inside the switch; this covers only a value outside the
    // enum.
    return RunOutcome::Ended;
}

bool CheckFb2FileBeforeLoad(const std::string& path, bool interactive, bool endOnError,
                            bool& ended) {
    ended = false;
    if (interactive && !core::FileExists(path)) {
        CriticalBox(Say(KyrText::FileNotFoundLoading, core::Utf8Text(core::ShownPath(path))), path);
        // Sets ended and returns false in one expression.
        if (endOnError) return !(ended = true);
    }
    // Only the text after the last dot counts: "BOOK.FB2" gives "fb2" and passes, "book.fb2.zip"
    // gives "zip" and fails. Without a dot the whole path is tested.
    const size_t dot = path.rfind('.');
    const std::string extension =
        core::LowerAnsi(dot == std::string::npos ? path : path.substr(dot + 1));
    if (extension.rfind("fb", 0) == 0) return true;
    if (!interactive) {
        KyrWindows()->ShowStatus(Say(KyrText::NotAllowedExtension));
        PlaySoundFile("FileLoadError.wav", true);
    } else {
        CriticalBox(Say(KyrText::NotAllowedExtension), path);
        // Only an interactive failure can end the program; the other branch reports in the status
        // bar and leaves ended false.
        ended = endOnError;
    }
    return false;
}

RunOutcome LoadFileFromCommandLine(const std::string& path, bool quiet) {
    // In quiet mode the window stays hidden until the file has passed its checks, so failures
    // appear as boxes and end the program. Otherwise the window comes first, because its status
    // bar has to show the message.
    if (!quiet) KyrWindows()->ShowMainWindow();
    if (!core::FileExists(path)) {
        if (quiet) {
            CriticalBox(Say(KyrText::FileNotFound), path);
            return RunOutcome::Ended;
        }
        KyrWindows()->ShowStatus(Say(KyrText::FileNotFound));
        PlaySoundFile("FileLoadError.wav", false);
        return RunOutcome::Running;
    }
    bool ended = false;
    // Passing quiet as endOnError means that ended can become true only in quiet mode; a loud
    // start returns Running even when the book is refused.
    if (CheckFb2FileBeforeLoad(path, true, quiet, ended)) {
        if (quiet) KyrWindows()->ShowMainWindow();
        KyrWindows()->LoadFb2File(path, false);
    }
    return ended ? RunOutcome::Ended : RunOutcome::Running;
}

bool ValidateFileFromCommandLine(const std::string& path) {
    if (!core::FileExists(path)) {
        CriticalBox(Say(KyrText::FileNotFound), path);
        return false;
    }
    // Not modal, since validation has to go on behind it. Each later return of false must unload
    // it.
    KyrWindows()->ShowActionReport(Say(KyrText::ValidatingWait), "", false, true);
    bool ended = false;
    // With both flags true, each failure of the check also sets ended, so the returned value need
    // not be looked at.
    CheckFb2FileBeforeLoad(path, true, true, ended);
    if (ended) {
        KyrWindows()->UnloadActionReport();
        return false;
    }
    std::string note;
    const xml::ParseError error = ValidateFb2File(path, &note);
    if (error.ErrorCode != 0) {
        // The verdict, whatever the fault, in the box the user closes; then
        // the book goes to the editor, where the fault is shown in place.
        PlaySoundFile("bul'.wav", false);
        std::string report = Say(KyrText::ValidationFailed);
        report += CrLf;
        report += Verdict(error, note);
        report += CrLf;
        report += FileNameOf(path);
        ShowReport(report, true);
        ShowReport(Say(KyrText::LoadingToKyrWait), false);
        KyrWindows()->ShowMainWindow();
        KyrWindows()->LoadFb2File(path, true);
        return true;
    }
    PlaySoundFile("NoParseError.wav", false);
    // Without this setting a valid book is announced by the sound alone.
    if (Kyr().Settings.CommandLineInfo == 1) {
        const std::string report = WithRootNote(
            Say(IsSchemaMode() ? KyrText::NoErrorsSchema : KyrText::NoErrorsNamespace), note);
        ShowReport(report + CrLf + FileNameOf(path), true);
    }
    KyrWindows()->UnloadActionReport();
    return false;
}

// Reports the first fault found, in a fixed order: the schema itself, then the parser, then the
// checks beside the parser. In schema mode it also sets the program-wide Fb2NamespaceUri. When the
// schema cannot be added it returns before rootNote is written, so the caller's string keeps its
// value.
xml::ParseError ValidateFb2File(const std::string& path, std::string* rootNote) {
    const std::string bytes = core::ReadWholeFile(path);
    const EncodingRecord record = DetectInputEncoding(bytes, Kyr().Settings.InputEncoding);
    xml::SchemaCache schemas;
    xml::XmlDomDocument document;
    document.SetAnyRootNamespace(true);
    if (IsSchemaMode()) {
        Kyr().Fb2NamespaceUri = VuviderBookNamespaceUri;
        if (!schemas.Add(Kyr().Fb2NamespaceUri, core::ToFsPath(Kyr().Settings.SchemaPath)))
            return schemas.AddError();
        document.SetSchemas(&schemas);
    }
    const bool valid = document.LoadXml(BookBytesToUtf8(bytes, record));
    // Taken before the result is tested, so that a failed book carries its note too.
    if (rootNote) *rootNote = RootDifferenceNote(document.Root());
    if (!valid) return document.GetParseError();
    // The book's binaries are in the same bytes.
    const BookFault fault = BookFaultBesideTheParser(record, bytes, bytes);
    // An empty Reason means no fault, and the default ParseError returned here stands for success.
    if (fault.Reason.empty()) return {};
    xml::ParseError error;
    // Callers test ErrorCode against 0, so a fault found outside the parser needs a nonzero code
    // of its own.
    error.ErrorCode = -1;
    error.Reason = fault.Reason;
    error.FilePos = static_cast<int64_t>(fault.Position);
    error.Line =
        1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + fault.Position, '\n'));
    return error;
}

// Reads and validates the whole file on each call, with the same effect on Fb2NamespaceUri as
// ValidateFb2File.
bool FileHasValidationErrors(const std::string& path) {
    return ValidateFb2File(path).ErrorCode != 0;
}

}  // namespace kyr
