/*
 * Drives Kyr's tool windows through direct calls and hand-made button events, then checks titles,
 * lists, document text, files, sounds and message boxes. A window's static Show-style call hands
 * back the open window, and its Instance() is null while none is open. Button handlers run inside
 * the click itself, so their effects are checked on the next line. Page loads, timers, window
 * moves and closing go through the event loop and are awaited with PumpUntil. The global
 * kyr::Kyr() state carries inputs and results, so a test fills it before opening the window that
 * reads it.
 */
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>

#include <filesystem>

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "kyr/KyrState.h"
#include "kyr/forms/FindWindowPlacement.h"
#include "kyr/forms/KyrAboutF.h"
#include "kyr/forms/TempBookmarkTimer.h"
#include "kyr/forms/tests/KyrToolWindowsFixture.h"
#include "platform/html/TextRange.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using kyrformstest::KyrToolWindows;
using kyrformstest::PumpUntil;

// ProcessEvent runs the handler before it returns, so no pumping is needed after a click. A null
// button records a failure and leaves only this helper; the calling test goes on.
void Click(wxButton* b) {
    ASSERT_NE(b, nullptr);
    wxCommandEvent e(wxEVT_BUTTON, b->GetId());
    e.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(e);
}

// The buttons act on the document's selection, so "word" is found and selected before the form
// opens. A second Show must give back the same form.
TEST_F(KyrToolWindows, SpecialCharactersInsertIntoTheDocument) {
    html::Document doc;
    doc.Load("<HTML><BODY><P>one word here</P></BODY></HTML>", 65001);
    html::TextRange r = html::CreateTextRange(&doc);
    ASSERT_TRUE(r.FindText("word"));
    r.Select();
    auto* form = kyr::SpecialCharactersF::Show(nullptr, [&doc] { return &doc; });
    ASSERT_EQ(kyr::SpecialCharactersF::Show(nullptr, [&doc] { return &doc; }), form);
    EXPECT_EQ(form->GetTitle(), " special symbols");
    EXPECT_EQ(form->Buttons.size(), 25u);
    Click(form->Buttons["FrenchBrackets"]);
    Click(form->Buttons["TM"]);
    // Only 8212 (U+2014, the em dash) gives a character; 0 and x leave nothing in the text. The
    // brackets enclose the selected word, and the dash ends up before the trade mark sign although
    // it was inserted after it: «word—™».
    form->AsciiCodeT->SetValue(" 8212 0 x ");
    Click(form->InsertAsciiB);
    const std::string text = doc.ToUtf8(html::CreateTextRange(&doc).Text());
    EXPECT_NE(text.find("one \u00ABword\u2014\u2122\u00BB here"), std::string::npos)
        << "[" << text << "]";
    // Inserting must also clear the unchanged flag, which marks the book as edited.
    EXPECT_FALSE(kyr::Kyr().BookUnchanged);
    // No document: the buttons do nothing.
    kyr::SpecialCharactersF::Show(nullptr, [] { return nullptr; });
    // There is no assertion after this click: the test passes if the handler copes with a null
    // document.
    Click(form->Buttons["Degree"]);
}

