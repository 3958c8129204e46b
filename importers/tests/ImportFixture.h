#pragma once
// A temporary program and book folder with the default settings, the book's
// session, and the editing operations passed in to the importers as the
// program passes them in at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/StatusLogWindow.h"
#include "core/TempProgramFolder.h"
#include "editops/EditopsHooks.h"
#include "editops/TocBlock.h"
#include "editops/Transforms.h"
#include "editops/WorkForLowerFolders.h"
#include "importers/Fb2Body.h"
#include "importers/ImportersHooks.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"

namespace importers::testing {

inline std::string ReadTestData(const std::string& name) {
    std::ifstream in(std::string(FC_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ImportFixture : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    // The session the imports work on. It is bound as the main window binds
    // its own, so that the lower folders' routines read the same book.
    core::BookSession session;
    ImportFixture() { core::BindSession(&session); }
    ~ImportFixture() override { core::BindSession(nullptr); }
    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SettingsHost host;
        core::RestoreSettings(host, true, false);
        textlib::BookCharset() = "Win1251";
        textlib::ResetHtmlText();
        session.BookFolder = dir.Path();
        editops::RegisterEditopsServices();
        static editops::ImportTextEditing editing;
        ImportTextEditing().Use(&editing);
    }
    // Writes the text as a file of the folder; its program path.
    std::string Source(const std::string& name, const std::string& text) {
        const std::string path = dir / name;
        core::WriteWholeFile(path, text);
        return path;
    }
};

// The same for the imports that run an outside tool: the program's boxes
// answered and kept, the status bar's texts taken, a book folder, and
// stand-in tools.
class ToolImportFixture : public ImportFixture {
  protected:
    core::ScriptedMsgBox box;
    core::StatusLogWindow status;
    std::string bookFolder;
    void SetUp() override {
        ImportFixture::SetUp();
        core::SetMsgBoxHost(&box);
        bookFolder = dir / "Book";
        core::MakeDir(bookFolder);
        session.BookFolder = bookFolder;
    }
    void TearDown() override { core::SetMsgBoxHost(nullptr); }
    // A stand-in tool in the program folder: it records its arguments in
    // args.txt of the program folder and then runs the shell lines `body`.
    void WriteFakeTool(const std::string& name, const std::string& body) {
        const std::string script =
            "#!/bin/sh\necho \"$@\" > '" + core::ToFsPath(dir / "args.txt") + "'\n" + body;
        core::WriteWholeFile(dir / name, script);
        std::filesystem::permissions(core::ToFsPath(dir / name), std::filesystem::perms::owner_all);
    }
    std::string RecordedArguments() { return core::ReadWholeFile(dir / "args.txt"); }
};

}  // namespace importers::testing
