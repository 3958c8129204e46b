#include "apps/Foliocrafter/bindings/ProgramCloseWork.h"

#include "cleaner/RuleFile.h"
#include "convert/SpellCheck.h"
#include "corrector/FloatingLayout.h"
#include "iliad/IliadWord.h"
#include "notes/Citations.h"
#include "palmlit/LitWord.h"
#include "pictures/PicturesState.h"
#include "rocket/RocketState.h"

namespace mainwin {

// The suite's word processor runs once per conversion; what the close
// releases is the spell check's speller, and the iLiad roads' instance.
void ProgramCloseWork::CloseWordApplication() {
    convert::EndWordSpellSession(true);
    iliad::CloseWordApplication();
}

void ProgramCloseWork::DeleteCleanerTempFiles() {
    cleaner::DeleteCleanerTempFiles();
}

void ProgramCloseWork::StoreCorrectorToolbarPosition(const core::PixelRect& window) {
    corrector::StoreToolbarPosition(window, true);
}

std::string ProgramCloseWork::PreviewPictureBmpPath() {
    return pictures::Pictures().PreviewCopyPath;
}

std::string ProgramCloseWork::RocketWorkFile() {
    return rocket::Rocket().LastRbFile;
}

std::string ProgramCloseWork::CitationFilePath() {
    return notes::BookCitationPath();
}

std::string ProgramCloseWork::LitWordWorkPageName() {
    return palmlit::LitWordWorkPageName();
}

}  // namespace mainwin