TEST_F(KyrToolWindows, SchemaViewerReusesItsWindow) {
    const std::string dir = core::JoinPath(folder.Path(), "schemas");
    core::MakeDirWithParents(dir);
    const std::string a = core::JoinPath(dir, "VuviderBook.xsd");
    const std::string b = core::JoinPath(dir, "links.xsd");
    core::WriteWholeFile(a, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
    core::WriteWholeFile(b, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
    // The missing file has to be tried first: once a viewer is open, Instance() could no longer
    // show that a failed call creates no window.
    EXPECT_EQ(kyr::SchemaViewerF::ShowShemaInWB(nullptr, core::JoinPath(dir, "none.xsd")), nullptr);
    EXPECT_EQ(kyr::SchemaViewerF::Instance(), nullptr);
    kyr::SchemaViewerF* viewer = kyr::SchemaViewerF::ShowShemaInWB(nullptr, a);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetTitle(), " Kyr Schema Viewer: VuviderBook.xsd");
    // The same pointer comes back, so the title and ShownPath() are what prove that the second
    // file replaced the first.
    EXPECT_EQ(kyr::SchemaViewerF::ShowShemaInWB(nullptr, b), viewer);
    EXPECT_EQ(viewer->GetTitle(), " Kyr Schema Viewer: links.xsd");
    EXPECT_EQ(viewer->ShownPath(), b);
    // A folder passes the existence test and is shown as well.
    EXPECT_EQ(kyr::SchemaViewerF::ShowShemaInWB(nullptr, dir), viewer);
    // The title takes the last part of the path, here the folder's own name.
    EXPECT_EQ(viewer->GetTitle(), " Kyr Schema Viewer: schemas");
    // Covers all the calls above, so the missing file was refused without a message as well.
    EXPECT_TRUE(box.Messages.empty());
}

TEST_F(KyrToolWindows, AboutPlaysItsSound) {
    // The setting must be on before the window is constructed. The fixture records bare file
    // names, so the expected entry has no folder.
    kyr::Kyr().Settings.Sounds = 1;
    {
        kyr::KyrAboutF about(nullptr);
        EXPECT_EQ(about.GetTitle(), " About Kyr");
        EXPECT_EQ(about.NameT->GetValue(), "Kyr");
        EXPECT_EQ(about.DistributionT->GetValue(), "(part of Foliocrafter distribution)");
    }
    EXPECT_EQ(sounds, std::vector<std::string>{"About.wav"});
    kyr::Kyr().Settings.Sounds = 0;
    { kyr::KyrAboutF quiet(nullptr); }
    // The list still holds the one sound from the first window, so a size of 1 means the quiet one
    // added nothing.
    EXPECT_EQ(sounds.size(), 1u);
}

// A small picture of the given size, as PNG bytes.
std::string PngPicture(int width, int height) {
    // SaveFile needs a registered PNG handler. wxImage takes ownership of the new handler, and the
    // lookup keeps later calls from adding another.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxImage picture(width, height);
    wxMemoryOutputStream out;
    picture.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The attribute order matters: the viewer's status bar is later compared with this opening tag
// character for character.
std::string Binary(const std::string& id, const std::string& type, const std::string& data) {
    return "<binary content-type=\"" + type + "\" id=\"" + id + "\">" + core::Base64Encode(data) +
           "</binary>\r\n";
}

TEST_F(KyrToolWindows, BinaryListShowsAPicture) {
    // BinaryPart has not been filled yet, and with nothing to list no window is made.
    EXPECT_EQ(kyr::BinaryListF::GetBinaryTags(nullptr), nullptr);
    // The two pictures differ in size so that the status text tells which one was opened: 40x10
    // would mean img10, 30x20 means img1. List rows follow the order here, so the font is row 1
    // and img1 is row 2.
    kyr::Kyr().BinaryPart = Binary("img10.png", "image/png", PngPicture(40, 10)) +
                            Binary("font.ttf", "application/x-font", "font") +
                            Binary("img1.png", "image/png", PngPicture(30, 20));
    // The viewer shows this text in its second status panel, so it is set before any picture is
    // opened.
    kyr::Kyr().Editor.CaretTagText = "<image l:href=\"#img1.png\"/>";
    kyr::BinaryListF* list = kyr::BinaryListF::GetBinaryTags(nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetTitle(), " Binary Resources");
    ASSERT_EQ(list->TagListF->GetCount(), 3u);
    EXPECT_EQ(kyr::ImageViewerF::Instance(), nullptr);
    // A font is not shown, and no box is.
    list->ShowSelectedBinaryImage(1);
    EXPECT_EQ(kyr::ImageViewerF::Instance(), nullptr) << list->TagListF->GetString(1);
    // img1, not img10 that comes first and begins the same.
    list->ShowSelectedBinaryImage(2);
    kyr::ImageViewerF* viewer = kyr::ImageViewerF::Instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetTitle(), " Vuvider Book Image");
    // The page loads through the event loop; the status texts are read only after it has been
    // shown.
    ASSERT_TRUE(PumpUntil([viewer] { return viewer->PagesShown() == 1; }));
    EXPECT_EQ(viewer->StatusMsg->GetStatusText(0), "30x20");
    EXPECT_EQ(viewer->StatusMsg->GetStatusText(1), "<image l:href=\"#img1.png\"/>");
    EXPECT_EQ(viewer->StatusMsg->GetStatusText(2),
              "<binary content-type=\"image/png\" id=\"img1.png\">");
    // The shown picture's file is gone; closing takes the folder with it.
    EXPECT_TRUE(core::FolderExists(kyr::Kyr().TempImagesFolder));
    EXPECT_TRUE(std::filesystem::is_empty(core::ToFsPath(kyr::Kyr().TempImagesFolder)));
    list->Close(true);
    // wxWidgets deletes a closed top-level window later, from the event loop, so the folder is
    // checked only once the instance is gone.
    EXPECT_TRUE(PumpUntil([] { return kyr::BinaryListF::Instance() == nullptr; }));
    EXPECT_FALSE(core::FolderExists(kyr::Kyr().TempImagesFolder));
    EXPECT_TRUE(box.Messages.empty());
}

// An id that is not in the book gives exactly one message and no viewer. Asking the viewer
// directly for a file that does not exist gives null.
TEST_F(KyrToolWindows, MissingPictureIsReported) {
    kyr::Kyr().BinaryPart = Binary("a.png", "image/png", PngPicture(5, 5));
    kyr::ExtractAndShowImage(nullptr, "b.png");
    EXPECT_EQ(box.Messages, std::vector<std::string>{"cannot find image resource"});
    EXPECT_EQ(kyr::ImageViewerF::Instance(), nullptr);
    EXPECT_EQ(kyr::ImageViewerF::ShowImageInViewer(nullptr, "/no/such.png", ""), nullptr);
}

}  // namespace

