/*
 * Makes an MS Reader book from the current book file by handing prepared HTML to the outside
 * compiler makelit. MakeLitFileNoWord holds the export and checks for the compiler;
 * MakeLitInWorkFolder then prepares the folder, takes the saved cover, builds the text and the
 * content document, runs the compiler and places the result. These steps meet in TmpOutFolder
 * under fixed names such as tmp.htm and tmp.lit, so two exports must not use it at once. The
 * folder is deleted before the work and again after it, whether or not a book was made.
 */
#include "palmlit/LitBook.h"

#include <algorithm>
#include <filesystem>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "core/AbsentTools.h"
#include "core/BookSession.h"
#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsRecord.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "hyphen/SoftHyphenPass.h"
#include "importers/Fb2Kept.h"
#include "importers/OutsideTools.h"
#include "palmlit/LitMessages.h"
#include "palmlit/LitState.h"
#include "palmlit/PalmMessages.h"
#include "pictures/PictureUtilities.h"
#include "textlib/Language.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace palmlit {
namespace {

constexpr const char* LitNbsp = "\xA0";
constexpr const char* LitJustifiedDiv = "<DIV align=justify>";
constexpr int32_t LongestLitFileName = 100;

std::string LitWorkFolder() {
    return core::Globals().TmpOutFolder;
}
std::string LitWorkFile(const std::string& name) {
    return core::JoinPath(LitWorkFolder(), name);
}
std::string LitProgramFile(const std::string& name) {
    return core::JoinPath(core::Core().ProgramFolder, name);
}

// The compiler as the user put it into the program folder.
std::string MakeLitProgramName() {
    // The name without an extension wins when both are there. The copying and the run both ask
    // here, so they agree on the file.
    return core::FileExists(LitProgramFile("makelit")) ? "makelit" : "makelit.exe";
}

// A copy that keeps the program runnable.
void CopyToLitWork(const std::string& name) {
    if (!core::FileExists(LitProgramFile(name))) return;
    std::error_code ec;
    std::filesystem::copy_file(core::ToFsPath(LitProgramFile(name)),
                               core::ToFsPath(LitWorkFile(name)),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        core::WriteErrorLog("cannot copy " + name + " to " + LitWorkFolder() + ": " + ec.message());
}

// Deleting the folder first keeps a tmp.lit of an earlier run from being taken for the new book.
// Nothing may be put into the folder before this call; that is why the cover is moved in after it.
void PrepareLitWorkFolder() {
    core::FileOperation(core::FaDeleteFolderTree, LitWorkFolder());
    core::MakeDirWithParents(LitWorkFolder());
    CopyToLitWork("litgen.dll");
    CopyToLitWork(MakeLitProgramName());
}

// The head of a book file is no part of the book's text: its title would
// come out as a heading.
void RemoveLitHead(std::string& text) {
    const std::string lower = core::LowerAnsi(text);
    const size_t head = lower.find("<head");
    // The tag name must end after head, with a blank or the closing bracket, so that a header tag
    // is not taken for the head.
    if (head == std::string::npos ||
        (lower.size() > head + 5 && lower[head + 5] != '>' && lower[head + 5] != ' '))
        return;
    // The 7 below is the length of the closing tag. A head without one leaves the text as it is.
    const size_t end = lower.find("</head>", head);
    if (end != std::string::npos) text.erase(head, end + 7 - head);
}

// The cover saved from the preview goes into the package.
void TakeSavedLitCover(bool pocketPc) {
    const std::string saved = core::Globals().LitCoverTmpFolder;
    if (!core::FolderExists(saved)) return;
    const std::string name = pocketPc ? "coverPocket.png" : "coverPC.png";
    const std::string cover = core::JoinPath(saved, name);
    if (core::FileExists(cover)) {
        core::FileOperation(core::FaMoveFiles, cover, LitWorkFile(name));
        if (pocketPc)
            core::FileOperation(core::FaCopyFiles, LitWorkFile(name), LitWorkFile("coverPC.png"));
    }
    // The folder goes even when the wanted picture was not in it, so a saved cover serves one book
    // at most.
    core::FileOperation(core::FaDeleteFolderTree, saved);
}

void SetLitNoBreakIndent(std::string& text, int indent) {
    text = core::ReplaceText(text, "&nbsp;", LitNbsp);
    // Runs of no-break spaces shrink to one first, so the replacement below meets a single one
    // after the tag. With an indent of 3 that one becomes three, with 0 it disappears. A paragraph
    // that starts without one gets no indent.
    textlib::CollapseRepeatedSymbol(text, LitNbsp, "", true);
    std::string spaces;
    for (int i = 0; i < indent; ++i) spaces += LitNbsp;
    text =
        core::ReplaceText(text, std::string(LitJustifiedDiv) + LitNbsp, LitJustifiedDiv + spaces);
    textlib::CollapseRepeatedSymbol(text, "\r\n", "", true);
}

std::string LitCreditBlock() {
    std::string block;
    for (const std::string& line :
         {std::string("This file was created with"), std::string("Foliocrafter program"),
          std::string(core::ContactAddress), core::ShortDateText()})
        block += "\r\n<div align=\"center\">" + line + "</div>";
    return block + "\r\n";
}

// Line ends become blanks, runs of blanks one, the ends trimmed.
std::string LitOneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return core::TrimBlanks(text);
}

bool RunMakeLit() {
    core::ShowStatusBusy(StatusText(PalmStatus::MakingLit));
    // The copy in the work folder is run, with that folder as its working folder, so the bare
    // names tmp.opf and tmp.lit refer to files there.
    const std::string program = LitWorkFile(MakeLitProgramName());
    if (!core::FileExists(program)) return false;
    return core::RunArgumentsAndWait({program, "tmp.opf", "tmp.lit"}, LitWorkFolder());
}

// The route has ended when its message comes: the status says nothing more.
LitMakeResult LitFail(LitMakeResult result, const std::string& message) {
    core::ShowStatusDone();
    core::MsgInfo(message);
    return result;
}

LitMakeResult MakeLitInWorkFolder(const LitBookRequest& request) {
    const int indent = LitParagraphIndent(request.ParIndentText);
    PrepareLitWorkFolder();
    TakeSavedLitCover(request.Package.PocketPc);
    std::string body = PrepareLitBookText(request, indent);
    LitPrepareHtml(body, request.RemoveEmptyLines, request.Package);
    std::string document = LitContentDocument(body, request.Package.PocketPc);
    // The conversion comes after the head and the credit lines were added, so they go through it
    // with the text.
    int32_t codePage = textlib::GetLanguageCodePage();
    if (!textlib::CodePageToUnicodeEntities(document, codePage))
        return LitFail(LitMakeResult::ConversionFailed, LitConversionFailedMessage());
    if (!core::WriteWholeFile(LitWorkFile("tmp.htm"), document))
        core::WriteErrorLog("cannot write tmp.htm in " + LitWorkFolder());
    const bool ran = RunMakeLit();
    // A compiler that ran is not enough: tmp.lit must also reach the output path before the book
    // counts as made.
    if (!ran || !core::PlaceMadeBook(LitWorkFile("tmp.lit"), request.OutputPath, true))
        return LitFail(LitMakeResult::CompilerFailed, LitCompilerFailedMessage());
    pictures::TellLeftOutPictures(request.OutputPath);
    core::PlaySoundFile(core::JoinPath(LitProgramFile("sounds"), "gunshot.wav"), false);
    return LitMakeResult::Made;
}

}  // namespace

