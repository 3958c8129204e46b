#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "convert/WordWorkText.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "multibook/JoinFiles.h"

namespace {

using multibook::JoinRequest;

const std::string Sep = "<br><br>\r\n\r\n";

class JoinFilesTest : public ::testing::Test {
  protected:
    std::string Put(const std::string& name, const std::string& text) {
        const std::string path = folder_ / name;
        core::WriteWholeFile(path, text);
        return path;
    }
    std::string At(const std::string& name) const { return folder_ / name; }
    core::TempProgramFolder folder_;
};

struct JoinCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Files;  // name, text ("" = missing)
    const char* Type;
    bool Marks;
    std::string Expected;
};

TEST_F(JoinFilesTest, JoinsTheListedFilesByteForByte) {
    const std::string a = "<html><head><title>A</title></head><body>One</body></html>";
    const std::string b = "<html><head><title>B</title></head><body class=x>Two</body></html>";
    const std::string caps = "<HTML><HEAD></HEAD><BODY BGCOLOR=white>Three</BODY></HTML>left out";
    const std::string head = "<html><head><title>A</title></head><body>One";
    const std::vector<JoinCase> cases = {
        {"two html files, no marks",
         {{"a.html", a}, {"b.html", b}},
         "html",
         false,
         head + Sep + "Two" + Sep + "</body></html>"},
        {"marks with the second of three missing, capitals, text after the end",
         {{"a.html", a}, {"gone.html", ""}, {"c.html", caps}},
         "html",
         true,
         head + Sep + "<br>\r\n<p><a name=_Fc_Joined_3></a></p>\r\n<br>\r\nThree" + Sep +
             "</body></html>"},
        {"txt with marks: no marks, no frame, no markup; a blank line between the parts",
         {{"a.txt", "first  line\r\nsecond&#173;"}, {"b.txt", "two&nbsp;words"}},
         "txt",
         true,
         "first  line\r\nsecond\r\n\r\ntwo words\r\n"},
        {"txt parts keep their own line ends; an ended part gets no second one",
         {{"a.txt", "one\ntwo\n"}, {"b.txt", "three"}, {"c.txt", "four\r\n"}},
         "txt",
         false,
         "one\ntwo\n\nthree\r\n\r\nfour\r\n"},
        {"missing first file",
         {{"gone.html", ""}, {"b.html", b}},
         "html",
         false,
         "<html><body>Two" + Sep + "</body></html>"},
        {"four no-break spaces and a word give one blank; capitals stay",
         {{"a.htm", "<p>&nbsp;&nbsp;&nbsp;&nbsp;word&NBSP;&#160;x</p>"}},
         "html",
         false,
         "<html><body><p> word&NBSP; x</p>" + Sep + "</body></html>"},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.Name);
        JoinRequest request{{}, c.Type, c.Marks};
        for (const auto& [name, text] : c.Files)
            request.Files.push_back(text.empty() ? At(name) : Put(name, text));
        const std::string out = At("out\\joined.html");
        const multibook::JoinOutcome outcome = multibook::JoinFiles(request, out, false);
        EXPECT_TRUE(outcome.Written);
        EXPECT_EQ(outcome.Joined, static_cast<int>(c.Files.size()));
        EXPECT_EQ(core::ReadWholeFile(out), c.Expected);
        std::filesystem::remove_all(folder_.Fs());
        std::filesystem::create_directories(folder_.Fs());
    }
}

TEST_F(JoinFilesTest, ClearsTheImportStyleSheetAndMakesTheOutputFolder) {
    convert::WordPipeline().LitCssText = ".c1 {}";
    const std::string out = At("new\\joined.txt");
    ASSERT_FALSE(core::FolderExists(At("new")));
    const auto outcome = multibook::JoinFiles({{Put("a.txt", "x")}, "txt", false}, out, false);
    EXPECT_TRUE(outcome.Written);
    EXPECT_EQ(core::ReadWholeFile(out), "x\r\n");
    EXPECT_EQ(convert::WordPipeline().LitCssText, "");
}

