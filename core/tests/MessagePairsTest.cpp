#include <gtest/gtest.h>

#include "core/MessagePairs.h"
#include "core/SettingsStore.h"

namespace {

enum class Said { Saved, Counted, Missing };

const core::MessagePair<Said> Table[] = {
    {Said::Saved, "the file has been saved as %1", "файл записан как %1"},
    {Said::Counted, "Found: %1 Replaced: %2", "Найдено: %1 Заменено: %2"},
};

class MessagePairs : public ::testing::Test {
  protected:
    void TearDown() override { core::Settings().RusHelp = false; }
};

// The interface language picks the wording, the values go in where the
// wording names them, and a value that itself holds a mark stays as it is.
TEST_F(MessagePairs, TheLanguagePicksTheWordingAndTheValuesGoInOnce) {
    struct Case {
        bool Russian;
        Said Id;
        std::string First, Second, Expected;
    } cases[] = {
        {false, Said::Saved, "a.lrf", "", "the file has been saved as a.lrf"},
        {true, Said::Saved, "a.lrf", "", "файл записан как a.lrf"},
        {true, Said::Counted, "3", "2", "Найдено: 3 Заменено: 2"},
        {false, Said::Counted, "%2", "1", "Found: %2 Replaced: 1"},
        {false, Said::Missing, "x", "", ""},
    };
    for (const Case& c : cases) {
        core::Settings().RusHelp = c.Russian;
        EXPECT_EQ(core::PairText(Table, c.Id, c.First, c.Second), c.Expected) << c.Expected;
    }
}

}  // namespace
