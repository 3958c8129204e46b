/*
 * Answers questions about an output type from one table, looked up by the exact name the type list
 * shows. A name that matches no row gives an empty or false result rather than an error. The
 * language helpers at the end are separate and choose a font charset, then a code page from it.
 */
#include "multibook/OutputTypes.h"

#include "core/BookSession.h"
#include "core/SettingsStore.h"
#include "mainwin/MakerWindows.h"
#include "textlib/BookLanguage.h"

namespace multibook {
namespace {

constexpr int CyrillicCharset = 204;

struct OutputType {
    const char* Name;
    mainwin::MakerKind Window;
    // A pointer to the settings member, not its value, so a lookup returns the folder as it is set
    // at that moment.
    std::string core::SettingsState::*Folder;
    const char* Extension;
};

const std::vector<OutputType>& OutputTypes() {
    using K = mainwin::MakerKind;
    using S = core::SettingsState;
    // The row order is also the order of the names given to the type list.
    static const std::vector<OutputType> types = {
        {"Foliocrafter (*.html0)", K::FcFile, &S::FcFileOutputFolder, "html0"},
        {"Rocket eBook/REB1100 (*.rb)", K::Rocket, &S::RbOutputFolder, "rb"},
        {"MS Reader (*.lit)", K::Lit, &S::LitOutputFolder, "lit"},
        {"Palm ebooks (*.prc,*.pdb)", K::Palm, &S::PalmOutputFolder, ""},
        {"Hiebook (*.kml)", K::Hiebook, &S::HiebookOutputFolder, "kml"},
        {"VuviderBook (*.fb2)", K::Fb2, &S::Fb2OutputFolder, "fb2"},
        {"GEB1150/GEB2150/REB1200", K::Imp, &S::ImpOutputFolder, "imp"},
        {"Book Image", K::BookImage, &S::BookImgOutputFolder, ""},
        {"Franklin eBookMan", K::Franklin, &S::EbmOutputFolder, "prc"},
        {"Psion", K::Psion, &S::PsionOutputFolder, "tcr"}};
    return types;
}

// Letter case and blanks count; null when nothing matches. The pointer stays valid, as the table
// is static and constant.
const OutputType* FindOutputType(const std::string& name) {
    for (const OutputType& t : OutputTypes())
        if (name == t.Name) return &t;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& OutputTypeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const OutputType& t : OutputTypes()) n.push_back(t.Name);
        return n;
    }();
    return names;
}

std::string OutputFolderForType(const std::string& typeName, bool& found) {
    const OutputType* t = FindOutputType(typeName);
    found = t != nullptr;
    return t ? core::Settings().*(t->Folder) : "";
}

bool OutputKindForType(const std::string& typeName, mainwin::MakerKind& kind) {
    const OutputType* t = FindOutputType(typeName);
    // On a miss the caller's kind is left unchanged, so the result has to be checked first.
    if (t) kind = t->Window;
    return t != nullptr;
}

std::string OutputExtensionForType(const std::string& typeName) {
    const OutputType* t = FindOutputType(typeName);
    // "" can mean an unknown name as well as a type without a fixed extension, such as Palm.
    return t ? t->Extension : "";
}

bool ShowOutputSettingsForm(const std::string& typeName) {
    const OutputType* t = FindOutputType(typeName);
    // An unknown name stops here and launches nothing.
    return t && mainwin::LaunchMakerWindow(t->Window, core::Session());
}

std::string GetJobCharsetName() {
    return textlib::GetLanguageCharsetName();
}

int FontCharsetForLanguage(const std::string& language) {
    // English shares the Cyrillic charset with Russian, so both end in page 1251 and the rest in
    // 1252.
    return language == "Russian" || language == "English" ? CyrillicCharset : 0;
}

int CodePageOfFontCharset(int charset) {
    return charset == CyrillicCharset ? 1251 : 1252;
}

}  // namespace multibook
