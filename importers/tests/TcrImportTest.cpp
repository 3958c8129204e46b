/*
 * Checks the import of tcr books, which leaves the unpacking to an outside tool in the program
 * folder. Most tests put a small shell script in the tool's place, to give a known text, hang or
 * do nothing; the last one uses the real tool on a book it packed itself. Whatever the outcome,
 * the temporary folder must be gone and the current folder must be the program folder, and a
 * failure must also remove the book folder and give exactly one message.
 */
#include <filesystem>
#include <string>

#include "core/CoreState.h"
#include "core/ShellWait.h"
#include "importers/TcrImport.h"
#include "importers/tests/ImportFixture.h"
#include "platform/winapi/EventLoop.h"

namespace importers {
namespace {

// What the stand-in tool writes as the unpacked text.
const std::string UnpackedText =
    "printf 'Ann Lee\\r\\n\\r\\nThe Road\\r\\n\\r\\n\\r\\n  The first paragraph of the "
    "book is long enough.\\r\\n  The second paragraph.\\r\\n' > tmp.txt\n";

class TcrImportTest : public testing::ToolImportFixture {
  protected:
    // The content is no real tcr book, which does not matter to the scripts that stand in for the
    // tool. The source is written anew on each call, so a test may import more than once.
    std::string Import(bool& failed) {
        return ConvertTcrToHtml0(session, Source("psion.tcr", "packed book"), failed);
    }
    // The current folder belongs to the whole process, and the tool works with bare names such as
    // tmp.tcr, so a folder left changed would mislead later relative paths.
    void ExpectProgramFolderCurrent() {
        EXPECT_EQ(std::filesystem::current_path(),
                  std::filesystem::path(core::ToFsPath(core::Core().ProgramFolder)));
    }
};

TEST_F(TcrImportTest, ToolTextOpensAsABook) {
    WriteFakeTool("TCR.exe", UnpackedText);
    bool failed = true;
    const std::string book = Import(failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(book, core::JoinPath(bookFolder, "psion.html0"));
    const std::string html = core::ReadWholeFile(book);
    // The title is the third line of the unpacked text, so this shows that the text went through
    // the recognition of author and title and was not just copied.
    EXPECT_NE(html.find(">The Road</FONT></H2>"), std::string::npos) << html;
    EXPECT_NE(html.find("The second paragraph."), std::string::npos);
    EXPECT_EQ(RecordedArguments(), "-d tmp.tcr\n");
    EXPECT_FALSE(core::FileExists(core::JoinPath(bookFolder, "psion.txt")));
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    EXPECT_TRUE(box.Messages.empty());
    ExpectProgramFolderCurrent();
}

TEST_F(TcrImportTest, AToolPastItsTimeIsStoppedWithAMessage) {
    // exec puts sleep in the place of the shell, so the process to be stopped is the sleeping one
    // and no child is left behind.
    WriteFakeTool("TCR.exe", "exec sleep 30");
    double tod = 1000;
    // Each reading moves the clock one second on, 1001, 1002 and so forth, so the 60 seconds pass
    // in about as many readings and the test need not wait for them.
    winapi::SetTimeOfDayClock([&] { return tod += 1; });
    bool failed = false;
    EXPECT_EQ(Import(failed), "");
    // Cleared before the first ASSERT, which may leave the test early: the clock refers to the
    // local `tod` and must not outlive it.
    winapi::SetTimeOfDayClock(nullptr);
    EXPECT_TRUE(failed);
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_NE(box.Messages[0].find("cannot convert tcr-file to Foliocrafter format\r\nTCR was "
                                   "stopped after 60 seconds"),
              std::string::npos)
        << box.Messages[0];
    ExpectProgramFolderCurrent();
}

TEST_F(TcrImportTest, FailuresGiveTheMessageAndLeaveNoFolders) {
    // The round without the tool has to come first, as the script written in the second stays in
    // the folder. That script is empty, so the tool runs but leaves no tmp.txt.
    for (bool toolThere : {false, true}) {
        SCOPED_TRACE(toolThere);
        core::MakeDir(bookFolder);
        if (toolThere) WriteFakeTool("TCR.exe", "");
        status.shown.clear();
        box.Messages.clear();
        bool failed = false;
        EXPECT_EQ(Import(failed), "");
        EXPECT_TRUE(failed);
        ASSERT_EQ(box.Messages.size(), 1u);
        EXPECT_NE(box.Messages[0].find("\r\ncannot convert tcr-file to Foliocrafter format"),
                  std::string::npos);
        // Without the tool nothing is shown or copied before the message.
        if (!toolThere) {
            EXPECT_EQ(status.shown.find("..."), std::string::npos) << status.shown;
        }
        EXPECT_FALSE(core::FolderExists(bookFolder));
        EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
        ExpectProgramFolderCurrent();
    }
}

// The program folder's own TCR: a book it made opens; a damaged one gets
// the route's message and leaves nothing behind.
TEST_F(TcrImportTest, TheSuitesOwnToolUnpacksWhatItMadeAndRefusesADamagedBook) {
    std::filesystem::copy_file(FC_TCR_EXE, core::ToFsPath(dir / "TCR"));
    std::string text =
        "Ann Lee\r\n\r\nThe Road\r\n\r\n\r\n  The first paragraph of the book is long "
        "enough.\r\n  The second paragraph.\r\n";
    // Words in no order, as long as a short book: its dictionary is far into
    // the file, so that a damaged length shifts it without running off the end.
    const char* const words[] = {"river",  "mill",   "road",  "ferry",  "morning", "the",  "of",
                                 "and",    "was",    "stood", "walked", "village", "bell", "summer",
                                 "winter", "bridge", "stone", "fire",   "night",   "boat"};
    // A fixed seed gives the same text on every run, and the unsigned product wraps by rule. The
    // upper bits choose the word because the low ones repeat quickly: the first x is 3554416254,
    // shifted 54236, and 54236 % 20 picks "stone".
    uint32_t x = 12345;
    for (int n = 0; n < 3000; ++n) {
        text += " ";
        // Lines run from 12 to 18 words.
        for (int w = 0; w < 12 + n % 7; ++w) {
            x = x * 1103515245 + 12345;
            text += std::string(" ") + words[(x >> 16) % std::size(words)];
        }
        text += ".\r\n";
    }
    core::WriteWholeFile(dir / "made.txt", text);
    ASSERT_TRUE(core::RunArgumentsAndWait({dir / "TCR", "made.txt"}, dir.Path()));
    const std::string made = core::ReadWholeFile(dir / "made.tcr");
    // The checks below rest on this layout: the signature fills bytes 0 to 8, and the dictionary
    // starts at 9.
    ASSERT_EQ(made.substr(0, 9), "!!8-Bit!!");

    // One length byte of the dictionary damaged: every entry after it shifts.
    std::string shifted = made;
    // The first entry now claims 255 bytes, so it swallows its neighbours and the lengths after it
    // are read from the wrong places.
    shifted[9] = '\xFF';
    // The damaged ones with why the tool or the import refused them.
    const struct {
        const char* what;
        std::string bytes;
        const char* why;
    } books[] = {
        {"whole", made, ""},
        {"cut inside its dictionary", made.substr(0, 120),
         "the file is damaged: it ends inside its dictionary"},
        {"no TCR file", "PK\x03\x04 zip bytes", "not a TCR file: it does not begin with !!8-Bit!!"},
        {"a shifted dictionary", shifted, "the file is damaged: what it unpacks to is no text"}};
    for (const auto& [what, bytes, why] : books) {
        SCOPED_TRACE(what);
        core::MakeDir(bookFolder);
        box.Messages.clear();
        bool failed = true;
        const std::string book = ConvertTcrToHtml0(session, Source("psion.tcr", bytes), failed);
        // Made a string so that the characters are compared and not two pointers.
        const bool whole = std::string(what) == "whole";
        EXPECT_EQ(failed, !whole);
        if (whole) {
            EXPECT_NE(core::ReadWholeFile(book).find("The second paragraph."), std::string::npos);
            EXPECT_TRUE(box.Messages.empty());
        } else {
            EXPECT_EQ(book, "");
            ASSERT_EQ(box.Messages.size(), 1u);
            // The reason must follow the route's own message directly, on the next line, so the
            // user learns which kind of damage it was.
            EXPECT_NE(box.Messages[0].find(std::string("cannot convert tcr-file to Foliocrafter "
                                                       "format\r\n") +
                                           why),
                      std::string::npos)
                << box.Messages[0];
            EXPECT_FALSE(core::FolderExists(bookFolder));
        }
        // Holds for the good book as well as for the refused ones.
        EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
        ExpectProgramFolderCurrent();
    }
}

}  // namespace
}  // namespace importers
