/*
 * Makes an IMP book by driving the publisher component and keeps the user's previous book until
 * the new one is known to be there. ImpMakeBook leads: it takes the export slot, prepares the
 * html, collects the project values, runs RunImpPublisher under a KeptBook guard, then reports and
 * cleans up. Progress and messages come back through ImpBuildEvents while the build runs. Whether
 * a book was made is decided by the output file, not by the publisher's answer.
 */
#include "devwriters/ImpBuild.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/AbsentTools.h"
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
#include "devwriters/DevwritersMessages.h"
#include "devwriters/ImpPrepare.h"
#include "pictures/PictureUtilities.h"
#include "platform/tools/imppublisher/ImpPublisher.h"

namespace devwriters {

void ImpBuildEvents::OnParserFeedback(int32_t position) const {
    // Position 10000 in a source of 40000 bytes shows 25 percent; an unknown or empty source
    // counts as 0, which avoids the division.
    const long percent =
        SourceSize > 0 ? std::lround(static_cast<float>(position) * 100.0f / SourceSize) : 0;
    // With ShowWriting set, the end of parsing switches the status to the writing text instead of
    // showing 100 percent.
    if (ShowWriting && percent >= 100) {
        core::ShowStatusBusy(StatusText(WriterStatus::WritingImp));
        return;
    }
    core::ShowStatusBusy(StatusText(WriterStatus::MakingImpPercent, std::to_string(percent)));
}

namespace {

void ImpFillProject(imppub::IImpProject& project, const ImpProjectValues& v) {
    // Reset comes first, so the values set here and in ImpFillBook go into an emptied project.
    project.Reset();
    project.SetSourceFile(v.SourceFile);
    project.SetLanguage(v.Language);
    project.SetFirstSwitch(false);
    project.SetSecondSwitch(true);
    project.SetDevice(v.Device);
}

void ImpFillBook(imppub::IImpProject& project, const ImpProjectValues& v) {
    project.SetTitle(v.Title);
    project.SetAuthor(v.Author);
    // An empty genre is not handed over at all.
    if (!v.Genre.empty()) project.SetGenre(v.Genre);
    project.SetIdentifier(v.Identifier);
    project.SetOutputFile(v.OutputFile);
    project.SetOutputFolder(v.OutputFolder);
}

}  // namespace

// True means the build was run, not that a book exists; false means the component is missing. The
// caller must look at the output file for the outcome.
bool RunImpPublisher(const ImpProjectValues& values, ImpBuildEvents& events, bool resetAfter) {
    imppub::ImpPublisher publisher = imppub::CreateImpPublisher();
    if (!publisher.Project) {
        core::WriteErrorLog("no IMP publisher component is present");
        return false;
    }
    imppub::IImpProject& project = *publisher.Project;
    imppub::IImpBuilder& builder = *publisher.Builder;
    // The callbacks hold `events` by reference, so it must outlive the build. The first text of an
    // error callback is dropped.
    builder.SetEvents(
        {[&events](int32_t position) { events.OnParserFeedback(position); },
         [&events](const std::string&, const std::string& text) { events.OnError(text); }});
    ImpFillProject(project, values);
    builder.SetDevice(values.Device);
    ImpFillBook(project, values);
    builder.AttachProject(project, 1);
    builder.SetBuilderSwitch(1);
    builder.Build(project);
    if (resetAfter) project.Reset();
    // Takes the callbacks away before the caller's `events` can go out of scope.
    builder.SetEvents({});
    // The project goes first, then the builder.
    publisher.Project.reset();
    publisher.Builder.reset();
    return true;
}

namespace {

// Gives 0 for a missing file, a folder or a failed query, so callers can read 0 as "no usable
// file" without handling errors.
uintmax_t ImpRegularFileSize(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path fs = core::ToFsPath(path);
    if (!std::filesystem::is_regular_file(fs, ec)) return 0;
    const uintmax_t size = std::filesystem::file_size(fs, ec);
    return ec ? 0 : size;
}

}  // namespace

// Moves an existing book "a.imp" to "a.imp.kept" so that whatever stands at the path after the
// build is new. With no path or no old book, aside_ stays empty and there is nothing to put back.
KeptBook::KeptBook(std::string outputPath) : path_(std::move(outputPath)) {
    if (path_.empty() || !core::FileExists(path_)) return;
    aside_ = path_ + ".kept";
    // A ".kept" file from an earlier run is removed first to free the name.
    core::FileOperation(core::FaDeleteFiles, aside_);
    std::error_code ec;
    std::filesystem::rename(core::ToFsPath(path_), core::ToFsPath(aside_), ec);
    if (ec) {
        core::WriteErrorLog("cannot move the old book aside: " + path_ + ": " + ec.message());
        aside_.clear();
    }
}

// Covers a scope left without Finish, for instance by an exception, so the old book is still put
// back when no new one was made.
KeptBook::~KeptBook() {
    if (!finished_) Finish();
}

// Settles which book stays. A file with content at the path wins and the kept one is deleted; with
// a missing or empty file, the kept book returns to its name. A build that left 0 bytes therefore
// ends with the old book in place.
bool KeptBook::Finish() {
    finished_ = true;
    const bool made = ImpRegularFileSize(path_) > 0;
    std::error_code ec;
    // The empty file is deleted before the old book takes the name again, and also when there is
    // no old book.
    if (!made && core::FileExists(path_)) core::FileOperation(core::FaDeleteFiles, path_);
    if (aside_.empty()) return made;
    if (made) {
        core::FileOperation(core::FaDeleteFiles, aside_);
    } else {
        std::filesystem::rename(core::ToFsPath(aside_), core::ToFsPath(path_), ec);
        if (ec) core::WriteErrorLog("cannot put the old book back: " + path_ + ": " + ec.message());
    }
    aside_.clear();
    return made;
}

std::string ImpFailureMessage() {
    return core::Msg(
        "Gemstar Publisher error: wrong memory usage\r\nre-run Foliocrafter, and try to create "
        "again the imp-file",
        "ошибка Gemstar Publisher: неправильное распределение памяти\r\nперезапустите Foliocrafter "
        "и попробуйте еще раз создать imp-файл");
}

namespace {

ImpProjectValues ImpProjectValuesOf(const ImpOptions& options, const std::string& source) {
    ImpProjectValues v;
    v.SourceFile = source;
    v.Language = ImpLanguageCode(options.Language);
    // Page images are off here, so "SoftBook" gets code 3.
    v.Device = ImpDeviceCode(options.Device, false);
    v.Title = options.Title;
    v.Author = options.Author;
    v.Identifier = MakeImpBookId();
    v.OutputFile = options.OutputPath;
    v.OutputFolder = core::Settings().ImpOutputFolder;
    return v;
}

void ReportImpBook(ImpMakeResult& result, const ImpOptions& options) {
    if (!result.Made) {
        // The route has ended when its message comes: the status says nothing more.
        core::ShowStatusDone("", false, false);
        core::MsgInfo(ImpFailureMessage());
        result.Label = "failed to create the file";
        return;
    }
    pictures::TellLeftOutPictures(options.OutputPath);
    core::PlaySoundFile(
        core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "sounds"), "gunshot.wav"), false);
    result.Label = "the file has been saved a";
    // The viewer needs both the preview option and this exact text as the publisher's last
    // message; a book made with another last message is kept but not opened.
    if (options.Preview && result.LastPublisherMessage == "Processing Successful")
        StartQuireview(options.OutputPath);
}

