/*
 * Packs the page pictures into an LRF book by running the makelrf program in the work folder.
 * MakeLrfBook shows the status and calls BuildAndPlace, which writes the page list and info.xml,
 * copies the program and thumbnail next to them, runs the tool and then copies its output to the
 * target. The tool's output file is the link between the steps: it is deleted before the run and
 * looked for afterwards. Test mode, read from the shared view state, changes the target, the info
 * texts and the code page.
 */
#include "leafsprout/LrfPackager.h"

#include <filesystem>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "kyr/KyrStrings.h"
#include "leafsprout/LeafsproutMessages.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/WindowPorts.h"
#include "lrf/MakelrfInfo.h"
#include "platform/winapi/ShellOpen.h"
#include "textlib/BookLanguage.h"
#include "textlib/CodePageConversions.h"
#include "textlib/TextPrimitives.h"

namespace leafsprout {

namespace {

std::string InWorkFolder(const std::string& name) {
    return core::JoinPath(Leaf().Defs.PageImageFolder, name);
}

// The tool keeps its permission to run in the work folder.
void CopyTool(const std::string& name) {
    // The error code form of copy_file does not throw for a failed copy. The failure is logged and
    // the build goes on, so a missing program shows up later as a missing output file.
    std::error_code ec;
    std::filesystem::copy_file(core::ToFsPath(core::JoinPath(Leaf().Defs.VarnelToolsFolder, name)),
                               core::ToFsPath(InWorkFolder(name)),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) core::WriteErrorLog("cannot copy " + name + " into the work folder");
}

bool WriteInfoXml() {
    // The text and its code page must come from the same book state, because the conversion reads
    // the bytes of the one by the other.
    const std::string bytes = textlib::CodePageToUtf16(LeafInfoXmlText(), LeafInfoCodePage(), true);
    return core::WriteWholeFile(InWorkFolder("info.xml"), bytes);
}

std::string TestBookPath() {
    return core::JoinPath(Leaf().Defs.BookOutputFolder, "LeafsproutTest.lrf");
}

// The made book to its place; false (with the message) when it did not arrive.
bool PlaceBook(const std::string& target) {
    const std::string made = InWorkFolder(LeafLrfOutput);
    core::FileOperation(core::FaCopyFiles, made, target);
    if (core::FileExists(target)) return true;
    core::MsgInfo(Msg(MsgId::CannotCopy, core::Utf8Text(core::ShownPath(made)),
                      core::Utf8Text(core::ShownPath(target))));
    return false;
}

bool BuildAndPlace(const std::string& pageList) {
    core::MakeDir(Leaf().Defs.BookOutputFolder);
    // The last test book is removed on every run, also when a real book is being made.
    core::FileOperation(core::FaDeleteFiles, TestBookPath());
    core::WriteWholeFile(InWorkFolder("lrf.opf"), pageList);
    CopyTool(LeafMakelrfProgram);
    // This has to come before the run: a file left from an earlier book would otherwise be taken
    // for the new one, as its existence is the test of success below.
    core::FileOperation(core::FaDeleteFiles, InWorkFolder(LeafLrfOutput));
    CopyTool(LeafThumbnail);
    WriteInfoXml();
    const std::string bookId = "fc_" + core::RandomDigitString(13);
    // A failed start is only logged here. The user hears of it through the check for the output
    // file that follows.
    if (!core::RunArgumentsAndWait(MakelrfArgumentList(bookId), Leaf().Defs.PageImageFolder))
        core::WriteErrorLog(std::string("cannot start ") + LeafMakelrfProgram);
    if (!core::FileExists(InWorkFolder(LeafLrfOutput))) {
        core::MsgInfo(Msg(MsgId::CannotCreateLrf));
        return false;
    }
    // A real book goes where the title window said; a test book leaves that path alone and goes to
    // its fixed name in the output folder.
    const std::string target = Leaf().View.TestBookMode ? TestBookPath() : Leaf().Book.OutputPath;
    if (!PlaceBook(target)) return false;
    if (ToolsText("ShowPreviewB") == "1") winapi::ShellOpenFile(core::ToFsPath(target));
    core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"), false);
    // The title window names a book's place; a test book has none of its own.
    if (Leaf().View.TestBookMode)
        core::MsgInfo(Msg(MsgId::FileSavedAs, core::Utf8Text(core::ShownPath(target))));
    return true;
}

}  // namespace

std::string MakelrfCommandLine(const std::string& bookId) {
    // Quotes are needed here because the items are joined into a single string.
    // MakelrfArgumentList passes the items separately and so has none; a change to one must be
    // made in the other.
    return std::string(LeafMakelrfProgram) + " -b \"" + bookId + "\" -o \"" + LeafLrfOutput +
           "\" -i \"" + LeafThumbnail + "\" @lrf.opf";
}

std::vector<std::string> MakelrfArgumentList(const std::string& bookId) {
    // The program has its full path, but the other file names are bare. They are found because
    // BuildAndPlace runs the tool with the work folder as its folder.
    return {InWorkFolder(LeafMakelrfProgram),
            "-b",
            bookId,
            "-o",
            LeafLrfOutput,
            "-i",
            LeafThumbnail,
            "@lrf.opf"};
}

std::string InfoXmlValue(const std::string& text, const char* whenBlank) {
    std::string value = kyr::IsBlankText(text, false) ? std::string(whenBlank) : text;
    int32_t limit = 36;
    return textlib::ShortenTextAtWord(value, limit, true, true);
}

std::string LeafInfoXmlText() {
    lrf::MakelrfInfoTexts texts;
    const bool test = Leaf().View.TestBookMode;
    const BookData& book = Leaf().Book;
    // Title and author are replaced when blank and shortened; the genre goes in as it is, even
    // when empty.
    texts.Title = test ? "Leafsprout test" : InfoXmlValue(book.Title, "untitled");
    texts.Author = test ? "non" : InfoXmlValue(book.Author, "unknown");
    texts.Category = test ? "test" : book.Genre;
    texts.Creator = "Leafsprout";
    texts.Language = "en";
    texts.CreationDate = " 2004-10-26 ";
    return lrf::MakelrfInfoText(texts);
}

int LeafInfoCodePage() {
    if (Leaf().View.TestBookMode) return 1252;
    const BookData& book = Leaf().Book;
    // The encoding saved with the book wins, and the one in the settings is used just when that is
    // empty. A charset that gives no positive code page ends as 1251.
    const int codePage = textlib::HtmlCharsetToCodePage(
        book.Encoding.empty() ? Leaf().Settings.Encoding : book.Encoding);
    // An encoding without a code page: the system's own.
    return codePage > 0 ? codePage : 1251;
}

bool MakeLrfBook(const std::string& pageList) {
    SetToolsStatus(Msg(MsgId::MakingLrf));
    const bool made = BuildAndPlace(pageList);
    // The status is cleared on failure too, so "making lrf" does not stay on the tools window.
    SetToolsStatus("");
    return made;
}

}  // namespace leafsprout
