/*
 * Runs the Palm font manager as plain data: its methods change public fields that the window then
 * shows. A source file is split by the extraction functions, which call back through FontView() to
 * rebuild the extracted list. Picking a line in either list ends in PickFont, which loads the font
 * and draws the current paragraph, or shows the MobiType notice. Adding, renaming and removing
 * change files first and then rebuild the lists from the folders. Header, widths, minimum symbol
 * count and extracted paths are shared through DeviceFonts(), so the font read last decides what
 * later steps see.
 */
#include "devfonts/PalmManager.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "devfonts/MobiTypeFonts.h"
#include "devfonts/PalmFonts.h"

namespace devfonts {
namespace {

// Not owned, and null while no output window is registered, so each use tests it first.
PalmOutputView* ThePalmOutput = nullptr;

constexpr const char* FullScreenCaption = "Trov full screen";
constexpr const char* StandardScreenCaption = "Trov standard screen";
// Characters no file name holds here or on the devices' desktop systems.
constexpr std::string_view ForbiddenNameCharacters = "\\/:*?\"<>|";

// The files of one mask in the fonts folders, in name order.
std::vector<std::string> SortedFiles(const std::string& folder, const char* mask) {
    int32_t count = 0;
    std::vector<std::string> found = core::ListFiles(core::JoinPath(folder, mask), count);
    // An empty path would otherwise become a nameless line in the list.
    std::erase(found, std::string());
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> NamesOf(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const std::string& p : paths)
        names.push_back(core::FileOperation(core::FaFileNameNoExtension, p));
    return names;
}

// The first match wins. Names carry no extension, so where a .pft and an .mtf share a name, the
// .pft is found, being listed first.
int LineOf(const std::vector<std::string>& names, const std::string& name) {
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

// A whole number of the box, rounded half to even; false for other text.
bool ParseWholeNumber(const std::string& text, long& value) {
    const std::string t = core::TrimBlanks(text);
    if (t.empty()) return false;
    char* end = nullptr;
    // strtod sets errno only on failure, so an older error must be cleared for the test below to
    // mean anything.
    errno = 0;
    const double d = std::strtod(t.c_str(), &end);
    // The whole text has to be used up: "12x" is refused, while "1e2" is accepted as 100.
    if (errno != 0 || end != t.c_str() + t.size() || !std::isfinite(d)) return false;
    if (d < -32768.5 || d > 32767.5) return false;
    // In the default rounding mode 254.5 gives 254 and 255.5 gives 256.
    value = std::lrint(d);
    return true;
}

}  // namespace

PalmOutputView* PalmOutput() {
    return ThePalmOutput;
}
void SetPalmOutput(PalmOutputView* view) {
    ThePalmOutput = view;
}

void OpenFontNamePrompt(const std::string& proposal) {
    DeviceFonts().FontNamePromptText = proposal;
    // Starts as "cancel", so a prompt closed in any way but ok counts as given up.
    DeviceFonts().FontNamePromptAnswer = "cancel";
}

void ConfirmFontNamePrompt(const std::string& entered) {
    DeviceFonts().FontNamePromptText = core::TrimBlanks(entered);
    DeviceFonts().FontNamePromptAnswer = "ok";
}

std::string FontNameRefusal(const std::string& name, const std::vector<std::string>& installed) {
    const bool badCharacter = std::any_of(name.begin(), name.end(), [](char c) {
        // The cast keeps bytes from 128 up, such as Cyrillic letters in an ANSI code page, from
        // turning negative where char is signed and being taken for control characters.
        return static_cast<unsigned char>(c) < 32 ||
               ForbiddenNameCharacters.find(c) != std::string_view::npos;
    });
    if (core::TrimBlanks(name).empty() || badCharacter)
        return "Enter a font name without any of \\ / : * ? \" < > |";
    for (const std::string& listed : installed)
        if (core::EqualsFolded(listed, name, core::AnsiLowerTable())) return FontExistsMessage;
    return {};
}

// Header and width table must come from the same font. Each byte counts as one character: a line
// of two characters 5 and 3 wide measures 8.
int32_t MeasureLineWidth(const std::string& line) {
    const DeviceFontState& f = DeviceFonts();
    int32_t width = 0;
    for (const char ch : line) {
        const int code = static_cast<unsigned char>(ch);
        if (code >= f.Header.FirstChar() && code <= f.Header.LastChar())
            width += f.GlyphWidthTable[static_cast<size_t>(code)];
    }
    return width;
}

// A scale of zero or less is replaced by 15 twips a pixel, which is 1440 / 96, for the scroll
// ranges worked out here.
PalmFontManager::PalmFontManager(PalmManagerUi& ui, int twipsPerPixel)
    : Viewer(twipsPerPixel), ui_(ui), twipsPerPixel_(twipsPerPixel > 0 ? twipsPerPixel : 15) {}

PalmFontManager::~PalmFontManager() {
    // Only the registered manager clears the registration, so destroying an older one leaves a
    // newer one connected, and no pointer to a destroyed manager stays behind.
    if (FontView() == this) {
        SetFontView(nullptr);
        DeviceFonts().PalmFontManagerOpen = false;
    }
}

void PalmFontManager::Open() {
    SetFontView(this);
    // Has to be set before the update, which returns at once while the manager counts as closed.
    DeviceFonts().PalmFontManagerOpen = true;
    UpdatePalmPreview();
}

void PalmFontManager::Close() {
    DeviceFonts().PalmFontManagerOpen = false;
    // Extracted fonts that were not added are lost here, since they exist only in the work folder.
    core::FileOperation(core::FaDeleteFolderTree, FontWorkFolder());
    DeviceFonts().Pixels = {};
    DeviceFonts().GlyphLocationTable.fill(0);
    if (FontView() == this) SetFontView(nullptr);
}

// Geometry, source, paragraph and minimum are all set before the installed list is made, because
// making it picks a font and draws with them.
void PalmFontManager::UpdatePalmPreview() {
    if (!DeviceFonts().PalmFontManagerOpen) return;
    std::string widthText = ThePalmOutput ? ThePalmOutput->ScreenWidthText() : "160";
    PalmPreviewGeometry& g = PalmPreview().Geometry;
    // Only 320 selects the wide screen; any other text, unreadable text included, means 160.
    g.ScreenWidth = core::ParseLooseInteger(widthText) == 320 ? 320 : 160;
    // The height chosen with the switch stays, as its caption says.
    g.FullHeight = HiLowRes == StandardScreenCaption;
    core::MakeDirWithParents(FontWorkFolder());
    std::string source = core::ReadWholeFile(core::Session().LoadedPath);
    core::RemoveEmptyJustifiedDivs(source);
    SetPreviewSource(source);
    FontResourceFile.clear();
    PalmPreview().Paragraph = 1;
    DeviceFonts().MinSymbolCount = 255;
    MinSymNum = "255";
    MakeInstalledFontsList();
}

std::vector<int> PalmFontManager::MirroredSelection() const {
    std::vector<int> lines;
    if (ThePalmOutput) {
        // The output window's list may not match the one just read, so lines outside
        // InstalledNames are dropped.
        for (int line : ThePalmOutput->SelectedFonts())
            if (line >= 0 && static_cast<size_t>(line) < InstalledNames.size())
                lines.push_back(line);
        return lines;
    }
    // Without the output window its list would select the device font.
    const auto at = std::find(InstalledPalmFontPaths.begin(), InstalledPalmFontPaths.end(),
                              core::Settings().PalmFont);
    if (at != InstalledPalmFontPaths.end())
        lines.push_back(static_cast<int>(at - InstalledPalmFontPaths.begin()));
    return lines;
}

// InstalledNames and InstalledPalmFontPaths share their indexes, so they are rebuilt together,
// with .pft files before .mtf files.
void PalmFontManager::MakeInstalledFontsList() {
    const std::string& folder = core::Globals().FontsFolder;
    InstalledPalmFontPaths = SortedFiles(folder, "*.pft");
    for (std::string& mtf : SortedFiles(folder, "*.mtf")) InstalledPalmFontPaths.push_back(mtf);
    InstalledNames = NamesOf(InstalledPalmFontPaths);
    InstalledSelected = -1;
    EnableButtons();
    // With several lines selected each is picked in turn, and the last one stays selected and
    // previewed. The lines are a copy, so SelectFont calls on the output window do not disturb the
    // loop.
    for (int line : MirroredSelection()) SelectInstalled(line);
}

void PalmFontManager::MakeExtractedFontsList() {
    std::vector<std::string> files = SortedFiles(FontWorkFolder(), "*.pft");
    // MobiType files are listed only when the work folder holds no .pft.
    if (files.empty()) files = SortedFiles(FontWorkFolder(), "*.mtf");
    // Replaces the order of extraction with name order, so that paths and names share their
    // indexes: font10 comes before font2.
    DeviceFonts().ExtractedFonts = files;
    ExtractedNames = NamesOf(files);
    ExtractedSelected = -1;
    EnableButtons();
}

void PalmFontManager::ClearExtractedList() {
    ExtractedNames.clear();
    ExtractedSelected = -1;
    EnableButtons();
}

// The buttons follow the lists and not the selection, so each handler still has to test for a
// selected line.
void PalmFontManager::EnableButtons() {
    RenameEnabled = RemoveEnabled = !InstalledNames.empty();
    AddEnabled = !ExtractedNames.empty();
}

// Any text but "extracted" means the installed list. The answer is "" for no selection and also
// for a file that has disappeared since it was listed.
std::string PalmFontManager::GetSelectedFontFileName(const std::string& which) const {
    const bool extracted = which == "extracted";
    const std::vector<std::string>& paths =
        extracted ? DeviceFonts().ExtractedFonts : InstalledPalmFontPaths;
    const int line = extracted ? ExtractedSelected : InstalledSelected;
    if (line < 0 || static_cast<size_t>(line) >= paths.size()) return {};
    const std::string& path = paths[static_cast<size_t>(line)];
    return core::FileExists(path) ? path : std::string();
}

void PalmFontManager::MinSymNumChanged(const std::string& text) {
    MinSymNum = text;
    long value = 0;
    // The box keeps whatever is typed, while the minimum keeps its last valid value: typing "1"
    // changes nothing, going on to "12" sets 12.
    if (ParseWholeNumber(text, value) && value >= 2 && value <= 255)
        DeviceFonts().MinSymbolCount = static_cast<int16_t>(value);
}

void PalmFontManager::LoadFontSourceFile(const std::string& path) {
    if (path.empty()) return;
    core::Settings().PalmFontFolder = core::FileOperation(core::FaFolderPart, path);
    const std::string extension = core::LowerAscii(core::FileOperation(core::FaExtension, path));
    // Remembered for ProposedName, which builds the name of an added font from it.
    loadedSource_ = path;
    if (extension == "pdb")
        ExtractFontsFromPdb(path);
    else if (extension == "prc")
        ExtractFontsFromPrc(path);
    else if (extension == "pft")
        TakeSingleFontFile(path);
    // The extraction has refilled ExtractedNames through the registered view, so the first font
    // found can be previewed at once.
    if (!ExtractedNames.empty()) SelectExtracted(0);
    Caption = path;
}

void PalmFontManager::DropFiles(const std::vector<std::string>& files) {
    if (files.empty()) return;
    const std::string extension =
        core::LowerAscii(core::FileOperation(core::FaExtension, files.front()));
    // Tested before the list is cleared, so a refused drop leaves the extracted fonts as they
    // were. Only the first of several files is looked at.
    if (extension != "pft" && extension != "pdb" && extension != "prc")
        return ui_.ShowMessage(core::Msg("only pdb, prc and pft files can be loaded",
                                         "загружаются только файлы pdb, prc и pft"));
    ClearExtractedList();
    LoadFontSourceFile(files.front());
}

void PalmFontManager::PickInstalled(int line) {
    ExtractedSelected = -1;
    SelectInstalled(line);
}

void PalmFontManager::PickExtracted(int line) {
    InstalledSelected = -1;
    SelectExtracted(line);
}

void PalmFontManager::SelectInstalled(int line) {
    // A line outside the list becomes -1; PickFont then blanks the glyph view and stops.
    InstalledSelected = line >= 0 && static_cast<size_t>(line) < InstalledNames.size() ? line : -1;
    PickFont(true);
}

void PalmFontManager::SelectExtracted(int line) {
    ExtractedSelected = line >= 0 && static_cast<size_t>(line) < ExtractedNames.size() ? line : -1;
    PickFont(false);
}

void PalmFontManager::ClearGlyphs() {
    Viewer.GlyphView.Reset(GlyphViewer::GlyphViewWidth, GlyphViewer::GlyphViewHeight,
                           GlyphViewer::Silver);
    Viewer.SymASCIINum.clear();
    Viewer.SymbSize.clear();
    Viewer.FontChars.clear();
}

void PalmFontManager::PickFont(bool installed) {
    ClearGlyphs();
    const std::string path = GetSelectedFontFileName(installed ? "installed" : "extracted");
    if (path.empty()) return;
    // The check also records the current font kind, which SwitchScreenHeight reads later.
    if (CheckMobiTypeFont(path) == "Mobi") {
        SetMobiTypePreviewMode("show");
        FontResourceFile = path;
    } else {
        // The notice has to go before drawing, because ShowParagraph does nothing while MobiNotice
        // is set.
        SetMobiTypePreviewMode("");
        if (LoadPickedFont(path)) ShowParagraph(PalmPreview().Paragraph);
    }
    // Only an installed font becomes the device font; looking at an extracted one leaves the
    // setting and the output window alone. An installed font refused for too few symbols is still
    // selected.
    if (!installed) return;
    if (ThePalmOutput) ThePalmOutput->SelectFont(InstalledSelected);
    core::Settings().PalmFont = path;
}

bool PalmFontManager::LoadPickedFont(const std::string& path) {
    ReadPalmFontHeader(path);
    int width = 0, height = 0, bytes = 0;
    // Compares the last character code, not a number of glyphs: a font ending at 126 is refused
    // with a minimum of 255 and accepted with 100.
    if (DeviceFonts().Header.LastChar() < DeviceFonts().MinSymbolCount) {
        // Nothing of the font loaded before goes with this header: show none.
        GlyphsShown = ScreenShown = false;
        ui_.ShowMessage(
            core::Msg("poor font: very few symbols", "плохой шрифт: слишком мало символов"));
        return false;
    }
    if (!LoadPalmFontBitmap(path, width, height, bytes)) return false;
    // The viewer shows the shared tables, so it comes after the load that fills them.
    Viewer.ShowLoadedFont();
    GlyphsShown = true;
    FontResourceFile = path;
    return true;
}

void PalmFontManager::ShowParagraph(int32_t paragraph) {
    if (MobiNotice) return;
    PreviewParagraph shown;
    const bool drawn = DrawPalmPreview(paragraph, shown);
    ShowLoadedParagraph(shown, drawn);
}

void PalmFontManager::ShowLoadedParagraph(const PreviewParagraph& shown, bool drawn) {
    PreviousParEnabled = shown.HasPrevious;
    NextParEnabled = shown.HasNext;
    DefaultTextB =
        PalmPreview().DefaultSymbol ? "there is default symbol" : "there is no default symbol";
    // The paragraph buttons and the default symbol text are brought up to date even without a
    // rendering; the screen, its version and the scroll range are left alone.
    if (!drawn) return;
    ScreenShown = true;
    ++ScreenVersion;
    PalmScroll = PreviewScrollRange(twipsPerPixel_);
}

void PalmFontManager::ShowMobiTypeNotice(bool show) {
    MobiNotice = show;
    // Ending the notice shows nothing by itself: the glyphs and the screen come back with the next
    // loaded font and drawn paragraph.
    if (!show) return;
    GlyphsShown = ScreenShown = false;
    PreviousParEnabled = NextParEnabled = false;
    PalmScroll = {};
}

void PalmFontManager::PreviewSelection(const std::string& html) {
    if (html.empty()) return;
    std::string source = html;
    core::RemoveEmptyJustifiedDivs(source);
    SetPreviewSource(source);
    // A new source starts at its first paragraph, as the old paragraph number belonged to the old
    // text.
    ShowParagraph(1);
}

void PalmFontManager::SwitchScreenHeight() {
    PalmPreviewState& s = PalmPreview();
    // The caption names the height a click switches to, not the one in use, so it is read before
    // it is swapped.
    const bool toFull = HiLowRes == FullScreenCaption;
    HiLowRes = toFull ? StandardScreenCaption : FullScreenCaption;
    s.Geometry.FullHeight = toFull;
    if (DeviceFonts().CurrentFontKind == "Mobi") return SetMobiTypePreviewMode("show");
    SetMobiTypePreviewMode("");
    // The same rendering in the new height: only what shows of it changes.
    const int h = DeviceFonts().Header.Height();
    // Rounded down to whole text lines so that none is cut: a text height of 150 with a font 11
    // high shows 143. A height of 0 must not reach the division.
    s.VisibleHeight = h > 0 ? s.Geometry.TextHeight() / h * h : 0;
    if (ScreenShown) PalmScroll = PreviewScrollRange(twipsPerPixel_);
}

// A font 11 high from "fonts.pdb" is proposed as "fonts_11pt". The height comes from the shared
// header, so the header of that font must have been read last.
std::string PalmFontManager::ProposedName() const {
    return core::FileOperation(core::FaFileNameNoExtension, loadedSource_) + "_" +
           std::to_string(DeviceFonts().Header.Height()) + "pt";
}

// Asks until the name is accepted or the user gives up. After a refusal the prompt opens with the
// refused text when againWithEntered is set, otherwise with the first proposal again. On false the
// caller must not use name, which may hold a refused text.
bool PalmFontManager::AskFreeName(std::string& name, bool againWithEntered) {
    for (;;) {
        std::string entered = name;
        if (!ui_.AskFontName(entered)) return false;
        const std::string refusal = FontNameRefusal(entered, InstalledNames);
        if (refusal.empty()) {
            name = entered;
            return true;
        }
        ui_.ShowMessage(refusal);
        if (againWithEntered) name = entered;
    }
}

void PalmFontManager::RefreshAfterChange(const std::string& select) {
    MakeExtractedFontsList();
    MakeInstalledFontsList();
    if (ThePalmOutput) ThePalmOutput->MakePalmAvaliableFontsList();
    // Looked up only after the rebuilds, which reset the selection and may move lines. If the file
    // did not arrive in the folder, the name is not found and nothing more is picked.
    const int line = LineOf(InstalledNames, select);
    if (line >= 0) SelectInstalled(line);
}

void PalmFontManager::FontInstalled(const std::string& name) {
    RefreshAfterChange(name);
}

void PalmFontManager::AddFont() {
    if (ExtractedSelected < 0)
        return ui_.ShowMessage(
            core::Msg("no font added: nothing selected in \"new fonts found\" list",
                      "шрифт не добавлен: ничего не выбрано в списке \"new fonts found\""));
    const std::string source = GetSelectedFontFileName("extracted");
    if (source.empty()) return;
    if (CheckMobiTypeFont(source) == "Mobi") return AddMobiTypeFont(source);
    // The header read last may be another font's: read the one to be added.
    ReadPalmFontHeader(source);
    // Tested again although extraction applies it too: the minimum may have been raised since, and
    // a single .pft is taken without the test.
    if (DeviceFonts().Header.LastChar() < DeviceFonts().MinSymbolCount)
        return ui_.ShowMessage(
            core::Msg("no font added: selected font containes too few symbols",
                      "шрифт не добавлен: в выбранном шрифте слишком мало символов"));
    std::string name = ProposedName();
    if (!AskFreeName(name, false)) return;
    // The file may have disappeared while the prompt was open.
    if (!core::FileExists(source)) return;
    // Moved and not copied, so the font leaves the extracted list at the refresh.
    core::FileOperation(core::FaMoveFiles, source,
                        core::JoinPath(core::Globals().FontsFolder, name + ".pft"));
    RefreshAfterChange(name);
}

void PalmFontManager::RenameFont() {
    if (InstalledSelected < 0)
        return ui_.ShowMessage(
            core::Msg("no font renamed: nothing selected in \"installed fonts\" list",
                      "шрифт не переименован: ничего не выбрано в списке \"installed fonts\""));
    // A copy, because the refresh below replaces the list of paths.
    const std::string old = InstalledPalmFontPaths[static_cast<size_t>(InstalledSelected)];
    std::string name = core::FileOperation(core::FaFileNameNoExtension, old);
    if (!AskFreeName(name, true)) return;
    // Chosen by the file's content, so that the renamed file is found again under the mask of its
    // kind.
    const char* extension = CheckMobiTypeFont(old) == "Mobi" ? ".mtf" : ".pft";
    core::FileOperation(core::FaMoveFiles, old,
                        core::JoinPath(core::Globals().FontsFolder, name + extension));
    RefreshAfterChange(name);
}

void PalmFontManager::RemoveFont() {
    if (InstalledNames.empty()) return;
    if (InstalledSelected < 0)
        return ui_.ShowMessage(
            core::Msg("no font removed: nothing selected in \"installed fonts\" list",
                      "шрифт не удалён: ничего не выбрано в списке \"installed fonts\""));
    core::DeleteFiles(InstalledPalmFontPaths[static_cast<size_t>(InstalledSelected)]);
    MakeInstalledFontsList();
    if (ThePalmOutput) ThePalmOutput->MakePalmAvaliableFontsList();
    // Blanked after the lists are rebuilt, because rebuilding can itself pick and draw a font.
    ClearGlyphs();
    GlyphsShown = ScreenShown = false;
    FontResourceFile.clear();
}

std::string PalmFontManager::InstalledWidthListing() {
    if (InstalledSelected < 0) return {};
    const std::string path = GetSelectedFontFileName("installed");
    if (path.empty()) return {};
    // Has to come before the loading, since both width loaders take their file from this setting.
    // Asking for the listing therefore also makes the font the device font.
    core::Settings().PalmFont = path;
    if (CheckMobiTypeFont(path) == "Mobi")
        LoadSelectedMobiFontWidths();
    else
        LoadSelectedPalmFontWidths();
    return WidthListing(DeviceFonts().GlyphWidthTable);
}

}  // namespace devfonts
