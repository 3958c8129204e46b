/*
 * Makes a Rocket book from the current book file and hands it on. MakeRbBook takes the export
 * hold, settles the output path and the font question, and remakes the work folder. WriteBookFiles
 * then fills and packs that folder, and DeliverBook saves, previews and loads the container before
 * FinishRun deletes the folder. MakeRbFileWithFc_BookImg instead packs a page that already lies in
 * the work folder. Both routes share the paths under TmpOut, the field conversion, the info text,
 * the packing and the copying.
 */
#include "rocket/RocketBook.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/RocketContainer.h"
#include "core/BookReplace.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "importers/RbImport.h"
#include "pictures/PictureUtilities.h"
#include "platform/winapi/Process.h"
#include "rocket/RocketMessages.h"
#include "rocket/RocketState.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace rocket {

namespace {

constexpr int DefaultIndent = 2;
constexpr int WidestIndent = 6;
constexpr char LibrarianCopyName[] = "rb_00.rb";
// "genre" in the Russian system: the four letters of the word in code page 1251.
constexpr char RussianGenreWord[] = "\xE6\xE0\xED\xF0";

std::string BookField(const std::string& box, bool russianSystem) {
    return russianSystem ? textlib::ToAnsiCharacters(core::TrimBlanks(box))
                         : core::TrimBlanks(textlib::TransliterateCyrillic(box));
}

bool IsEmptyField(const std::string& text) {
    return textlib::IsEmptyText(text, false, true);
}

std::string TmpOut() {
    return core::Globals().TmpOutFolder;
}

std::string SoundFile() {
    return core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "sounds"), "gunshot.wav");
}

void Tell(RocketMsg id, const std::string& name) {
    core::MsgInfo(RocketMessage(id, name));
}

// True when the user stopped at the question; the hyphenation is off either way.
bool AskAboutMissingFonts(RocketBookRequest& request, RocketBookResult& result) {
    // Nothing is asked when hyphenation is off or the fonts are there. A batch stays silent this
    // way, since BatchRequest turns HypHard off when fonts are missing.
    if (!request.Page.HypHard || request.FontsAvailable) return false;
    request.Page.HypHard = false;
    result.UntickHyphenate = true;
    // The answer is shared state, so an earlier yes must be cleared before it is read below. Here
    // yes stands for the first button, the one that stops the run.
    core::MsgBoxResult().MsgBoxAnswer.clear();
    std::string title, first = RocketMessage(RocketMsg::FontsAnswerStop);
    core::MyMsgBox(RocketMessage(RocketMsg::FontsNotFound), title, first, "", "", 0, 0,
                   RocketMessage(RocketMsg::FontsAnswerGoOn), "", false, false, "0");
    return core::MsgBoxResult().MsgBoxAnswer == "yes";
}

// Emptying the folder keeps an earlier run's menu page from being taken for this book's, as
// WriteBookFiles decides on the menu by that file's existence.
void RemakeWorkFolder() {
    core::FileOperation(core::FaDeleteFolderTree,
                        core::JoinPath(core::Core().ProgramFolder, "RBpreview"));
    core::FileOperation(core::FaDeleteFolderTree, TmpOut());
    core::MakeDir(TmpOut());
}

bool PackContainer(const std::vector<std::string>& files, const std::string& container) {
    core::ShowStatusBusy(RocketMessage(RocketMsg::ComposingRb));
    if (!bookdoc::WriteRbFile(container, files) || !core::FileExists(container)) {
        Tell(RocketMsg::ContainerNotWritten, container);
        return false;
    }
    core::PlaySoundFile(SoundFile(), false);
    return true;
}

bool SaveCopy(const std::string& container, const std::string& outputPath) {
    const std::string folder = core::FileOperation(core::FaFolderPart, outputPath);
    if (!folder.empty() && !core::FolderExists(folder)) core::MakeDir(folder);
    if (core::PlaceMadeBook(container, outputPath, false)) return true;
    Tell(RocketMsg::CopyNotSaved, outputPath);
    return false;
}

// Everything between the work folder's making and the container.
bool WriteBookFiles(const RocketBookRequest& request, const RocketBookFields& fields,
                    RocketBookResult& result) {
    RocketWorkPaths paths = WorkPathsIn(TmpOut());
    const std::string book = core::ReadWholeFile(core::CurrentBookFile());
    RocketPage page = BuildRocketHtml(book, fields, request.Page);
    // The menu step comes before the index step because its return value goes into the index.
    const std::string names = RocketFcMakeGoToMenu(page.Text, paths, request.RussianSystem);
    RocketFcMakeHidxFile(page.Text, paths, names);
    core::ShowStatusBusy(RocketMessage(RocketMsg::ComplementaryFiles));
    // The menu counts only if its page is on disk, and this one answer steers both the info text
    // and the packing list.
    const bool withMenu = !paths.MenuPage.empty() && core::FileExists(paths.MenuPage);
    const std::string info =
        RocketInfoText(fields, core::FileOperation(core::FaFileName, paths.Page),
                       withMenu ? core::FileOperation(core::FaFileName, paths.MenuPage) : "");
    if (!core::WriteWholeFile(paths.Info, info))
        core::WriteErrorLog("cannot write the Rocket info file " + paths.Info);
    result.ContainerFiles = RocketContainerFiles(paths, page.Pictures, withMenu);
    return PackContainer(result.ContainerFiles, paths.Container);
}

