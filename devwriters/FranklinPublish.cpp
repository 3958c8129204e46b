/*
 * Runs the whole export from the window's options to the delivered book, under a guard that lets
 * one export run at a time. The work folder is what the stages share: the prepared HTML goes in
 * first, then the package, then the cover with its package entries, and the publisher turns them
 * into the file that is named and delivered. The folder is emptied before the stages start and
 * deleted after them. Questions to the user come before that, so a refusal leaves the folder
 * untouched.
 */
#include "devwriters/FranklinPublish.h"

#include "core/BookReplace.h"
#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "devwriters/DevwritersMessages.h"
#include "devwriters/FranklinPrepare.h"
#include "devwriters/ImpBook.h"
#include "palmlit/MobiPackage.h"
#include "palmlit/MobiPublish.h"
#include "pictures/DevicePictures.h"

namespace devwriters {
namespace {

std::string FranklinWorkFile(const std::string& name) {
    return core::JoinPath(ImpWorkFolder(), name);
}

}  // namespace

namespace {

// The book's own title is preferred; the fallback is the name that is also written into the made
// file.
palmlit::MobiPackageNames FranklinPackageNames(const FranklinOptions& options) {
    return {options.BookTitle.empty() ? options.BookName : options.BookTitle, options.BookAuthor};
}

}  // namespace

std::string FranklinPackageText(const FranklinOptions& options) {
    return palmlit::MobiPackageText(palmlit::MobiPackageVariant::Franklin,
                                    FranklinPackageNames(options));
}

void FranklinMobiMakeOpf(const FranklinOptions& options) {
    palmlit::MobiWritePackage(ImpWorkFolder(), palmlit::MobiPackageVariant::Franklin,
                              FranklinPackageNames(options));
}

std::string FranklinCoverPage() {
    return palmlit::MobiCoverPageText();
}

// The package must have been written already, because the last step adds the cover to it. A
// missing picture or a failed conversion returns before the package is touched.
bool FranklinMobiMakeCover(const std::string& coverPath, bool keepPictureSize) {
    if (coverPath.empty() || !core::FileExists(coverPath)) return false;
    std::string cover = FranklinWorkFile("cover.png");
    if (!pictures::MakeFranklinCoverImage(coverPath, cover, keepPictureSize)) return false;
    return palmlit::MobiAddCoverPage(ImpWorkFolder());
}

bool PatchFranklinBookName(std::string& book, const std::string& name) {
    return palmlit::PutMobiBookName(book, name);
}

namespace {

// The user's answer to the missing device fonts: true to go on without
// hyphenation.
bool GoOnWithoutFranklinFonts() {
    core::Sounds()->Beep();
    // The answer lives in a shared result, so it is cleared first; otherwise the answer to an
    // earlier box could be taken for this one.
    core::MsgBoxResult().MsgBoxAnswer.clear();
    core::MsgAsk(core::Msg("eBook fonts are not found\r\nRead help to learn how to get eBook "
                           "fonts\r\nDo you want to continue without hyphenations?",
                           "шрифты устройства не найдены\r\nкак извлечь шрифты из устройства - "
                           "написано в справке, \r\nПродолжить без переносов?"),
                 "", core::Msg("no", "нет"), core::Msg("yes", "да"));
    return core::MsgBoxResult().MsgBoxAnswer != "yes";
}

}  // namespace

FranklinMakeResult FranklinMakeMobiFile(const FranklinOptions& given) {
    FranklinMakeResult result;
    // The guard is a local object and lasts until the function returns, by whichever path. When it
    // is not held, the result goes back with Ran still false.
    core::ExportRun run;
    if (!run.Held()) return result;
    result.Ran = true;
    // A copy, because the hyphenation choice and the output path may change below while the
    // caller's options stay as given.
    FranklinOptions options = given;
    if (options.Hyphenate && !options.FontsListed) {
        // Set before the question is asked, so the window unticks the box whatever the answer.
        result.UntickHyphenate = true;
        options.Hyphenate = false;
        if (!GoOnWithoutFranklinFonts()) {
            result.CloseWindow = true;
            return result;
        }
    }
    // A book there already stays unless the person says otherwise.
    if (!options.OutputPath.empty()) {
        options.OutputPath = core::PathToWriteBook(options.OutputPath);
        // An empty path ends the export with Ran true, Made false and no label, so the window's
        // caption stays as it was.
        if (options.OutputPath.empty()) return result;
        result.OutputPath = options.OutputPath;
    }
    ShowImpPageBox(false);
    // Clearing the tree keeps pictures or a cover left by an earlier run out of this book.
    core::FileOperation(core::FaDeleteFolderTree, ImpWorkFolder());
    core::MakeDir(ImpWorkFolder());
    FranklinPrepareBook(options);
    core::ShowStatusBusy(StatusText(WriterStatus::MakingOpf));
    FranklinMobiMakeOpf(options);
    core::ShowStatusBusy(StatusText(WriterStatus::LookingForCover));
    // The result is not checked, since a book without a usable cover is still made.
    FranklinMobiMakeCover(options.CoverPath, options.KeepPictureSize);
    // Naming and delivery run only if the publisher succeeded, and Made needs both.
    result.Made = palmlit::RunMobiPublisher(FranklinWorkFile("mobitmp.opf")) &&
                  palmlit::NameAndDeliverMobiBook(FranklinWorkFile("mobitmp.prc"), options.BookName,
                                                  options.OutputPath);
    if (result.Made) {
        result.Label = "the file has been saved as";
    } else {
        result.Label = "cannot create file";
        core::MsgInfo(
            core::Msg("cannot create MobiPocket file", "невозможно создать MobiPocket файл"));
    }
    // Reached after success and failure alike; the book has to be at its output path by now,
    // because the publisher's file goes with the folder.
    core::FileOperation(core::FaDeleteFolderTree, ImpWorkFolder());
    core::ShowStatusDone("", true, true);
    return result;
}

}  // namespace devwriters
