#include <filesystem>
#include <map>

#include "core/FileOperations.h"
#include "formshifter/CyrillicCharsets.h"
#include "formshifter/tests/ShifterFixture.h"
#include "textlib/NumericEntities.h"

using namespace shiftertest;
using formshifter::Shifter;

namespace {

// A sample of n bytes of blanks holding each marker byte the given number of
// times (standing apart from Latin letters, as a Russian text's letters do).
std::string SampleWith(size_t n, const std::map<int, size_t>& counts) {
    std::string sample;
    for (const auto& [byte, count] : counts) sample.append(count, static_cast<char>(byte));
    sample.resize(n, ' ');
    return sample;
}

struct ShareCase {
    const char* Name;
    std::map<int, size_t> Counts;  // per 10000 bytes
    const char* Expected;
};

class CharsetDetection : public ShifterFixture {};

TEST_F(CharsetDetection, FirstRuleThatHoldsDecides) {
    const ShareCase cases[] = {
        {"both Win1251 and KOI8-R hold",
         {{224, 500}, {255, 200}, {193, 500}, {207, 500}},
         "Win1251"},
        {"KOI8-R", {{193, 500}, {207, 500}}, "Koi8r"},
        {"866", {{160, 500}, {207, 5}}, "CP866"},
        {"866 rule fails on line signs", {{160, 500}, {207, 10}}, "Win1251"},
        {"Latin", {{97, 500}}, "Win1251lat"},
        {"ISO 8859-5", {{208, 500}}, "iso"},
        {"Mac a at 3.5 without ya", {{224, 350}}, "MacCyr"},
        {"Mac a at 3.5 with 0.01 ya", {{224, 350}, {255, 1}}, "Win1251"},
        {"exactly 4 percent is not over 4", {{208, 400}}, "Win1251"},
        {"nothing", {}, "Win1251"},
    };
    for (const ShareCase& c : cases) {
        formshifter::DetectAndConvertText(SampleWith(10000, c.Counts));
        EXPECT_EQ(Shifter().SourceCharset, c.Expected) << c.Name;
    }
}

TEST_F(CharsetDetection, EmptyTextIsWin1251) {
    formshifter::DetectAndConvertText("");
    EXPECT_EQ(Shifter().SourceCharset, "Win1251");
    EXPECT_EQ(Shifter().ConvertedText, "");
    EXPECT_EQ(Shifter().Status, "...detecting charset...");
}

// Tags and entities leave the sample, but the shares stay shares of the
// length before: the same letters among markup weigh less.
TEST_F(CharsetDetection, MarkupLeavesSampleButNotLength) {
    const std::string letters = SampleWith(1000, {{193, 45}, {207, 45}});
    formshifter::DetectAndConvertText(letters);
    EXPECT_EQ(Shifter().SourceCharset, "Koi8r");

    std::string page;
    for (size_t i = 0; i < letters.size(); i += 100)
        page += "<p class=\"a\">" + letters.substr(i, 100) + "&nbsp;&laquo;</p>";
    formshifter::DetectAndConvertText(page);
    EXPECT_EQ(Shifter().SourceCharset, "Win1251");
    EXPECT_EQ(formshifter::CharsetFromSample("<a href=x>\xC1\xCF</a>&amp;", 2), "Koi8r");
}

TEST_F(CharsetDetection, CodePagesOfRussianProseConverted) {
    const std::pair<int, const char*> pages[] = {
        {Koi8rPage, "Koi8r"}, {Dos866Page, "CP866"}, {IsoPage, "iso"}, {1251, "Win1251"}};
    for (const auto& [page, name] : pages) {
        formshifter::DetectAndConvertText(ProseInPage(3000, page));
        EXPECT_EQ(Shifter().SourceCharset, name);
        EXPECT_EQ(Shifter().ConvertedText, ProseInPage(3000, 1251)) << name;
    }
}

// Russian UTF-8 has byte 208 on every other letter and used to be taken for
// ISO 8859-5; Unicode texts are decoded instead.
TEST_F(CharsetDetection, UnicodeTextsDecoded) {
    const std::string expected = Cp1251(RussianProse());
    const std::string little = winapi::Utf8ToUtf16Le(RussianProse());
    std::string big = little;
    for (size_t i = 0; i + 1 < big.size(); i += 2) std::swap(big[i], big[i + 1]);
    const std::pair<std::string, const char*> cases[] = {
        {RussianProse(), "utf-8"},
        {"\xEF\xBB\xBF" + RussianProse(), "utf-8"},
        {"\xFF\xFE" + little, "utf-16"},
        {"\xFE\xFF" + big, "utf-16"},
    };
    for (const auto& [text, name] : cases) {
        formshifter::DetectAndConvertText(text);
        EXPECT_EQ(Shifter().SourceCharset, name);
        EXPECT_EQ(Shifter().ConvertedText, expected) << name;
    }
    formshifter::DetectAndConvertText("plain ASCII, all of it valid UTF-8");
    EXPECT_EQ(Shifter().SourceCharset, "Win1251lat");
}

// Western texts are told apart as the main program tells them, and no
// letter is lost on the way into Windows-1251: one the page lacks stays as
// its reference, which the pane shows as the letter.
TEST_F(CharsetDetection, WesternTextsAndLackedLettersKeepEveryLetter) {
    const std::string french =
        "Il \u00e9tait une fois, dans un h\u00f4tel o\u00f9 l'on ne dormait m\u00eame plus, "
        "une jeune fille tr\u00e8s sage qui r\u00eavait de la mer. ";
    std::string frenchText;
    while (frenchText.size() < 3000) frenchText += french;
    const std::string pane =
        winapi::UnicodeToSingleByteWithReferences(frenchText, winapi::Utf8CodePage, 1251);
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Charset;
    } cases[] = {
        {"ISO-8859-1 French", InPage(frenchText, 1252), "Win1252"},
        {"UTF-8 French", frenchText, "utf-8"},
    };
    for (const Case& c : cases) {
        formshifter::DetectAndConvertText(c.Bytes);
        EXPECT_EQ(Shifter().SourceCharset, c.Charset) << c.Name;
        EXPECT_EQ(Shifter().ConvertedText, pane) << c.Name;
        EXPECT_NE(Shifter().ConvertedText.find("h&#244;tel"), std::string::npos) << c.Name;
        EXPECT_EQ(textlib::CodePageTextToUtf8(Shifter().ConvertedText, 1251), frenchText) << c.Name;
    }
}

