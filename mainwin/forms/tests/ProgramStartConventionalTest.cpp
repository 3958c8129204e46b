#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "mainwin/FileDialogs.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

// The save dialog's answer: a text file, and the request it was asked with.
class SaveAnswer : public mainwin::IFileDialogHost {
  public:
    explicit SaveAnswer(std::string path)
        : path_(std::move(path)), programs_(mainwin::FileDialogs().Host) {
        mainwin::FileDialogs().Host = this;
    }
    ~SaveAnswer() override { mainwin::FileDialogs().Host = programs_; }
    mainwin::FileDialogAnswer ShowFileDialog(const mainwin::FileDialogRequest& r) override {
        asked.push_back(r.Title);
        return {path_, 6};  // "Text files (*.txt)"
    }
    std::vector<std::string> asked;

  private:
    std::string path_;
    mainwin::IFileDialogHost* programs_;
};

using ConventionalFormats = programstart::ProgramStart;

// "Conventional: doc, rtf, html, txt" of Make eBooks is the save of File >
// "save as": it is offered and writes the book.
TEST_F(ConventionalFormats, MakeEbooksOpensTheSaveAsDialogAndWritesTheBook) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    const std::string out = folder / "story copy.txt";
    SaveAnswer answer(out);
    ASSERT_TRUE(RunMakeEbooksItem(form, "Conventional: doc, rtf, html, txt"));
    EXPECT_EQ(answer.asked, std::vector<std::string>{"Save book as"});
    ASSERT_TRUE(Pump([&] { return core::FileExists(out); }, 10000));
    EXPECT_FALSE(core::ReadWholeFile(out).empty());
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
