#pragma once
// A fresh program folder with Kyr's definitions, a scripted message box and
// the hooks and sounds recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "kyr/KyrSettings.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"

namespace kyrtest {

struct Report {
    std::string Text;
    bool Modal = false;
};

class KyrFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        kyr::ResetKyr();
        core::SetMsgBoxHost(&box);
        kyr::Hooks().ShowActionReport = [this](const std::string& text, const std::string&,
                                               bool modal, bool) {
            reports.push_back({text, modal});
        };
        kyr::Hooks().UnloadActionReport = [] {};
        kyr::Hooks().ShowMainWindow = [this] { ++mainWindowShown; };
        kyr::Hooks().ShowStatus = [this](const std::string& text) { status.push_back(text); };
        kyr::Hooks().LoadFb2File = [this](const std::string& path, bool clearTemp) {
            loaded.push_back(path + (clearTemp ? " (clear)" : ""));
            return true;
        };
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        kyr::Hooks() = kyr::KyrHooks{};
        kyr::ResetKyr();
    }
    // The definitions and settings of a start in the temporary folder, with
    // the program's schemas copied in.
    void Define() {
        kyr::InitKyrDefinitions(folder.Path());
        kyr::RestoreKyrSettings(true);
    }
    void CopySchemas() {
        const std::filesystem::path to = core::ToFsPath(kyr::Kyr().SchemasFolder);
        for (const auto& entry : std::filesystem::directory_iterator(FC_KYR_SCHEMAS))
            std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // A fixture of tests/data copied into the program folder.
    std::string Fixture(const std::string& name) {
        std::filesystem::copy_file(std::string(FC_TEST_DATA) + "/" + name, folder.Fs() + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
        return folder / name;
    }

    core::TempProgramFolder folder;
    core::ScriptedMsgBox box;
    std::vector<std::string> sounds, status, loaded;
    std::vector<Report> reports;
    int beeps = 0, mainWindowShown = 0;
    // The file name of each sound played, and the beeps.
    core::PlayedSounds played{[this](const std::string& file) {
        sounds.push_back(file.substr(file.rfind('\\') + 1));
        return true;
    }};
    core::CountedBeeps countedBeeps{beeps};
};

}  // namespace kyrtest
