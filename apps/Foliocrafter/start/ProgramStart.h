#pragma once
// What Foliocrafter does when it starts, from the application object: logs to
// stderr, the program folder and the window services, the suite's bindings,
// the command line made into one text with a full path, and the main window
// with its start-up routine. The program and its window tests share it.
#include <string>
#include <vector>

namespace mainwin {

class Form1;

struct ProgramStartRequest {
    // The folder of the running program (file-system path).
    std::string ProgramFolder;
    // The arguments after the program name (UTF-8).
    std::vector<std::string> Arguments;
};

// The main window, shown and started; it lives until it is closed.
Form1* StartFoliocrafter(const ProgramStartRequest& request);

// The arguments as the one command-line text the start-up reads; a file it
// names becomes a full program path (a name that does not exist stays as
// given, only made absolute).
std::string CommandLineOfArguments(const std::vector<std::string>& arguments);

}  // namespace mainwin
