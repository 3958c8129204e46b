#pragma once
// The help window as the MS Reader export window opens and closes it.
#include "palmlit/LitWindow.h"

namespace navhelp {

class LitHelpWindow final : public palmlit::ILitHelpWindow {
  public:
    void ShowCurrentHelp(const std::string& caption, const std::string& page) override;
    void CloseHelpWindow() override;
};

}  // namespace navhelp
