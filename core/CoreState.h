#pragma once
// Program-wide state of the core services. Tests reset it through ResetCore().
#include <string>
#include <vector>

namespace core {

struct CoreState {
    // The folder of the running program, as a program path (no trailing "\").
    std::string ProgramFolder;
    // Full path of the error log; empty until the start-up routine sets it,
    // and log lines written before then are lost.
    std::string ErrorLogFile;
    // True while a device export makes a book (see ExportRun.h).
    bool ExportRunning = false;
    // The pictures that the export under way left out of its book, each as
    // "name (why)" in UTF-8, for its closing message; emptied as an export
    // starts.
    std::vector<std::string> ExportLeftOutPictures;
};

CoreState& Core();
void ResetCore();

// Points the core services at a program folder given as a file-system path.
// The program's start-up passes the executable's folder; tests pass a
// temporary one.
void SetProgramFolder(const std::string& fsFolder);

// The fixed name of the error log in the program folder.
inline constexpr const char* ErrorLogName = "FCerrors.log";

// Sets ErrorLogFile to the log in the program folder and deletes the old log,
// as every start of the program does.
void StartErrorLog();

// Appends the text as one line (followed by CR LF) to the error log. Errors are
// ignored; without an ErrorLogFile the line is lost.
void WriteErrorLog(const std::string& text);

}  // namespace core
