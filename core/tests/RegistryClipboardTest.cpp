/*
 * Drives clsRegistry through a whole key life, from a missing key to a deleted one, and then the
 * private clipboard blocks, first as bare bytes and then through a clipboard held in memory. The
 * registry part reloads the store between writing and reading, so the values must come from what
 * was stored. The clipboard part installs its own clipboard object for the length of one test.
 * Order matters in both: each check builds on the state the earlier ones left.
 */
#include <gtest/gtest.h>

#include "core/FcClipboard.h"
#include "core/TempProgramFolder.h"
#include "core/clsRegistry.h"
#include "platform/winapi/Clipboard.h"
#include "platform/winapi/Registry.h"

using namespace core;
using winapi::HKEY_CURRENT_USER;

TEST(Registry, KeysAndValuesOfEveryType) {
    TempProgramFolder dir;
    clsRegistry reg;
    reg.hkey = HKEY_CURRENT_USER;
    reg.KeyRoot = "Software\\PDFCreator";
    reg.Subkey = "Printing";
    EXPECT_FALSE(reg.KeyExists());
    EXPECT_FALSE(reg.SetRegistryValue("UseFixPapersize", std::string("1"), 1));  // no key yet
    EXPECT_EQ(reg.ErrorMsg(), "");
    EXPECT_EQ(reg.CreateKey(), "0");
    EXPECT_EQ(reg.ErrorMsg(), "The operation completed successfully.\r\n");
    EXPECT_TRUE(reg.KeyExists());

    setenv("FC_TEST_HOME", "/home/reader", 1);
    EXPECT_TRUE(reg.SetRegistryValue("UseFixPapersize", std::string("1"), 1));
    // Type 2 text is expanded when read, not when compared: with the variable set above,
    // %FC_TEST_HOME%\books comes back as /home/reader\books.
    EXPECT_TRUE(reg.SetRegistryValue("Path", std::string("%FC_TEST_HOME%\\books"), 2));
    EXPECT_TRUE(reg.SetRegistryValue("Bin", std::vector<uint8_t>{10, 255, 1}, 3));
    EXPECT_TRUE(reg.SetRegistryValue("Count", int32_t{-7}, 4));
    // The explicit length 5 keeps the inner and closing zeros, which a plain literal would lose
    // after "a". Reading drops the two closing zeros and leaves the three bytes a, 0, b.
    EXPECT_TRUE(reg.SetRegistryValue("List", std::string("a\0b\0\0", 5), 7));
    EXPECT_TRUE(reg.SetRegistryValue("Empty", std::string(), 1));
    EXPECT_FALSE(reg.SetRegistryValue("Odd", std::string("x"), 6));

    // Everything survives a restart of the store.
    winapi::ReloadRegistryStore();
    EXPECT_EQ(std::get<std::string>(reg.GetRegistryValue("UseFixPapersize")), "1");
    EXPECT_EQ(std::get<std::string>(reg.GetRegistryValue("Path")), "/home/reader\\books");
    EXPECT_EQ(std::get<std::vector<uint8_t>>(reg.GetRegistryValue("Bin")),
              (std::vector<uint8_t>{10, 255, 1}));
    EXPECT_EQ(std::get<int32_t>(reg.GetRegistryValue("Count")), -7);
    EXPECT_EQ(std::get<std::string>(reg.GetRegistryValue("List")), std::string("a\0b", 3));
    // A stored empty text counts as no value when the caller gives a default, so the default wins.
    EXPECT_EQ(std::get<std::string>(reg.GetRegistryValue("Empty", std::string("dflt"))), "dflt");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(reg.GetRegistryValue("Missing")));
    EXPECT_EQ(std::get<int32_t>(reg.GetRegistryValue("Missing", int32_t{5})), 5);

    auto values = reg.EnumRegistryValues(HKEY_CURRENT_USER, "Software\\PDFCreator\\Printing");
    // Six of the seven writes count, since type 6 was refused. The indexes below rely on the
    // values being listed in the order they were written: Bin is third, List fifth.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[2].first, "Bin");
    // Enumeration gives values as text to show: bytes as hex pairs, list entries joined by commas.
    EXPECT_EQ(std::get<std::string>(values[2].second), "0A FF 01");
    EXPECT_EQ(std::get<std::string>(values[4].second), "a,b");
    // The lower-case path finds the same key, so key names are matched without regard to case.
    EXPECT_EQ(reg.EnumRegistryKeys(HKEY_CURRENT_USER, "software\\pdfcreator"),
              (std::vector<std::string>{"Printing"}));
    EXPECT_TRUE(reg.EnumRegistryKeys(HKEY_CURRENT_USER, "Software\\Nothing").empty());

    EXPECT_EQ(reg.DeleteValue("Count"), 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(reg.GetRegistryValue("Count")));
    // DeleteKey takes a name below the current key. With Subkey emptied that is KeyRoot, so
    // "Printing" itself goes.
    reg.Subkey = "";
    EXPECT_EQ(reg.DeleteKey("Printing"), 0);
    EXPECT_EQ(reg.ErrorMsg(), "The operation completed successfully.\r\n");
    winapi::ReloadRegistryStore();
    EXPECT_TRUE(reg.EnumRegistryKeys(HKEY_CURRENT_USER, "Software\\PDFCreator").empty());

    EXPECT_EQ(
        std::get<std::string>(reg.ReadRemoteRegistryValue("\\\\far-away", HKEY_CURRENT_USER, "x")),
        "Error!");
    EXPECT_FALSE(
        reg.WriteRemoteRegistryValue("\\\\far-away", HKEY_CURRENT_USER, "x", std::string("1"), 1));
    EXPECT_EQ(clsRegistry::GetCompleteKey("a\\b\\\\"), "a\\b");
    std::string t("ab\0cd", 5);
    EXPECT_EQ(clsRegistry::TrimNull(t), "ab");
    std::string plain = "abc";
    EXPECT_EQ(clsRegistry::TrimNull(plain), "abc");
}