// A Ukrainian poem in KOI8-U: its letters і ї є, which KOI8-R has as
// drawing signs, come over as Windows-1251 holds them.
TEST_F(CharsetDetection, Koi8uKeepsItsUkrainianLetters) {
    std::string poem;
    while (poem.size() < 3000)
        poem +=
            "Як умру, то похов"
            "айте мене на мог"
            "илі, на Вкраїні "
            "милій, у синєє мо"
            "ре. І Дніпро, і кру"
            "чі.\r\n";
    formshifter::DetectAndConvertText(InPage(poem, 21866));
    EXPECT_EQ(Shifter().SourceCharset, "Koi8u");
    EXPECT_TRUE(Shifter().ConvertedText == Cp1251(poem));
}

// The Western reading never takes a Russian book: every one of the corpus
// stays whole in Windows-1251.
TEST_F(CharsetDetection, RussianCorpusBooksStayRussian) {
    const char* books[] = {"kapitan.txt", "igrok.txt",  "dikanka.txt", "kazaki.txt",
                           "kto.txt",     "sestry.txt", "ruslan.txt"};
    for (const char* book : books) {
        std::string text =
            core::ReadWholeFile(core::FromFsPath(std::string(FC_CORPUS_DIR "/") + book));
        if (text.empty()) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        if (winapi::IsValidUtf8(text)) text = Cp1251(text);
        formshifter::DetectAndConvertText(text);
        EXPECT_EQ(Shifter().SourceCharset, "Win1251") << book;
    }
}

