#pragma once
// A stand-in for the speller in unit tests: a small word list decides what
// is correct, and the suggestions are given per word.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/office/Speller.h"

namespace office {

struct FakeSpellerState {
    // False: CreateSpeller fails as without the dictionaries.
    bool Installed = true;
    // The correct words, in the speller's code page; compared as they stand.
    std::set<std::string> Words;
    // The suggestions of a word; a word without an entry has none.
    std::map<std::string, std::vector<std::string>> Suggestions;
    // The texts checked, one per SpellingErrors that checked anew.
    std::vector<std::string> Checked;
    // The words tested and the words asked for suggestions, in order.
    std::vector<std::string> Tested;
    std::vector<std::string> Asked;
    // Spellers made and released, and the dictionaries the last one was
    // made with.
    int32_t Made = 0;
    int32_t Released = 0;
    std::vector<std::string> Dictionaries;
    // The dictionaries the system lacks.
    std::set<std::string> Missing;
};

// Installs itself as the maker while it lives.
class FakeSpeller : public SpellerMaker {
  public:
    FakeSpeller();
    ~FakeSpeller() override;
    std::unique_ptr<Speller> Make(int32_t codePage,
                                  const std::vector<std::string>& dictionaries) override;
    bool HasDictionary(const std::string& name) override;
    FakeSpellerState State;
};

}  // namespace office
