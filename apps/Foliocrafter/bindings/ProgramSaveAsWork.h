#pragma once
// Save-as's writers in the folders above the main window: the office suite's
// and the plain-text export, and the soft-hyphen pass. The start-up passes
// one in (BindHyphenation).
#include "mainwin/FileDialogs.h"

namespace mainwin {

class ProgramSaveAsWork final : public ISaveAsWork {
  public:
    bool ExportBookWithWord(const std::string& source, const std::string& output) override;
    void ExportHtml0ToText(const std::string& output, bool useGivenText,
                           const std::string& text) override;
    void InsertSoftHyphens(std::string& html, bool quiet, bool plainParagraphs,
                           bool mainBook) override;
};

}  // namespace mainwin
