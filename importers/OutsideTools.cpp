#include "importers/OutsideTools.h"

#include <filesystem>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/Paths.h"
#include "textlib/HtmlTextState.h"

namespace importers {

std::string FindProgramTool(const std::string& windowsName) {
    const std::string& program = core::Core().ProgramFolder;
    const std::string named = core::JoinPath(program, windowsName);
    if (core::FileExists(named)) return named;
    std::string bare = windowsName;
    if (bare.size() > 4 && core::EqualsNoCase(bare.substr(bare.size() - 4), ".exe"))
        bare.resize(bare.size() - 4);
    const std::string plain = core::JoinPath(program, bare);
    return core::FileExists(plain) ? plain : "";
}

void CopyTool(const std::string& tool, const std::string& copy) {
    core::FileOperation(core::FaCopyFiles, tool, copy);
    std::error_code ec;
    const auto perms = std::filesystem::status(core::ToFsPath(tool), ec).permissions();
    if (!ec) std::filesystem::permissions(core::ToFsPath(copy), perms, ec);
}

void MakeCurrent(const std::string& folder) {
    std::error_code ec;
    std::filesystem::current_path(core::ToFsPath(folder), ec);
}

void RemakeFolder(const std::string& folder) {
    core::FileOperation(core::FaDeleteFolderTree, folder);
    core::MakeDir(folder);
}

void PrepareBookFolder() {
    const std::string& bookFolder = textlib::HtmlText().BookFolder;
    if (core::Form1().ReloadingBook) RemakeFolder(bookFolder);
    if (!core::FolderExists(bookFolder)) core::MakeDir(bookFolder);
}

}  // namespace importers
