/*
 * Builds an IMP book from the work folder's ImagesHtml.htm and puts it at the book's output path.
 * BookImg_MakeImpFile leads: it clears the old work file and the last report, lets RunPublisher
 * drive the publisher, and then copies the result through PlaceImpBook. The builder's callbacks
 * share their outcome through Leaf().View.LastBuilderMessage, which is the sole test of success.
 * The process id of the viewer is kept in the same view state, so that a later start can close the
 * earlier one.
 */
#include "leafsprout/ImpPackager.h"

#include <cmath>

#include "core/AbsentTools.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "leafsprout/LeafsproutMessages.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/WindowPorts.h"
#include "platform/tools/imppublisher/ImpPublisher.h"
#include "platform/winapi/Process.h"

namespace leafsprout {

namespace {

// The builder's last report must equal this text exactly. Any other text, the empty one included,
// counts as a failed build.
constexpr const char* Success = "Processing Successful";

std::string InWork(const std::string& name) {
    return core::JoinPath(Leaf().Defs.PageImageFolder, name);
}

void FillProject(imppub::IImpProject& project, int32_t device) {
    project.Reset();
    project.SetSourceFile(core::ToFsPath(InWork("ImagesHtml.htm")));
    project.SetLanguage("en");
    project.SetFirstSwitch(false);
    project.SetSecondSwitch(true);
    project.SetDevice(device);
}

void FillBookData(imppub::IImpProject& project) {
    const BookData& book = Leaf().Book;
    // A test book gets a fixed title and an empty author, whatever the title window handed over.
    // For a real book, an empty genre is not passed on at all.
    if (Leaf().View.TestBookMode) {
        project.SetTitle("test");
        project.SetAuthor("");
    } else {
        project.SetAuthor(book.Author);
        project.SetTitle(book.Title);
        if (!book.Genre.empty()) project.SetGenre(book.Genre);
    }
    project.SetIdentifier("fc-" + core::RandomDigitString(17));
    project.SetOutputFile(core::ToFsPath(InWork("tmp.imp")));
    project.SetOutputFolder(core::ToFsPath(Leaf().Defs.PageImageFolder));
}

// Runs the publisher; the builder's last report decides.
void RunPublisher(int32_t device, double htmlLength) {
    imppub::ImpPublisher publisher = imppub::CreateImpPublisher();
    // Returning here leaves LastBuilderMessage as the caller cleared it, so a publisher that could
    // not be created ends in the "cannot create" message.
    if (!publisher.Project || !publisher.Builder) return;
    imppub::IImpProject& project = *publisher.Project;
    imppub::IImpBuilder& builder = *publisher.Builder;
    // The length is captured by value and checked first, because ImpProgressText divides by it and
    // an empty page list has length 0.
    builder.SetEvents({[htmlLength](int32_t position) {
                           if (htmlLength > 0)
                               SetToolsStatus(ImpProgressText(position, htmlLength));
                       },
                       [](const std::string&, const std::string& second) {
                           // Each report overwrites the one before, so after Build only the last
                           // is left to be judged.
                           Leaf().View.LastBuilderMessage = second;
                       }});
    FillProject(project, device);
    builder.SetDevice(device);
    FillBookData(project);
    builder.AttachProject(project, 1);
    builder.SetBuilderSwitch(1);
    builder.Build(project);
    project.Reset();
    builder.SetEvents({});
}

// The work book replaces the output; false (with the message) when it did not arrive.
bool PlaceImpBook(std::string& target) {
    const std::string made = InWork("tmp.imp");
    // In test mode nothing is copied: the work file itself is the book. Both `target` and the
    // stored OutputPath are pointed at it, so the caller's preview opens the right file.
    if (Leaf().View.TestBookMode) {
        target = made;
        Leaf().Book.OutputPath = made;
        return true;
    }
    core::FileOperation(core::FaCopyFiles, made, target);
    // Existence alone is not enough. One byte must also be readable, so an empty file at the
    // target counts as not arrived.
    if (core::FileExists(target) && core::ReadFileStart(target, 1).size() == 1) return true;
    core::MsgInfo(Msg(MsgId::CannotCopy, core::Utf8Text(core::ShownPath(made)),
                      core::Utf8Text(core::ShownPath(target))));
    return false;
}

}  // namespace

int32_t ImpDeviceCode(const std::string& name) {
    // The names are compared exactly, case included, so an empty or differently written name gives
    // 3.
    if (name == "REB1200" || name == "GEB2150" || name == "SoftBook") return 1;
    if (name == "GEB1150") return 2;
    return 3;
}

std::string ImpProgressText(int32_t position, double htmlLength) {
    // Position 512 of 2048 gives 25, shown in English as "...making imp...25%". Halves go to the
    // even number in the default rounding mode: 1 of 8 is 12.5 and shows 12%. The caller must keep
    // the length above 0.
    const float percent = static_cast<float>(position) * 100 / static_cast<float>(htmlLength);
    return Msg(MsgId::MakingImp) + std::to_string(static_cast<int64_t>(std::nearbyint(percent))) +
           "%";
}

bool BookImg_MakeImpFile() {
    if (!imppub::ImpPublisherPresent()) {
        core::MsgInfo(core::AbsentToolMessage(core::AbsentTool::ImpPublisher));
        return false;
    }
    SetToolsStatus(Msg(MsgId::MakingImp));
    const std::string html = InWork("ImagesHtml.htm");
    // The byte count of the page list is the 100% mark for the parser positions that the builder
    // reports.
    const double htmlLength = static_cast<double>(core::ReadWholeFile(html).size());
    const int32_t device = ImpDeviceCode(ToolsText("ReaderListL"));
    core::MakeDir(Leaf().Defs.BookOutputFolder);
    // The earlier book stays until the new one is made.
    core::FileOperation(core::FaDeleteFiles, InWork("tmp.imp"));
    // Without this, a success text left by an earlier build would pass as the result of this one.
    Leaf().View.LastBuilderMessage.clear();
    RunPublisher(device, htmlLength);
    if (Leaf().View.LastBuilderMessage != Success) {
        core::MsgInfo(Msg(MsgId::CannotCreateImp));
        return false;
    }
    // A copy, because PlaceImpBook may change it to the work file in test mode; the preview below
    // needs the final path.
    std::string target = Leaf().Book.OutputPath;
    if (!PlaceImpBook(target)) return false;
    core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"), false);
    if (ToolsText("ShowPreviewB") == "1") StartQuireviewOn(target);
    return true;
}

void StartQuireviewOn(const std::string& bookPath) {
    // The old viewer goes first, since its id is about to be overwritten and could not be closed
    // afterwards. This happens even when the viewer program turns out to be missing.
    CloseQuireview();
    // A missing viewer shows nothing.
    const std::string program = core::JoinPath(core::Core().ProgramFolder, "Quireview");
    if (!core::FileExists(program)) return;
    Leaf().View.QuireviewProcessId =
        core::StartArguments({program, "-r", bookPath}, core::Core().ProgramFolder, 1);
}

void CloseQuireview() {
    CloseQuireview(Leaf().View.QuireviewProcessId);
}

void CloseQuireview(int32_t& processId) {
    // An id of 0 means no viewer. When the viewer has already ended, nothing is terminated and the
    // id is just cleared, so a second call does nothing.
    if (processId != 0 && winapi::IsRunningStartedChild(processId))
        winapi::TerminateProcess(processId);
    processId = 0;
}

}  // namespace leafsprout
