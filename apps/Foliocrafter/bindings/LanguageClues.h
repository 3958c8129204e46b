#pragma once
// The language guess's clues in the program: the Book Image maker's
// multi-book run, and the language field of an own book file's header.
#include <string>

#include "textlib/LanguageDetect.h"

namespace mainwin {

class LanguageClues final : public textlib::ILanguageClues {
  public:
    bool MultiBookImageRun() override;
    std::string OwnBookFileLanguage(const std::string& text) override;
};

}  // namespace mainwin
