/*
 * Makes one Lit or Palm book of a batch run from the job row's values and the options the windows
 * have stored. Both entries look for the compiler first, then fill the request their window would
 * fill, run the same maker and turn its result into a BatchOutcome. The outcome carries either the
 * path of the book or a reason for the log. RegisterPalmLitBatchEntries has to run before the
 * batch can reach either of them.
 */
#include "palmlit/PalmLitBatch.h"

#include "bookdoc/BookMetadata.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "importers/OutsideTools.h"
#include "palmlit/LitBook.h"
#include "palmlit/LitWindow.h"
#include "palmlit/PalmFontList.h"
#include "palmlit/PalmMake.h"
#include "palmlit/PalmNames.h"
#include "palmlit/PalmWindowSettings.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"

namespace palmlit {

namespace {

// A failure leaves the path empty and carries only the reason.
mainwin::BatchOutcome BatchFailure(const std::string& why) {
    return {false, "", why};
}

// The outside program a Palm file type is compiled with, "" for the
// publisher component of MobiPocket books.
const char* PalmToolOf(const std::string& fileType) {
    if (fileType == FileTypeSimplePrc) return "makedoc8.exe";
    if (fileType == FileTypePalmReader || fileType == FileTypePalmReaderPro) return "dropbook.exe";
    return "";
}

// Why the file type cannot be made here, or "".
std::string MissingPalmTool(const std::string& fileType) {
    const std::string tool = PalmToolOf(fileType);
    // Found as the window's route finds it, with or without ".exe".
    if (!tool.empty())
        return importers::FindProgramTool(tool).empty()
                   ? tool + " is missing from the program folder"
                   : "";
    // An empty tool name has two meanings, a MobiPocket book or a type not known here, so the type
    // is checked before the publisher is tried.
    if (fileType != FileTypeMobiPocket) return "unknown Palm file type \"" + fileType + "\"";
    // The component is created just to see whether it can be; this object is dropped at once.
    return mobipub::CreateMobiPublisher() ? "" : "no MobiPocket publisher component is present";
}

// The name inside the book as the window proposes it from the row; the file
// is the run's.
void PutPalmBatchNames(const mainwin::BatchBookValues& v, bool authorInName, PalmMakeOptions& o) {
    const std::string tag = bookdoc::SeriesShortTagOf(bookdoc::SeriesStatementOf(v.Serie));
    // The author enters the proposed name only when the stored box asks for it.
    const std::string box = MakePalmBookName({v.Title, v.Author, tag, authorInName});
    o.DbName = MakePalmFileName(box, o.FileType, false, v.OutputFolder).DbName;
    // Only DbName is taken from the proposed file name. The path is built from the row's own
    // output name and the extension of the file type, so the book lands where the run expects it.
    o.OutputPath = core::JoinPath(v.OutputFolder, v.OutputName + PalmExtension(o.FileType));
}

PalmMakeOptions PalmBatchOptions(const mainwin::BatchBookValues& v, const PalmWindowValues& w) {
    PalmMakeOptions o;
    o.FileType = w.FileType;
    o.DeviceType = w.Device;
    o.ParIndentText = w.ParIndentText;
    // Without a Palm font the book goes on unhyphenated rather than asking.
    o.Hyphenate =
        w.Hyphenate &&
        !MakePalmFontListing(core::Globals().FontsFolder, w.SelectedFontFile).Files.empty();
    // From here the stored boxes are carried over as they are, except for the values that depend
    // on hyphenation.
    o.RemoveEmptyLines = w.RemoveEmptyLines;
    o.KeepPictureSize = w.KeepPictureSize;
    o.UseLongDashes = w.UseLongDashes;
    o.CSpotRun = w.CSpotRun;
    // Margins and line width follow the hyphenation just decided, not the stored box. When no font
    // is found, the margins count as hidden and the width becomes 160, whatever the stored width
    // text says.
    o.MarginsVisible = o.Hyphenate;
    o.MarginsText = w.MarginsText;
    o.LineWidth = PalmLineWidthFrom(o.Hyphenate, w.WidthText);
    PutPalmBatchNames(v, w.AuthorInBookName, o);
    o.CoverFile = v.Cover;
    o.BookTitle = v.Title;
    o.BookAuthor = v.Author;
    return o;
}

}  // namespace

mainwin::BatchOutcome MakeLitBookForBatch(const mainwin::BatchBookValues& v) {
    // Checked before anything is converted, so a missing compiler costs no work on the book.
    if (importers::FindProgramTool("makelit.exe").empty())
        return BatchFailure("makelit is missing from the program folder");
    const LitWindowOptions stored = LoadLitOptions();
    LitBookRequest request;
    // The package gets a title and an author even when the row has none; the file name comes from
    // the row's output name and is not affected.
    request.Package = {v.Title.empty() ? "untitled" : v.Title,
                       v.Author.empty() ? "unknown" : v.Author, stored.PocketPc, v.Cover};
    request.ParIndentText = stored.ParIndent;
    request.Hyphenate = stored.Hyphenate;
    request.RemoveEmptyLines = stored.RemoveEmptyLines;
    request.OutputPath = core::JoinPath(v.OutputFolder, v.OutputName + ".lit");
    // There is no default, so a compiler that warns about unhandled enum values can point here
    // when a result is added. CompilerFailed leaves the switch and shares the closing failure
    // text.
    switch (MakeLitFileNoWord(request)) {
        case LitMakeResult::Made:
            return {true, request.OutputPath, ""};
        case LitMakeResult::Busy:
            return BatchFailure("another export is making a book");
        case LitMakeResult::ConversionFailed:
            return BatchFailure("the book text could not be converted for the lit compiler");
        case LitMakeResult::CompilerMissing:
            return BatchFailure("makelit is missing from the program folder");
        case LitMakeResult::CompilerFailed:
            break;
    }
    return BatchFailure("makelit made no book");
}

mainwin::BatchOutcome MakePalmBookForBatch(const mainwin::BatchBookValues& v) {
    const PalmWindowValues stored = LoadPalmWindowValues();
    const std::string missing = MissingPalmTool(stored.FileType);
    // Ends here before names and options are worked out, with the reason ready for the log.
    if (!missing.empty()) return BatchFailure(missing);
    const PalmMakeOptions options = PalmBatchOptions(v, stored);
    // Passing true for the listed fonts keeps the font question from opening in an unattended run.
    // PalmBatchOptions has already switched hyphenation off where no font was found.
    const PalmMakeOutcome outcome = RunPalmMakeCommand(options, true);
    if (!outcome.Routed) return BatchFailure("unknown Palm file type \"" + options.FileType + "\"");
    // The label is added only when the writer set one: a label "x" gives the file type followed by
    // ": no book was made (x)".
    if (!outcome.Result.Made)
        return BatchFailure(options.FileType + ": no book was made" +
                            (outcome.Result.FailedLabel.empty()
                                 ? std::string()
                                 : " (" + outcome.Result.FailedLabel + ")"));
    // The path comes from the writer's result, because RunPalmMakeCommand may have put another
    // path in place of the one asked for.
    return {true, outcome.Result.OutputPath, ""};
}

// The batch finds the makers by kind, so each function must be registered under the kind whose
// books it makes.
void RegisterPalmLitBatchEntries() {
    mainwin::RegisterMakerBatchEntry(mainwin::MakerKind::Lit, MakeLitBookForBatch);
    mainwin::RegisterMakerBatchEntry(mainwin::MakerKind::Palm, MakePalmBookForBatch);
}

}  // namespace palmlit
