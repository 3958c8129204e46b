/*
 * Shared steps around a Palm compile: the work folder's life, tools copied into it, the current
 * directory while a tool runs, texts patched into the made book, and the delivery. A route resets
 * the folder, fills it, compiles, patches the result and delivers it before removing the folder,
 * since the made book lies inside. The functions share the folder path held in the global state.
 */
#include "palmlit/PalmCompile.h"

#include <filesystem>

#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "importers/OutsideTools.h"
#include "pictures/PictureUtilities.h"
#include "platform/tools/palmdb/PalmDatabase.h"

namespace palmlit {
namespace fs = std::filesystem;

std::string PalmWorkFile(const std::string& name) {
    return core::JoinPath(core::Globals().TmpOutFolder, name);
}

void RemovePalmWorkFolder() {
    const std::string folder = core::Globals().TmpOutFolder;
    if (core::FolderExists(folder)) core::FileOperation(core::FaDeleteFolderTree, folder);
}

void ResetPalmWorkFolder() {
    RemovePalmWorkFolder();
    core::MakeDirWithParents(core::Globals().TmpOutFolder);
}

bool CopyPalmTool(const std::string& name) {
    const std::string tool = importers::FindProgramTool(name);
    if (tool.empty()) {
        core::WriteErrorLog(name + " is not in the program folder");
        return false;
    }
    importers::CopyTool(tool, PalmWorkFile(core::FileOperation(core::FaFileName, tool)));
    return true;
}

// The current directory belongs to the whole process, so relative paths everywhere resolve in the
// work folder while this object lives.
PalmToolFolder::PalmToolFolder() {
    std::error_code ec;
    fs::current_path(core::ToFsPath(core::Globals().TmpOutFolder), ec);
}

PalmToolFolder::~PalmToolFolder() {
    // It goes back to the program folder, not to the directory that was current before. This also
    // leaves the work folder free to be deleted. The error code keeps a failure from throwing out
    // of the destructor.
    std::error_code ec;
    fs::current_path(core::ToFsPath(core::Core().ProgramFolder), ec);
}

bool PutTitleOverPlaceholder(const std::string& made, const std::string& placeholder,
                             const std::string& title, size_t count) {
    std::string bytes = core::ReadWholeFile(made);
    if (bytes.empty()) return false;
    size_t at = 0;
    // Fewer occurrences than count, or an empty placeholder, is no failure: the loop ends and the
    // file is written with what was replaced. A title longer than the placeholder is cut to its
    // length.
    for (size_t k = 0; k < count && !placeholder.empty(); ++k) {
        at = bytes.find(placeholder, at);
        if (at == std::string::npos) break;
        bytes.replace(at, placeholder.size(), title.substr(0, placeholder.size()));
        at += placeholder.size();
    }
    return core::WriteWholeFile(made, bytes);
}

bool PutPalmDatabaseName(const std::string& made, const std::string& name) {
    std::string bytes = core::ReadWholeFile(made);
    if (bytes.empty()) return false;
    // Too short to hold the field: left as the compiler made it.
    if (bytes.size() < palmdb::NameFieldBytes) return true;
    // One byte is held back for a closing zero. The field is then padded with zeros to its full
    // width, so nothing of a longer old name remains and the file keeps its length.
    std::string field = name.substr(0, palmdb::NameFieldBytes - 1);
    field.resize(palmdb::NameFieldBytes, '\0');
    bytes.replace(0, field.size(), field);
    return core::WriteWholeFile(made, bytes);
}

bool DeliverPalmBook(const std::string& made, const std::string& outputPath) {
    core::MakeDirWithParents(core::FileOperation(core::FaFolderPart, outputPath));
    // The notice about left-out pictures and the sound come only once the book is in place.
    if (!core::PlaceMadeBook(made, outputPath, false)) return false;
    pictures::TellLeftOutPictures(outputPath);
    core::PlaySoundFile(
        core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "sounds"), "gunshot.wav"), false);
    return true;
}

}  // namespace palmlit
