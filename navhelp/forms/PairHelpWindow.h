#pragma once
// The program's help window as the lower folders' help buttons reach it.
#include <string>

#include "core/SettingsDialog.h"

namespace navhelp {

class PairHelpWindow final : public core::IHelpWindow {
  public:
    void ShowCurrentHelp(const std::string& russian, const std::string& english,
                         const std::string& caption) override;
    void CloseHelpWindow() override;
};

// A companion program's start: its help buttons reach this window, which
// reads its pages from the help folder of the program's own folder.
void UseProgramHelpWindow();

}  // namespace navhelp
