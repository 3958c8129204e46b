/*
 * Runs the font manager's actions: it lists the installed .fns files, opens an outside font file,
 * and installs, renames, removes and previews fonts. A pick sets the chosen file in EbmFonts(),
 * has its directory read, then its glyphs loaded, and last redraws the strip and the preview; that
 * order matters, since each step works on what the one before left in the shared state. Installed
 * and found fonts have separate selections, with -1 for none. The Franklin window's list is driven
 * through an optional pointer, by positions that must match those of FontFiles.
 */
#include "devwriters/EbmFontManager.h"

#include <algorithm>

#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "devfonts/RocketManager.h"
#include "devwriters/EbmFonts.h"
#include "devwriters/EbmPreview.h"

namespace devwriters {
namespace {

// Holds a plain pointer that is not owned here. It stays null until SetFranklinFontList is called,
// so users test it first.
FranklinFontListView*& TheFranklinList() {
    static FranklinFontListView* view = nullptr;
    return view;
}

constexpr const char* EbmFontExists = "Font already exists. Choose another name";
constexpr const char* EbmNotAFileName =
    "This name cannot be a file name (no \\ / : * ? \" < > | or \"..\"). Choose another name";
constexpr const char* EbmNothingFoundSelected =
    "no font added: nothing selected in \"new fonts found\" list";
constexpr const char* EbmNothingToRename =
    "no font renamed: nothing selected in \"installed fonts\" list";
constexpr const char* EbmNothingToRemove =
    "no font removed: nothing selected in \"installed fonts\" list";
constexpr const char* EbmOnlyFontFiles = "only *.seb, *.fnt and  *.fns file types allowed";

std::string EbmFontsFolder() {
    return core::Globals().FontsFolder;
}

// Takes the name without its extension. AddFont and RenameFont both build their target here, so
// the "*.fns" listing finds the result.
std::string EbmInstalledPath(const std::string& name) {
    return core::JoinPath(EbmFontsFolder(), name + ".fns");
}

// Compares in lower case, so "BOOK.SEB" is accepted like "book.seb".
bool IsEbmFontFileKind(const std::string& path) {
    const std::string ext = core::LowerAnsi(core::FileOperation(core::FaExtension, path));
    return ext == "seb" || ext == "fnt" || ext == "fns";
}

}  // namespace

FranklinFontListView* TheFranklinFontList() {
    return TheFranklinList();
}

void SetFranklinFontList(FranklinFontListView* view) {
    TheFranklinList() = view;
}

EbmManagerGlobals& EbmManager() {
    static EbmManagerGlobals globals;
    return globals;
}

void ResetEbmManager() {
    EbmManager() = EbmManagerGlobals();
}

// A name of blanks counts as empty. Two dots in a row are refused anywhere, so "a..b" fails while
// "a.b" passes. The cast to unsigned char keeps bytes from 128 up, such as Cyrillic letters, from
// being negative and failing the test for control characters.
bool IsUsableFontName(const std::string& name) {
    if (core::TrimBlanks(name).empty() || name.find("..") != std::string::npos) return false;
    for (const char ch : name)
        if (static_cast<unsigned char>(ch) < 32 ||
            std::string_view("\\/:*?\"<>|").find(ch) != std::string_view::npos)
            return false;
    return true;
}

// The callback captures this object, so the destructor must take it back; otherwise a later
// refused .fns would call into a destroyed manager. For the same reason the class cannot be
// copied.
EbmFontManager::EbmFontManager(float twipsPerPixel) : Strip(twipsPerPixel), k_(twipsPerPixel) {
    SetEbmInstalledFontsRebuild([this](bool keep) { MakeInstalledFontsList(keep); });
}

EbmFontManager::~EbmFontManager() {
    SetEbmInstalledFontsRebuild(nullptr);
}

void EbmFontManager::PicturesChanged() const {
    if (OnPicturesChanged) OnPicturesChanged();
}

void EbmFontManager::Load(const std::string& bookHtml) {
    EbmManager().FranklinManagerOpen = true;
    std::string source = bookHtml;
    core::RemoveEmptyJustifiedDivs(source);
    SetEbmPreviewSource(source);
    // Must be set before the list is made: with true, MakeInstalledFontsList may pick a font at
    // once, and that draws the preview at this paragraph.
    EbmPreview().Paragraph = 1;
    MakeInstalledFontsList(true);
}

// Rebuilds both parallel lists from the folder and drops the installed selection. With
// keepExportSelection the font selected in the Franklin window is picked here too, which loads it.
// Without it that window rebuilds its own list and this method picks nothing, so it can be called
// while a font is being read.
void EbmFontManager::MakeInstalledFontsList(bool keepExportSelection) {
    FontFiles.clear();
    InstalledFonts.clear();
    InstalledSelected = -1;
    int32_t count = 0;
    std::vector<std::string> files =
        core::ListFiles(core::JoinPath(EbmFontsFolder(), "*.fns"), count);
    // ListFiles puts its results at 1 to count, while FontFiles counts from 0: files[1] becomes
    // FontFiles[0].
    for (int32_t i = 1; i <= count; ++i) {
        FontFiles.push_back(files[static_cast<size_t>(i)]);
        InstalledFonts.push_back(core::FileOperation(core::FaFileNameNoExtension, files[i]));
    }
    FranklinFontListView* exportList = TheFranklinFontList();
    RenameRemoveEnabled = !FontFiles.empty();
    if (FontFiles.empty()) {
        if (exportList) exportList->ClearAvaliableFonts();
        return;
    }
    if (!keepExportSelection) {
        if (exportList) exportList->MakeFranklinAvaliableFontsList();
        return;
    }
    const int selected = exportList ? exportList->SelectedAvaliableFont() : -1;
    if (selected >= 0 && selected < static_cast<int>(FontFiles.size())) PickInstalledFont(selected);
}

bool EbmFontManager::LoadFontFileFromDialog(const std::string& path) {
    if (path.empty()) return false;
    // Stored before the file is read, so the folder is remembered even when the file is refused.
    core::Settings().PalmFontFolder = core::FileOperation(core::FaFolderPart, path);
    return OpenFontFile(path);
}

// Several files may be dropped, but just the first is looked at.
void EbmFontManager::DropFiles(const std::vector<std::string>& files) {
    if (files.empty()) return;
    if (!IsEbmFontFileKind(files.front())) return core::MsgInfo(EbmOnlyFontFiles);
    OpenFontFile(files.front());
}

// Reads the file's directory; on success it becomes the opened file, its fonts
// are listed and the first one is picked. A refused file changes nothing.
bool EbmFontManager::OpenFontFile(const std::string& path) {
    EbmFontState& fonts = EbmFonts();
    const std::string remembered = fonts.ChosenFontFile;
    // ReadFranklinFontDirectory takes its path from this shared field, so the new path goes in
    // before the read and the old one comes back on failure. The .fns reader may also have emptied
    // the field by then.
    fonts.ChosenFontFile = path;
    if (!ReadFranklinFontDirectory(0)) {
        fonts.ChosenFontFile = remembered;
        return false;
    }
    Caption = path + " ";
    // Kept apart from ChosenFontFile, which picking an installed font overwrites; PickFoundFont
    // returns to the opened file through it.
    EbmManager().LoadedFontFile = path;
    ExtractedFontNames = FillExtractedFontNames();
    FoundSelected = -1;
    if (!ExtractedFontNames.empty()) PickFoundFont(0);
    return true;
}

void EbmFontManager::ShowLoadedFont() {
    Strip.ShowLoadedFont(EbmFonts().Tables);
    ShowFranklinPreview(EbmPreview().Paragraph);
    PicturesChanged();
}

void EbmFontManager::PickFoundFont(int index) {
    if (index < 0 || index >= static_cast<int>(ExtractedFontNames.size())) return;
    FoundSelected = index;
    // An installed font may have been read since the file was opened, leaving its path and
    // directory in the shared state. Both are set back to the opened file before the glyphs are
    // loaded.
    EbmFonts().ChosenFontFile = EbmManager().LoadedFontFile;
    if (!ReadFranklinFontDirectory(0)) return;
    // List positions count from 0 and directory entries from 1, so the third name, index 2, loads
    // entry 3.
    if (!LoadFranklinFontGlyphs(index + 1, k_)) return;
    ShowLoadedFont();
}

void EbmFontManager::PickInstalledFont(int index) {
    if (index < 0 || index >= static_cast<int>(FontFiles.size())) return;
    InstalledSelected = index;
    // Reading the installed file replaces the directory the found fonts came from, so the found
    // selection goes and AddFont asks for a new one.
    FoundSelected = -1;
    // A copy: a refused .fns has the list rebuilt while it is read.
    const std::string path = FontFiles[static_cast<size_t>(index)];
    if (!core::FileExists(path)) return;
    core::Settings().FranklinFont = path;
    if (FranklinFontListView* exportList = TheFranklinFontList())
        exportList->SelectAvaliableFont(index);
    EbmFonts().ChosenFontFile = path;
    if (!ReadFranklinFontDirectory(0)) return;
    // A .fns file holds a single font, hence entry 1.
    if (LoadFranklinFontGlyphs(1, k_)) ShowLoadedFont();
}

// Asks until the name is usable and not installed yet; false when the user
// gave up. Each ask proposes `name` again, or the name entered last.
bool EbmFontManager::AskFontName(std::string& name, bool proposeEntered) {
    const std::string proposal = name;
    for (;;) {
        // Suppose "Bold 12 pt" is proposed and "a:b" is entered. AddFont passes false, so the next
        // prompt shows "Bold 12 pt" again; RenameFont passes true and gets "a:b" back to correct.
        // When the user gives up, name may hold a refused entry, and both callers drop it.
        std::string entered = proposeEntered ? name : proposal;
        if (!PromptFontName || !PromptFontName(entered)) return false;
        name = core::TrimBlanks(entered);
        if (!IsUsableFontName(name)) {
            core::MsgInfo(EbmNotAFileName);
            continue;
        }
        if (std::find(InstalledFonts.begin(), InstalledFonts.end(), name) == InstalledFonts.end())
            return true;
        core::MsgInfo(EbmFontExists);
    }
}

void EbmFontManager::AddFont() {
    if (FoundSelected < 0) return core::MsgInfo(EbmNothingFoundSelected);
    std::string name = ExtractedFontNames[static_cast<size_t>(FoundSelected)];
    if (!AskFontName(name, false)) return;
    SaveSelectedFontAsFns(EbmInstalledPath(name), FoundSelected + 1);
    MakeInstalledFontsList(false);
}

int EbmFontManager::InstalledIndexOf(const std::string& path) const {
    const auto at = std::find(FontFiles.begin(), FontFiles.end(), path);
    return at == FontFiles.end() ? -1 : static_cast<int>(at - FontFiles.begin());
}

void EbmFontManager::RenameFont() {
    if (InstalledSelected < 0) return core::MsgInfo(EbmNothingToRename);
    const std::string old = FontFiles[static_cast<size_t>(InstalledSelected)];
    std::string name = core::FileOperation(core::FaFileNameNoExtension, old);
    if (!AskFontName(name, true)) return;
    core::FileOperation(core::FaMoveFiles, old, EbmInstalledPath(name));
    // Resets InstalledSelected to -1, and the new name may sort elsewhere, so the font is then
    // looked up by its path rather than its old position.
    MakeInstalledFontsList(false);
    // The renamed font stays the chosen one, wherever the listing puts it now.
    const int at = InstalledIndexOf(EbmInstalledPath(name));
    if (at >= 0) PickInstalledFont(at);
}

void EbmFontManager::ClearPictures() {
    Strip.Clear();
    DiscardEbmPreviewPages();
    PicturesChanged();
}

void EbmFontManager::RemoveFont() {
    if (InstalledSelected < 0) return core::MsgInfo(EbmNothingToRemove);
    core::FileOperation(core::FaDeleteFiles, FontFiles[static_cast<size_t>(InstalledSelected)]);
    MakeInstalledFontsList(false);
    EbmManagerGlobals& m = EbmManager();
    // With no installed font left, the chosen file falls back to the opened outside file if that
    // still exists. Otherwise the path and the found fonts are forgotten together, so that no name
    // stays listed without a file behind it.
    if (FontFiles.empty()) {
        if (core::FileExists(m.LoadedFontFile)) {
            EbmFonts().ChosenFontFile = m.LoadedFontFile;
        } else {
            EbmFonts().ChosenFontFile.clear();
            m.LoadedFontFile.clear();
            ExtractedFontNames.clear();
            FoundSelected = -1;
        }
    }
    ClearPictures();
    // The removed file must not stay the export font, so the setting and the Franklin window's
    // selection are emptied as well.
    core::Settings().FranklinFont.clear();
    if (FranklinFontListView* exportList = TheFranklinFontList())
        exportList->SelectAvaliableFont(-1);
}

std::string EbmFontManager::WidthTableText() const {
    // The same listing as the Rocket fonts'.
    return devfonts::RocketWidthListing(EbmFonts().Tables.Widths);
}

void EbmFontManager::Close() {
    EbmManager().FranklinManagerOpen = false;
    // Spares the character widths, so WidthTableText still has them after the window has closed.
    DiscardEbmFontTables();
    DiscardEbmPreviewPages();
}

void EbmFontManager::PreviewSelectedText(const std::string& selectionType,
                                         const std::string& html) {
    if (!FontChosen())
        return core::MsgInfo(
            core::Msg("the preview is not avaliable because the font has not "
                      "been chosen",
                      "просмотр недоступен, т.к. не выбран шрифт"));
    // Tested after the font, so without a chosen font the message appears whatever the selection
    // type is.
    if (selectionType != "Text") return;
    std::string source = html;
    core::RemoveEmptyJustifiedDivs(source);
    SetEbmPreviewSource(source);
    ShowFranklinPreview(1);
    PicturesChanged();
}

}  // namespace devwriters
