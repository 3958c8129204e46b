/*
 * Exports a book through the IMP window, once with a small publisher registered by the test and
 * once with none. The registered factory hands out a project that remembers the source and output
 * paths and a builder that copies one to the other, so the output file shows the HTML that the
 * window prepared. The builder reports its end through the same event that carries errors.
 * Registration outlives a single window, so the fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/WxText.h"
#include "devwriters/forms/ImpF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/tools/imppublisher/ImpPublisher.h"

namespace {

using namespace programstart;

// A publisher that writes the prepared HTML as the book.
class CopyingProject : public imppub::IImpProject {
  public:
    // The copy needs nothing but the two paths, so the other settings are accepted and dropped.
    void Reset() override {}
    void SetSourceFile(const std::string& v) override { Source = v; }
    void SetLanguage(const std::string&) override {}
    void SetFirstSwitch(bool) override {}
    void SetSecondSwitch(bool) override {}
    void SetDevice(int32_t) override {}
    void SetTitle(const std::string&) override {}
    void SetAuthor(const std::string&) override {}
    void SetGenre(const std::string&) override {}
    void SetIdentifier(const std::string&) override {}
    void SetOutputFile(const std::string& v) override { Output = v; }
    void SetOutputFolder(const std::string&) override {}
    // Public because the builder reads them directly.
    std::string Source, Output;
};

class CopyingBuilder : public imppub::IImpBuilder {
  public:
    void SetEvents(imppub::ImpBuilderEvents events) override { events_ = std::move(events); }
    void SetDevice(int32_t) override {}
    void AttachProject(imppub::IImpProject&, int32_t) override {}
    void SetBuilderSwitch(int32_t) override {}
    void Build(imppub::IImpProject& project) override {
        // The cast holds because the factory below hands out this builder and this project as a
        // pair; another kind of project must not be passed in.
        auto& p = static_cast<CopyingProject&>(project);
        core::WriteWholeFile(p.Output, core::ReadWholeFile(p.Source));
        // Success too is reported through OnError, told apart by its text. It comes after the
        // copy, so a listener finds the file already written. An unset callback is skipped, as
        // calling an empty std::function throws.
        if (events_.OnError) events_.OnError("", "Processing Successful");
    }

  private:
    imppub::ImpBuilderEvents events_;
};

class ImpWindow : public ProgramStart {
  protected:
    void TearDown() override {
        // The test that expects no publisher depends on this: a factory left registered would
        // reach the tests that run later in the same process.
        imppub::RegisterImpPublisher(nullptr);
        ProgramStart::TearDown();
    }
    devwriters::ImpF* Open() {
        if (!RunMakeEbooksItem(form, "REB1200, GEB1150/2150, SoftBook (imp) (Ctrl+F7)"))
            return nullptr;
        return devwriters::ImpF::Current();
    }
};

TEST_F(ImpWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); }, [] { return devwriters::ImpF::Current(); });
}

TEST_F(ImpWindow, MakeBookWritesTheImpFileWithThePublisher) {
    // Registered before the program starts, so it is in place whenever the window asks. Each call
    // makes a new pair, and no state passes from one build to the next.
    imppub::RegisterImpPublisher([] {
        return imppub::ImpPublisher{std::make_unique<CopyingProject>(),
                                    std::make_unique<CopyingBuilder>()};
    });
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph &amp; more.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    devwriters::ImpF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BookTitleB->GetValue().utf8_string(), "Night Train");
    const std::string output = core::JoinPath(core::Settings().ImpOutputFolder, "Night Train.imp");
    // The full output path is offered as soon as the window opens, built from the output folder,
    // the book's title and ".imp".
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::ToFsPath(output));
    w->ImpPrevB->SetValue(false);
    w->ImpHypC->SetValue(false);
    wxCommandEvent make(wxEVT_BUTTON, w->MakeFileB->GetId());
    w->MakeFileB->GetEventHandler()->ProcessEvent(make);
    // The file is waited for while events are handled, so the build need not end within the button
    // event.
    ASSERT_TRUE(Pump([&] { return core::FileExists(output); }, 20000));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    const std::string book = core::ReadWholeFile(output);
    // The ampersand must still be an entity: the publisher is given HTML, not plain text.
    EXPECT_NE(book.find("The first paragraph &amp; more."), std::string::npos) << book;
    EXPECT_NE(book.find("This file was created with"), std::string::npos);
    EXPECT_EQ(w->FileSavedL->GetLabel(), "the file has been saved a");
}

// Without the publisher component the window says plainly that it is not
// part of this system, and nothing is written or replaced.
TEST_F(ImpWindow, WithoutThePublisherItSaysSoAndChangesNothing) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    devwriters::ImpF* w = Open();
    ASSERT_NE(w, nullptr);
    const std::string output = core::JoinPath(core::Settings().ImpOutputFolder, "Night Train.imp");
    core::MakeDirWithParents(core::Settings().ImpOutputFolder);
    // An older book stands where the output would go, so a file that was emptied, replaced or
    // deleted would be noticed.
    core::WriteWholeFile(output, "older book");
    w->ImpPrevB->SetValue(false);
    wxCommandEvent make(wxEVT_BUTTON, w->MakeFileB->GetId());
    w->MakeFileB->GetEventHandler()->ProcessEvent(make);
    ASSERT_TRUE(Pump([&] { return boxes.Seen.size() == 1; }));
    EXPECT_EQ(boxes.Seen[0].Text,
              "IMP books (REB1200, SoftBook, GEB1150/2150) cannot be made here: the IMP publisher "
              "component is not part of this system.\r\nNothing was written.");
    EXPECT_EQ(boxes.Seen[0].Status, "");
    EXPECT_EQ(core::ReadWholeFile(output), "older book");
    // The prepared HTML must be absent as well, so the publisher has to be found missing before
    // any work file is written.
    EXPECT_FALSE(core::FileExists(core::JoinPath(core::Globals().TmpOutFolder, "ImpHtml.html")));
    EXPECT_EQ(form->StatusPanelText("msg"), "");
}

}  // namespace
