/*
 * Holds the values the device export shares across the program, and derives a book's box text,
 * output path and short name from its title. The shared state is built on first use with its font
 * width loader in place, so the hyphenation step can call the loader without any set-up. The font
 * list is built anew on each call.
 */
#include "devwriters/FranklinBook.h"

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "devwriters/EbmFonts.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace devwriters {

namespace {

// The export reads the widths of the chosen .fns font from the eBookMan font files.
bool ChosenFontWidths(const std::string& /*fontFile*/, hyphen::WidthTable& widths, int& style) {
    // A failed load returns before either output is touched; on success the widths are copied out
    // of the shared font tables, so the load has to come first.
    int16_t fontStyle = 0;
    if (!LoadFranklinExportFontWidths(fontStyle)) return false;
    widths = EbmFonts().Tables.Widths;
    style = fontStyle;
    return true;
}

FranklinState FreshFranklin() {
    FranklinState state;
    state.LoadFranklinExportFontWidths = ChosenFontWidths;
    return state;
}

}  // namespace

FranklinState& Franklin() {
    static FranklinState state = FreshFranklin();
    return state;
}

void ResetFranklin() {
    // Assigns into the same object, so references taken earlier stay valid and see the fresh
    // values.
    Franklin() = FreshFranklin();
}

FranklinNames MakeFranklinBookName(const std::string& boxText, bool russianSystem, bool latin,
                                   bool multiBook) {
    FranklinNames names;
    if (multiBook) return names;
    names.BoxText = russianSystem ? boxText : textlib::TransliterateCyrillic(boxText);
    if (core::TrimBlanks(names.BoxText).empty()) names.BoxText = "untitled";
    std::string file = core::TrimBlanks(names.BoxText);
    int32_t limit = 100;
    core::MakeValidFileName(file, false, limit);
    if (latin) file = textlib::TransliterateCyrillic(file);
    // The extension is added after the limit of 100 was applied and does not count towards it.
    names.OutputPath = core::JoinPath(core::Settings().EbmOutputFolder, file + ".prc");
    std::string name = names.BoxText;
    int32_t nameLimit = 32;
    names.BookName = textlib::ShortenTextAtWord(name, nameLimit, true, false);
    return names;
}

FranklinFontList MakeFranklinAvaliableFontsList(const std::string& storedFont) {
    FranklinFontList list;
    int32_t count = 0;
    const std::vector<std::string> files =
        core::ListFiles(core::JoinPath(core::Globals().FontsFolder, "*.fns"), count);
    // Entry 0 is passed over, while Selected counts from 0: a stored font found at files[3] gives
    // Selected 2.
    for (int32_t i = 1; i <= count && i < static_cast<int32_t>(files.size()); ++i) {
        list.Paths.push_back(files[i]);
        list.Names.push_back(core::FileOperation(core::FaFileNameNoExtension, files[i]));
        if (files[i] == storedFont) list.Selected = static_cast<int>(list.Paths.size()) - 1;
    }
    // A stored font that is not in the list falls back to the first entry; with no fonts at all
    // Selected stays -1 and FontFile stays empty.
    if (!list.Paths.empty() && list.Selected < 0) list.Selected = 0;
    if (list.Selected >= 0) list.FontFile = list.Paths[list.Selected];
    return list;
}

std::string ProgramEbmFolder() {
    return core::JoinPath(core::Core().ProgramFolder, "EBM");
}

}  // namespace devwriters