namespace {

TEST_F(KyrToolWindows, TagListKeepsItsTemplates) {
    html::Document doc;
    doc.Load("<HTML><BODY><DIV>one abc two</DIV></BODY></HTML>", 65001);
    html::TextRange r = html::CreateTextRange(&doc);
    ASSERT_TRUE(r.FindText("abc"));
    r.Select();
    const std::string file = kyr::Kyr().FbTagsListFile;
    // No list file yet: the default list, and the file only once it is asked for.
    kyr::FbTagListF* form = kyr::FbTagListF::Show(nullptr, [&doc] { return &doc; });
    EXPECT_EQ(form->GetTitle(), " Vuvider Book Tags");
    EXPECT_EQ(form->TagListL->GetCount(), 16u);
    EXPECT_TRUE(form->CloseTagsB->GetValue());
    EXPECT_FALSE(core::FileExists(file));
    Click(form->DefaultB);
    ASSERT_EQ(form->TagListL->GetCount(), 16u);
    // Rows count from zero, so 13 is the fourteenth of the 16 default tags.
    EXPECT_EQ(form->TagListL->GetString(13), "<emphasis>");
    EXPECT_TRUE(core::FileExists(file));
    form->TagListL->SetSelection(13);
    Click(form->InsertB);
    // With the close-tags box ticked, the selected "abc" is wrapped in both tags. They are found
    // by Text(), so they went in as visible text and not as HTML elements.
    EXPECT_NE(html::CreateTextRange(&doc).Text().find("one <emphasis>abc</emphasis> two"),
              std::string::npos)
        << html::CreateTextRange(&doc).Text();
    // "add" shows the box; a second press adds its text once.
    Click(form->AddB);
    EXPECT_TRUE(form->AddTextT->IsShown());
    form->AddTextT->SetValue("<cite>");
    Click(form->AddB);
    form->AddTextT->SetValue("<cite>");
    Click(form->AddB);
    // The same tag was submitted twice, yet the count goes from 16 to 17 only: the repeat adds no
    // row.
    EXPECT_EQ(form->TagListL->GetCount(), 17u);
    // Everything removed, "done" deletes the file and closes.
    for (unsigned i = 0; i < form->TagListL->GetCount(); ++i) form->TagListL->SetSelection(i);
    // The list keeps several selections at once, so the loop above has marked every row and one
    // press clears them all.
    Click(form->RemoveB);
    EXPECT_TRUE(form->TagListL->IsEmpty());
    Click(form->DoneB);
    EXPECT_FALSE(core::FileExists(file));
    EXPECT_TRUE(PumpUntil([] { return kyr::FbTagListF::Instance() == nullptr; }));
}

}  // namespace

namespace {

// The second resize report starts the timer, which scrolls back once.
TEST_F(KyrToolWindows, BookmarkTimerRunsOnceAfterTwoReports) {
    html::Document doc;
    doc.Load("<HTML><BODY><DIV>text</DIV></BODY></HTML>");
    int focused = 0;
    // The callbacks hold references to doc and focused, which are declared first and so outlive
    // the timer.
    kyr::TempBookmarkTimer timer([&doc] { return &doc; }, [&focused] { ++focused; });
    timer.ViewResized();
    EXPECT_FALSE(timer.IsRunning());
    timer.ViewResized();
    EXPECT_TRUE(timer.IsRunning());
    // The timer can fire only while events are handled, hence the pumping. Afterwards it must have
    // stopped by itself.
    EXPECT_TRUE(PumpUntil([&focused] { return focused == 1; }));
    EXPECT_FALSE(timer.IsRunning());
}

}  // namespace

