// The installed speller: Hunspell with the system's dictionaries.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <hunspell.hxx>
#include <memory>

#include "platform/office/Speller.h"
#include "platform/winapi/CodePages.h"

namespace office {

// Declared here, outside the unnamed namespace, because LoadDictionary calls it before its
// definition; inside that namespace the declaration would name a different function.
bool HunspellDictionaryInstalled(const std::string& name);

namespace {

const char* const DictionaryFolder = "/usr/share/hunspell";

struct DictionaryFiles {
    std::string Aff, Dic;
};

DictionaryFiles FilesOf(const std::string& name) {
    const std::filesystem::path folder(DictionaryFolder);
    return {(folder / (name + ".aff")).string(), (folder / (name + ".dic")).string()};
}

// Loads one dictionary; nullptr when its files are missing.
std::unique_ptr<Hunspell> LoadDictionary(const std::string& name) {
    // Checked first because the Hunspell constructor does not report missing files.
    if (!HunspellDictionaryInstalled(name)) return nullptr;
    const DictionaryFiles files = FilesOf(name);
    return std::make_unique<Hunspell>(files.Aff.c_str(), files.Dic.c_str());
}

// The code page a dictionary is written in ("SET" of its affix file):
// UTF-8 for most, ISO 8859-2 for the Polish one.
int32_t DictionaryCodePage(const std::string& encoding) {
    // Dashes and underscores are dropped and letters raised, so spellings of one name compare
    // equal. "ISO8859-2" becomes "ISO88592", and the digits after the seventh character give 28590
    // + 2 = 28592; "microsoft-cp1251" gives 1251. Names not matched below count as UTF-8.
    std::string e;
    for (char c : encoding)
        if (c != '-' && c != '_')
            e += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (e.rfind("ISO8859", 0) == 0 && e.size() > 7) return 28590 + std::atoi(e.c_str() + 7);
    if (e == "KOI8R") return 20866;
    if (e == "KOI8U") return 21866;
    if (e.rfind("MICROSOFTCP", 0) == 0) return std::atoi(e.c_str() + 11);
    if (e.rfind("CP", 0) == 0) return std::atoi(e.c_str() + 2);
    return winapi::Utf8CodePage;
}

// One dictionary and the code page its words are asked and answered in.
struct Dictionary {
    std::unique_ptr<Hunspell> Speller;
    int32_t CodePage = winapi::Utf8CodePage;
    bool Cyrillic = false;

    bool Spell(const std::string& utf8Word) const {
        if (CodePage == winapi::Utf8CodePage) return Speller->spell(utf8Word);
        bool lacking = false;
        const std::string word =
            winapi::ConvertCodePage(utf8Word, winapi::Utf8CodePage, CodePage, '?', &lacking);
        // A letter the dictionary's page lacks is no letter of its words.
        return !lacking && Speller->spell(word);
    }
    std::vector<std::string> Suggest(const std::string& utf8Word) const {
        if (CodePage == winapi::Utf8CodePage) return Speller->suggest(utf8Word);
        // A word the page cannot hold would be asked with "?" in place of its letters, so it gets
        // no suggestions at all. The others are converted back, and both branches answer in UTF-8.
        bool lacking = false;
        const std::string word =
            winapi::ConvertCodePage(utf8Word, winapi::Utf8CodePage, CodePage, '?', &lacking);
        std::vector<std::string> out;
        if (lacking) return out;
        for (const std::string& s : Speller->suggest(word))
            out.push_back(winapi::ConvertCodePage(s, CodePage, winapi::Utf8CodePage));
        return out;
    }
};

class HunspellSpeller : public Speller {
  public:
    // This code page is the one of the caller's text and goes to the base; each dictionary keeps
    // its own.
    HunspellSpeller(int32_t codePage, std::vector<Dictionary> dictionaries)
        : Speller(codePage), dictionaries_(std::move(dictionaries)) {}

  protected:
    bool IsCorrect(const std::string& utf8Word) override {
        // One accepting dictionary is enough, so a text may mix the languages loaded.
        for (const Dictionary& d : dictionaries_)
            if (d.Spell(utf8Word)) return true;
        return false;
    }
    // The suggestions of the first dictionary of the word's alphabet.
    std::vector<std::string> Suggest(const std::string& utf8Word) override {
        const bool cyrillicWord = IsCyrillicWord(utf8Word);
        for (const Dictionary& d : dictionaries_)
            if (d.Cyrillic == cyrillicWord) return d.Suggest(utf8Word);
        // Reached when no dictionary has the word's alphabet, such as a Cyrillic word with only a
        // Polish one loaded. The list has a front because MakeHunspellSpeller refuses an empty
        // one.
        return dictionaries_.front().Suggest(utf8Word);
    }

  private:
    // Kept in the order the caller named them, which decides who answers in Suggest.
    std::vector<Dictionary> dictionaries_;
};

}  // namespace

bool HunspellDictionaryInstalled(const std::string& name) {
    const DictionaryFiles files = FilesOf(name);
    // With an error code, a folder that cannot be read counts as "not installed" instead of
    // throwing.
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(files.Aff, ec) &&
           std::filesystem::is_regular_file(files.Dic, ec);
}

std::unique_ptr<Speller> MakeHunspellSpeller(int32_t codePage,
                                             const std::vector<std::string>& dictionaries) {
    // All or nothing: a missing dictionary, an empty list or an exception gives null, and the
    // dictionaries loaded so far are released with the vector.
    try {
        std::vector<Dictionary> loaded;
        for (const std::string& name : dictionaries) {
            Dictionary d{LoadDictionary(name)};
            if (!d.Speller) return nullptr;
            // The encoding is known only from the loaded dictionary, so this must follow the null
            // check.
            d.CodePage = DictionaryCodePage(d.Speller->get_dict_encoding());
            d.Cyrillic = name == "ru_RU";
            // Moved because the Hunspell object has a single owner.
            loaded.push_back(std::move(d));
        }
        if (loaded.empty()) return nullptr;
        return std::make_unique<HunspellSpeller>(codePage, std::move(loaded));
    } catch (...) {
        return nullptr;
    }
}

}  // namespace office