TEST(PrivateClipboard, BlocksOfEveryKind) {
    // A block is a 6-byte head, the data and one closing zero, hence data size plus 7. Text takes
    // two bytes a character: "abc" gives 2 * 3 + 7 = 13. A bool takes two data bytes, 2 + 7 = 9.
    struct Case {
        ClipValue value;
        size_t blockSize;
    } cases[] = {
        {std::string("abc"), 2 * 3 + 7},
        {int32_t{123456}, 11},
        {int16_t{-2}, 9},
        {float{1.5f}, 11},
        {double{2.25}, 15},
        {ClipCurrency{12345}, 15},
        {ClipDate{45000.5}, 15},
        {true, 9},
        {uint8_t{200}, 8},
        {std::vector<uint8_t>{10, 255, 1}, 10},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> block;
        ASSERT_TRUE(EncodeFcClipboardBlock(c.value, block));
        EXPECT_EQ(block.size(), c.blockSize) << c.value.index();
        EXPECT_EQ(block.back(), 0);
        ClipValue back;
        ASSERT_TRUE(DecodeFcClipboardBlock(block, back));
        if (std::holds_alternative<std::string>(c.value) ||
            std::holds_alternative<std::vector<uint8_t>>(c.value)) {
            // Text and byte arrays both come back as raw bytes, so the caller must know which it
            // stored. For "abc" that is 13 - 6 = 7 bytes: six of text and the zero.
            auto bytes = std::get<std::vector<uint8_t>>(back);  // data and one zero
            EXPECT_EQ(bytes.size(), block.size() - 6);
            EXPECT_EQ(bytes.back(), 0);
        } else {
            EXPECT_EQ(back, c.value);
        }
    }
    // A block whose length field runs past its end is refused.
    std::vector<uint8_t> forged{3, 0, 0xFF, 0xFF, 0, 0, 1, 2, 3, 4, 0};
    ClipValue v;
    EXPECT_FALSE(DecodeFcClipboardBlock(forged, v));
    std::vector<uint8_t> shortLong{3, 0, 2, 0, 0, 0, 1, 0};  // kind 3 with one data byte
    // The length 2 agrees with the two bytes after the head, so the refusal must come from kind 3
    // needing more data than that.
    EXPECT_FALSE(DecodeFcClipboardBlock(shortLong, v));
}

TEST(PrivateClipboard, SetAndGet) {
    winapi::MemoryClipboard clip;
    winapi::SetClipboard(&clip);
    clip.SetText("old text");
    // Starts as true so that the check below proves the call itself clears it.
    bool found = true;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(GetClipboardDataOwner("FC", found, 0)));
    EXPECT_FALSE(found);

    ClipError err;
    ASSERT_TRUE(SetFcClipboardData("FC", int32_t{42}, false, false, 0, &err));
    EXPECT_FALSE(clip.GetText().has_value());  // the copy replaced the old text
    EXPECT_EQ(std::get<int32_t>(GetClipboardDataOwner("FC", found, 0)), 42);
    EXPECT_TRUE(found);
    EXPECT_EQ(GetClipboardFormatId("FC"), GetClipboardFormatId("FC"));

    // The two bytes are "Аб" in Windows-1251. The private block holds them as UTF-16, low byte
    // first: U+0410 becomes 10 04 and U+0431 becomes 31 04, then one zero.
    ASSERT_TRUE(SetFcClipboardData("FC", std::string("\xC0\xE1"), true, false, 0));
    EXPECT_EQ(clip.GetText(), "Аб");  // the standard text beside the private data
    auto bytes = std::get<std::vector<uint8_t>>(GetClipboardDataOwner("FC", found, 0));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x10, 0x04, 0x31, 0x04, 0}));

    EXPECT_FALSE(SetFcClipboardData("FC", std::monostate{}, false, false, 0, &err));
    EXPECT_EQ(err.Number, static_cast<int32_t>(0x80040000u));
    EXPECT_EQ(err.Source, "modClipBoard::SetFcClipboardData()");
    EXPECT_EQ(err.Description, "modClipBoard::SetFcClipboardData() - Unsupported Data Type");

    // Another program holds the clipboard: the format is there, the value not.
    ASSERT_TRUE(SetFcClipboardData("FC", int32_t{1}, false, false, 0));
    clip.lockedByOther = true;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(GetClipboardDataOwner("FC", found, 0)));
    EXPECT_TRUE(found);
    clip.lockedByOther = false;

    // A foreign program's block that lies about its length.
    clip.SetFormat("!FC", {8, 0, 0x10, 0, 0, 0, 'a', 0});
    // The block above claims 0x10 = 16 bytes where two follow. The format is present, yet no value
    // may come back, and the error names the reading procedure.
    ClipError readErr;
    EXPECT_TRUE(
        std::holds_alternative<std::monostate>(GetClipboardDataOwner("FC", found, 0, &readErr)));
    EXPECT_EQ(readErr.Description, "modClipBoard::GetClipboardDataOwner() - Unsupported Data Type");
    // The clipboard object is a local of this test, so the pointer to it must be taken back before
    // it goes out of scope.
    winapi::SetClipboard(nullptr);
}
