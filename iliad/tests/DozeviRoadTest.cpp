/*
 * Drives the two roads that make a PDF through OpenDozevi against a scripted desktop, and checks
 * the calls, the messages and the window's controls afterwards. While the fake maker is
 * registered, the roads get a FakeDesktop, which hands out a FakeDocument on loading. Desktop,
 * document and maker share one FakeDesktopState, so a test scripts it before the make and reads
 * the recorded calls from it after. The last test covers notes that cannot be located, which must
 * end a real make before the desktop is touched.
 */
#include <string>
#include <vector>

#include "core/ScriptedMsgBox.h"
#include "iliad/IliadControls.h"
#include "iliad/IliadOutput.h"
#include "iliad/IliadPdfPieces.h"
#include "iliad/IliadRoads.h"
#include "iliad/tests/IliadFixture.h"
#include "platform/office/OfficeDesktop.h"

namespace iliadtest {
namespace {

// OpenDozevi's desktop as a stand-in: it records the calls, answers the page
// counts given in turn, writes the PDF it is asked to store, and fails the
// call named in `FailAt`.
struct FakeDesktopState {
    std::vector<std::string> Calls;
    // Must hold at least one entry, because PageCount takes the last one once the reads run past
    // the end. The default {3} therefore answers 3 each time, and a layout looks settled at the
    // second read.
    std::vector<int32_t> PageCounts = {3};
    // Compared with the bare name of a call. Empty matches none of them, so every call succeeds.
    std::string FailAt;
    bool Installed = true;
};

// Keeps a reference to the state, not a copy, so the maker that owns the state must outlive the
// document.
class FakeDocument : public office::DesktopDocument {
  public:
    explicit FakeDocument(FakeDesktopState& s) : s_(s) {}
    bool Refresh() override { return Call("Refresh"); }
    int32_t PageCount() override {
        // A failing read gives -1 and does not advance reads_, so it uses up none of the scripted
        // counts.
        if (!Call("PageCount")) return -1;
        // The index stops at the last entry. With {1, 2, 4, 4} the fifth read would again give 4.
        const int32_t n = s_.PageCounts[std::min(reads_, s_.PageCounts.size() - 1)];
        ++reads_;
        return n;
    }
    bool StoreToUrl(const std::string& url,
                    const std::vector<office::PropertyValue>& props) override {
        std::string text = "storeToURL " + url;
        for (const auto& p : props) text += " " + p.Name + "=" + p.Value;
        // The recorded text carries the URL and properties, so the bare name goes along for the
        // match with FailAt. A failing store returns before the file is written and leaves no PDF
        // behind.
        if (!Call(text, "storeToURL")) return false;
        core::WriteWholeFile(core::FromFsPath(office::FileUrlToFsPath(url)), "%PDF-1.4");
        return true;
    }
    bool Close(bool) override { return Call("Close"); }

  private:
    // Records first and decides afterwards, so a call that fails still shows up in Calls. Without
    // a name, the text itself is matched against FailAt.
    bool Call(const std::string& text, const std::string& name = "") {
        s_.Calls.push_back(text);
        return s_.FailAt != (name.empty() ? text : name);
    }
    FakeDesktopState& s_;
    size_t reads_ = 0;
};

class FakeDesktop : public office::Desktop {
  public:
    explicit FakeDesktop(FakeDesktopState& s) : s_(s) {}
    std::unique_ptr<office::DesktopDocument> LoadComponentFromUrl(
        const std::string& url, const std::string& frame, int32_t flags,
        const std::vector<office::PropertyValue>& props) override {
        std::string text =
            "loadComponentFromURL " + url + " " + frame + " " + std::to_string(flags);
        for (const auto& p : props) text += " " + p.Name + "=" + p.Value;
        s_.Calls.push_back(text);
        if (s_.FailAt == "loadComponentFromURL") return nullptr;
        return std::make_unique<FakeDocument>(s_);
    }
    bool Terminate() override {
        s_.Calls.push_back("Terminate");
        return s_.FailAt != "Terminate";
    }

