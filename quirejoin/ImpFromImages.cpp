/*
 * Builds an IMP book from a list of page images. MakeImpFile runs the steps in order:
 * WriteJoinedPngPage writes one HTML page that shows the images, PrepareOutput clears the way for
 * the book, RunPublisher builds it, JudgeResult reports on the file and CleanUp removes the work
 * files. The steps pass their paths, the builder's last message and the viewer's process id
 * through the shared Quirejoin() state, so each relies on the ones before it having filled that
 * in.
 */
#include "quirejoin/ImpFromImages.h"

#include <cmath>

#include "core/AbsentTools.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/ImpPackager.h"
#include "platform/tools/imppublisher/ImpPublisher.h"
#include "platform/winapi/Process.h"
#include "quirejoin/QuirejoinState.h"
#include "textlib/Transliteration.h"

namespace quirejoin {
namespace {

// Compared as a whole with the builder's last message; any other wording keeps the preview from
// starting.
constexpr const char* BuildSucceeded = "Processing Successful";
constexpr const char* BuildFailed = "failed to make imp-file";
// The device class the editor's IMP output gives the REB1200, GEB2150 and SoftBook.
constexpr int32_t ImpDeviceClass = 1;

const char* const EmptyListMessage =
    "the list \"number of files\" is empty\r\n"
    "drag and drop png-files to the list window\r\n"
    "and press again \"make imp\" bitton ";

// Title goes into the book as it is, SafeTitle names the files on disk.
struct BookData {
    std::string Author, Title, SafeTitle;
};

// OutputFolder has to be emptied here, because ImageElements sets it only while it is empty; a
// folder left from the last run would otherwise receive the new book.
void StartWorkFolder() {
    QuirejoinState& st = Quirejoin();
    st.OutputFolder.clear();
    st.PageListPage.clear();
    core::FileOperation(core::FaDeleteFolderTree, st.WorkFolder);
    core::MakeDir(st.WorkFolder);
}

// The image elements of the pages that exist; the first one sets the output folder.
std::string ImageElements(const std::vector<std::string>& pages, const StatusSink& status) {
    std::string elements;
    // One turn more than there are pages, so that the last status shows the full count: for three
    // pages 0, 1, 2 and 3.
    for (size_t i = 0; i <= pages.size(); ++i) {
        status("images found: " + std::to_string(i));
        const std::string page = i < pages.size() ? pages[i] : "";
        if (!core::FileExists(page)) continue;
        if (Quirejoin().OutputFolder.empty())
            Quirejoin().OutputFolder = core::FileOperation(core::FaFolderPart, page);
        // A quote in a file name would end the attribute early.
        elements += "<img src=\"" + core::ReplaceText(page, "\"", "&quot;") + "\">";
    }
    return elements;
}

BookData ReadBookData(const ImpRequest& request) {
    BookData book{ImpAuthor(request.Author), ImpTitle(request.Title), ""};
    book.SafeTitle = book.Title;
    leafsprout::MakeSafeFileName(book.SafeTitle);
    return book;
}

// The name is appended to OutputFolder without a separator, so the folder must already end in one.
// Deleting the old file first means that a file found by JudgeResult comes from this build.
void PrepareOutput(const BookData& book) {
    QuirejoinState& st = Quirejoin();
    core::MakeDir(st.OutputFolder);
    st.OutputPath = st.OutputFolder + book.SafeTitle + ".imp";
    core::FileOperation(core::FaDeleteFiles, st.OutputPath);
}

// Needs PageListPage from WriteJoinedPngPage and OutputPath from PrepareOutput. The device class
// is set on the project and on the builder alike.
void FillProject(imppub::IImpProject& project, imppub::IImpBuilder& builder, const BookData& book) {
    const QuirejoinState& st = Quirejoin();
    project.Reset();
    project.SetSourceFile(st.PageListPage);
    project.SetLanguage("en");
    project.SetFirstSwitch(false);
    project.SetSecondSwitch(true);
    project.SetDevice(ImpDeviceClass);
    builder.SetDevice(ImpDeviceClass);
    project.SetAuthor(book.Author);
    project.SetTitle(book.Title);
    project.SetIdentifier(ImpBookId());
    project.SetOutputFile(st.OutputPath);
    project.SetOutputFolder(st.OutputFolder);
}

// Runs the publisher; without one installed nothing is built.
void RunPublisher(const BookData& book, float pageSize, const StatusSink& status) {
    imppub::ImpPublisher publisher = imppub::CreateImpPublisher();
    if (!publisher.Project || !publisher.Builder) return;
    imppub::IImpBuilder& builder = *publisher.Builder;
    // The events are set before Build, which reports through them. The second one overwrites the
    // message each time, so the last one remains for JudgeResult.
    builder.SetEvents(
        {[&status, pageSize](int32_t position) { status(ImpProgressText(position, pageSize)); },
         [](const std::string&, const std::string& message) {
             Quirejoin().LastBuilderMessage = message;
         }});
    FillProject(*publisher.Project, builder, book);
    builder.AttachProject(*publisher.Project, 1);
    builder.SetBuilderSwitch(1);
    status("...building imp-file...");
    builder.Build(*publisher.Project);
    // The progress callback holds a reference to the caller's status, so it is taken out of the
    // builder before that reference can end.
    builder.SetEvents({});
}

// The process id is kept so that the next MakeImpFile can close this viewer.
void StartViewer(const std::string& bookPath) {
    const std::string viewer = core::JoinPath(core::Core().ProgramFolder, "Quireview");
    Quirejoin().ViewerProcessId = winapi::StartProcess(
        {core::ToFsPath(viewer), "-r", core::ToFsPath(bookPath)}, winapi::SwNormal);
}

// A book counts only when the builder left a file that is not empty.
void JudgeResult(bool built, bool showPreview, const StatusSink& status) {
    const QuirejoinState& st = Quirejoin();
    // Reading a single byte is enough to tell an empty file from a filled one.
    if (!built || !core::FileExists(st.OutputPath) ||
        core::ReadFileStart(st.OutputPath, 1).empty()) {
        status(BuildFailed);
        return;
    }
    core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"), false);
    status("file saved as: " + core::ShownPath(st.OutputPath));
    // The file alone makes the build a success; the preview also needs the builder's own message
    // of success.
    if (showPreview && st.LastBuilderMessage == BuildSucceeded) StartViewer(st.OutputPath);
}

void CleanUp(const BookData& book) {
    const QuirejoinState& st = Quirejoin();
    // The folder is empty when no listed image existed. The book data is then empty too, and the
    // path would shrink to a bare \".oeb\".
    if (!st.OutputFolder.empty())
        core::FileOperation(core::FaDeleteFiles, st.OutputFolder + book.SafeTitle + ".oeb");
    core::FileOperation(core::FaDeleteFolderTree, st.WorkFolder);
}

}  // namespace

std::string ImpAuthor(const std::string& box) {
    const std::string author = core::TrimBlanks(box);
    return author.empty() ? "no author" : textlib::TransliterateCp1251Letters(author);
}

std::string ImpTitle(const std::string& box) {
    const std::string title = core::TrimBlanks(box);
    return title.empty() ? "untitled" : textlib::TransliterateCp1251Letters(title);
}

std::string ImpBookId() {
    return "fc-" + core::RandomDigitString(17);
}

std::string ImpProgressText(int32_t curByte, float pageSize) {
    // Keeps the division below from a zero size. With a size of 8, byte 1 gives 12.5 and shows 12,
    // byte 3 gives 37.5 and shows 38.
    if (pageSize <= 0) return "...making imp-file...0 %";
    // The default rounding takes a half to the even neighbour.
    const float percent = static_cast<float>(curByte) * 100 / pageSize;
    return "...making imp-file..." + std::to_string(static_cast<int64_t>(std::nearbyint(percent))) +
           " %";
}

// The state is reset before the list is looked at, so a refused call leaves no old paths behind.
// Only an empty list brings up the message; a list whose images are all missing returns false
// without one.
bool WriteJoinedPngPage(const std::vector<std::string>& pages, const StatusSink& status) {
    StartWorkFolder();
    if (pages.empty()) {
        core::MsgInfo(EmptyListMessage);
        return false;
    }
    const std::string elements = ImageElements(pages, status);
    if (elements.empty()) return false;
    QuirejoinState& st = Quirejoin();
    st.PageListPage = core::JoinPath(st.WorkFolder, "JoinedPng.html");
    core::FileOperation(core::FaDeleteFiles, st.PageListPage);
    core::WriteWholeFile(st.PageListPage, "<HTML><BODY>" + elements + "</BODY></HTML>");
    return true;
}

void MakeImpFile(const ImpRequest& request, const StatusSink& status) {
    // The earlier book stays: no book could be made in its place.
    if (!imppub::ImpPublisherPresent()) {
        core::MsgInfo(core::AbsentToolMessage(core::AbsentTool::ImpPublisher));
        status(BuildFailed);
        return;
    }
    // Closes the viewer of an earlier run before PrepareOutput deletes the book it may be showing.
    leafsprout::CloseQuireview(Quirejoin().ViewerProcessId);
    BookData book;
    // With nothing to build from, an earlier build's book must not count.
    const bool built = WriteJoinedPngPage(request.Pages, status);
    if (built) {
        book = ReadBookData(request);
        PrepareOutput(book);
        // A success message from an earlier build would otherwise open the preview for this one.
        Quirejoin().LastBuilderMessage.clear();
        // The length of the HTML page in bytes is the 100 % against which the builder's position
        // is measured.
        const auto pageSize =
            static_cast<float>(core::ReadWholeFile(Quirejoin().PageListPage).size());
        status("...making imp-file...preparing project...");
        RunPublisher(book, pageSize, status);
    }
    JudgeResult(built, request.ShowPreview, status);
    // Comes after the publisher, whose source page lies in the work folder deleted here. If
    // nothing was built, book is still empty.
    CleanUp(book);
}

}  // namespace quirejoin
