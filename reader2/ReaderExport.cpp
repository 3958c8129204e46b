/*
 * Makes a Kavo Reader book out of the current book and brings it to the output path.
 * MakeReaderBook drives the run: the book text is cleaned, turned into pages and written as
 * tmp.lrs in the work folder, Typemill compiles that to tmp.lrf, and the result replaces the
 * output file. Contents entries and objects are held in the shared writer state, which is
 * therefore reset before a run; the reader options may change during it and are put back
 * afterwards. A caller with a source of its own can enter at the compile step.
 */
#include "reader2/ReaderExport.h"

#include <algorithm>
#include <filesystem>

#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "bookdoc/PageBreaks.h"
#include "core/BookReplace.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "editops/Transforms.h"
#include "hyphen/SoftHyphenPass.h"
#include "lrf/BookInformation.h"
#include "lrf/LrfState.h"
#include "lrf/LrsAdvancedWriter.h"
#include "lrf/LrsBodyText.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/LrsLinks.h"
#include "pictures/DevicePictures.h"
#include "pictures/PictureUtilities.h"
#include "platform/winapi/SafeWrite.h"
#include "reader2/BookTextPreparation.h"
#include "reader2/FrontPage.h"
#include "reader2/LrsBody.h"
#include "reader2/PageGeometry.h"
#include "reader2/Reader2Messages.h"
#include "reader2/ReaderPictures.h"
#include "reader2/ReaderShared.h"
#include "reader2/RunningHeads.h"
#include "reader2/StyleSection.h"
#include "reader2/WriterState.h"
#include "textlib/CodePageConversions.h"
#include "textlib/Language.h"
#include "textlib/TextPrimitives.h"

namespace reader2 {
namespace {

namespace fs = std::filesystem;

constexpr int32_t TestBookLength = 20000;
// The device maker's desktop library program, which holds its books open.
constexpr const char* LibraryProgram = "Kavo Library";

std::string WorkFolder() {
    return core::Globals().TmpOutFolder;
}
std::string WorkFile(const std::string& name) {
    return core::JoinPath(WorkFolder(), name);
}

// A failed copy is logged and the run goes on without the file.
void CopyInto(const std::string& folder, const std::string& name) {
    std::error_code ec;
    fs::copy_file(core::ToFsPath(core::JoinPath(folder, name)), core::ToFsPath(WorkFile(name)),
                  fs::copy_options::overwrite_existing, ec);
    if (ec) core::WriteErrorLog("cannot copy " + name + ": " + ec.message());
}

// The records as they were before the run come back at its end, whatever
// the run changed for this one book.
class KeptRecords {
  public:
    KeptRecords() : kept_(core::ReaderRecords()) {}
    // Restoring in the destructor covers early returns and exceptions too. The whole state was
    // copied, but only options and styles are written back; its other members keep what the run
    // gave them.
    ~KeptRecords() {
        core::ReaderRecords().ReaderOptions = kept_.ReaderOptions;
        core::ReaderRecords().ReaderStyles = kept_.ReaderStyles;
    }
    // A copy would write the old records back a second time, when it goes out of scope.
    KeptRecords(const KeptRecords&) = delete;
    KeptRecords& operator=(const KeptRecords&) = delete;

