/*
 * Runs one Hiebook export from the saved book to the placed file, and starts HiDownloader with a
 * book. HiebookMakeKml takes the export slot, checks for the builder and hands over to
 * BuildAndPlace, which writes the input, makes the cover, runs the builder and places its book.
 * The steps meet through fixed file names in the tools folder, so two runs must not overlap there.
 * The time-out and the help hook live in function statics.
 */
#include "devwriters/HiebookRun.h"

#include "core/AbsentTools.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "devwriters/DevwritersMessages.h"
#include "devwriters/HiebookMessages.h"
#include "importers/OutsideTools.h"
#include "pictures/DevicePictures.h"
#include "pictures/PictureUtilities.h"
#include "platform/winapi/Process.h"

namespace devwriters {
namespace {

std::string Tools(const std::string& name) {
    return core::JoinPath(core::Globals().HiebookToolsFolder, name);
}

// Removes the builder's input and output alone; the cover and the book's pictures stay in the
// tools folder until CleanHiebookTools.
void DeleteWorkFiles() {
    core::FileOperation(core::FaDeleteFiles, Tools("hietmp.kml"));
    core::FileOperation(core::FaDeleteFiles, Tools("hietmp.htm"));
}

// The book the editor last saved, prepared and written for the builder; the
// font its BODY asks for.
BuilderFont WriteBuilderInput(const HiebookOptions& options) {
    std::string html = core::ReadWholeFile(core::CurrentBookFile());
    core::ShowStatusBusy(StatusText(WriterStatus::GettingFontSettings));
    // The font is read before PrepareHiebookHtml rewrites the html it is taken from.
    const BuilderFont font = ReadBuilderFont(html);
    PrepareHiebookHtml(html, options, core::Globals().HiebookToolsFolder);
    core::WriteWholeFile(Tools("hietmp.htm"), html);
    return font;
}

// "cover.png" in the tools folder; true when there is one to give.
bool MakeCover(const std::string& coverPath) {
    if (coverPath.empty() || !core::FileExists(coverPath)) return false;
    pictures::MakeHiebookPicture(coverPath, Tools("cover.png"), 0, 0, true);
    return core::FileExists(Tools("cover.png"));
}

void RunBuilder(const std::string& commandLine) {
    // The builder runs with the tools folder as current folder. Afterwards the program folder
    // becomes current, whichever folder was current before.
    importers::MakeCurrent(core::Globals().HiebookToolsFolder);
    std::string consoleTitle = Tools("HiBuilderBatch.exe");
    core::RunHiBuilderWithTimeoutPrompt(commandLine, Hiebook().BuilderTimeoutSeconds, consoleTitle);
    importers::MakeCurrent(core::Core().ProgramFolder);
}

// The builder's book patched and placed at the output path.
bool PlaceBook(const HiebookNames& names, const std::string& outputPath) {
    const std::string made = Tools("hietmp.kml");
    // The output folder is made only for a book that is there.
    if (!core::FileExists(made)) return false;
    core::MakeDir(core::Settings().HiebookOutputFolder);
    std::string kml = core::ReadWholeFile(made);
    // The work file is rewritten only when the patch changed the text; otherwise the builder's own
    // bytes are placed.
    if (PatchHiebookKml(kml, names)) core::WriteWholeFile(made, kml);
    if (!core::PlaceMadeBook(made, outputPath, false)) return false;
    pictures::TellLeftOutPictures(outputPath);
    core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"), false);
    return true;
}

HiebookOutcome BuildAndPlace(const HiebookRequest& request) {
    // A "hietmp.kml" left from an earlier run would pass for this run's book in PlaceBook, so it
    // must go before the builder starts.
    DeleteWorkFiles();
    const BuilderFont font = WriteBuilderInput(request.Options);
    const bool cover = MakeCover(request.CoverPath);
    // The same names serve the command line and the later patch, since the placeholders given to
    // the builder are the ones PatchHiebookKml looks for.
    const HiebookNames names = MakeHiebookNames(request.TitleBox, request.AuthorBox);
    RunBuilder(HiebookCommandLine(names, request.Options, font, cover));
    if (PlaceBook(names, request.OutputPath)) return HiebookOutcome::Made;
    // The route has ended when its message comes: the status says nothing more.
    core::ShowStatusDone("", false, false);
    core::MsgInfo(HiebookText(HiebookMsg::BuildFailed));
    return HiebookOutcome::Failed;
}

}  // namespace

// Built on first use, so it can be called during static initialization too.
HiebookState& Hiebook() {
    static HiebookState state;
    return state;
}

void ResetHiebook() {
    // Assigns into the same object, so references handed out by Hiebook() stay valid.
    Hiebook() = HiebookState{};
}

HiebookServices& HiebookHooks() {
    static HiebookServices hooks;
    return hooks;
}
namespace {
// The flag is there for its initializer, which hands the hooks' accessor to core::ListSlotsAtStart
// while the program's statics are set up.
[[maybe_unused]] const bool HiebookSlotsListed = core::ListSlotsAtStart(&HiebookHooks);
}  // namespace

bool HiebookBuilderPresent() {
    return core::FileExists(Tools("HiBuilderBatch")) ||
           core::FileExists(Tools("HiBuilderBatch.exe"));
}

HiebookOutcome HiebookMakeKml(const HiebookRequest& request) {
    // Lives to the end of the function, so the slot stays taken through the building, the message
    // and the clean-up.
    const core::ExportRun run;
    if (!run.Held()) return HiebookOutcome::Busy;
    // Without the builder nothing is prepared or written.
    if (!HiebookBuilderPresent()) {
        core::MsgInfo(core::AbsentToolMessage(core::AbsentTool::HiebookBuilder));
        return HiebookOutcome::Failed;
    }
    core::ShowStatusBusy("", false, true);
    core::MakeDir(core::Globals().HiebookToolsFolder);
    const HiebookOutcome outcome = BuildAndPlace(request);
    // Reached for a made and a failed book alike, as BuildAndPlace returns its failure as a value.
    DeleteWorkFiles();
    core::ShowStatusDone("", true, true);
    return outcome;
}

void CleanHiebookTools() {
    for (const char* mask : {"*.htm", "*.kml", "*.khs", "*.jpg", "*.png"}) {
        int32_t count = 0;
        const std::vector<std::string> files = core::ListFiles(Tools(mask), count);
        // The list is read from index 1 through count; slot 0 is not used.
        for (int32_t i = 1; i <= count; ++i) core::FileOperation(core::FaDeleteFiles, files[i]);
    }
}

void CheckForHieDownloader() {
    core::SettingsState& s = core::Settings();
    if (core::FileExists(s.HiDownloaderPath)) return;
    s.HiDownloaderPath.clear();
    core::MsgInfo(core::AbsentToolMessage(core::AbsentTool::HiDownloader));
}

bool LoadBookIntoHiDownloader(const std::string& bookPath) {
    CheckForHieDownloader();
    // A reference to the live setting, so it sees the path that the check above may have emptied.
    const std::string& program = core::Settings().HiDownloaderPath;
    if (!core::FileExists(program)) return false;
    return winapi::StartProcess({core::ToFsPath(program), core::ToFsPath(bookPath)},
                                winapi::SwNormal) != 0;
}

}  // namespace devwriters