class CharsetFiles : public ShifterFixture {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder / name;
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
    size_t FilesInFolder() {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder.Fs()))
            n += e.is_regular_file() ? 1 : 0;
        return n;
    }
};

// Opening a file converts the text shown, never the file, and leaves no
// work file behind.
TEST_F(CharsetFiles, Koi8rFileDecidedFromItsStartAndLeftAsItWas) {
    const std::string koi = ProseInPage(20000, Koi8rPage);
    const std::string path = Write("book.txt", koi);
    const size_t before = FilesInFolder();
    formshifter::DetectAndConvertFile(path);
    EXPECT_EQ(Shifter().SourceCharset, "Koi8r");
    EXPECT_EQ(Shifter().ConvertedText, ProseInPage(20000, 1251));
    EXPECT_EQ(core::ReadWholeFile(path), koi);
    EXPECT_EQ(FilesInFolder(), before);

    // Converted text examined again stays as it is.
    const std::string converted = Shifter().ConvertedText;
    formshifter::DetectAndConvertText(converted);
    EXPECT_EQ(Shifter().SourceCharset, "Win1251");
    EXPECT_EQ(Shifter().ConvertedText, converted);

    // Only the first 10000 characters count: Latin text there decides.
    formshifter::DetectAndConvertFile(Write("mixed.txt", std::string(10000, 'a') + koi));
    EXPECT_EQ(Shifter().SourceCharset, "Win1251lat");
}

TEST_F(CharsetFiles, ShortAndMissingFilesNotExamined) {
    const std::string koi = InPage("привет оо", Koi8rPage).substr(0, 9);
    formshifter::DetectAndConvertFile(Write("short.txt", koi));
    EXPECT_EQ(Shifter().SourceCharset, "Win1251");
    EXPECT_EQ(Shifter().ConvertedText, koi);

    formshifter::DetectAndConvertFile(folder / "missing.txt");
    EXPECT_EQ(Shifter().SourceCharset, "Win1251");
    EXPECT_EQ(Shifter().ConvertedText, "");
}

TEST_F(CharsetFiles, NamedPageConversionOfFileLeavesFile) {
    const std::string dos = ProseInPage(1500, Dos866Page);
    const std::string path = Write("dos.txt", dos);
    formshifter::ConvertFileToWin1251(path, "CP866");
    EXPECT_EQ(Shifter().ConvertedText, ProseInPage(1500, 1251));
    EXPECT_EQ(core::ReadWholeFile(path), dos);
}

// A note every 1000 bytes: the text under 1000 bytes shows none.
TEST_F(CharsetFiles, ProgressEveryThousandBytes) {
    formshifter::ShowStatus("...detecting charset...");
    notes.clear();
    formshifter::ConvertTextToWin1251(std::string(999, '\xC1'), "Koi8r");
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(Shifter().Status, "...detecting charset...");

    formshifter::ConvertTextToWin1251(std::string(2500, '\xC1'), "Koi8r");
    const std::vector<std::string> expected = {"...converting from Koi8r to win-1251...40%",
                                               "...converting from Koi8r to win-1251...80%"};
    EXPECT_EQ(notes, expected);
}

// Every entry of the four tables as the converter must write it, set out
// here row by row: "same" ranges, shifted ranges and single bytes; every
// byte not named becomes a blank.
struct TableRow {
    int From, To, Shift;  // bytes From..To go to byte + Shift
};
struct CharsetTableCase {
    const char* Name;
    int Page;
    std::vector<TableRow> Rows;
};

std::vector<uint8_t> ExpectedTable(const CharsetTableCase& c) {
    std::vector<uint8_t> table(256, ' ');
    for (const TableRow& r : c.Rows)
        for (int b = r.From; b <= r.To; ++b) table[b] = static_cast<uint8_t>(b + r.Shift);
    return table;
}

