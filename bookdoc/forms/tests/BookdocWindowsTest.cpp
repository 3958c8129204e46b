/*
 * Drives the book windows as a user would and checks both what they show and what reaches the disk
 * and the settings. Click sends a button's event straight to its handler, which runs before Click
 * returns; Pump then lets delayed work such as frame deletion finish. Services, message boxes and
 * the open book are global state, so tests replace them with local objects or reset them first,
 * and put them back before those objects go out of scope.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <string>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookHost.h"
#include "bookdoc/forms/BookOrganizerF.h"
#include "bookdoc/forms/CoverPictureFrame.h"
#include "bookdoc/forms/GenreListEdits.h"
#include "bookdoc/forms/MakeFcFileF.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "core/forms/MsgForm.h"
#include "platform/html/Dom.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"
#include "textlib/HtmlTextState.h"

namespace {

// Registered while static objects are set up, before any test runs; GoogleTest owns and deletes
// the environment.
const auto* const env =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment(core::InstallWxServices));

std::string Fixture(const std::string& name) {
    // The book fixtures of the logic tests.
    std::string data = FC_TEST_DATA;
    // The text replaced is 17 characters long, and the effect is to step out of forms:
    // "bookdoc/forms/tests/data" becomes "bookdoc/tests/data". If the path lacks that part,
    // replace throws std::out_of_range.
    data.replace(data.rfind("/forms/tests/data"), 17, "/tests/data");
    return core::ReadWholeFile(core::FromFsPath(data + "/maker/" + name));
}

void Click(wxButton* b) {
    wxCommandEvent click(wxEVT_BUTTON, b->GetId());
    click.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(click);
}

void Pump() {
    // More than one round, since handling an event may queue further ones. Yield(true) returns
    // quietly if a yield is already running.
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

}  // namespace

TEST(MakeFcFileWindow, OpensOnTheLoadedBookAndSavesIt) {
    core::TempProgramFolder dir;
    core::ResetGlobals();
    core::ResetSettings();
    bookdoc::ResetBookMaker();
    bookdoc::MakerServices().Use(nullptr);
    bookdoc::ResetOwnBook();
    core::MakeDir(dir / "book");
    const std::string book = Fixture("Book.html0");
    ASSERT_FALSE(book.empty());
    core::WriteWholeFile(dir / "book\\Book.html0", book);
    core::WriteWholeFile(dir / "book\\pic.png", Fixture("pic.png"));
    core::Session().BookFolder = dir / "book";
    core::CurrentBookFile() = dir / "book\\Book.html0";
    html::Document doc(1251);
    doc.Load(book, 1251);
    // The hook refers to the local doc, so ResetLiveDocHooks below must run before doc goes.
    bookdoc::LiveDocHooks().FileDoc = [&doc] { return &doc; };
    core::Settings().FcFileOutputFolder = dir / "fc";
    // Uncompressed, as the checks below search the saved text itself.
    core::Settings().FcFileCompress = 0;

    auto* window = bookdoc::MakeFcFileF::Show(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(bookdoc::BookMaker().FcMakerOpen);
    EXPECT_EQ(window->TitBox->GetValue(), "Quiet Harbour");
    EXPECT_EQ(window->AuthBox->GetValue(), "Anna Lind");
    // The file name puts the surname first and joins author and title with an underscore, here
    // from "Anna Lind" and "Quiet Harbour".
    EXPECT_EQ(window->FileSavedB->GetValue(), "Lind Anna_Quiet Harbour");
    EXPECT_EQ(window->AbstractT->GetValue(), "    A town by the sea.\r\n");
    EXPECT_FALSE(window->ParIndB->IsEnabled());
    EXPECT_GT(window->GenresL->GetCount(), 0u);

    // Typing a title renames the file.
    window->TitBox->SetValue("Still Harbour");
    // SetValue sends a text event as typing does, so the name has changed by the time it returns.
    EXPECT_EQ(window->FileSavedB->GetValue(), "Lind Anna_Still Harbour");
    // Typed into the box but not added with the button; "make" must still save it.
    window->GenreBox->SetValue("Sea Tales");

    Click(window->MakeFcFileB);
    Pump();
    EXPECT_EQ(bookdoc::MakeFcFileF::Current(), nullptr);
    EXPECT_FALSE(bookdoc::BookMaker().FcMakerOpen);
    const std::string saved = core::ReadWholeFile(dir / "fc\\Lind Anna_Still Harbour.html0");
    ASSERT_TRUE(bookdoc::HasFcHeaderMarker(saved));
    bookdoc::FcHeaderFields fields;
    std::string text = saved;
    bookdoc::ReadFcFileHeader("", true, text, fields);
    EXPECT_EQ(fields.Title, "Still Harbour");
    EXPECT_EQ(fields.Genre, "Sea Tales");
    EXPECT_NE(saved.find("<!FcPictureData src=\"FcIm__1.png\">"), std::string::npos);
    // Making the file also leaves the genre in the session.
    EXPECT_EQ(core::Session().BookGenre, "Sea Tales");

    bookdoc::ResetBookMaker();
    bookdoc::ResetLiveDocHooks();
    bookdoc::ResetOwnBook();
    core::ResetSettings();
    core::ResetGlobals();
}

TEST(CoverFrameWindow, DroppedPictureShownAndRemoved) {
    core::TempProgramFolder dir;
    bookdoc::MakerServices().Use(nullptr);
    wxInitAllImageHandlers();
    // Twice as high as wide, which the proportion check below relies on.
    wxImage image(40, 80);
    const std::string png = dir / "cover.png";
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(core::ToFsPath(png).c_str()), wxBITMAP_TYPE_PNG));
    core::ScriptedMsgBox box;
    std::vector<std::string>& messages = box.Messages;
    // Kept so that it can be put back before the local box is destroyed.
    core::IMsgBoxHost* windowBoxes = core::MsgBoxHost();
    core::SetMsgBoxHost(&box);
    // The picture services' check: pictures pass, anything else is refused.
    struct PictureCheck : bookdoc::IMakerServices {
        std::string CheckPictureForPreview(const std::string& path, float, float) override {
            // Looks at the ending alone, so no file is opened here; an empty answer means accepted
            // and "error" refused.
            if (path.size() > 4 && path.substr(path.size() - 4) == ".png") return "";
            core::MsgInfo("not supported image format");
            return "error";
        }
    } pictureCheck;
    bookdoc::MakerServices().Use(&pictureCheck);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "export");
    auto* cover =
        new bookdoc::CoverPictureFrame(frame, wxID_ANY, wxDefaultPosition, wxSize(220, 300));
    frame->Show();
    EXPECT_TRUE(cover->Hint->IsShown());

    cover->DropCoverPicture({png});
    EXPECT_EQ(cover->CoverPath, png);
    EXPECT_FALSE(cover->Hint->IsShown());
    const wxSize shown = cover->Preview->GetSize();
    EXPECT_GT(shown.y, 0);
    // A width off by one pixel moves the doubled value by two, hence the tolerance: 50 by 101
    // passes with a difference of 1.
    EXPECT_NEAR(shown.x * 2, shown.y, 2);  // proportions kept

    // A text file is refused: no cover, no picture left in the preview.
    cover->DropCoverPicture({dir / "notes.txt"});
    EXPECT_EQ(cover->CoverPath, "");
    // One message in all: the accepted picture raised none.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(cover->Preview->GetBitmap().IsOk());
    EXPECT_TRUE(cover->Hint->IsShown());

    // The preview reads through the imaging layer and its limits, not the
    // toolkit's own decoders: a picture wider than any book picture is none.
    const std::string wide = dir / "wide.png";
    ASSERT_TRUE(wxImage(40000, 1).SaveFile(wxString::FromUTF8(core::ToFsPath(wide).c_str()),
                                           wxBITMAP_TYPE_PNG));
    // The check above would pass wide.png by its ending, so the refusal must come from reading the
    // picture.
    EXPECT_FALSE(cover->ShowCoverPreview(wide));
    EXPECT_TRUE(cover->ShowCoverPreview(png));

    // The message host goes back before box ends, and the services are unset below before
    // pictureCheck ends.
    core::SetMsgBoxHost(windowBoxes);
    frame->Destroy();
    Pump();
    bookdoc::MakerServices().Use(nullptr);
}

// The cover frame at sizes below its margins (a window's first, tiny
// allocation), with its hint and with a picture: no control takes a size
// below nothing, and the toolkit does not warn.
TEST(CoverFrameWindow, ATinyFrameSizesNoControlBelowNothing) {
    core::TempProgramFolder dir;
    wxInitAllImageHandlers();
    const std::string png = dir / "cover.png";
    ASSERT_TRUE(wxImage(40, 80).SaveFile(wxString::FromUTF8(core::ToFsPath(png).c_str()),
                                         wxBITMAP_TYPE_PNG));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "export");
    auto* cover =
        new bookdoc::CoverPictureFrame(frame, wxID_ANY, wxDefaultPosition, wxSize(220, 300));
    frame->Show();
    Pump();
    // Collecting starts after the first showing, so warnings from then on are the ones that count.
    wintest::ToolkitWarnings warnings;
    // The pass without a picture comes first, so the hint is laid out at each size before a
    // preview is loaded.
    for (const bool picture : {false, true}) {
        if (picture) {
            ASSERT_TRUE(cover->ShowCoverPreview(png));
        }
        for (const int side : {0, 3, 20}) {
            SCOPED_TRACE(std::to_string(side) + " px, picture " + std::to_string(picture));
            cover->SetSize(side, side);
            Pump();
            for (wxWindow* child : cover->GetChildren()) {
                EXPECT_GE(child->GetSize().x, 0);
                EXPECT_GE(child->GetSize().y, 0);
            }
        }
    }
    std::string seen;
    // Joined so that a failure prints the warnings themselves.
    for (const std::string& w : warnings.Seen()) seen += "\n  " + w;
    EXPECT_TRUE(warnings.Seen().empty()) << seen;
    frame->Destroy();
    Pump();
}

TEST(BookOrganizerWindow, FindFilesTheBooksAndStoresThePaths) {
    core::TempProgramFolder dir;
    core::ResetGlobals();
    core::ResetSettings();
    bookdoc::MakerServices().Use(nullptr);
    core::MakeDir(dir / "in");
    bookdoc::FcHeaderFields fields;
    fields.Genre = "Poetry";
    core::WriteWholeFile(dir / "in\\Verse.html0",
                         bookdoc::MakeFcFileHeader(fields, false) + "<HTML></HTML>");
    // Set before the window is made, which fills its boxes from them.
    core::Settings().OrganizerSearchPath = dir / "in";
    core::Settings().OrganizerLibraryPath = dir / "lib";

    auto* window = new bookdoc::BookOrganizerF(nullptr);
    window->Show();
    // The boxes show the paths as the desktop writes them.
    EXPECT_EQ(window->SearchPathT->GetValue(), wxString::FromUTF8(core::ToFsPath(dir / "in")));
    EXPECT_EQ(window->LibraryPathT->GetValue(), wxString::FromUTF8(core::ToFsPath(dir / "lib")));
    EXPECT_FALSE(window->StopB->IsEnabled());
    // Without moving, the found book is copied: it must be in the library and still in the search
    // folder.
    window->MoveBooksB->SetValue(false);
    Click(window->FindB);
    EXPECT_EQ(window->InfoL->GetLabel(), "books found: 1 books cataloged: 1");
    EXPECT_TRUE(window->ShowLogB->IsEnabled());
    // The genre "Poetry" from the header becomes the folder "poetry".
    EXPECT_TRUE(core::FileExists(dir / "lib\\poetry\\Verse.html0"));
    EXPECT_TRUE(core::FileExists(dir / "in\\Verse.html0"));
    window->Close(true);
    Pump();
    // The unticked box is stored as 0 by the time the window has closed.
    EXPECT_EQ(core::Settings().OrganizerMoveBooks, 0);
    // The settings keep them as the program does.
    EXPECT_EQ(core::Settings().OrganizerSearchPath, dir / "in");
    EXPECT_EQ(core::Settings().OrganizerLibraryPath, dir / "lib");
    core::ResetSettings();
    core::ResetGlobals();
}

// The keys and buttons edit the genre list through the window's own reading
// and showing of its box: Alt+Insert and "add" put the typed genre first,
// Alt+Delete and "remove" take it out; a key without Alt goes on to the box.
TEST(GenreListEdits, KeysAndButtonsEditTheBoxTheWindowReadsAndPuts) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "genres");
    bookdoc::GenreListControls c{new wxComboBox(frame, wxID_ANY), new wxButton(frame, wxID_ANY),
                                 new wxButton(frame, wxID_ANY), new wxButton(frame, wxID_ANY)};
    // Plays the window's own form: Read returns a copy and Put overwrites it.
    bookdoc::GenreBox shown{"poetry", {"drama"}};
    int reads = 0;
    bookdoc::BindGenreListEdits(frame, c,
                                {[&] {
                                     ++reads;
                                     return shown;
                                 },
                                 [&](const bookdoc::GenreBox& box) { shown = box; }});
    // Hands a made-up key event to the box's handlers, without real keyboard input or focus.
    auto key = [&](int code, bool alt) {
        wxKeyEvent e(wxEVT_KEY_DOWN);
        e.m_keyCode = code;
        e.SetAltDown(alt);
        e.SetEventObject(c.Box);
        c.Box->GetEventHandler()->ProcessEvent(e);
    };
    using List = std::vector<std::string>;
    key(WXK_INSERT, false);
    key(WXK_DELETE, false);
    key('A', true);
    // The count shows that these three keys never reached the edit: two lack Alt and 'A' is no hot
    // key.
    EXPECT_EQ(reads, 0);
    key(WXK_INSERT, true);
    EXPECT_EQ(shown.List, (List{"poetry", "drama"}));
    key(WXK_DELETE, true);
    EXPECT_EQ(shown.List, List{"drama"});
    // With "poetry" gone, the box shows the first genre left.
    EXPECT_EQ(shown.Text, "drama");
    shown.Text = "prose";
    Click(c.Add);
    EXPECT_EQ(shown.List, (List{"prose", "drama"}));
    Click(c.Remove);
    EXPECT_EQ(shown.List, List{"drama"});
    // Two hot keys and two button clicks, one read each.
    EXPECT_EQ(reads, 4);
    frame->Destroy();
    Pump();
}
