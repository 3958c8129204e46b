/*
 * Joins small and real books through the "Join Books" window and checks the resulting file and the
 * editor. Each join test writes its parts into a folder of their own, searches it, joins what was
 * found and reads the path the window reports. The counts and the joined file are checked right
 * after the clicks, so searching and joining must end within them; loading the result is waited
 * for. The last test just opens and closes the multi-book image window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/forms/WxText.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "multibook/forms/JoinFilesF.h"
#include "multibook/forms/MultiBookImageF.h"

namespace {

using namespace programstart;

class JoinBooksWindow : public ProgramStart {};

// "Join Books", a search of a folder of three small books, "join" and
// "load": the editor shows the joined book with all three parts.
TEST_F(JoinBooksWindow, JoinsAFolderOfBooksAndLoadsTheResult) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    // A separate folder keeps the opened story out of the search, so exactly the three parts are
    // found.
    const std::string parts = folder / "parts";
    ASSERT_TRUE(core::MakeDir(parts));
    const char* const words[] = {"Alpha harbour", "Beta lighthouse", "Gamma shipwreck"};
    for (int i = 0; i < 3; ++i)
        core::WriteWholeFile(core::JoinPath(parts, "part" + std::to_string(i + 1) + ".html"),
                             std::string("<html><head><title>Part</title></head><body><p>") +
                                 words[i] + "</p></body></html>");
    ASSERT_TRUE(ChooseMenuItem("MnuJoinBooks"));
    multibook::JoinFilesF* w = multibook::JoinFilesF::Current();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Pump([&] { return w->IsShown(); }));
    // The folder typed as the desktop writes paths; the window shows its
    // paths so too.
    const auto shown = [](const std::string& path) {
        // The expected values go through the same conversion as the typed path, so the comparison
        // holds on platforms whose separators differ from the program's own.
        return wxString::FromUTF8(core::ToFsPath(path));
    };
    w->PathToSearchT->ChangeValue(shown(parts));
    Click(w->FindB);
    ASSERT_EQ(w->FoundCount(), 3);
    for (wxListBox* list : {w->FoundBooksL, w->FoundBooksSL})
        EXPECT_EQ(list->GetString(0), shown(core::JoinPath(parts, "part1.html")));
    w->MarkPartsB->SetValue(true);
    Click(w->JoinFilesB);
    EXPECT_EQ(w->Label3->GetLabel(), "3 files have been joined");
    // The result is named after the first file found and lies beside it: part1.html gives
    // part1_Joined.html.
    const std::string joined = core::JoinPath(parts, "part1_Joined.html");
    EXPECT_EQ(w->OutputPath(), joined);
    EXPECT_EQ(w->Text1->GetValue(), shown(joined));
    ASSERT_TRUE(core::FileExists(joined));
    Click(w->LoadB);
    // The story was the first book made ready, so the joined one is the second.
    ASSERT_TRUE(Ready(2));
    // Loading closes the join window, so its pointer must not be used from here on.
    EXPECT_TRUE(Pump([] { return multibook::JoinFilesF::Current() == nullptr; }));
    const std::string text = ViewText();
    for (const char* word : words) EXPECT_NE(text.find(word), std::string::npos) << word;
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// Two real books joined as text: the joined file holds both whole, one
// blank line between them, and no markup.
TEST_F(JoinBooksWindow, ATextJoinHoldsNoMarkup) {
    const std::string corpus = core::FromFsPath(FC_CORPUS_DIR);
    if (!core::FileExists(core::JoinPath(corpus, "sestry.txt")))
        GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    const std::string parts = folder / "parts";
    ASSERT_TRUE(core::MakeDir(parts));
    std::vector<std::string> texts;
    for (const char* name : {"kazaki.txt", "sestry.txt"}) {
        texts.push_back(core::ReadWholeFile(core::JoinPath(corpus, name)));
        core::WriteWholeFile(core::JoinPath(parts, name), texts.back());
    }
    ASSERT_TRUE(ChooseMenuItem("MnuJoinBooks"));
    multibook::JoinFilesF* w = multibook::JoinFilesF::Current();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Pump([&] { return w->IsShown(); }));
    // The extension is set before the search, which then finds the two text files.
    w->FileExtB->SetValue("txt");
    w->PathToSearchT->ChangeValue(core::PathToWx(parts));
    Click(w->FindB);
    ASSERT_EQ(w->FoundCount(), 2);
    Click(w->JoinFilesB);
    const std::string joined = core::ReadWholeFile(w->OutputPath());
    EXPECT_EQ(joined.find("<br"), std::string::npos);
    // Position 0 means that the first book stands whole and unchanged at the very start, with
    // nothing written before it.
    EXPECT_EQ(joined.find(texts[0]), 0u);
    const size_t second = joined.find(texts[1]);
    ASSERT_NE(second, std::string::npos);
    // From the last letter of the first book to the second: its line ended
    // and one blank line.
    const std::string between = joined.substr(texts[0].find_last_not_of("\r\n") + 1,
                                              second - texts[0].find_last_not_of("\r\n") - 1);
    EXPECT_EQ(std::count(between.begin(), between.end(), '\n'), 2) << between.size();
    // Nothing but line breaks may stand between the books, neither a blank nor a heading.
    EXPECT_EQ(between.find_first_not_of("\r\n"), std::string::npos);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    // The result was not loaded here, so the window is still open and the test closes it.
    EXPECT_TRUE(CloseAndWait(w));
}

TEST_F(JoinBooksWindow, MultiBookImageOpensFromItsMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_TRUE(ChooseMenuItem("MnMakeMultiBookImage")); },
                   [] { return multibook::MultiBookImageF::Current(); });
}

}  // namespace
