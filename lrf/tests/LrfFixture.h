#pragma once
// The program folder, settings and width table that the writer tests share,
// and a fixed clock: the made books carry the day's date and time in lines
// that are centred by their width, so a live clock would move them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Clock.h"
#include "core/GlobalDefinitions.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/tests/FixtureBookServices.h"
#include "lrf/tests/FixtureSettings.h"
#include "lrf/tests/SwtFixture.h"

namespace lrftest {

// The message box of a book build, handing each message to a function.
class BuildMessages : public core::ScriptedMsgBox {
  public:
    std::function<void(const std::string&)> OnMessage;
    void ShowModalBox(const core::MsgBoxRequest& request, const core::MsgBoxLayout& layout,
                      std::string& answer, int16_t& checkState) override {
        ScriptedMsgBox::ShowModalBox(request, layout, answer, checkState);
        if (OnMessage) OnMessage(request.Message);
    }
};
inline BuildMessages& QuietBuildMessages() {
    static BuildMessages box;
    return box;
}

// Fresh export state for a book build: its messages go to `onMessage`, and
// it opens no made book (headless, it plays no sound).
inline void QuietBookBuild(std::function<void(const std::string&)> onMessage) {
    lrf::ResetLrfExport();
    QuietBuildMessages().OnMessage = std::move(onMessage);
    core::SetMsgBoxHost(&QuietBuildMessages());
    FixtureBook().OnMadeBook = [](const std::string&) { return true; };
}
// The end of a quiet build: its messages go nowhere again.
inline void EndQuietBookBuild() {
    core::SetMsgBoxHost(nullptr);
    QuietBuildMessages().OnMessage = nullptr;
}

class LrfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::Clock().FixedNow = core::DateTime{2026, 5, 4};
        ASSERT_FALSE(core::Globals().VarnelToolsFolder.empty());
        lrf::ResetLrf();
        UseFixtureBook();
        UseFixtureSettings();
        WriteTables({});
        SetCodePage(1251);
    }
    void TearDown() override {
        EndFixtureBook();
        lrf::ResetLrf();
        core::ResetSettings();
        core::ResetGlobals();
        core::ResetClock();
    }
    void WriteTables(const SwtFixture& f) {
        WriteSwt(VarnelTablePath(), f);
        WriteSwt(core::ToFsPath(core::JoinPath(core::Globals().VarnelToolsFolder,
                                               std::string(ReaderFont) + "_8_36.swt")),
                 f);
    }
    std::string VarnelTablePath() const {
        return core::ToFsPath(
            core::JoinPath(core::Globals().VarnelToolsFolder, "Vellumin-Th_8-36.swt"));
    }
    static void SetCodePage(int32_t codePage) { FixtureBook().CodePage = codePage; }
    // The coordinates that the fixture puts into each table.
    static int LoadedSize() { return hyphen::TtfCharWidths()['A']; }
    static int LoadedStyle() { return hyphen::TtfCharWidths()['B'] - 1; }
    static int LoadedSection() { return hyphen::TtfCharWidths()['C'] - 1; }

    core::TempProgramFolder folder_;
    // The export's boxes as the window would hand them to a writer.
    lrf::LrfExportRequest request_;
};

}  // namespace lrftest