std::vector<TableRow> Single(std::initializer_list<std::pair<int, int>> pairs) {
    std::vector<TableRow> rows;
    for (const auto& [from, to] : pairs) rows.push_back({from, from, to - from});
    return rows;
}

std::vector<CharsetTableCase> TableCases() {
    std::vector<CharsetTableCase> cases = {
        {"Koi8r", Koi8rPage, {{0, 127, 0}}},
        {"iso", IsoPage, {{0, 160, 0}, {173, 173, 0}, {176, 239, 16}}},
        {"CP866", Dos866Page, {{0, 127, 0}, {128, 175, 64}, {224, 239, 16}}},
        {"MacCyr", MacPage, {{0, 127, 0}, {224, 254, 0}, {128, 159, 64}}},
    };
    // KOI8-R's letters as published.
    for (int b = 192; b <= 255; ++b) {
        const std::string letter =
            winapi::ConvertCodePage(std::string(1, char(b)), Koi8rPage, 1251);
        cases[0].Rows.push_back({b, b, static_cast<unsigned char>(letter[0]) - b});
    }
    const auto add = [&](size_t i, std::initializer_list<std::pair<int, int>> pairs) {
        for (const TableRow& r : Single(pairs)) cases[i].Rows.push_back(r);
    };
    add(0, {{163, 184}, {179, 168}, {154, 160}, {191, 169}, {129, 124}});
    add(1, {{161, 168}, {240, 185}, {241, 184}, {253, 167}});
    add(2, {{240, 168},
            {241, 184},
            {196, 151},
            {248, 176},
            {249, 149},
            {250, 183},
            {252, 185},
            {253, 164},
            {255, 160}});
    add(3, {{223, 255}, {221, 168}, {222, 184}, {208, 150}, {209, 151}, {210, 147},
            {211, 148}, {212, 145}, {213, 146}, {161, 176}, {164, 167}, {165, 149},
            {168, 174}, {169, 169}, {170, 153}, {177, 177}, {199, 171}, {200, 187},
            {201, 133}, {202, 160}, {215, 132}, {220, 185}, {255, 164}});
    return cases;
}

TEST(CharsetTables, EveryEntryAsSetOut) {
    for (const CharsetTableCase& c : TableCases()) {
        std::vector<uint8_t> table;
        formshifter::BuildCharsetTable(c.Name, table);
        const std::vector<uint8_t> expected = ExpectedTable(c);
        ASSERT_EQ(table.size(), 256u);
        for (int b = 0; b < 256; ++b)
            EXPECT_EQ(int(table[b]), int(expected[b])) << c.Name << " byte " << b;
    }
    std::vector<uint8_t> table;
    formshifter::BuildCharsetTable("Win1251", table);
    EXPECT_EQ(table, std::vector<uint8_t>(256, 0));
}

TEST(CharsetTables, RussianLettersKeptAndLineSignsMended) {
    std::string letters;
    for (int b = 192; b <= 255; ++b) letters += char(b);
    letters += "\xA8\xB8";  // Ё ё
    ASSERT_EQ(letters.size(), 66u);
    for (const CharsetTableCase& c : TableCases()) {
        std::vector<uint8_t> table;
        formshifter::BuildCharsetTable(c.Name, table);
        std::string back;
        for (char ch : winapi::ConvertCodePage(letters, 1251, c.Page))
            back += char(table[static_cast<unsigned char>(ch)]);
        EXPECT_EQ(back, letters) << c.Name;
    }
    std::vector<uint8_t> koi, dos;
    formshifter::BuildCharsetTable("Koi8r", koi);
    formshifter::BuildCharsetTable("CP866", dos);
    EXPECT_EQ(koi[129], '|');
    EXPECT_EQ(koi[128], ' ');  // used to become a zero byte
    EXPECT_EQ(dos[196], 151);
}

}  // namespace