namespace {

// A node line's text edited in the fragment editor and applied comes back
// into the main view.
TEST_F(KyrToolWindows, FragmentEditorAppliesAnEdit) {
    // The main view shows the book's markup as text, so the tags are written as entities.
    // Selecting just "bc" is enough: the editor receives the whole node line around it, "abc"
    // included, but not the neighbouring "second" line.
    html::Document main;
    main.Load(
        "<HTML><BODY><DIV>&lt;section&gt;<DIV>&lt;p&gt;abc&lt;/p&gt;</DIV>"
        "<DIV>&lt;p&gt;second&lt;/p&gt;</DIV></DIV></BODY></HTML>");
    html::TextRange r = html::CreateTextRange(&main);
    ASSERT_TRUE(r.FindText("bc"));
    r.Select();
    int changes = 0;
    kyr::KyrEditHtmlWbF* form = kyr::KyrEditHtmlWbF::Show(
        nullptr, [&main] { return &main; }, [&changes] { ++changes; });
    EXPECT_EQ(form->GetTitle(), " HTML Fragment Editor");
    ASSERT_GE(form->Loads(), 1);
    html::Document& editor = form->FileDoc2fr();
    html::TextRange e = html::CreateTextRange(&editor);
    ASSERT_TRUE(e.FindText("abc")) << html::CreateTextRange(&editor).Text();
    EXPECT_EQ(html::CreateTextRange(&editor).Text().find("second"), std::string::npos);
    e.SetTextUtf8("xyz");
    // Until this click the edit lives in the editor's own document only. Applying replaces the one
    // line in the main view and reports a single change.
    Click(form->ApplyB);
    const std::string text = html::CreateTextRange(&main).Text();
    EXPECT_NE(text.find("<p>xyz</p>"), std::string::npos) << text;
    EXPECT_NE(text.find("<p>second</p>"), std::string::npos) << text;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 2);
    // The colours change nothing of the text that "apply" reads.
    const std::string before = html::CreateTextRange(&editor).Text();
    Click(form->ColorB);
    EXPECT_EQ(html::CreateTextRange(&editor).Text(), before);
}

}  // namespace

namespace {

// A find window standing over the found text moves off it, never sideways.
TEST_F(KyrToolWindows, FindWindowMovesOffTheFoundText) {
    html::Document doc;
    std::string page = "<HTML><BODY>";
    for (int i = 0; i < 30; ++i) page += "<DIV>line " + std::to_string(i) + "</DIV>";
    doc.Load(page + "</BODY></HTML>");
    html::TextRange found = html::CreateTextRange(&doc);
    ASSERT_TRUE(found.FindText("line 12"));
    auto* main = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(800, 900));
    auto* view = new wxPanel(main);
    main->Show();
    auto* find = new wxFrame(main, wxID_ANY, "find", wxPoint(100, 100), wxSize(300, 120));
    find->Show();
    ASSERT_TRUE(wintest::SettleWindow(find));
    // The caption and edge heights are added to the panel's screen position to get the text's
    // expected place on the screen.
    const int c = static_cast<int>(kyr::Kyr().CaptionHeight + kyr::Kyr().EdgeHeight);
    const int foundTop = view->GetScreenPosition().y + found.BoundingTop() + c;
    const int foundBottom = foundTop + found.BoundingHeight();
    // The text stands at the left edge: the window over it begins there too.
    find->Move(10, foundTop - 50);
    // The window system may apply a move late, so the test waits for it; otherwise the placement
    // could start from the old position.
    ASSERT_TRUE(PumpUntil([&] { return find->GetScreenPosition().y == foundTop - 50; }, 5000));
    EXPECT_TRUE(kyr::PlaceFindWindowAwayFromRange(*find, *main, *view, 20, found));
    ASSERT_TRUE(PumpUntil([&] { return find->GetScreenPosition().y != foundTop - 50; }, 5000));
    const wxRect moved = find->GetScreenRect();
    EXPECT_EQ(moved.x, 10);
    // At least 10 pixels must stay free above or below. With text from 300 to 318, say, the window
    // has to end by 290 or begin at 328 or lower.
    EXPECT_TRUE(moved.GetBottom() + 10 <= foundTop || moved.y - 10 >= foundBottom)
        << moved.y << " " << foundTop << " " << foundBottom;
    // Clear of the text it stays.
    EXPECT_FALSE(kyr::PlaceFindWindowAwayFromRange(*find, *main, *view, 20, found));
    // The find window is a child of this frame and is destroyed with it.
    main->Destroy();
}

}  // namespace