void CleanAfterImpBuild(const std::string& outputPath) {
    // The publisher's ".oeb" is looked for in the configured output folder under the book's own
    // name, even when the output path lies elsewhere.
    const std::string name = core::FileOperation(core::FaFileNameNoExtension, outputPath);
    core::FileOperation(core::FaDeleteFiles,
                        core::JoinPath(core::Settings().ImpOutputFolder, name + ".oeb"));
    core::FileOperation(core::FaDeleteFolderTree, ImpWorkFolder());
    core::ShowStatusDone("", false, false);
    // Pairs with the hiding in ImpMakeBook, after both a made and a failed book.
    ShowImpPageBox(true);
}

}  // namespace

ImpMakeResult ImpMakeBook(const ImpOptions& options) {
    ImpMakeResult result;
    core::ExportRun run;
    // Another export is running: the result goes back with Ran not set and nothing touched.
    if (!run.Held()) return result;
    result.Ran = true;
    // Without the component nothing is prepared or written.
    if (!imppub::ImpPublisherPresent()) {
        core::MsgInfo(core::AbsentToolMessage(core::AbsentTool::ImpPublisher));
        result.Label = "failed to create the file";
        return result;
    }
    ShowImpPageBox(false);
    const std::string source = core::JoinPath(ImpWorkFolder(), "ImpHtml.html");
    ImpPrepareHtml(options, source);
    ImpBuildEvents events;
    // Measured after ImpPrepareHtml has written the file, since the percentages are taken against
    // this size.
    events.SourceSize = static_cast<float>(ImpRegularFileSize(source));
    ShowImpPageBox(false);
    core::ShowStatusBusy(StatusText(WriterStatus::PreparingProject));
    const ImpProjectValues values = ImpProjectValuesOf(options, source);
    core::MakeDirWithParents(values.OutputFolder);
    {
        // The guard opens just before the build and is finished right after it, so result.Made is
        // settled and the old book is back, if needed, before anything is reported.
        KeptBook kept(options.OutputPath);
        RunImpPublisher(values, events, false);
        result.Made = kept.Finish();
    }
    result.LastPublisherMessage = events.LastPublisherMessage;
    ReportImpBook(result, options);
    // Comes after the report and deletes the work folder, including the source html, whatever the
    // outcome.
    CleanAfterImpBuild(options.OutputPath);
    return result;
}

}  // namespace devwriters
