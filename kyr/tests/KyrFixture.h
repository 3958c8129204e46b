#pragma once
// A fresh program folder with Kyr's definitions, a scripted message box and
// the hooks and sounds recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

// Kyr's windows, recording the reports, the status, the loads and the main
// window shown; a case may give the blank page and the preview routines of
// its own (without: what no window does).
class FakeKyrWindows : public kyr::IKyrWindows {
  public:
    void ShowActionReport(const std::string& text, const std::string&, bool modal, bool) override {
        reports.push_back({text, modal});
    }
    void UnloadActionReport() override {}
    void ShowMainWindow() override { ++mainWindowShown; }
    void ShowStatus(const std::string& text) override { status.push_back(text); }
    bool LoadFb2File(const std::string& path, bool clearTemp) override {
        loaded.push_back(path + (clearTemp ? " (clear)" : ""));
        return true;
    }
    void ShowBlankPage(const std::string& caption, const std::string& statusText,
                       const std::string& sound, bool silent, bool preview) override {
        if (blankPage) return blankPage(caption, statusText, sound, silent, preview);
        kyr::IKyrWindows::ShowBlankPage(caption, statusText, sound, silent, preview);
    }
    void ShowInPreview(const std::string& caption, const std::string& file) override {
        if (preview) return preview(caption, file);
        kyr::IKyrWindows::ShowInPreview(caption, file);
    }
    std::function<void(const std::string&, const std::string&, const std::string&, bool, bool)>
        blankPage;
    std::function<void(const std::string&, const std::string&)> preview;
    std::vector<std::string> status, loaded;
    std::vector<Report> reports;
    int mainWindowShown = 0;
};

class KyrFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        kyr::ResetKyr();
        core::SetMsgBoxHost(&box);
        kyr::KyrWindows().Use(&windows);
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        kyr::KyrWindows().Use(nullptr);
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
    FakeKyrWindows windows;
    std::vector<std::string> sounds;
    std::vector<std::string>&status = windows.status, &loaded = windows.loaded;
    std::vector<Report>& reports = windows.reports;
    int beeps = 0;
    int& mainWindowShown = windows.mainWindowShown;
    // The file name of each sound played, and the beeps.
    core::PlayedSounds played{[this](const std::string& file) {
        sounds.push_back(file.substr(file.rfind('\\') + 1));
        return true;
    }};
    core::CountedBeeps countedBeeps{beeps};
};

}  // namespace kyrtest