void DeliverBook(const RocketBookRequest& request, const RocketBookFields& fields,
                 RocketBookResult& result) {
    const std::string container = WorkPathsIn(TmpOut()).Container;
    if (request.SaveFile) result.Saved = SaveCopy(container, request.OutputPath);
    // What the book lacks is told with the book saved.
    if (result.Saved) pictures::TellLeftOutPictures(request.OutputPath);
    pictures::TakeLeftOutPictures();
    Rocket().LastRbFile = container;
    // The preview and the librarian's copy are made from the container in the work folder, so both
    // must come before FinishRun deletes it.
    if (request.ShowPreview && importers::ConvertRbToPreviewHtml(container)) {
        Rocket().RbPreviewTitle = fields.Title;
        result.PreviewReady = true;
    }
    LoadRbToLibrarian(container, request.RunLibrarian, request.RunEbookLibrarian);
}

// Runs after success, failure and a stop alike. When no path to write was granted, MakeRbBook has
// cleared SaveFile, so the window is closed then too.
void FinishRun(const RocketBookRequest& request, RocketBookResult& result) {
    core::FileOperation(core::FaDeleteFolderTree, TmpOut());
    if (!request.SaveFile) result.CloseWindow = true;
    core::ShowStatusDone("", true, true);
}

// An empty result means nothing to start: neither program was chosen, or the chosen one has no
// path in the settings.
std::string ChosenLibrarian(bool runLibrarian, bool runEbookLibrarian) {
    if (runEbookLibrarian) return core::Settings().EbookLibrarianPath;
    if (runLibrarian) return core::Settings().RocketLibrarianPath;
    return "";
}

}  // namespace

RocketBookFields MakeBookFields(const std::string& title, const std::string& author,
                                const std::string& genre, bool russianSystem) {
    RocketBookFields f;
    f.Title = BookField(title, russianSystem);
    f.Author = BookField(author, russianSystem);
    // A blank genre is left out altogether, while a blank title or author becomes "unknown" below.
    if (!IsEmptyField(genre)) {
        f.Genre = BookField(genre, russianSystem);
        f.GenreLine = (russianSystem ? std::string(RussianGenreWord) : "genre") + ": " + f.Genre;
    }
    if (IsEmptyField(f.Title)) f.Title = "unknown";
    if (IsEmptyField(f.Author)) f.Author = "unknown";
    return f;
}

int ParseParagraphIndent(const std::string& text) {
    const std::string trimmed = core::TrimBlanks(text);
    int indent = DefaultIndent;
    if (!trimmed.empty()) {
        char* end = nullptr;
        // strtod sets errno on overflow but does not clear it on success, so a stale value would
        // make a good number fail the test below.
        errno = 0;
        const double value = std::strtod(trimmed.c_str(), &end);
        const double whole = std::nearbyint(value);
        // The whole text must be a number in the 16-bit range, or the default stays. The range
        // test must precede the cast, which is undefined for a double too large for int. So 2.5
        // gives 2, 9 is clamped to 6 and -1 to 0, while "4x" and 40000 fall back to 2.
        if (errno == 0 && *end == '\0' && whole >= -32768 && whole <= 32767)
            indent = static_cast<int>(whole);
    }
    return std::clamp(indent, 0, WidestIndent);
}

std::string RocketInfoText(const RocketBookFields& fields, const std::string& pageName,
                           const std::string& menuPageName) {
    // The genre line goes out under ISBN and is empty without a genre. The URL ends in random
    // characters, so the text differs between runs with equal fields.
    std::string text = "COMMENT=Info file for the following eBook\nTITLE=" + fields.Title +
                       "\nAUTHOR=" + fields.Author + "\nISBN=" + fields.GenreLine +
                       "\nBODY=" + pageName + "\nURL=ebook:fc-" +
                       core::RandomAlnumString(17, false) + "\nGENERATOR=Foliocrafter\n";
    if (!menuPageName.empty()) text += "MENUMARK=" + menuPageName + "\n";
    return text + "TYPE=2\nVersion=1\nPARSE=1\nOUTPUT=1";
}

std::vector<std::string> RocketContainerFiles(const RocketWorkPaths& paths,
                                              const std::vector<std::string>& pictures,
                                              bool withMenu) {
    std::vector<std::string> files = {paths.Info, paths.Page, paths.Index};
    const std::string folder = core::FileOperation(core::FaFolderPart, paths.Page);
    // The names are appended without a separator, so the folder part has to end in one. One
    // picture and a menu give six files in all.
    for (const std::string& name : pictures) files.push_back(folder + name);
    if (withMenu) {
        files.push_back(paths.MenuPage);
        files.push_back(paths.MenuIndex);
    }
    return files;
}