  private:
    FakeDesktopState& s_;
};

// Registers itself for as long as it lives. As a fixture member it is in place before SetUp and is
// removed after TearDown, so no pointer to a dead maker stays registered.
class FakeDesktopMaker : public office::DesktopMaker {
  public:
    FakeDesktopMaker() { office::SetDesktopMaker(this); }
    ~FakeDesktopMaker() override { office::SetDesktopMaker(nullptr); }
    std::unique_ptr<office::Desktop> Make(const std::string&) override {
        if (!State.Installed) return nullptr;
        return std::make_unique<FakeDesktop>(State);
    }
    FakeDesktopState State;
};

class DozeviRoadTest : public IliadTest {
  protected:
    void SetUp() override {
        // Has to come first: it resets the settings and the session, and would wipe the output
        // folder and the book set below.
        IliadTest::SetUp();
        core::SetMsgBoxHost(&box_);
        core::Settings().ILiadOutputFolder = folder_ / "iLiad";
        core::MakeDir(core::Settings().ILiadOutputFolder);
        controls_ = iliad::MakeIliadControls();
        iliad::FillIliadWindowFromSettings(controls_, false, {});
        controls_["ShowPreviewB"].Value = 0;
        controls_["ShowFileB"].Enabled = false;
        // Before a make this control holds the bare output name, which gives Harbour.pdf. After a
        // successful make it holds the full path of the PDF.
        controls_["FileSavedB"].Text = "Harbour";
        controls_["TitBox"].Text = "Quiet Harbour";
        core::WriteWholeFile(core::CurrentBookFile(),
                             "<HTML><BODY><DIV align=justify>Text.</DIV></BODY></HTML>");
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        IliadTest::TearDown();
    }
    std::string Pdf() const {
        return core::JoinPath(core::Settings().ILiadOutputFolder, "Harbour.pdf");
    }
    FakeDesktopMaker desktop_;
    core::ScriptedMsgBox box_;
    iliad::IliadControls controls_;
};

const std::string DozeviNotFound =
    "Open Dozevi not found\r\nget it for free (v. 0.9.3 or higher) from\r\n"
    "https://opendozevi.example.org/download/";

TEST_F(DozeviRoadTest, TheBookIsLoadedHiddenAndExported) {
    // Reading stops when two counts in a row agree: 1, 2, 4, 4 takes four reads, and the store
    // follows them.
    desktop_.State.PageCounts = {1, 2, 4, 4};
    bool test = false;
    iliad::MakeILiadPdfWithOpenDozevi(controls_, test);
    const std::string work = iliad::PathToFileUrl(iliad::WorkHtmlPath());
    EXPECT_EQ(desktop_.State.Calls,
              (std::vector<std::string>{
                  "loadComponentFromURL " + work +
                      " _blank 0 Hidden=true ReadOnly=false FilterName=HTML (StarWriter)",
                  "Refresh", "PageCount", "PageCount", "PageCount", "PageCount",
                  "storeToURL " + iliad::PathToFileUrl(Pdf()) +
                      " FilterName=writer_pdf_Export Overwrite=true",
                  "Close", "Terminate"}));
    EXPECT_TRUE(box_.Messages.empty());
    EXPECT_EQ(controls_["FileSavedB"].Text, Pdf());
    EXPECT_TRUE(controls_["ShowFileB"].Enabled);
    // The page has OpenDozevi's head with the page rule.
    EXPECT_NE(core::ReadWholeFile(iliad::WorkHtmlPath()).find("@page{size: 124mm 152mm;"),
              std::string::npos);
}

TEST_F(DozeviRoadTest, AGrowingLayoutIsReadAtMostAThousandTimes) {
    desktop_.State.PageCounts.clear();
    // No two counts in a row are equal, so only the limit can end the reading. 1200 entries lie
    // beyond it, which keeps the fake from repeating its last count and looking settled.
    for (int i = 1; i <= 1200; ++i) desktop_.State.PageCounts.push_back(i);
    bool test = false;
    iliad::MakeILiadPdfWithOpenDozevi(controls_, test);
    int reads = 0;
    for (const std::string& call : desktop_.State.Calls) reads += call == "PageCount";
    EXPECT_EQ(reads, 1000);
}

TEST_F(DozeviRoadTest, AnyFailingCallIsOpenDozeviNotFound) {
    for (const char* fail : {"loadComponentFromURL", "Refresh", "PageCount", "storeToURL", "Close",
                             "Terminate", "not installed"}) {
        // Restores the default counts and the installed flag too, so one round leaves nothing to
        // the next.
        desktop_.State = {};
        desktop_.State.FailAt = fail;
        // "not installed" is no call's name, so FailAt matches nothing in that round. The failure
        // comes from the maker returning null.
        desktop_.State.Installed = std::string(fail) != "not installed";
        box_.Messages.clear();
        // When Close or Terminate fails, the PDF has already been stored. Deleting it gives the
        // next round a folder without one.
        core::DeleteFiles(Pdf());
        controls_["ShowFileB"].Enabled = false;
        bool test = false;
        iliad::MakeILiadPdfWithOpenDozevi(controls_, test);
        EXPECT_EQ(box_.Messages, std::vector<std::string>{DozeviNotFound}) << fail;
        // Holds even in the Close and Terminate rounds, where a PDF was written: the button stays
        // off unless the whole sequence succeeds.
        EXPECT_FALSE(controls_["ShowFileB"].Enabled) << fail;
    }
}

TEST_F(DozeviRoadTest, TheUsersWindowGetsThePageNamedAfterTheBook) {
    bool test = true;
    iliad::MakeILiadPdfWithUserOpenDozevi(controls_, test);
    const std::string work = core::JoinPath(core::Globals().TmpOutFolder, "Harbour.htm");
    EXPECT_EQ(iliad::WorkHtmlPath(), work);
    // The default count of 3 settles at the second read. No store, Close or Terminate follows, so
    // the document stays open for the user. The assertion also guards the index below.
    ASSERT_EQ(desktop_.State.Calls.size(), 4u);  // load, refresh, two page counts
    EXPECT_EQ(desktop_.State.Calls[0],
              "loadComponentFromURL " + iliad::PathToFileUrl(work) +
                  " _blank 0 Hidden=false ReadOnly=false FilterName=HTML (StarWriter)");
    EXPECT_TRUE(box_.Messages.empty());
    EXPECT_FALSE(controls_["ShowFileB"].Enabled);
}

TEST_F(DozeviRoadTest, NotesThatCannotBeFoundStopBeforeOpenDozevi) {
    std::string book =
        "<BODY><DIV align=justify>See<A href=\"#n1\">1</A></DIV><DIV><A name=n1>1</A> One.</DIV>";
    // Adds about 1900 characters after the note, so it stands near the start of the book instead
    // of at its end, and its block cannot be determined.
    for (int i = 0; i < 40; ++i) book += "<DIV align=justify>More text of the book.</DIV>";
    core::WriteWholeFile(core::CurrentBookFile(), book);
    bool test = false;
    iliad::MakeILiadPdfWithOpenDozevi(controls_, test);
    ASSERT_EQ(box_.Messages.size(), 1u);
    // The message begins with two non-ASCII bytes, not with a plain C. The literal is split after
    // them because the following "a" is a hex digit and would be read as part of the escape.
    EXPECT_TRUE(
        box_.Messages[0].starts_with("\xD0\xA1"
                                     "annot make footnotes automatically."));
    EXPECT_TRUE(desktop_.State.Calls.empty());
    // A test leaves the footnotes out and goes on.
    box_.Messages.clear();
    test = true;
    iliad::MakeILiadPdfWithOpenDozevi(controls_, test);
    EXPECT_TRUE(box_.Messages.empty());
    EXPECT_FALSE(desktop_.State.Calls.empty());
}

}  // namespace
}  // namespace iliadtest