std::string MakeLitFileName(std::string& title, std::string& author, bool latin) {
    if (bookdoc::BookMaker().MultiBookWindowOpen) {
        title.clear();
        author.clear();
        return "";
    }
    if (title.empty()) title = "untitled";
    if (author.empty()) author = "unknown";
    // A title of blanks passes the check above, so the trimmed name is checked again. The title
    // itself then keeps its blanks while the file is called untitled.
    std::string name = core::TrimBlanks(title);
    if (name.empty()) name = "untitled";
    int32_t limit = LongestLitFileName;
    name = core::MakeValidFileName(name, false, limit);
    if (latin) name = textlib::TransliterateCyrillic(name);
    return core::JoinPath(core::Settings().LitOutputFolder, name + ".lit");
}

int LitParagraphIndent(const std::string& boxText) {
    std::string text = core::TrimBlanks(boxText);
    // Signs and digits alone, with at least one digit. Other text, such as 2.5 or an empty box,
    // leaves the old setting, which is clamped all the same. A 9 ends as 6.
    const bool number = !text.empty() &&
                        text.find_first_not_of("+-0123456789") == std::string::npos &&
                        text.find_first_of("0123456789") != std::string::npos;
    if (number) core::Settings().ParIndent = core::ParseLooseInteger(text);
    core::Settings().ParIndent =
        std::clamp<core::SettingsInt>(core::Settings().ParIndent, 0, core::MaxParagraphIndent);
    return core::Settings().ParIndent;
}

// The description goes in before the export arrangement, so it is arranged with the rest. Soft
// hyphens are added last, so the searches of the earlier passes run before any of them can split a
// word.
std::string PrepareLitBookText(const LitBookRequest& request, int indent) {
    std::string text = core::ReadWholeFile(core::CurrentBookFile());
    importers::InsertFb2Description(core::Session(), text, false);
    if (request.Package.PocketPc) bookdoc::RemoveSignatureBlock(text);
    core::ShowStatusBusy(StatusText(PalmStatus::ReplacingNonStandard));
    bookdoc::ArrangeHtmlForExport(text, bookdoc::ExportRows::MsReaderLit);
    RemoveLitHead(text);
    SetLitNoBreakIndent(text, indent);
    if (request.Hyphenate) hyphen::InsertSoftHyphens(text, false, false, false);
    return text;
}

std::string LitContentDocument(const std::string& body, bool pocketPc) {
    std::string colour = core::Settings().EditStyle.TextColor;
    if (colour.empty()) colour = "000000";
    std::string document = "<html>\r\n<head>\r\n<style>\r\nbody { color: " + colour +
                           " }\r\n.pbb { page-break-before: always }\r\n</style>\r\n</head>\r\n"
                           "<body>\r\n" +
                           body;
    if (pocketPc) document += LitCreditBlock();
    document += "</body>\r\n</html>";
    // Each line end above becomes two blanks and then one, so the parts stay separated on the
    // single line.
    return LitOneLine(std::move(document));
}

LitMakeResult MakeLitFileNoWord(const LitBookRequest& request) {
    // run lives until the function returns, past the deletion of the work folder. Busy comes back
    // without a message to the user.
    core::ExportRun run;
    if (!run.Held()) return LitMakeResult::Busy;
    // Without the compiler nothing is prepared or written.
    if (importers::FindProgramTool("makelit.exe").empty())
        return LitFail(LitMakeResult::CompilerMissing,
                       core::AbsentToolMessage(core::AbsentTool::LitCompiler));
    core::ShowStatusBusy("", true, true);
    const LitMakeResult result = MakeLitInWorkFolder(request);
    core::FileOperation(core::FaDeleteFolderTree, LitWorkFolder());
    core::ShowStatusDone();
    return result;
}

}  // namespace palmlit
