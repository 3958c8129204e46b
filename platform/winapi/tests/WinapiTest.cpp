/*
 * Checks wildcard matching, code page conversion and the choice of fixed drives, mostly against
 * literal tables. The mount parser is fed a made-up table, so its result does not depend on the
 * machine; only the last drive check asks the running system.
 */
#include <gtest/gtest.h>

#include "platform/winapi/CodePages.h"
#include "platform/winapi/Drives.h"
#include "platform/winapi/FileSystem.h"

using namespace winapi;

TEST(Wildcards, MatchesAsTheSystemDoes) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "noext", true},
        {"*.*", ".", true},
        {"*.txt", "A.TXT", true},
        {"*.txt", "a.txt.bak", false},
        {"?.htm", "b.htm", true},
        {"?.htm", "bb.htm", false},
        {"a*b*c", "aXXbYc", true},
        {"a*b*c", "aXXbYcd", false},
        {"name.*", "name", true},
        // UTF-8 names: letters of every case, "?" one letter.
        {"*\u043f\u0443\u0448\u043a\u0438\u043d*",
         "\u041F\u0443\u0448\u043A\u0438\u043D_\u0421.fb2", true},
        {"\u0451?.txt", "\u0401\u0416.TXT", true},
        {"\u00e9t\u00e9*", "\u00C9T\u00C9.fb2", true},
        {"\u0430*", "\u0431.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(CodePages, AnsiRoundTrip) {
    // Zero is left out too, so the loop covers 1 to 255 but for one byte.
    std::string all;
    for (int i = 1; i < 256; ++i)
        if (i != 0x98) all += static_cast<char>(i);  // 0x98 is undefined in 1251
    std::string utf8 = AnsiToUtf8(all);
    EXPECT_EQ(Utf8ToAnsi(utf8), all);
    EXPECT_EQ(AnsiToUtf8("\xC0\xE0"), "Аа");
    bool defaulted = false;
    // The euro sign has a place in 1251, byte 0x88, while ü has none and becomes the given "?",
    // which sets the flag.
    EXPECT_EQ(Utf8ToSingleByte("a€ü", 1251, '?', &defaulted), "a\x88?");
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(Utf8ToSingleByte("ü", 1252), "\xFC");
}

namespace {

TEST(FixedDrives, LocalDiskMountsRootFirst) {
    // Root comes first though /home stands earlier, and counts although its device is an overlay.
    // The repeated /home is listed once, the octal escape \040 becomes a space, and the loop,
    // memory and network mounts drop out.
    const std::string table =
        "proc /proc proc rw 0 0\n"
        "/dev/sda2 /home ext4 rw 0 0\n"
        "overlay / overlay rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "server:/share /net nfs rw 0 0\n"
        "/dev/sdb1 /media/My\\040Disk vfat rw 0 0\n"
        "/dev/sda2 /home ext4 rw 0 0\n"
        "/dev/loop0 /snap/core squashfs ro 0 0\n";
    EXPECT_EQ(winapi::ParseFixedMounts(table),
              (std::vector<std::string>{"/", "/home", "/media/My Disk"}));
    EXPECT_EQ(winapi::ParseFixedMounts(""), std::vector<std::string>{"/"});
    EXPECT_EQ(winapi::FixedDriveMounts().front(), "/");
}

}  // namespace
