/*
 * Holds the program-wide state and the start of the error log. SetProgramFolder has to run before
 * StartErrorLog, which builds the log's path from ProgramFolder.
 */
#include "core/CoreState.h"

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "platform/winapi/Registry.h"

namespace core {

CoreState& Core() {
    static CoreState state;
    return state;
}

void ResetCore() {
    Core() = CoreState{};
}

void SetProgramFolder(const std::string& fsFolder) {
    // Trailing backslashes are stripped below, but a lone "\" is kept as the root.
    std::string folder = FromFsPath(fsFolder);
    while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
    Core().ProgramFolder = folder;
    // The registry of this system is a file of the program folder.
    winapi::SetRegistryStoreFile(ToFsPath(JoinPath(folder, "Registry.dat")));
}

void StartErrorLog() {
    Core().ErrorLogFile = JoinPath(Core().ProgramFolder, ErrorLogName);
    FileOperation(FaDeleteFiles, Core().ErrorLogFile);
}

void WriteErrorLog(const std::string& text) {
    // Still empty before StartErrorLog and again after ResetCore.
    const std::string path = Core().ErrorLogFile;
    if (path.empty()) return;
    AppendLineToFile(path, text);
}

}  // namespace core