  private:
    const core::ReaderRecordState kept_;
};

void AdjustOptionsForBook() {
    core::ReaderOptionRecord& o = core::ReaderRecords().ReaderOptions;
    // Footers depend on page breaks, and landscape pages have neither header nor footer.
    // KeptRecords undoes these changes after the run.
    if (o.PageBreaks == 0) o.PageFooters = 0;
    if (o.PageOrientation == "landscape") o.PageHeaders = o.PageFooters = 0;
}

std::string ReadBookText(bool testBook) {
    std::string text = core::ReadWholeFile(core::CurrentBookFile());
    if (testBook) text = bookdoc::CutAtNextDiv(text, TestBookLength);
    return text;
}

void CleanBookText(std::string& text, bool dropPageBreaks, std::string& colourText) {
    // Line ends go with nothing in their place; the finished pages get new ones from
    // InsertLrsLineEnds.
    text = core::ReplaceText(text, "\r\n", "");
    // Has to precede the collapsing of repeated blanks below: blank, no-break space, blank then
    // ends as a single blank.
    std::replace(text.begin(), text.end(), '\xA0', ' ');
    bookdoc::ExtractFb2DescriptionLink(text, true);
    ExportHooks().PrepareReaderBookmarksAndLinks(text);
    editops::SetParagraphIndent(text, 0, "", false);
    bookdoc::RemoveSignatureBlock(text);
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    ArrangeHtml0ForReader(text, dropPageBreaks);
    editops::ChangeDashStyle(text, Options().Dashes, false);
    // The reader lays the lines out itself: with "hyphenate" ticked it may
    // break a word at the soft hyphens between its syllables.
    if (Options().HyphenateBook == 1) hyphen::InsertSoftHyphens(text, false, false, false);
    SetReaderPictureColours(colourText);
}

// The cover page and its picture stream, when the cover picture was made.
std::string CoverPage(const std::string& coverPicture) {
    int32_t width = 0, height = 0;
    if (!pictures::MakeReaderCoverImage(coverPicture, width, height, ReaderPictureOptions()))
        return {};
    std::string id = "streem_cov";
    AddImageStreamObject(WorkFile("VarnelImgCover.gif"), id);
    return MakeCoverPage(width, height);
}

void Thumbnail(const std::string& coverPicture) {
    // The stock thumbnail stands in when none can be made from the cover.
    if (!pictures::MakeLrfThumbnail(coverPicture))
        CopyInto(core::Globals().VarnelToolsFolder, lrf::LrfThumbnailFile);
}

// Every notes block starts a page.
void NotesOnNewPages(std::string& text) {
    if (text.find("<SPAN id=NoteBlock>") == std::string::npos) return;
    // An inserted break is followed by its span, so it can only double a break that was there
    // before. "<HR><SPAN id=NoteBlock>" gets a second "<HR>" and is then collapsed to one; a text
    // without earlier breaks needs no such pass.
    const bool hadBreaks = text.find("<HR>") != std::string::npos;
    text = core::ReplaceText(text, "<SPAN id=NoteBlock>", "<HR><SPAN id=NoteBlock>");
    if (hadBreaks) textlib::CollapseRepeatedSymbol(text, "<HR>", "", true);
}

// The text between tags as LRS text, once: references become the code
// page's characters ("&amp;", "&lt;", "&gt;" stay), a lone "&" is escaped.
void ReferencePass(std::string& text, int32_t codePage) {
    lrf::DecodeLrsBookText(text, codePage);
}

// The book's pages, made in `text` itself.
void BookPages(std::string& text, bool dropPageBreaks) {
    // The book's own breaks have to go before new ones are put in for titles and notes, or the new
    // ones would be removed with them.
    if (dropPageBreaks) core::ReplaceAll(text, "<HR>", "");
    if (Options().PageBreaks == 1) bookdoc::InsertPageBreaksByTitles(text, 2000, false, true, 1000);
    NotesOnNewPages(text);
    // The description page is added ahead of the conversion and so goes through it with the rest.
    text += MakeDescriptionPage();
    ConvertHtml0ToLrsPages(text);
    AddPageFooters(text);
    core::ShowStatusBusy(Msg(MsgId::InsertingLineEnds));
    InsertLrsLineEnds(text);
}

// The book source into tmp.lrs as it is made: the body goes to UTF-16 a
// piece at a time, so that no whole UTF-16 copy of the book is held.
bool WriteSource(const std::string& main, const std::string& style, ReaderBookBoxes& boxes) {
    ReaderWriterState& s = ReaderWriter();
    const int32_t codePage = textlib::GetCurrentCodePage(false);
    // These two texts are kept in the writer state, outside the body, so the body's reference pass
    // did not reach them.
    ReferencePass(s.TocEntriesText, codePage);
    ReferencePass(s.LrsObjectsText, codePage);
    MakeObjectsSection();
    LrsHeadValues values;
    const std::string head = MakeLrsDocumentHead(values, boxes, false, -1);
    winapi::FileReplacement file(core::ToFsPath(WorkFile("tmp.lrs")));
    file.Write(head);
    textlib::CodePageToUtf16Pieces(main, codePage,
                                   [&file](std::string_view piece) { return file.Write(piece); });
    // Style and objects, like the head, are written just as their makers left them; only the body
    // and the closing tag are converted here.
    file.Write(style);
    file.Write(s.LrsObjectsText);
    // The tag is plain ASCII, so 1252 serves whatever the book's own code page is.
    file.Write(textlib::CodePageToUtf16("\r\n</NyraZentel>", 1252, false));
    return file.Commit();
}

bool WriteBookSource(ReaderBookRequest& request, const ReadWindowSettings& readSettings) {
    core::ShowStatusBusy(Msg(MsgId::GettingSettings));
    std::string text = ReadBookText(request.TestBook);
    // Runs before the steps below because they read the options, the page-break choice among them.
    // An empty callback leaves the options as they are.
    if (readSettings) readSettings(true);
    core::ShowStatusBusy(Msg(MsgId::MakingStyles));
    // The styles are made from the text as it was read, before the cleaning changes it.
    const std::string style =
        MakeLrsStyleSection(text, request.Boxes, ReaderWriter().RegistFontTags);
    const bool dropPageBreaks = Options().UserPageBreaks != 1;
    CleanBookText(text, dropPageBreaks, request.PictureColourText);
    const std::string cover = CoverPage(request.CoverPicturePath);
    Thumbnail(request.CoverPicturePath);
    // Unlike the trial run in PageGeometry.cpp, this one gets the real text, so any change it
    // makes there reaches the pages.
    const std::string front = MakeFrontPage(text, false, request.Boxes);
    BookPages(text, dropPageBreaks);
    // Cover and front page are ready made, so they join only after BookPages has converted the
    // html0 text; the reference pass below then covers all of them at once.
    text.insert(0, cover + front);
    text += "\r\n</Main>\r\n\r\n";
    AddPageHeader();
    core::ShowStatusBusy(Msg(MsgId::ConvertingToUtf16));
    ReferencePass(text, textlib::GetCurrentCodePage(false));
    return WriteSource(text, style, request.Boxes);
}

bool RunTypemill() {
    const std::string program = WorkFile("Typemill");
    // The file names are relative because the program runs in the work folder. Its return alone is
    // not enough: a missing or empty tmp.lrf also counts as failure.
    if (!core::RunArgumentsAndWait({program, "tmp.lrs", "tmp.lrf"}, WorkFolder())) return false;
    std::error_code ec;
    const auto size = fs::file_size(core::ToFsPath(WorkFile("tmp.lrf")), ec);
    return !ec && size > 0;
}

// The made book replaces the output file through a file beside it, so that a
// failed copy leaves the older book as it was.
bool Deliver(const std::string& outputPath) {
    const fs::path target(core::ToFsPath(outputPath));
    fs::path part = target;
    // "War.lrf" is first copied to "War.lrf.part~" in the same folder, so the rename needs no
    // second copy across volumes.
    part += ".part~";
    std::error_code ec;
    fs::copy_file(core::ToFsPath(WorkFile("tmp.lrf")), part, fs::copy_options::overwrite_existing,
                  ec);
    if (!ec) fs::rename(part, target, ec);
    if (!ec) return true;
    // Logged before the removal, which reuses `ec` and would overwrite the cause.
    core::WriteErrorLog("cannot copy the Kavo Reader book to " + outputPath + ": " + ec.message());
    fs::remove(part, ec);
    return false;
}

}  // namespace

void DefaultPrepareReaderLinks(std::string& html) {
    lrf::PrepareBookmarksAndLinks(html);
}

// One set for the whole program, made at the first call. The reference is writable, so a hook
// assigned through it stays in use for later exports until ResetExportHooks puts a fresh set in
// place.
ReaderExportHooks& ExportHooks() {
    static ReaderExportHooks hooks;
    return hooks;
}

void ResetExportHooks() {
    ExportHooks() = ReaderExportHooks();
}

[[maybe_unused]] const bool ExportHooksListed = core::ListSlotsAtStart(&ExportHooks);

void ShowFileInUseMessage(const std::string& path) {
    const std::string program = std::string("\"") + LibraryProgram + "\"";
    core::MsgInfo(core::Msg(
        "File\r\n" + path + "\r\nis open in " + program + "\r\nClose it and try again",
        "Файл\r\n" + path + "\r\nоткрыт в " + program + "\r\nЗакройте его и попробуйте еще раз"));
}

// True means that the book cannot be replaced and the user has been told, so the caller has to
// stop.
bool ShowFileOpenInReaderMessage(const std::string& path) {
    if (lrf::OutputFileCanBeReplaced(path)) return false;
    ShowFileInUseMessage(path);
    return true;
}

// Not a plain lookup: it creates the folder named in the box. If there is none or it cannot be
// made, the default output folder is used and stored in the options; in a MakeReaderBook run
// KeptRecords later restores the old value. "D:\Books\War.txt" gives "D:\Books\War.lrf".
std::string ReaderOutputPath(const std::string& outputBox) {
    std::string folder = core::FileOperation(core::FaFolderPart, outputBox);
    core::MakeDir(folder);
    if (folder.empty() || !core::FolderExists(folder)) {
        folder = core::Globals().OutFolderKavoReader;
        core::ReaderRecords().ReaderOptions.OutputPath = folder;
        core::MakeDir(folder);
    }
    std::string name = core::FileOperation(core::FaFileNameNoExtension, outputBox);
    int32_t limit = 100;
    name = core::MakeValidFileName(name, false, limit);
    return core::JoinPath(folder, name + ".lrf");
}

void PrepareReaderWorkFolder(bool clearcast) {
    lrf::PrepareLrsWorkFolder();
    // Laid in here as well, since a book that enters at CompileAndDeliver does not pass through
    // Thumbnail.
    CopyInto(core::Globals().VarnelToolsFolder, lrf::LrfThumbnailFile);
    if (clearcast) CopyInto(core::Globals().ToolsFolder, "Clearcast");
}

// For a source held whole in memory. Nothing is converted here, so the text must already be in the
// encoding Typemill reads.
bool CompileAndDeliver(const std::string& lrs, const std::string& outputPath, bool open) {
    return CompileWrittenAndDeliver(core::WriteWholeFile(WorkFile("tmp.lrs"), lrs), outputPath,
                                    open);
}

bool CompileWrittenAndDeliver(bool written, const std::string& outputPath, bool open) {
    if (!written) core::WriteErrorLog("cannot write tmp.lrs in " + WorkFolder());
    // Delivery is tried only after a successful compile, so a failed one leaves the output file
    // alone.
    const bool made = RunTypemill() && Deliver(outputPath);
    if (!made) {
        core::MsgInfo(core::Msg("failed to make Kavo Reader file", "Kavo Reader файл не создан"));
        return false;
    }
    // Opens the delivered file, not the copy in the work folder.
    if (open) lrf::HandOverMadeBook(outputPath);
    pictures::TellLeftOutPictures(outputPath);
    core::PlaySoundFile(
        core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "sounds"), "gunshot.wav"), false);
    return true;
}

