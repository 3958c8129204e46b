/*
 * Runs the MobiPocket export from start to finish. The route empties the work folder, writes the
 * content document, the package and an optional cover page into it, has the publisher component
 * compile the package, then names the result and delivers it. Each step finds its input in the
 * work folder under a fixed name, so the order cannot change. The folder is removed at the end
 * whether or not a book was made.
 */
#include "palmlit/MobiPublish.h"

#include <memory>

#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/SettingsStore.h"
#include "palmlit/MobiPackage.h"
#include "palmlit/MobiText.h"
#include "palmlit/PalmDocWriter.h"
#include "palmlit/PalmMessages.h"
#include "pictures/PalmPictures.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"

namespace palmlit {

bool RunMobiPublisher(const std::string& packagePath) {
    core::ShowStatusBusy(StatusText(PalmStatus::MakingMobi));
    std::unique_ptr<mobipub::IMobiPublisher> publisher = mobipub::CreateMobiPublisher();
    if (!publisher) {
        core::WriteErrorLog("no MobiPocket publisher component is present");
        return false;
    }
    publisher->Publish(packagePath, true);
    // True means only that the component was run. Whether a book came out shows in
    // NameAndDeliverMobiBook, which finds no bytes to read if it did not.
    return true;
}

bool NameAndDeliverMobiBook(const std::string& made, const std::string& name,
                            const std::string& outputPath) {
    std::string book = core::ReadWholeFile(made);
    if (book.empty()) return false;
    // A name that cannot be put in is no failure: the book goes out as compiled. Only a failed
    // write of the named bytes stops the delivery.
    if (PutMobiBookName(book, name) && !core::WriteWholeFile(made, book)) return false;
    return DeliverPalmBook(made, outputPath);
}

void MobiMakeOpf(const PalmMakeOptions& options) {
    MobiWritePackage(
        core::Globals().TmpOutFolder, MobiPackageVariant::Palm,
        {options.BookTitle.empty() ? options.DbName : options.BookTitle, options.BookAuthor});
}

bool MobiMakeCoverPage(const PalmMakeOptions& options) {
    if (options.CoverFile.empty() || !core::FileExists(options.CoverFile)) return false;
    // The picture has to be made before the page and the manifest item that refer to it.
    std::string cover = PalmWorkFile("cover.png");
    if (!pictures::MakeMobiCoverImage(options.CoverFile, cover, options.DeviceType,
                                      PalmBlackWhite(options)))
        return false;
    return MobiAddCoverPage(core::Globals().TmpOutFolder);
}

PalmMakeResult MakeMobiFileWithPublishComponents(const PalmMakeOptions& options) {
    core::ExportRun run;
    PalmMakeResult result;
    // Returning before the work folder is reset leaves the files of the export already running
    // untouched.
    if (!run.Held()) return result;
    ResetPalmWorkFolder();
    const int indent = PalmDocParagraphIndent(options.ParIndentText);
    core::Settings().ParIndent = indent;
    core::ShowStatusBusy("", false, true);
    MobiPrepareBookHtml(options, std::string(static_cast<size_t>(indent), '\xA0'),
                        core::Globals().TmpOutFolder);
    MobiMakeOpf(options);
    // The result is not used, because a book without a cover page is still a book. The call must
    // follow MobiMakeOpf, whose package it edits.
    MobiMakeCoverPage(options);
    result.Made =
        RunMobiPublisher(PalmWorkFile("mobitmp.opf")) &&
        NameAndDeliverMobiBook(PalmWorkFile("mobitmp.prc"), options.DbName, options.OutputPath);
    if (result.Made) {
        result.OutputPath = options.OutputPath;
    } else {
        result.FailedLabel = MsgCannotCreateFile();
        core::MsgInfo(MsgCannotCreateMobiPocket());
    }
    RemovePalmWorkFolder();
    core::ShowStatusDone("", true, true);
    return result;
}

}  // namespace palmlit
