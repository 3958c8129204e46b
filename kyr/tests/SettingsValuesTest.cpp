#include <gtest/gtest.h>

#include "kyr/SettingsValues.h"
#include "kyr/tests/KyrFixture.h"

namespace {

class SettingsValues : public kyrtest::KyrFixture {
  protected:
    void SetUp() override {
        KyrFixture::SetUp();
        Define();
    }
};

// What "done" takes from the controls.
TEST_F(SettingsValues, TakenValues) {
    kyr::KyrSettings& s = kyr::Kyr().Settings;
    struct Case {
        std::string OutputStyle, OutputEncoding, InputEncoding, NodeShift;
        std::string Style, Encoding, Input;
        int16_t Shift;
    };
    const Case cases[] = {
        {"Tags Tree", "utf-8", "koi8", "7", "tags tree", "utf-8", "koi8", 7},
        {"compact", "utf-16", "unicode", "abc", "compact", "original", "unicode", 7},
        {"line ends", "original", "original", "40000", "line ends", "original", "original", 7},
        {"line ends", "original", "original", "9px", "line ends", "original", "original", 7},
        {"line ends", "original", "original", " 3 ", "line ends", "original", "original", 3},
    };
    for (const Case& c : cases) {
        kyr::SettingsControls v = kyr::ControlsOfSettings(s);
        v.OutputStyle = c.OutputStyle;
        v.OutputEncoding = c.OutputEncoding;
        v.InputEncoding = c.InputEncoding;
        v.NodeShift = c.NodeShift;
        v.Sounds = true;
        kyr::TakeSettingsFromControls(v);
        EXPECT_EQ(s.OutputStyle, c.Style) << c.OutputStyle;
        EXPECT_EQ(s.OutputEncoding, c.Encoding) << c.OutputEncoding;
        EXPECT_EQ(s.InputEncoding, c.Input);
        EXPECT_EQ(s.NodeShift, c.Shift) << c.NodeShift;
        EXPECT_EQ(s.Sounds, 1);
    }
}

TEST_F(SettingsValues, DefaultsIncludeTheValidationMode) {
    kyr::KyrSettings& s = kyr::Kyr().Settings;
    s.ValidationMode = "namespace";
    s.ViewFontSize = "24pt";
    s.LastFile = "C:\\books\\a.fb2";
    kyr::SetDefaultSettings();
    EXPECT_EQ(s.ValidationMode, "schema");
    EXPECT_EQ(s.ViewFontSize, kyr::DefaultKyrSettings().ViewFontSize);
    EXPECT_EQ(s.LastFile, "C:\\books\\a.fb2");
    // Shown and taken back unchanged.
    const kyr::KyrSettings before = s;
    kyr::TakeSettingsFromControls(kyr::ControlsOfSettings(s));
    EXPECT_EQ(s, before);
}

}  // namespace
