#include "bookimage/BookImageLists.h"

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"

namespace bookimage {

namespace {

constexpr const char* DefaultLineHeight = "normal";
constexpr int AltInsertKey = 45;
constexpr int AltDeleteKey = 46;

}  // namespace

const std::vector<std::string>& DefaultFontList() {
    static const std::vector<std::string> fonts = {"Microsoft Sans Serif",
                                                   "Tahoma",
                                                   "Verdana",
                                                   "Times New Roman",
                                                   "Arial",
                                                   "Arial Black",
                                                   "Arial Narrow",
                                                   "Bookman Old Style",
                                                   "Comic Sans Ms",
                                                   "Courier New",
                                                   "Georgia",
                                                   "Impact",
                                                   "Lucida Console",
                                                   "Lucida Sans Unicode"};
    return fonts;
}

const std::vector<std::string>& DefaultLineHeightList() {
    static const std::vector<std::string> heights = {
        "normal", "90%", "95%", "100%", "110%", "120%", "130%", "140%", "150%", "160%", "170%"};
    return heights;
}

std::string FontListPath() {
    return core::JoinPath(core::Core().ProgramFolder, "FontsImg.dat");
}

namespace {

void WriteFontLines(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    core::WriteWholeFile(FontListPath(), text);
}

}  // namespace

void ImgWriteDefaultFontList() {
    WriteFontLines(DefaultFontList());
}

void ImgLoadFontList(core::ListControl& fontNameL) {
    if (!core::FileExists(FontListPath())) ImgWriteDefaultFontList();
    fontNameL.Clear();
    for (std::string line : core::SplitAt(core::ReadWholeFile(FontListPath()), '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!textlib::IsEmptyText(line, true, true)) fontNameL.AddItem(line);
    }
}

void ImgSaveFontList(const core::ListControl& fontNameL) {
    core::DeleteFiles(FontListPath());
    std::vector<std::string> names;
    for (int32_t i = 0; i < fontNameL.ListCount(); ++i) names.push_back(fontNameL.List(i));
    WriteFontLines(names);
}

void ImgAddFont(core::ListControl& fontNameL, const std::string& faceName) {
    if (!faceName.empty()) fontNameL.AddItem(faceName);
}

void ImgRemoveFont(core::ListControl& fontNameL) {
    core::DeleteSelectedListItems(fontNameL);
}

void ImgFillLineHeightList(core::ListControl& lineHeightC) {
    const std::string& path = core::Globals().BookImageLineHeightFile;
    if (!core::FileExists(path)) {
        std::string text;
        for (const std::string& entry : DefaultLineHeightList()) text += entry + '\r';
        core::WriteWholeFile(path, text);
    }
    core::LoadListFromFile(path, lineHeightC, DefaultLineHeight);
}

void ImgSaveLineHeightList(const core::ListControl& lineHeightC) {
    core::SaveComboListToFile(core::Globals().BookImageLineHeightFile, lineHeightC,
                              DefaultLineHeight);
}

void ImgStoreLineHeight(BookImgControls& dialog) {
    AdjustBookImageLineHeight(dialog);
    core::AddComboTextToList(dialog.LineHeightC);
}

bool LineHeightHotKey(BookImgControls& dialog, int keyCode, bool alt) {
    if (!alt) return false;
    if (keyCode == AltInsertKey) {
        ImgStoreLineHeight(dialog);
        return true;
    }
    if (keyCode == AltDeleteKey) {
        core::RemoveComboTextFromList(dialog.LineHeightC);
        return true;
    }
    return false;
}

void ImgLoadGenreList(core::ListControl& genreC) {
    core::LoadListFromFile(core::Globals().BookImageGenresFile, genreC, "");
    genreC.SetText(genreC.ListCount() > 0 ? genreC.List(0) : std::string());
}

void ImgSaveGenreList(const core::ListControl& genreC) {
    core::SaveComboListToFile(core::Globals().BookImageGenresFile, genreC, "");
}

bool ImgIsGenreListed(const std::string& text, const core::ListControl& genreC) {
    return core::ListContainsText(text, genreC);
}

void ImgAddGenre(core::ListControl& genreC) {
    const std::string text = core::TrimBlanks(genreC.Text());
    if (!ImgIsGenreListed(text, genreC)) genreC.AddItem(text);
}

void ImgRemoveGenre(core::ListControl& genreC) {
    core::RemoveComboTextFromList(genreC);
}

}  // namespace bookimage
