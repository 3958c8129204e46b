#pragma once
// The Kyr the fuzz targets run in: a temporary program folder with Kyr's
// definitions and default settings, a scripted message box, and the windows
// the loader reports to standing in as no-ops.
#include <string>

#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "kyr/EditorState.h"
#include "kyr/KyrSettings.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"

namespace kyr::fuzzing {

class QuietWindow : public EditorWindow {
  public:
    void SetStatusPanel(int, const std::string&) override {}
    void SetMessage(const std::string&) override {}
    void SetCaption(const std::string&) override {}
    void PopUpEditorMenu(const PopupItems&) override {}
};

// No window shows anything; a load has nowhere to go.
class QuietWindows : public IKyrWindows {
  public:
    void ShowActionReport(const std::string&, const std::string&, bool, bool) override {}
    void UnloadActionReport() override {}
    void ShowMainWindow() override {}
    void ShowStatus(const std::string&) override {}
    void ShowBlankPage(const std::string&, const std::string&, const std::string&, bool,
                       bool) override {}
    void ShowInPreview(const std::string&, const std::string&) override {}
};

class KyrProgram {
  public:
    KyrProgram() {
        core::SetMsgBoxHost(&box_);
        KyrWindows().Use(&windows_);
    }
    // Before each input: the start-up's definitions and default settings.
    void Start() {
        ResetKyr();
        box_.Messages.clear();
        box_.Shown.clear();
        InitKyrDefinitions(folder_.Path());
        RestoreKyrSettings(true);
    }
    std::string Path(const std::string& name) const { return folder_ / name; }
    QuietWindow Window;

  private:
    QuietWindows windows_;
    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
    // Every sound plays at once; a beep is silent.
    core::PlayedSounds sounds_{[](const std::string&) { return true; }};
};

inline KyrProgram& Program() {
    static KyrProgram program;
    return program;
}

}  // namespace kyr::fuzzing
