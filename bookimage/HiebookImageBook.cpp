/*
 * Packs captured pages into a Hiebook file by running the outside builder and finishing its
 * result. Title and author are first made plain and short, then passed with their blanks coded,
 * and the coded forms are turned back inside the built file before it is placed. Success is judged
 * by the file the builder leaves and by its placing, and the work files are deleted either way.
 */
#include "bookimage/HiebookImageBook.h"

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
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "devwriters/HiebookRun.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace bookimage {

namespace {

// Title and author use different codes, so that even the same words in both give two different
// forms, and replacing the first one found in the book hits the right field.
constexpr char TitleBlankCode = 27;
constexpr char AuthorBlankCode = 28;

std::string ToolsFile(const char* name) {
    return core::JoinPath(core::Globals().HiebookToolsFolder, name);
}

// Title or author as the book is to carry it.
std::string BookText(const std::string& given, bool batch, const char* batchDefault) {
    // The defaults are for a batch alone; a single book with an empty box goes on with an empty
    // text, and its option is then left out of the command line.
    std::string text = batch ? given : core::TrimBlanks(given);
    if (batch && text.empty()) text = batchDefault;
    // Transliteration can change the length, so the cut to 120 comes after it and bounds what the
    // builder really gets.
    text = textlib::TransliterateCyrillic(text);
    if (text.size() > static_cast<size_t>(HiebookTitleMaxChars)) text.resize(HiebookTitleMaxChars);
    return text;
}

void ReplaceFirst(std::string& text, const std::string& find, const std::string& replacement) {
    if (find.empty()) return;
    const size_t at = text.find(find);
    if (at != std::string::npos) text.replace(at, find.size(), replacement);
}

void RunBuilder(const std::string& commandLine) {
    // The command line names its files without a folder, so the builder must run in the tools
    // folder, where the result is looked for afterwards.
    std::string window = ToolsFile("HiBuilderBatch.exe");
    core::RunHiBuilderWithTimeoutPrompt(commandLine, HiebookBuilderSeconds, window,
                                        core::Globals().HiebookToolsFolder);
}

// The builder's book with the real title and author, placed at the output.
bool PlaceBuiltBook(const std::string& kml, const HiebookImageRequest& request,
                    const std::string& title, const std::string& author) {
    std::string book = core::ReadWholeFile(kml);
    // A form has the same length as its text, one code for one blank, so the replacement leaves
    // the size and the offsets of the built file unchanged. An empty form is skipped by
    // ReplaceFirst.
    ReplaceFirst(book, HiebookArgumentForm(title, TitleBlankCode), title);
    ReplaceFirst(book, HiebookArgumentForm(author, AuthorBlankCode), author);
    core::WriteWholeFile(kml, book);
    if (!core::PlaceMadeBook(kml, request.OutputPath, false)) return false;
    core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"), false);
    return true;
}

void ReportFailure() {
    // Without the builder no book could be made: that is said plainly.
    if (!devwriters::HiebookBuilderPresent()) {
        core::MsgInfo(core::AbsentToolMessage(core::AbsentTool::HiebookBuilder));
        return;
    }
    std::string title, firstButton;
    core::MyMsgBox(core::Msg("failed to make Hiebook file", "Hiebook файл не создан"), title,
                   firstButton, "", "", 0, 0, "", "", false, false, "0");
}

void SetPageNumberBoxShown(bool shown) {
    if (core::IMainWindow* window = core::MainWindow()) window->SetPageNumBoxVisible(shown);
}

}  // namespace

std::string HiebookArgumentForm(const std::string& text, char blankCode) {
    // The empty result has two effects: HiebookCommandLine omits the option, and PlaceBuiltBook
    // has nothing to turn back.
    if (textlib::IsEmptyText(text, false, true)) return "";
    std::string form = text;
    for (char& c : form)
        if (c == ' ') c = blankCode;
    return form;
}

std::string HiebookCommandLine(const std::string& titleArgument,
                               const std::string& authorArgument) {
    // A quote in a title would end the argument: it goes as a literal one.
    auto literal = [](const std::string& argument) {
        return core::ReplaceAllCopy(argument, "\"", "\\\"");
    };
    std::string line = "HiBuilderBatch -input hietmp.htm -output hietmp.kml";
    // The values stand without quotes around them, which works because their blanks are already
    // coded: "War and Peace" arrives as one word with code 27 in two places.
    if (!titleArgument.empty()) line += " -title " + literal(titleArgument);
    if (!authorArgument.empty()) line += " -author " + literal(authorArgument);
    return line +
           " -epublisher Foliocrafter ' -linespacing 0 -paraspacing 0 -leftmargin 0 "
           "-rightmargin 0";
}

bool MakeHiebookImageBook(const HiebookImageRequest& request) {
    SetPageNumberBoxShown(false);
    const std::string title = BookText(request.Title, request.Batch, "untitled");
    const std::string author = BookText(request.Author, request.Batch, "unknown");
    RunBuilder(HiebookCommandLine(HiebookArgumentForm(title, TitleBlankCode),
                                  HiebookArgumentForm(author, AuthorBlankCode)));
    const std::string kml = ToolsFile("hietmp.kml");
    // RunBuilder returns no result, so the presence of the file tells whether the builder
    // finished.
    const bool made = core::FileExists(kml) && PlaceBuiltBook(kml, request, title, author);
    if (!made && !request.Batch) ReportFailure();
    // This runs after a failure too: a "hietmp.kml" left here would pass for the book of the next
    // run.
    for (const char* name : {"hietmp.kml", "ttt.htm", "hietmp.htm"})
        core::DeleteFiles(ToolsFile(name));
    core::ShowStatusDone("", true, true);
    return made;
}

}  // namespace bookimage
