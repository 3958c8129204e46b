#pragma once
// Formshifter's state fresh for each test, with every status note recorded,
// and Russian text in the code pages the converters read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TempProgramFolder.h"
#include "formshifter/ShifterState.h"
#include "platform/winapi/CodePages.h"

namespace shiftertest {

inline constexpr int Koi8rPage = 20866, Dos866Page = 866, IsoPage = 28595, MacPage = 10007;

// UTF-8 source text in a code page.
inline std::string InPage(const std::string& utf8, int codePage) {
    return winapi::ConvertCodePage(utf8, winapi::Utf8CodePage, codePage);
}
inline std::string Cp1251(const std::string& utf8) {
    return InPage(utf8, 1251);
}

// About `size` bytes of Russian prose (UTF-8), cut at `size` after encoding
// in a single-byte page.
inline std::string RussianProse() {
    return "Рано утром, когда солнце ещё только поднималось над лесом, Ёлкин вышел на "
           "крыльцо и посмотрел на реку. Туман лежал над водой, и казалось, что вся "
           "долина спит под белым покрывалом. Где-то далеко лаяла собака.\r\n";
}
inline std::string ProseInPage(size_t size, int codePage) {
    const std::string paragraph = InPage(RussianProse(), codePage);
    std::string text;
    while (text.size() < size) text += paragraph;
    text.resize(size);
    return text;
}

class ShifterFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        formshifter::ResetShifter();
        formshifter::Shifter().StatusShown = [this](const std::string& t) { notes.push_back(t); };
    }
    void TearDown() override { formshifter::ResetShifter(); }

    core::TempProgramFolder folder;
    std::vector<std::string> notes;
};

}  // namespace shiftertest