void MakeReaderBook(ReaderBookRequest& request, const ReadWindowSettings& readSettings) {
    // Taken before anything changes the records; AdjustOptionsForBook and ReaderOutputPath both
    // write to them.
    KeptRecords kept;
    ResetReaderWriter();
    AdjustOptionsForBook();
    // Another book given the same title, or this one made before, stays
    // unless the person says otherwise.
    const std::string output = core::PathToWriteBook(ReaderOutputPath(request.OutputBox));
    // An empty path means that nothing is to be written, and the request stays as it was.
    if (output.empty()) return;
    // The caller gets the path really used, which may differ from the box in folder, name or
    // extension.
    request.OutputBox = output;
    if (!ShowFileOpenInReaderMessage(output)) {
        core::ShowStatusBusy(Msg(MsgId::PreparingBookText), true, true);
        // Has to precede WriteBookSource, which puts the thumbnail and tmp.lrs into this folder.
        PrepareReaderWorkFolder(true);
        const bool written = WriteBookSource(request, readSettings);
        core::ShowStatusBusy(Msg(MsgId::ConvertingToLrf));
        // The option is read while the run's records are still in force; they go back only when
        // this method returns.
        CompileWrittenAndDeliver(written, output, Options().AutoLoadBook != 0);
    }
    core::ShowStatusDone("");
}

}  // namespace reader2
