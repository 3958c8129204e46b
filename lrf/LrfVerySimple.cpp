/*
 * Makes a book by feeding plain text to an outside program instead of writing LRS.
 * MakeVerySimpleLrf starts a work folder, puts the fitted text, the tool, the pictures and the
 * book details into it, runs the tool there and copies the result to the output path. The steps
 * work together through that folder and the layout figures in Lrf(), so their order matters: the
 * argument list names only pictures already lying there. Failed steps are logged and the run goes
 * on; whether a filled result reached the output path decides what the user is told.
 */
#include "lrf/LrfVerySimple.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "editops/Transforms.h"
#include "hyphen/LrsFitting.h"
#include "importers/Fb2Kept.h"
#include "lrf/BookInformation.h"
#include "lrf/ExportCommands.h"
#include "lrf/InlineTags.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrfMessages.h"
#include "lrf/LrfState.h"
#include "lrf/MakelrfInfo.h"
#include "lrf/WidthTables.h"
#include "pictures/PictureUtilities.h"
#include "platform/winapi/CodePages.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Typography.h"

namespace lrf {
namespace {

namespace fs = std::filesystem;

// The fitting reads the widths the layout loaded for the very simple text.
class VerySimpleWidths : public hyphen::LrsWriterServices {
  public:
    void LoadWidthTableForStyle(const std::string& style) override {
        // The qualified name reaches the free function; without it the call would find this method
        // and recurse.
        lrf::LoadWidthTableForStyle(style);
    }
    void ResetLrsTagStacks() override { lrf::ResetLrsTagStacks(); }
    float LrsTitleWidthFactor() const override { return Lrf().BoldWidthFactor; }
};

void CleanBookForText(std::string& text) {
    // The indent goes to 0 because VerySimpleBookText hands the wanted blanks to the fitter as
    // LinePrefix.
    editops::SetParagraphIndent(text, 0, "", false);
    editops::ChangeDashStyle(text, core::Settings().LrfDashes, false);
    bookdoc::RemoveSignatureBlock(text);
    bookdoc::ArrangeHtmlForExport(text, bookdoc::ExportRows::LrsBook);
    core::RemoveTableTags(text, false);
    importers::InsertFb2Description(core::Session(), text, false);
    bookdoc::RemoveEditorDescriptionLink(text);
    textlib::FixPunctuationSpacing(text);
}

// A thumbnail or cover left from an earlier book would be picked up by MakelrfArguments, which
// goes by the files it finds.
void StartWorkFolder() {
    core::DeleteOutputFolder(core::Globals().TmpOutFolder);
    core::MakeDir(core::Globals().TmpOutFolder);
}

// A copy that keeps the program's execute permission.
bool CopyWithPermissions(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(core::ToFsPath(from), core::ToFsPath(to), fs::copy_options::overwrite_existing,
                  ec);
    return !ec;
}

std::string TrimmedOr(const std::string& text, const char* whenEmpty) {
    std::string t = core::TrimBlanks(text);
    return textlib::IsEmptyText(t, false, true) ? std::string(whenEmpty) : t;
}

void WriteBookText(int32_t indentCount, bool testBook) {
    core::ShowStatusBusy(Msg(MsgId::ExtractingBookText), false, true);
    // The layout picks the width table for the book, so it comes before the style's widths are
    // loaded; VerySimpleBookText relies on both.
    PrepareLrsLayout();
    LoadWidthTableForStyle("very simple");
    std::string html = core::ReadWholeFile(core::CurrentBookFile());
    // The cut is made on the raw HTML, so markup counts towards TestBookLength and the rest is
    // never cleaned or fitted.
    if (testBook) html = bookdoc::CutAtNextDiv(html, TestBookLength);
    const std::string text = VerySimpleBookText(std::move(html), indentCount);
    // The letters the book's code page lacks are references in the book:
    // makelrf's Unicode text carries the letters themselves, and the
    // markup's own references their characters, "&amp;" last.
    std::string utf8 = textlib::CodePageTextToUtf8(text, BookServices()->CurrentCodePage());
    core::ReplaceAll(utf8, "&quot;", "\"");
    // Were this done first, the text "&amp;quot;" would become "&quot;" and then a bare quote; in
    // this order it ends as "&quot;", as the book shows it.
    core::ReplaceAll(utf8, "&amp;", "&");
    // The two leading bytes are the UTF-16 little-endian byte order mark. The text holds zero
    // bytes, so it must stay a sized string and never pass as a C string.
    const std::string bytes = "\xFF\xFE" + winapi::Utf8ToUtf16Le(utf8);
    if (!core::WriteWholeFile(InWork(MakelrfText), bytes))
        core::WriteErrorLog("cannot write " + InWork(MakelrfText));
}

void PutToolAndPictures(const std::string& coverPicturePath) {
    const std::string& tools = core::Globals().VarnelToolsFolder;
    if (!CopyWithPermissions(core::JoinPath(tools, MakelrfProgram), InWork(MakelrfProgram)))
        core::WriteErrorLog(std::string("cannot copy ") + MakelrfProgram + " into the work folder");
    // CopyBookToOutput judges the run by this file alone, so an older one must not outlive a run
    // that fails.
    core::DeleteFiles(InWork(MakelrfOutput));
    int32_t width = 0, height = 0;
    // The result and the size go unused: MakelrfArguments looks for the cover file itself.
    BookServices()->MakeLrfCoverImage(coverPicturePath, width, height);
    PutLrsThumbnail(coverPicturePath, core::ToFsPath(core::Globals().TmpOutFolder));
}

void WriteInfo(const LrfExportRequest& b) {
    MakelrfInfoTexts texts;
    texts.Title = TrimmedOr(b.Title, "untitled");
    texts.Author = TrimmedOr(b.Author, "unknown");
    // The category may stay empty; only title and author have a fallback.
    texts.Category = core::TrimBlanks(b.Genre);
    texts.FreeText = BookServices()->AnnotationText();
    if (!WriteLrfInfoXml(texts)) core::WriteErrorLog("cannot write " + InWork("info.xml"));
}

// Only a book with content that reached its output path counts as made.
bool CopyBookToOutput(const std::string& output) {
    std::error_code ec;
    const auto size = fs::file_size(core::ToFsPath(InWork(MakelrfOutput)), ec);
    // On a missing file file_size sets ec and returns the largest value, so testing the size alone
    // would let a failed run through.
    if (ec || size == 0 || core::TrimBlanks(output).empty()) return false;
    core::MakeDir(core::FileOperation(core::FaFolderPart, output));
    return core::WriteWholeFile(output, core::ReadWholeFile(InWork(MakelrfOutput)));
}

void ReportOutcome(bool made, const std::string& output) {
    if (!made) {
        core::MsgInfo(core::Msg("failed to make Kavo Varnel file", "Kavo Varnel файл не создан"));
        return;
    }
    // A refused hand-over still counts as made; its notice is what MakeVerySimpleLrf shows in the
    // status bar at the end.
    if (core::Settings().LrfAutoLoadBook == 1) HandOverMadeBook(output);
    pictures::TellLeftOutPictures(output);
    core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"), false);
}

void RemoveMakelrfWorkFiles() {
    for (const char* name :
         {MakelrfProgram, "info.xml", LrfThumbnailFile, MakelrfText, MakelrfOutput, LrfCoverFile})
        core::DeleteFiles(InWork(name));
    core::DeleteOutputFolder(core::Globals().TmpOutFolder);
}

}  // namespace

// A typed -2 gives 0 and 9 gives 6. VerySimpleBookText casts the count to size_t, so no negative
// one may reach it.
int32_t VerySimpleIndentCount(int32_t typed) {
    return std::clamp(typed, 0, int32_t{core::MaxParagraphIndent});
}

std::string VerySimpleBookText(std::string html, int32_t indentCount) {
    CleanBookForText(html);
    hyphen::LrsFitOptions options;
    options.PageWidth = Lrf().LrfTextWidth;
    options.IndentCount = indentCount;
    options.LinePrefix = std::string(static_cast<size_t>(indentCount), ' ');
    options.VerySimple = true;
    options.Quiet = false;
    VerySimpleWidths widths;
    std::string text = hyphen::HyphenateForLrs(html, options, widths);
    // This follows the fitting, so the fitter still meets no-break spaces as such. It must also
    // precede the UTF-8 conversion, where byte A0 can be part of a letter: "à" is C3 A0.
    std::replace(text.begin(), text.end(), '\xA0', ' ');
    return text;
}

// The program has its full path, the other files bare names, because the tool is run inside the
// work folder. With both pictures present the list ends: -i, thumbnail, cover, text; the cover has
// no switch of its own.
std::vector<std::string> MakelrfArguments(const std::string& workFolder,
                                          const std::string& bookId) {
    std::vector<std::string> args = {core::JoinPath(workFolder, MakelrfProgram), "-b", bookId, "-o",
                                     MakelrfOutput};
    if (core::FileExists(core::JoinPath(workFolder, LrfThumbnailFile))) {
        args.push_back("-i");
        args.push_back(LrfThumbnailFile);
    }
    if (core::FileExists(core::JoinPath(workFolder, LrfCoverFile))) args.push_back(LrfCoverFile);
    args.push_back(MakelrfText);
    return args;
}

void MakeVerySimpleLrf(LrfExportRequest& request) {
    StartWorkFolder();
    const int32_t indent = VerySimpleIndentCount(request.ParagraphIndent);
    WriteBookText(indent, request.TestBook);
    PutToolAndPictures(request.CoverPicturePath);
    WriteInfo(request);
    core::ShowStatusBusy(Msg(MsgId::CreatingLrf));
    const std::string& work = core::Globals().TmpOutFolder;
    const std::string bookId = "fc_" + core::RandomDigitString(13);
    // A tool that does not start needs no early return: no result file exists then, so the copy
    // below fails and the user gets the message.
    if (!core::RunArgumentsAndWait(MakelrfArguments(work, bookId), work))
        core::WriteErrorLog(std::string("cannot start ") + MakelrfProgram);
    const std::string output = request.OutputFile;
    ReportOutcome(CopyBookToOutput(output), output);
    // This deletes the tool's result too, so it must stay after the copy to the output path.
    RemoveMakelrfWorkFiles();
    core::ShowStatusDone(MadeBookStatus());
}

}  // namespace lrf
