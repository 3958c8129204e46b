#pragma once
// The tools that the book view's keys open over one main window: its tool
// windows, the export windows, the companion programs.
#include <string>

#include "mainwin/BookCommands.h"

namespace mainwin {

class Form1;

class MainWindowTools final : public IBookViewTools {
  public:
    explicit MainWindowTools(Form1& form) : form_(form) {}

    void ShowMainHelp() override;
    void ShowFindReplace() override;
    void ShowSpellCheck() override;
    void ShowBookMarks() override;
    void ShowInsertPicture() override;
    void ShowFontsReader() override;
    void ShowColors() override;
    void ToggleScrollType() override;
    void ShowInputSettings() override;
    void ShowCorrectorToolbar() override;
    void StartCompanionProgram(const std::string& file) override;
    void ShowMakerWindow(MakerKind kind) override;
    void ShowFf2Description() override;

  private:
    Form1& form_;
};

}  // namespace mainwin
