#pragma once
// The close's work in the folders above the main window: the word
// processor, the work pages and files of the export and picture folders and
// the corrector toolbar's place. The start-up passes one in (BindConvert).
#include "mainwin/ShutDown.h"

namespace mainwin {

class ProgramCloseWork final : public ICloseWork {
  public:
    void CloseWordApplication() override;
    void DeleteCleanerTempFiles() override;
    void StoreCorrectorToolbarPosition(const core::PixelRect& window) override;
    std::string PreviewPictureBmpPath() override;
    std::string RocketWorkFile() override;
    std::string CitationFilePath() override;
    std::string LitWordWorkPageName() override;
};

}  // namespace mainwin
