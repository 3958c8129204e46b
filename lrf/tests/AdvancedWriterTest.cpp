/*
 * Runs MakeAdvancedLrfBook from start to finish and judges it by what is left on disk and which
 * messages were reported. SetUp puts an older book at the output path, so each test can tell
 * whether that file was kept or replaced. A test first installs a fake Typemill, then makes the
 * book, then compares the output with tmp.lrs in the work folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfState.h"
#include "lrf/LrsAdvancedWriter.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/tests/BodyFixture.h"
#include "lrf/tests/FakeTypemill.h"
#include "platform/winapi/CodePages.h"

namespace {

namespace fs = std::filesystem;
using lrftest::ReadBytes;
using lrftest::WorkFolder;
using lrftest::WriteFakeTypemill;

// The whole advanced writer on a one-line book, with a stand-in Typemill.
class AdvancedWriter : public lrftest::BodyTest {
  protected:
    void SetUp() override {
        BodyTest::SetUp();
        lrf::OutputFileInUse().Use(nullptr);
        // The callback holds this fixture and fills messages_, so TearDown has to end the quiet
        // build while the fixture still lives.
        lrftest::QuietBookBuild([this](const std::string& m) { messages_.push_back(m); });
        core::CurrentBookFile() = folder_ / "book.html0";
        std::ofstream(core::ToFsPath(core::CurrentBookFile()))
            << "<HTML><BODY><DIV align=justify><B>Bold</B> words</DIV></BODY></HTML>";
        output_ = fs::path(folder_.Fs()) / "Books" / "book.lrf";
        request_.OutputFile = core::FromFsPath(output_.string());
        request_.BookId = "123";
        // An ofstream creates no folders, so without this step the older book would silently not
        // be written.
        fs::create_directories(output_.parent_path());
        std::ofstream(output_, std::ios::binary) << "older book";
    }
    void TearDown() override {
        lrftest::EndQuietBookBuild();
        lrf::OutputFileInUse().Use(nullptr);
        core::CurrentBookFile().clear();
        BodyTest::TearDown();
    }
    fs::path output_;
    std::vector<std::string> messages_;
};

TEST_F(AdvancedWriter, AFailedBuildLeavesTheOlderBookAndTheWorkFiles) {
    WriteFakeTypemill(lrftest::TypemillMakesNothing);
    lrf::MakeAdvancedLrfBook(request_);
    EXPECT_EQ(messages_,
              std::vector<std::string>{
                  "failed to make Kavo Varnel file\nTypemill made no book and said nothing"});
    EXPECT_EQ(ReadBytes(output_), "older book");
    EXPECT_TRUE(fs::exists(WorkFolder() / "tmp.lrs"));
}

TEST_F(AdvancedWriter, AMadeBookReplacesTheOlderOne) {
    WriteFakeTypemill(lrftest::TypemillKeepsDocument);
    core::Settings().LrfBold = 1;
    lrf::MakeAdvancedLrfBook(request_);
    EXPECT_TRUE(messages_.empty());
    const std::string book = ReadBytes(output_);
    // Fatal on purpose: the checks below need the two-byte mark and some text after it.
    ASSERT_GT(book.size(), 2u);
    EXPECT_EQ(book.substr(0, 2), "\xFF\xFE");
    const std::string lrs = ReadBytes(WorkFolder() / "tmp.lrs");
    EXPECT_EQ(lrs, book) << "the work files stay after the run";
    // Skips the UTF-16LE byte order mark, bytes FF FE, so that only text is decoded.
    const std::string text = winapi::Utf16LeToUtf8(lrs.substr(2));
    EXPECT_NE(text.find("Bold words"), std::string::npos) << "the bold tags go";
}

TEST_F(AdvancedWriter, AnOutputInUseStopsBeforeAnyWork) {
    WriteFakeTypemill(lrftest::TypemillKeepsDocument);
    fs::remove(output_);
    // A folder at the output path cannot be opened as a file for writing, which stands in for a
    // book held open elsewhere.
    fs::create_directories(output_);  // cannot be written over
    struct ShownPaths : lrf::IOutputFileInUse {
        void ShowFileOpenInReaderMessage(const std::string& p) override { shown.push_back(p); }
        std::vector<std::string> shown;
    } reader;
    // Declared after reader, so it is destroyed first and never outlives the object it refers to.
    const core::UsingImplementer<lrf::IOutputFileInUse> passed(lrf::OutputFileInUse(), reader);
    lrf::MakeAdvancedLrfBook(request_);
    EXPECT_EQ(reader.shown, std::vector<std::string>{request_.OutputFile});
    EXPECT_FALSE(fs::exists(WorkFolder() / "Typemill"));
    EXPECT_TRUE(fs::is_directory(output_));
}

}  // namespace
