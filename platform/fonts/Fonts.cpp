/*
 * Answers from fontconfig which families are installed and whether one of them covers a Windows
 * charset. Both queries share one configuration, loaded on first use and kept for the life of the
 * process. Each builds a pattern and an object set, lists the matching fonts and destroys all
 * three before returning.
 */
#include "platform/fonts/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>

namespace fonts {
namespace {

// A failed load leaves null and is not tried again, so both queries test for null on every call.
FcConfig* Config() {
    static std::once_flag once;
    static FcConfig* config = nullptr;
    std::call_once(once, [] { config = FcInitLoadConfigAndFonts(); });
    return config;
}

// One language stands for the whole charset. Null covers both the charsets that name no language
// (1 and 2) and unknown ones; FontSupportsCharset tells them apart.
const char* LanguageOfCharset(int charset) {
    switch (charset) {
        case 0:
            return "en";
        case 204:
            return "ru";
        case 238:
            return "pl";
        case 161:
            return "el";
        case 162:
            return "tr";
        case 186:
            return "lt";
        case 177:
            return "he";
        case 178:
            return "ar";
        case 222:
            return "th";
        case 163:
            return "vi";
        case 128:
            return "ja";
        case 129:
            return "ko";
        case 134:
            return "zh-cn";
        case 136:
            return "zh-tw";
        default:
            return nullptr;
    }
}

}  // namespace

bool FontSupportsCharset(const std::string& familyUtf8, int charset) {
    FcConfig* config = Config();
    if (!config || familyUtf8.empty()) return false;
    const char* lang = LanguageOfCharset(charset);
    if (!lang && charset != 1 && charset != 2) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_LANG, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    bool ok = false;
    if (set) {
        for (int i = 0; i < set->nfont && !ok; ++i) {
            FcChar8* family = nullptr;
            bool nameMatches = false;
            // A font can carry several family names, so each is compared. The byte comparison is
            // needed because fontconfig's own matching ignores case.
            for (int k = 0;
                 FcPatternGetString(set->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
                if (familyUtf8 == reinterpret_cast<const char*>(family)) nameMatches = true;
            if (!nameMatches) continue;
            if (!lang) {
                ok = true;
                break;
            }
            FcLangSet* langs = nullptr;
            // FcLangEqual also demands the territory: a font with only zh-tw fails for zh-cn. The
            // language set belongs to the pattern and must not be freed here.
            if (FcPatternGetLangSet(set->fonts[i], FC_LANG, 0, &langs) == FcResultMatch &&
                FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual)
                ok = true;
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return ok;
}

std::vector<std::string> FontFamilies() {
    std::vector<std::string> names;
    FcConfig* config = Config();
    if (!config) return names;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
                names.emplace_back(reinterpret_cast<const char*>(family));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::sort(names.begin(), names.end());
    // std::unique drops only neighbouring duplicates, hence the sort before it.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace fonts
