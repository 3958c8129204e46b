#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "mainwin/MainState.h"
#include "mainwin/OpenBook.h"
#include "mainwin/SaveBook.h"

namespace mainwin::testing {

// A book view that shows nothing: the whole-book routes open their book
// into the model alone.
class NoBookView : public IBookSurface {
  public:
    bool HasDocument() override { return true; }
    bool SwitchDesignOffAndWait(int) override { return true; }
    void Navigate(const std::string&) override {}
};

// A book view that has no document yet: the opening writes the book and
// hands it to a view that shows nothing.
class NoDocumentSurface : public IBookSurface {
  public:
    bool HasDocument() override { return false; }
    bool SwitchDesignOffAndWait(int) override { return true; }
    void Navigate(const std::string&) override {}
};

// A program folder of its own, default settings and the main window's state
// reset; messages are collected instead of shown.
class MainwinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMainWin();
        core::ResetForm1();
        core::ResetGlobals();
        core::ResetSettings();
        core::ResetInstances();
        ResetImporters();
        OpeningWork().Use(nullptr);
        SaveHook() = {};
        core::SetMsgBoxHost(&box);
        core::SettingsHost host;
        core::RestoreSettings(host, true, true);
        core::Instances().Update("ini");
    }
    void TearDown() override {
        core::Instances().Release();
        core::ResetInstances();
        OpeningWork().Use(nullptr);
        core::SetMsgBoxHost(nullptr);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string p = folder / name;
        core::WriteWholeFile(p, bytes);
        return p;
    }
    core::TempProgramFolder folder;
    core::ScriptedMsgBox box;
    std::vector<std::string>& messages = box.Messages;
};

}  // namespace mainwin::testing
