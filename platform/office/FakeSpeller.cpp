/*
 * Judges words against a fixed list and logs what was asked, in place of a real speller.
 * FakeSpeller registers itself as the maker for its lifetime, and the spellers it makes share its
 * State by reference, so it must outlive them.
 */
#include "platform/office/FakeSpeller.h"

#include "platform/winapi/CodePages.h"

namespace office {
namespace {

// Reads its answers from the state; the words come in as UTF-8 and are
// compared in the speller's code page.
class FakeSpellerObject : public Speller {
  public:
    FakeSpellerObject(int32_t codePage, FakeSpellerState& state)
        : Speller(codePage), state_(state) {}
    // Together with Made, this lets a test see that each speller was let go.
    ~FakeSpellerObject() override { ++state_.Released; }

  protected:
    bool IsCorrect(const std::string& utf8Word) override {
        // The check comes word by word, so the text is logged only when it differs from the last
        // one logged: a text of five words adds one entry.
        if (state_.Checked.empty() || state_.Checked.back() != Text())
            state_.Checked.push_back(Text());
        const std::string word = Utf8ToBookText(utf8Word, CodePage());
        state_.Tested.push_back(word);
        return state_.Words.count(word) > 0;
    }
    std::vector<std::string> Suggest(const std::string& utf8Word) override {
        const std::string word = Utf8ToBookText(utf8Word, CodePage());
        state_.Asked.push_back(word);
        const auto it = state_.Suggestions.find(word);
        std::vector<std::string> out;
        if (it == state_.Suggestions.end()) return out;
        // The prepared suggestions are in the speller's code page, but the caller expects UTF-8.
        for (const std::string& s : it->second) out.push_back(BookTextToUtf8(s, CodePage()));
        return out;
    }

  private:
    FakeSpellerState& state_;
};

}  // namespace

FakeSpeller::FakeSpeller() {
    SetSpellerMaker(this);
}

FakeSpeller::~FakeSpeller() {
    SetSpellerMaker(nullptr);
}

std::unique_ptr<Speller> FakeSpeller::Make(int32_t codePage,
                                           const std::vector<std::string>& dictionaries) {
    if (!State.Installed) return nullptr;
    // One missing dictionary fails the whole request, before Made or Dictionaries change.
    for (const std::string& name : dictionaries)
        if (!HasDictionary(name)) return nullptr;
    ++State.Made;
    State.Dictionaries = dictionaries;
    return std::make_unique<FakeSpellerObject>(codePage, State);
}

bool FakeSpeller::HasDictionary(const std::string& name) {
    return State.Missing.count(name) == 0;
}

}  // namespace office
