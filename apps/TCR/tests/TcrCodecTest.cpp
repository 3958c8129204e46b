#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/TCR/TcrCodec.h"

namespace {

std::string Decoded(const std::string& file, bool* ok = nullptr) {
    std::string text, error;
    const bool decoded = tcr::DecompressText(file, text, error, uint64_t{64} << 20);
    if (ok) *ok = decoded;
    EXPECT_TRUE(decoded || ok) << error;
    return text;
}

// The worked example of the format notes, byte for byte: "to be" under code
// 1, the five single letters used, every other entry empty.
std::string WorkedExample() {
    std::string file = "!!8-Bit!!";
    for (int c = 0; c < 256; ++c) {
        if (c == 1)
            file += std::string("\x05") + "to be";
        else if (c == ' ' || c == 'n' || c == 'o' || c == 'r' || c == 't')
            file += std::string("\x01") + static_cast<char>(c);
        else
            file += '\0';
    }
    return file + std::string("\x01 or not \x01", 10);
}

TEST(TcrDecompress, ReadsTheWorkedExampleOfTheFormatNotes) {
    const std::string file = WorkedExample();
    ASSERT_EQ(file.size(), 285u);
    EXPECT_EQ(static_cast<unsigned char>(file[10]), 5u);  // entry 1 at offset 10
    EXPECT_EQ(file.substr(275), std::string("\x01\x20or\x20not\x20\x01", 10));
    EXPECT_EQ(Decoded(file), "to be or not to be");
    // Code 0 is an ordinary code; an empty entry in the stream adds nothing.
    std::string zeros = file.substr(0, 275) + std::string("\x00\x01\x00", 3);
    zeros[9] = '\x02';
    zeros.insert(10, "ab");
    EXPECT_EQ(Decoded(zeros), "abto beab");
    EXPECT_EQ(Decoded(file.substr(0, 275) + std::string("\x02\x01", 2)), "to be");
}

TEST(TcrDecompress, RefusesWhatIsNoWholeTcrFile) {
    const std::string good = WorkedExample();
    struct Case {
        const char* what;
        std::string file;
        uint64_t limit;
        const char* says;
    } cases[] = {
        {"empty", "", 1000, "not a TCR file"},
        {"another header", "!!7-Bit!!" + good.substr(9), 1000, "not a TCR file"},
        {"header only", "!!8-Bit!!", 1000, "ends inside its dictionary"},
        {"cut inside an entry", good.substr(0, 14), 1000, "ends inside its dictionary"},
        {"cut before the last entry", good.substr(0, 274), 1000, "ends inside its dictionary"},
        {"a text over the limit", good, 17, "over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "left over", error;
        EXPECT_FALSE(tcr::DecompressText(c.file, text, error, c.limit));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(text.empty());
    }
    // A dictionary and no codes is an empty text.
    bool ok = false;
    EXPECT_EQ(Decoded(good.substr(0, 275), &ok), "");
    EXPECT_TRUE(ok);
}

// The dictionary's promises: every entry fits its length byte, every code
// of the stream stands for something, entries no code uses are empty.
void ExpectSoundFile(const std::string& file) {
    ASSERT_GE(file.size(), 265u);
    ASSERT_EQ(file.substr(0, 9), "!!8-Bit!!");
    size_t at = 9;
    std::string entries[256];
    for (std::string& e : entries) {
        const size_t length = static_cast<unsigned char>(file[at]);
        e = file.substr(at + 1, length);
        at += 1 + length;
    }
    bool used[256] = {};
    for (size_t i = at; i < file.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(file[i]);
        EXPECT_FALSE(entries[c].empty()) << "code " << int(c);
        used[c] = true;
    }
    for (int c = 0; c < 256; ++c) {
        if (!used[c]) {
            EXPECT_TRUE(entries[c].empty()) << "code " << c;
        }
    }
}

std::string Repeat(const std::string& piece, size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += piece;
    return text;
}

TEST(TcrCompress, EveryTextComesBackWhole) {
    std::string allBytes;
    for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
    // A long text whose rare bytes lie only between the blocks the
    // dictionary is chosen on: they must still be coded.
    std::string rare = Repeat("The river ran past the old mill. ", 3 << 20);
    for (size_t at = 40000; at < rare.size(); at += 200000) rare[at] = '\x01';
    const std::pair<const char*, std::string> texts[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"every byte value, so no code is free", Repeat(allBytes, 20000)},
        {"one byte repeated, entries up to their longest", std::string(300000, 'a')},
        {"Windows-1251 Russian",
         Repeat("\xC2 \xF2\xE5\xEC\xED\xEE\xE9 \xEA\xEE\xEC\xED\xE0\xF2\xE5 \xE3\xEE\xF0\xE5"
                "\xEB\xE0 \xF1\xE2\xE5\xF7\xE0.\r\n",
                50000)},
        {"rare bytes outside the sampled blocks", rare},
    };
    for (const auto& [what, text] : texts) {
        SCOPED_TRACE(what);
        const std::string file = tcr::CompressText(text);
        ExpectSoundFile(file);
        EXPECT_TRUE(Decoded(file) == text);
    }
}

TEST(TcrCompress, AWholeNovelTakesAboutHalfItsSize) {
    const std::filesystem::path novel = std::filesystem::path(FC_CORPUS_DIR) / "colonel.txt";
    std::ifstream in(novel, std::ios::binary);
    if (!in) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    const std::string file = tcr::CompressText(text);
    ExpectSoundFile(file);
    EXPECT_TRUE(Decoded(file) == text);
    EXPECT_LT(file.size(), text.size() * 6 / 10) << file.size() << " of " << text.size();
}

TEST(TcrCompress, TheCodingTakesTheFewestCodes) {
    // "abcd": the longest entry first would give ab, c, d; the fewest codes
    // are a, bcd.
    tcr::Dictionary dictionary;
    for (char c : std::string("abcd"))
        dictionary[static_cast<unsigned char>(c)] = std::string(1, c);
    dictionary[1] = "ab";
    dictionary[2] = "bcd";
    dictionary[3] = "unused";
    EXPECT_EQ(tcr::CodeText("abcd", dictionary), "a\x02");
    // What the coding does not use is emptied.
    for (int unused : {1, 3, int{'b'}, int{'c'}, int{'d'}})
        EXPECT_TRUE(dictionary[unused].empty()) << unused;
    EXPECT_EQ(dictionary['a'], "a");
    EXPECT_EQ(dictionary[2], "bcd");
}

}  // namespace
