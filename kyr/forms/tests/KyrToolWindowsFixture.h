#pragma once
// Kyr's tool windows in a fresh program folder, with the message box
// scripted and the sounds recorded; every tool window is gone afterwards.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "core/ScriptedMsgBox.h"
#include "kyr/KyrSettings.h"
#include "kyr/forms/BinaryListF.h"
#include "kyr/forms/FbTagListF.h"
#include "kyr/forms/ImageViewerF.h"
#include "kyr/forms/KyrEditHtmlWbF.h"
#include "kyr/forms/SchemaViewerF.h"
#include "kyr/forms/SpecialCharactersF.h"
#include "kyr/forms/tests/KyrFormsFixture.h"

namespace kyrformstest {

// Handles events until `done` holds; false when the bound passed first.
inline bool PumpUntil(const std::function<bool()>& done, int boundMs = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            while (loop->Pending()) loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class KyrToolWindows : public KyrWindows {
  protected:
    void SetUp() override {
        KyrWindows::SetUp();
        kyr::InitKyrDefinitions(folder.Path());
        core::SetMsgBoxHost(&box);
    }
    void TearDown() override {
        for (wxTopLevelWindow* w : std::initializer_list<wxTopLevelWindow*>{
                 kyr::SpecialCharactersF::Instance(), kyr::SchemaViewerF::Instance(),
                 kyr::BinaryListF::Instance(), kyr::ImageViewerF::Instance(),
                 kyr::FbTagListF::Instance(), kyr::KyrEditHtmlWbF::Instance()})
            if (w) w->Destroy();
        wxTheApp->ProcessIdle();
        core::SetMsgBoxHost(nullptr);
        KyrWindows::TearDown();
    }
    core::ScriptedMsgBox box;
    std::vector<std::string> sounds;
    // The file name of each sound played.
    core::PlayedSounds played{[this](const std::string& file) {
        sounds.push_back(file.substr(file.rfind('\\') + 1));
        return true;
    }};
};

}  // namespace kyrformstest
