#pragma once
// A program folder with the suite's start-up services, the importers of the
// main window behind the job's book opening, scripted message boxes and the
// test books, for the tests of the job run.
#include <gtest/gtest.h>

#include <string>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "mainwin/MainState.h"
#include "mainwin/MakerWindows.h"
#include "mainwin/OpenBook.h"
#include "multibook/JobRun.h"
#include "multibook/MultiBookHooks.h"
#include "platform/html/Dom.h"

namespace multibooktest {

class JobBookView : public mainwin::IBookSurface {
  public:
    bool HasDocument() override { return true; }
    bool SwitchDesignOffAndWait(int) override { return true; }
    void Navigate(const std::string&) override {}
};

// How often the part stands in the text.
inline size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

class JobRunFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        mainwin::ResetMainWin();
        core::ResetForm1();
        core::ResetGlobals();
        core::ResetSettings();
        core::ResetInstances();
        mainwin::ResetImporters();
        core::SetMsgBoxHost(&box);
        core::SettingsHost host;
        core::RestoreSettings(host, true, true);
        core::Instances().Update("ini");
        core::InitGlobalDefinitions();
        mainwin::BindSuiteServices();
        multibook::RegisterOwnBookBatchEntry();
        multibook::MultiBookWork().Use(&opening);
        bookdoc::LiveDocHooks().FileDoc = [this] { return &book; };
        out = folder / "made";
    }
    void TearDown() override {
        bookdoc::ResetLiveDocHooks();
        multibook::MultiBookWork().Use(nullptr);
        mainwin::ClearMakerBatchEntries();
        mainwin::ResetImporters();
        core::CurrentBookFile().clear();
        core::Instances().Release();
        core::ResetInstances();
        core::SetMsgBoxHost(nullptr);
    }
    std::string Data(const std::string& name) {
        const std::string path = folder / name;
        core::WriteWholeFile(
            path, core::ReadWholeFile(core::FromFsPath(std::string(FC_TEST_DATA) + "/" + name)));
        return path;
    }
    core::TempProgramFolder folder;
    core::ScriptedMsgBox box;
    JobBookView view;
    // The book the editor holds, as the view would load it.
    html::Document book{1251};
    int opened = 0;
    std::string out;
    multibook::MultiBookJobState job;
    // A job's books opened as the editor opens them, into the fixture's view.
    struct Opening : multibook::IMultiBookWork {
        JobRunFixture& test;
        explicit Opening(JobRunFixture& t) : test(t) {}
        void OpenBookForJob(const std::string& path) override {
            std::string p = path;
            core::BookOpening brought{p, core::OpeningMode::NewFile};
            mainwin::Show_book(core::Session(), brought, test.view);
            test.book.Load(core::ReadWholeFile(core::CurrentBookFile()));
            ++test.opened;
        }
    } opening{*this};
};

}  // namespace multibooktest