// The request is changed on the way: SaveFile, OutputPath and the page options may differ
// afterwards, and MakeRbBookForBatch reads the final path from it.
RocketBookResult MakeRbBook(RocketBookRequest& request) {
    RocketBookResult result;
    const core::ExportRun run;
    // Returns without FinishRun, which would delete the work folder that the other export may be
    // using.
    if (!run.Held()) return result;
    result.Ran = true;
    // A book there already stays unless the person says otherwise; the
    // preview is made all the same.
    if (request.SaveFile && !request.OutputPath.empty()) {
        const std::string path = core::PathToWriteBook(request.OutputPath);
        if (path.empty())
            request.SaveFile = false;
        else
            request.OutputPath = path;
    }
    result.Stopped = AskAboutMissingFonts(request, result);
    if (!result.Stopped) {
        core::ShowStatusBusy(RocketMessage(RocketMsg::PreparingHtml), true, true);
        const RocketBookFields fields = MakeBookFields(request.TitleBox, request.AuthorBox,
                                                       request.GenreBox, request.RussianSystem);
        RemakeWorkFolder();
        // The indent has to be in Page before WriteBookFiles builds the page from it. After the
        // clamp to 0..6, the narrowing for the settings loses nothing.
        request.Page.ParagraphIndent = ParseParagraphIndent(request.ParIndentText);
        core::Settings().ParIndent = static_cast<int16_t>(request.Page.ParagraphIndent);
        result.ContainerMade = WriteBookFiles(request, fields, result);
        if (result.ContainerMade) DeliverBook(request, fields, result);
    } else {
        result.CloseWindow = true;
    }
    FinishRun(request, result);
    return result;
}

bool LoadRbToLibrarian(const std::string& containerPath, bool runLibrarian,
                       bool runEbookLibrarian) {
    const std::string program = ChosenLibrarian(runLibrarian, runEbookLibrarian);
    if (program.empty()) return false;
    const std::string name = core::FileOperation(core::FaFileName, program);
    if (!core::FileExists(program)) {
        Tell(RocketMsg::LibrarianNotFound, name);
        return false;
    }
    const std::string folder = core::FileOperation(core::FaFolderPart, program);
    const std::string copy = folder + LibrarianCopyName;
    // The name is the same for every book, so the previous copy is removed first; otherwise a
    // failed copy could leave the older book there under that name.
    core::DeleteFiles(copy);
    if (!core::CopyFileReported(containerPath, copy)) {
        Tell(RocketMsg::LibrarianCopyFailed, folder);
        return false;
    }
    return core::StartArguments({program, LibrarianCopyName}, folder, winapi::SwMinimized) != 0;
}

bool MakeRbFileWithFc_BookImg(const std::vector<std::string>& pictureFiles,
                              const PageImageBook& book) {
    // The page-image run that calls this holds the export for its whole
    // length; a hold of its own here would always be refused.
    core::ShowStatusBusy(RocketMessage(RocketMsg::PreparingHtml), true, true);
    const RocketBookFields fields = MakeBookFields(book.Title, book.Author, "", book.RussianSystem);
    // Only the preview goes here. RemakeWorkFolder would also delete the page and pictures that
    // already lie in TmpOut.
    core::FileOperation(core::FaDeleteFolderTree,
                        core::JoinPath(core::Core().ProgramFolder, "RBpreview"));
    const RocketWorkPaths paths = WorkPathsIn(TmpOut());
    RocketFcMakeHidxFile(core::ReadWholeFile(paths.Page), paths, "");
    core::ShowStatusBusy(RocketMessage(RocketMsg::ComplementaryFiles));
    const bool withMenu = core::FileExists(paths.MenuPage);
    if (!core::WriteWholeFile(
            paths.Info, RocketInfoText(fields, "FcRbBook.html", withMenu ? "FcRbMenu.html" : "")))
        core::WriteErrorLog("cannot write the Rocket info file " + paths.Info);
    std::vector<std::string> files = {paths.Info, paths.Page, paths.Index};
    // The bound is written as i + 1 < size because size - 1 would wrap around for an empty list.
    // Five elements give 1, 2 and 3. Unlike the names in RocketContainerFiles, these are full
    // paths and get no folder.
    for (size_t i = 1; i + 1 < pictureFiles.size(); ++i) files.push_back(pictureFiles[i]);
    bool made = PackContainer(files, paths.Container);
    if (made) {
        // From here on the return value tells whether the copy arrived. The librarian is still
        // served after a failed copy, since it gets the container from the work folder.
        made = SaveCopy(paths.Container, book.OutputPath);
        if (made) pictures::TellLeftOutPictures(book.OutputPath);
        Rocket().LastRbFile = paths.Container;
        if (book.HandToLibrarian)
            LoadRbToLibrarian(paths.Container, book.RunLibrarian, book.RunEbookLibrarian);
    }
    core::ShowStatusDone("", true, true);
    return made;
}

}  // namespace rocket
