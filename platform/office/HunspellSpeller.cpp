// The installed speller: Hunspell with the Russian and the English
// dictionaries of the system.
#include <filesystem>
#include <hunspell.hxx>
#include <memory>

#include "platform/office/Speller.h"

namespace office {
namespace {

const char* const DictionaryFolder = "/usr/share/hunspell";
const char* const RussianDictionary = "ru_RU";
const char* const EnglishDictionary = "en_US";

// Loads one dictionary; nullptr when its files are missing.
std::unique_ptr<Hunspell> LoadDictionary(const char* name) {
    const std::filesystem::path folder(DictionaryFolder);
    const std::string aff = (folder / (std::string(name) + ".aff")).string();
    const std::string dic = (folder / (std::string(name) + ".dic")).string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(aff, ec) || !std::filesystem::is_regular_file(dic, ec))
        return nullptr;
    return std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
}

class HunspellSpeller : public Speller {
  public:
    HunspellSpeller(int32_t codePage, std::unique_ptr<Hunspell> russian,
                    std::unique_ptr<Hunspell> english)
        : Speller(codePage), russian_(std::move(russian)), english_(std::move(english)) {}

  protected:
    bool IsCorrect(const std::string& utf8Word) override {
        return russian_->spell(utf8Word) || english_->spell(utf8Word);
    }
    std::vector<std::string> Suggest(const std::string& utf8Word) override {
        Hunspell& dictionary = IsCyrillicWord(utf8Word) ? *russian_ : *english_;
        return dictionary.suggest(utf8Word);
    }

  private:
    std::unique_ptr<Hunspell> russian_;
    std::unique_ptr<Hunspell> english_;
};

}  // namespace

std::unique_ptr<Speller> MakeHunspellSpeller(int32_t codePage) {
    try {
        auto russian = LoadDictionary(RussianDictionary);
        auto english = LoadDictionary(EnglishDictionary);
        if (!russian || !english) return nullptr;
        return std::make_unique<HunspellSpeller>(codePage, std::move(russian), std::move(english));
    } catch (...) {
        return nullptr;
    }
}

}  // namespace office
