#pragma once
// The program's sounds as a test hears them, passed in while the fake lives.
#include <functional>
#include <string>
#include <utility>

#include "core/MiscFunctions.h"

namespace core {

// Counts the beeps into the test's counter; the sound files play as before.
class CountedBeeps : public ISounds {
  public:
    explicit CountedBeeps(int& beeps)
        : beeps_(beeps), before_(*Sounds()), using_(Sounds(), *this) {}
    bool PlaySound(const std::string& file) override { return before_.PlaySound(file); }
    void Beep() override { ++beeps_; }

  private:
    int& beeps_;
    ISounds& before_;
    UsingImplementer<ISounds> using_;
};

// Plays each sound file through the test's own routine; the beeps sound as
// before.
class PlayedSounds : public ISounds {
  public:
    explicit PlayedSounds(std::function<bool(const std::string&)> play)
        : play_(std::move(play)), before_(*Sounds()), using_(Sounds(), *this) {}
    bool PlaySound(const std::string& file) override { return play_(file); }
    void Beep() override { before_.Beep(); }

  private:
    std::function<bool(const std::string&)> play_;
    ISounds& before_;
    UsingImplementer<ISounds> using_;
};

}  // namespace core
