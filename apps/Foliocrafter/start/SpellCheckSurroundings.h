#pragma once
// The spell check's surroundings in the program: the reading view's scroll
// type, the help window, and the editing operations' scroll to a found range.
#include <string>

#include "convert/SpellCheck.h"

namespace mainwin {

class SpellCheckSurroundings final : public convert::ISpellCheckSurroundings {
  public:
    void ApplyScrollType() override;
    void ShowCurrentHelp(const std::string& russian, const std::string& english,
                         const std::string& caption) override;
    void CloseHelpWindow() override;
    void ScrollWordIntoView(const html::TextRange* range, html::Document* doc) override;
};

}  // namespace mainwin
