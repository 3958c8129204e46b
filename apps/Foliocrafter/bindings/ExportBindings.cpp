// The export side: the LRF window's services and book writers, the
// MobiPocket publisher and the unattended makers of the MultiBook job run.
#include "apps/Foliocrafter/bindings/BindingGroups.h"
#include "bookdoc/BookMetadata.h"
#include "bookimage/BookImageBatchEntry.h"
#include "cleaner/CleanerWindow.h"
#include "core/CoreState.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "devwriters/DeviceBatch.h"
#include "fb2/Fb2Batch.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfState.h"
#include "lrf/LrfVerySimple.h"
#include "lrf/LrsAdvancedWriter.h"
#include "lrf/LrsBodyHooks.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/LrsSimpleWriter.h"
#include "mainwin/Commands.h"
#include "mainwin/EbookMakers.h"
#include "mainwin/MainState.h"
#include "palmlit/PalmLitBatch.h"
#include "pictures/DevicePictures.h"
#include "pictures/PictureUtilities.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"
#include "rocket/RocketBatch.h"
#include "textlib/Language.h"
#include "textlib/LanguageDetect.h"

namespace mainwin {

// The LRF export window's output name and book boxes.
void BindLrfExport() {
    lrf::ExportHooks& h = lrf::ExportHook();
    h.MakeOutputFileName = [](std::string& title, std::string& author, const std::string& folder,
                              bool dropGuillemets) {
        bookdoc::StringTextBox titleBox(title), authorBox(author);
        return MakeEbookFileName({.Title = titleBox,
                                  .Author = authorBox,
                                  .Extension = "lrf",
                                  .Folder = folder,
                                  .DropGuillemets = dropGuillemets});
    };
    lrf::LrsBodyHooks& body = lrf::BodyHooks();
    body.AddedSeriesTag = [] { return EbookMakers().AddedSeriesTag; };
    body.AddFb2DescriptionPage = [](std::string& html) {
        fb2::CheckForFb2Description();
        AddFb2DescriptionPage(html, fb2::Fb2().DescriptionHtmlPath);
    };
    body.MakeLrfPicture = [](const std::string& source, float& width, float& height,
                             const std::string& output, float minimum) {
        pictures::PagePictureRequest request{source, output, width, height, minimum};
        const bool made =
            pictures::MakeLrfPicture(request, static_cast<float>(core::Settings().LrfMarginTB));
        width = request.Width;
        height = request.Height;
        return made;
    };
    body.GetPictureSize = &pictures::GetPictureSize;
    h.MakeVerySimpleLrf = [](lrf::LrfExportRequest& r) { lrf::MakeVerySimpleLrf(r); };
    BindLrfBookServices();
}

// What the LRF books read of the book and hand to the desktop.
void BindLrfBookServices() {
    lrf::LrfHooks& l = lrf::Hooks();
    l.CurrentCodePage = [] { return textlib::GetCurrentCodePage(true); };
    l.AnnotationText = [] { return bookdoc::GetAnnotationText(); };
    // The language of the book's own text, in the editor's code page,
    // whatever the book-language setting says.
    l.BookLanguageCode = [] { return textlib::DetectBookLanguageCode(core::CurrentBookFile()); };
    l.OpenMadeBook = [](const std::string& book) { return lrf::DefaultOpenMadeBook(book); };
    l.MakeLrfThumbnail = [](const std::string& cover) { return pictures::MakeLrfThumbnail(cover); };
    l.MakeLrfCoverImage = [](const std::string& cover, int32_t& width, int32_t& height) {
        return pictures::MakeLrfCoverImage(cover, width, height);
    };
}

// The LRS book writers and what their build asks of the desktop.
void BindLrsBookWriters() {
    lrf::ExportHook().MakeSimpleLrf = [](lrf::LrfExportRequest& r) { lrf::MakeSimpleLrfBook(r); };
    lrf::ExportHook().MakeAdvancedLrf = [](lrf::LrfExportRequest& r) {
        lrf::MakeAdvancedLrfBook(r);
    };
    lrf::LrsBuildHooks& b = lrf::BuildHooks();
    b.ShowMessage = [](const std::string& message) { core::MsgInfo(message); };
    b.PlaySound = [](const std::string& wav) { core::PlaySoundFile(wav, false); };
    // The LRS editor window registers the command when the main window starts.
    b.OpenLrsInValidator = [] {
        if (!RunCommand({"OpenLrsInValidator"}))
            core::WriteErrorLog("no LRS editor to open the failed tmp.lrs in");
    };
}

// The MobiPocket books of the Palm and eBookMan windows are compiled by the
// suite's own publisher, unless another component is in place already.
void BindMobiPublisher() {
    if (mobipub::MobiPublisherRegistered()) return;
    mobipub::RegisterMobiPublisher([] {
        return mobipub::MakeSuiteMobiPublisher(
            [](const std::string& p) { return core::ToFsPath(p); });
    });
}

// The unattended makers of the MultiBook job run, one per output type; the
// own book file's is the main window's.
void BindBatchEntries() {
    rocket::RegisterRocketBatchEntry();
    palmlit::RegisterPalmLitBatchEntries();
    devwriters::RegisterDeviceBatchEntries();
    fb2::RegisterFb2BatchEntry();
    bookimage::RegisterBookImageBatchEntry();
}

}  // namespace mainwin
