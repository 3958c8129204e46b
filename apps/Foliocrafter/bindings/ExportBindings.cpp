// The export side: the LRF window's services and book writers, the
// MobiPocket publisher and the unattended makers of the MultiBook job run.
#include "apps/Foliocrafter/bindings/AdvancedBodyParts.h"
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
#include "lrf/LrfBookServices.h"
#include "lrf/LrfBookWriters.h"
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

// The LRF export window's body parts and book services.
void BindLrfExport() {
    static AdvancedBodyParts bodyParts;
    lrf::LrsBodyParts().Use(&bodyParts);
    BindLrfBookServices();
}

// What the LRF books read of the book and hand to the desktop.
void BindLrfBookServices() {
    static lrf::LrfBookServices services;
    lrf::BookServices().Use(&services);
}

// The LRF book writers of the three styles.
void BindLrsBookWriters() {
    static lrf::LrfBookWriters writers;
    lrf::LrfWriters().Use(&writers);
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
