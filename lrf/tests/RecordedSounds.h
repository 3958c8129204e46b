#pragma once
// Sounds switched on and recorded instead of played while the recorder lives.
#include <string>
#include <vector>

#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"

namespace lrftest {

class RecordedSounds {
  public:
    RecordedSounds() { core::Settings().WinPlaySounds = 1; }
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;

    // The sound of a made book.
    static std::string Gunshot() {
        return core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav");
    }

    std::vector<std::string> Played;

  private:
    core::PlayedSounds played_{[this](const std::string& wav) {
        Played.push_back(wav);
        return true;
    }};
};

}  // namespace lrftest
