#pragma once
// The program the reader fuzz targets run in: a temporary program folder
// with the default settings and every service bound as at start-up, a
// scripted message box, and a fresh book folder for each input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "mainwin/MainState.h"
#include "mainwin/OpenBook.h"
#include "textlib/HtmlTextState.h"

namespace mainwin::fuzzing {

class FuzzProgram {
  public:
    FuzzProgram() {
        core::InitGlobalDefinitions();
        BindSuiteServices();
        core::SetMsgBoxHost(&box_);
    }
    // The tool imports make their work folder current; the fuzzer's own
    // relative paths need the folder it started in.
    void RestoreCurrentFolder() {
        std::error_code ec;
        std::filesystem::current_path(start_, ec);
    }
    // Before each input: the default settings, no box shown and an empty
    // book folder holding the input as `name`; the input's program path.
    std::string PutInput(const std::string& name, const uint8_t* data, size_t size) {
        core::ResetSettings();
        core::SettingsHost host;
        core::RestoreSettings(host, true, false);
        box_.Shown.clear();
        box_.Messages.clear();
        const std::string book = folder_ / "Book";
        core::FileOperation(core::FaDeleteFolderTree, book);
        core::MakeDir(book);
        Book().BookFolder = book;
        // A new file each time: the safe writer flushes a file that replaces
        // another to the disk, which would cost more than the input's run.
        const std::string path = folder_ / name;
        core::FileOperation(core::FaDeleteFiles, path);
        core::WriteWholeFile(path, std::string(reinterpret_cast<const char*>(data), size));
        return path;
    }

    // The session the imports work on: the main window's, as in the program.
    core::BookSession& Book() { return MainWin().Book; }

    // The messages the boxes showed since the last input was put.
    const std::vector<std::string>& Messages() const { return box_.Messages; }

  private:
    std::filesystem::path start_ = std::filesystem::current_path();
    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
};

// The program, made at the first input.
inline FuzzProgram& Program() {
    static FuzzProgram program;
    return program;
}

// Runs the importer of the extension on the input, as the book opening does.
inline void Import(const std::string& extension, const uint8_t* data, size_t size) {
    std::string path = Program().PutInput("book." + extension, data, size);
    if (core::IBookImporter* importer = ImporterFor(extension))
        importer->Import(Program().Book(), path);
    Program().RestoreCurrentFolder();
}

}  // namespace mainwin::fuzzing
