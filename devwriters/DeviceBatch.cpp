#include "devwriters/DeviceBatch.h"

#include <algorithm>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ScopedValue.h"
#include "core/SettingsStore.h"
#include "devwriters/FranklinBook.h"
#include "devwriters/FranklinPublish.h"
#include "devwriters/HiebookOptions.h"
#include "devwriters/HiebookRun.h"
#include "devwriters/ImpBuild.h"
#include "devwriters/PsionRun.h"
#include "importers/OutsideTools.h"
#include "platform/tools/imppublisher/ImpPublisher.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"

namespace devwriters {

namespace {

const mainwin::BatchOutcome DeviceBusy = {false, "", "another export is making a book"};

mainwin::BatchOutcome DeviceFailure(const std::string& why) {
    return {false, "", why};
}

std::string BatchPath(const mainwin::BatchBookValues& v, const char* extension) {
    return core::JoinPath(v.OutputFolder, v.OutputName + extension);
}

std::string StoredIndentText() {
    return std::to_string(std::clamp<int>(core::Settings().ParIndent, 0, core::MaxParagraphIndent));
}

ImpOptions ImpBatchOptions(const mainwin::BatchBookValues& v) {
    const core::SettingsState& s = core::Settings();
    ImpOptions o;
    o.Device = s.ImpDeviceType;
    o.Language = s.ImpBookLanguage;
    o.Indent = StoredIndentText();
    o.Hyphenate = s.ImpHyphenate == 1;
    // The window opens with the box unticked and does not keep it.
    o.JoinParagraphs = false;
    o.Preview = false;
    o.Title = v.Title.empty() ? "untitled" : v.Title;
    o.Author = v.Author.empty() ? "unknown" : v.Author;
    o.OutputPath = BatchPath(v, ".imp");
    o.CoverPath = v.Cover;
    return o;
}

FranklinOptions FranklinBatchOptions(const mainwin::BatchBookValues& v) {
    core::SettingsState& s = core::Settings();
    FranklinOptions o;
    o.Indent = StoredIndentText();
    o.RemoveEmptyLines = s.RemoveEmptyLines == 1;
    o.KeepPictureSize = s.FranklinKeepPictureSize == 1;
    const FranklinFontList fonts = MakeFranklinAvaliableFontsList(s.FranklinFont);
    o.FontsListed = !fonts.Paths.empty();
    // Without a device font the book goes on unhyphenated rather than asking.
    o.Hyphenate = s.FranklinHyphenate == 1 && o.FontsListed;
    if (o.Hyphenate) s.FranklinFont = fonts.FontFile;
    o.MarginsVisible = o.Hyphenate;
    o.MarginsText = std::to_string(s.FranklinMargins);
    const FranklinNames names =
        MakeFranklinBookName(v.Title, s.FranklinRusSupport == 1, false, false);
    o.BookName = names.BookName;
    o.OutputPath = BatchPath(v, ".prc");
    o.CoverPath = v.Cover;
    o.BookTitle = v.Title;
    o.BookAuthor = v.Author;
    return o;
}

}  // namespace

mainwin::BatchOutcome MakeHiebookForBatch(const mainwin::BatchBookValues& v) {
    if (!HiebookBuilderPresent())
        return DeviceFailure("HiBuilderBatch is missing from the Hiebook tools folder");
    // The builder's run makes the configured folder; the book goes to the run's.
    const core::ScopedValue folder(core::Settings().HiebookOutputFolder, v.OutputFolder);
    CleanHiebookTools();
    const HiebookRequest request{v.Title.empty() ? "untitled" : v.Title, v.Author, v.Cover,
                                 BatchPath(v, ".kml"), HiebookOptionsFromSettings()};
    switch (HiebookMakeKml(request)) {
        case HiebookOutcome::Made:
            return {true, request.OutputPath, ""};
        case HiebookOutcome::Busy:
            return DeviceBusy;
        case HiebookOutcome::Failed:
            break;
    }
    return DeviceFailure("HiBuilderBatch made no book");
}

mainwin::BatchOutcome MakeImpForBatch(const mainwin::BatchBookValues& v) {
    if (!imppub::CreateImpPublisher().Project)
        return DeviceFailure("no IMP publisher component is present");
    // The publisher's project names the folder it writes into.
    const core::ScopedValue folder(core::Settings().ImpOutputFolder, v.OutputFolder);
    const ImpOptions options = ImpBatchOptions(v);
    const ImpMakeResult result = ImpMakeBook(options);
    if (!result.Ran) return DeviceBusy;
    if (!result.Made)
        return DeviceFailure("the IMP publisher made no book" +
                             (result.LastPublisherMessage.empty()
                                  ? std::string()
                                  : " (" + result.LastPublisherMessage + ")"));
    return {true, options.OutputPath, ""};
}

mainwin::BatchOutcome MakeFranklinForBatch(const mainwin::BatchBookValues& v) {
    if (!mobipub::CreateMobiPublisher())
        return DeviceFailure("no MobiPocket publisher component is present");
    const FranklinOptions options = FranklinBatchOptions(v);
    const FranklinMakeResult result = FranklinMakeMobiFile(options);
    if (!result.Ran) return DeviceBusy;
    if (!result.Made) return DeviceFailure("the MobiPocket publisher made no book");
    return {true, options.OutputPath, ""};
}

mainwin::BatchOutcome MakePsionForBatch(const mainwin::BatchBookValues& v) {
    if (importers::FindProgramTool("TCR.exe").empty())
        return DeviceFailure("TCR is missing from the program folder");
    const core::ScopedValue folder(core::Settings().PsionOutputFolder, v.OutputFolder);
    PsionRequest request;
    request.ParIndBox = StoredIndentText();
    request.Options.RemoveEmptyLines = core::Settings().RemoveEmptyLines == 1;
    request.OutputPath = BatchPath(v, ".tcr");
    switch (MakePsionTcrFile(request)) {
        case PsionOutcome::Made:
            return {true, request.OutputPath, ""};
        case PsionOutcome::Busy:
            return DeviceBusy;
        case PsionOutcome::Kept:
            return {false, "", "", true};
        case PsionOutcome::Failed:
            break;
    }
    return DeviceFailure("TCR made no book");
}

void RegisterDeviceBatchEntries() {
    using K = mainwin::MakerKind;
    mainwin::RegisterMakerBatchEntry(K::Hiebook, MakeHiebookForBatch);
    mainwin::RegisterMakerBatchEntry(K::Imp, MakeImpForBatch);
    mainwin::RegisterMakerBatchEntry(K::Franklin, MakeFranklinForBatch);
    mainwin::RegisterMakerBatchEntry(K::Psion, MakePsionForBatch);
}

}  // namespace devwriters
