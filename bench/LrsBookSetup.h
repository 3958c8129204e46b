#pragma once
// The LRS writer benchmarks' book: a program folder with a width table
// (9 px letters, 10 px bold), the fixture export settings with hyphenation,
// styles, page heads and footers, a Russian book in code page 1251, and the
// layout prepared once.
#include <filesystem>
#include <string>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "hyphen/LetterClasses.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrfState.h"
#include "lrf/tests/FixtureBookServices.h"
#include "lrf/tests/FixtureSettings.h"
#include "lrf/tests/SwtFixture.h"

namespace lrfbench {

class LrsBookSetup {
  public:
    LrsBookSetup() {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        const std::string tools = core::ToFsPath(core::Globals().VarnelToolsFolder);
        std::filesystem::create_directories(tools);
        lrftest::SwtFixture table;
        table.Letter = 9;
        table.BoldLetter = 10;
        lrftest::WriteSwt(tools + "/Vellumin-Th_8-36.swt", table);
        lrftest::UseFixtureSettings();
        auto& s = core::Settings();
        s.LrfTocOpt = "short";
        s.LrfHyphenate = 1;
        s.LrfStyles = 1;
        s.LrfPageNumbers = 1;
        s.LrfPageFooters = 1;
        s.ParIndent = 2;
        lrf::ResetLrf();
        lrftest::UseFixtureBook();
        lrftest::FixtureBook().CodePage = 1251;
        hyphen::SetHyphenationAlphabetFor("Russian");
        lrf::PrepareLrsLayout();
    }
    ~LrsBookSetup() {
        lrftest::EndFixtureBook();
        lrf::ResetLrf();
        hyphen::ResetAlphabet();
    }
    LrsBookSetup(const LrsBookSetup&) = delete;
    LrsBookSetup& operator=(const LrsBookSetup&) = delete;

  private:
    core::TempProgramFolder folder_;
};

}  // namespace lrfbench