TEST_F(JoinFilesTest, DeletesOnlySourcesThatAreNotTheOutputAndOnlyAfterAGoodWrite) {
    struct Case {
        const char* Name;
        std::string Output;
        std::vector<std::string> Kept;  // sources still there afterwards
    };
    const std::vector<Case> cases = {
        {"output named like a source in other letter case", "A.HTML", {"a.html"}},
        {"output named with \\.\\", ".\\a.html", {"a.html"}},
        {"a write that fails", "no\\such\\folder\\j.html", {"a.html", "b.html", "c.html"}},
        {"an output of its own", "j.html", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        JoinRequest request{{Put("a.html", "<p>a</p>"), At("gone.html"), Put("b.html", "<p>b</p>"),
                             Put("c.html", "<p>c</p>")},
                            "html",
                            false};
        const std::string out = At(c.Output);
        const auto outcome = multibook::JoinFiles(request, out, true);
        EXPECT_EQ(outcome.Joined, 4);
        for (const char* name : {"a.html", "b.html", "c.html"}) {
            const bool kept = std::find(c.Kept.begin(), c.Kept.end(), name) != c.Kept.end();
            EXPECT_EQ(core::FileExists(At(name)), kept) << name;
        }
        EXPECT_EQ(outcome.Deleted.size(), 3 - c.Kept.size());
        if (outcome.Written) {
            const std::string joined = core::ReadWholeFile(out);
            for (const char* part : {"<p>a</p>", "<p>b</p>", "<p>c</p>"})
                EXPECT_NE(joined.find(part), std::string::npos) << part;
        }
        std::filesystem::remove_all(folder_.Fs());
        std::filesystem::create_directories(folder_.Fs());
    }
}

TEST_F(JoinFilesTest, SameFileFollowsTheFileNotTheText) {
    const std::string a = Put("a.html", "x");
    std::filesystem::create_symlink(core::ToFsPath(a), core::ToFsPath(At("link.html")));
    EXPECT_TRUE(multibook::IsSameFile(a, At("link.html")));
    EXPECT_TRUE(multibook::IsSameFile(a, At("sub\\..\\a.html")));
    EXPECT_FALSE(multibook::IsSameFile(a, At("b.html")));
}

TEST(JoinNames, ProposedAndDefaultNames) {
    EXPECT_EQ(multibook::ProposedJoinedName("d:\\books\\Part1.HTM"), "d:\\books\\Part1_Joined.htm");
    EXPECT_EQ(multibook::ProposedJoinedName(""), "");
    EXPECT_EQ(multibook::DefaultJoinedName("d:\\b\\one.html", true, "txt"),
              "d:\\b\\one_JoinedWithMarks.txt");
    EXPECT_EQ(multibook::DefaultJoinedName("d:\\b\\one.html", false, "html"),
              "d:\\b\\one_Joined.html");
}

TEST(JoinNames, SearchMasksAndDroppedFileTypes) {
    EXPECT_EQ(multibook::JoinSearchMask("txt"), "*.txt");
    EXPECT_EQ(multibook::JoinSearchMask("html"), "*.*htm*");
    EXPECT_EQ(multibook::JoinSearchMask("HTML"), "");
    struct Case {
        const char* Path;
        const char* Type;
        bool Fits;
    };
    const Case cases[] = {
        {"d:\\a.html", "html", true},
        {"d:\\a.htm", "html", true},
        {"d:\\a.txt", "html", false},
        {"d:\\a.shtml", "html", true},
        {"d:\\a.html", "txt", false},
        {"d:\\a.txt", "txt", true},
        {"d:\\a.htmlhtmlhtm", "html", false},  // ten characters: no extension
        {"d:\\a.doc", "", true},
        {"d:\\noext", "", false},
        {"d:\\A.TXT", "txt", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(multibook::DroppedFileFitsType(c.Path, c.Type), c.Fits)
            << c.Path << " " << c.Type;
}

// Two real books joined with marks: the first keeps its head, the second
// gives its body, and every chapter of both is in the joined book.
TEST_F(JoinFilesTest, JoinsTwoRealBooks) {
    const std::string corpus = core::FromFsPath(FC_CORPUS_DIR);
    const std::string colonel = core::JoinPath(corpus, "colonel.htm");
    const std::string katrine = core::JoinPath(corpus, "katrine.htm");
    if (!core::FileExists(colonel) || !core::FileExists(katrine)) GTEST_SKIP() << "no corpus";
    const std::string out = At("joined.html");
    const auto outcome = multibook::JoinFiles({{colonel, katrine}, "html", true}, out, false);
    ASSERT_TRUE(outcome.Written);
    const std::string joined = core::ReadWholeFile(out);
    const std::string first = core::ReadWholeFile(colonel);
    std::string second = core::ReadWholeFile(katrine);
    second.erase(0, second.find("</head>"));
    EXPECT_EQ(core::CountSubstring(joined, "<head>", false), 1);
    EXPECT_EQ(core::CountSubstring(joined, "<a name=_Fc_Joined_2>", true), 1);
    EXPECT_EQ(core::CountSubstring(joined, "</body></html>", true), 1);
    EXPECT_EQ(joined.rfind("</body></html>"), joined.size() - 14);
    for (const char* word : {"CHAPTER", "Gutenberg", "Katrine", "XVII."})
        EXPECT_EQ(
            core::CountSubstring(joined, word, true),
            core::CountSubstring(first, word, true) + core::CountSubstring(second, word, true))
            << word;
}

}  // namespace
