#pragma once
// Kyr's start: the definitions and settings, the parser check, and the
// command line, which shows the main window, loads a book into it or
// validates a book and reports.
#include <string>

#include "core/PassedIn.h"
#include "platform/xml/XmlDom.h"

namespace kyr {

// What the start needs of Kyr's windows; the program passes them in at
// start-up.
class IKyrWindows {
  public:
    virtual ~IKyrWindows() = default;
    // The report window: shows the text (topmost, at once repainted); modal
    // returns only when the user has closed it.
    virtual void ShowActionReport(const std::string& text, const std::string& caption, bool modal,
                                  bool topmost);
    virtual void UnloadActionReport();
    // The main window, shown not modal.
    virtual void ShowMainWindow();
    // The first panel of the main window's status bar.
    virtual void ShowStatus(const std::string& text);
    // Empties the editor (or the preview) and reports.
    virtual void ShowBlankPage(const std::string& caption, const std::string& status,
                               const std::string& sound, bool silent, bool preview);
    // The preview window shows the page file, with the caption unless it is
    // empty.
    virtual void ShowInPreview(const std::string& caption, const std::string& file);
    // Loads, converts and shows a book; clearTemp empties the view files first.
    virtual bool LoadFb2File(const std::string& path, bool clearTemp);
};
core::PassedIn<IKyrWindows>& KyrWindows();

// Plays "\sounds\<name>" of the program folder when the Sounds setting is 1;
// otherwise beeps when asked.
void PlaySoundFile(const std::string& name, bool beep);

// The action the command line asks for.
enum class CommandKind { ShowWindow, Load, Validate };
struct CommandLineAction {
    CommandKind Kind = CommandKind::ShowWindow;
    std::string Path;
    bool operator==(const CommandLineAction&) const = default;
};
// The raw text after the program's path, quotes and blanks kept.
CommandLineAction ParseKyrCommandLine(const std::string& commandLine);

// Whether the program goes on (a window keeps it) or has ended.
enum class RunOutcome { Running, Ended };

// The whole start: definitions, settings, parser check, command line.
RunOutcome KyrMain(const std::string& programFolder, const std::string& commandLine);

// The pre-load check: the extension, lower-cased, begins with "fb".
// Interactive failures are message boxes; `ended` is set when the program
// ends on one (endOnError).
bool CheckFb2FileBeforeLoad(const std::string& path, bool interactive, bool endOnError,
                            bool& ended);

RunOutcome LoadFileFromCommandLine(const std::string& path, bool quiet);
// True only when validation failed and the book went to the editor.
bool ValidateFileFromCommandLine(const std::string& path);

// The first error of the file against the schema (or the namespaces alone,
// by ValidationMode); ErrorCode 0 when there is none. A schema that cannot be
// read or compiled is an error with its reason. A book whose root is in
// another namespace than the schema's is checked as the schema's root;
// rootNote then says so.
xml::ParseError ValidateFb2File(const std::string& path, std::string* rootNote = nullptr);
bool FileHasValidationErrors(const std::string& path);

// The XML engine can parse a tiny document.
bool CheckMsXml4();

}  // namespace kyr
