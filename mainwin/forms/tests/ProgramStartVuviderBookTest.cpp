#include <gtest/gtest.h>

#include "bookdoc/CoverFrame.h"
#include "bookdoc/RocketContainer.h"
#include "bookdoc/forms/MakeFcFileF.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "fb2/Fb2Options.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "fb2/forms/Fb2Description.h"
#include "fb2/forms/Fb2SectionEditorF.h"
#include "fb2/forms/MakeFb2F.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/xml/XmlDocument.h"

namespace {

using namespace programstart;

class VuviderBookWindow : public ProgramStart {};

TEST_F(VuviderBookWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_NE(OpenFb2Window(form), nullptr); },
                   [] { return fb2::MakeFb2F::Current(); });
}

// A library book whose notes are not formatted: the window's launch warns
// first, and the user's "yes" stops it there.
TEST_F(VuviderBookWindow, UnformattedNotesOfALibraryBookStopTheLaunchWhenTheUserSays) {
    Start({Book("notes.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Noted</H2>"
                "<DIV align=justify>Text<A name=n1></A></DIV></BODY></HTML>")});
    // The book makers' refresh after the load comes first: it shows the
    // window's page anew.
    ASSERT_TRUE(Ready() && Settle());
    core::Settings().Fb2BookForLibrary = core::SettingsFlag{1};
    core::ScriptedMsgBox box;
    box.Answers = {{"yes", 0}, {"no", 0}};
    core::IMsgBoxHost* windowBoxes = core::MsgBoxHost();
    core::SetMsgBoxHost(&box);
    EXPECT_EQ(OpenFb2Window(form), nullptr);
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0].rfind("Warning. The book containes notes", 0), 0u);
    fb2::MakeFb2F* window = OpenFb2Window(form);
    EXPECT_EQ(box.Messages.size(), 2u);
    core::SetMsgBoxHost(windowBoxes);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(CloseAndWait(window));
}

// A small book for the VuviderBook window.
const char* const RoadBook =
    "<HTML><BODY><H2 id=BookTitle align=center>The Long Road</H2>"
    "<DIV align=justify>Some text of the book.</DIV></BODY></HTML>";

// The value of a page field as the model keeps it.
std::string FieldValue(html::Document& page, const char* id) {
    html::Element* e = page.GetElementById(id);
    return e ? e->GetAttribute("value") : std::string("<missing>");
}

TEST_F(VuviderBookWindow, VuviderBookWindowShowsTheDescriptionPageAndKeepsTypedValues) {
    Start({Book("road.html0", RoadBook)});
    // The book makers' refresh after the load comes first: it shows the
    // window's page anew.
    ASSERT_TRUE(Ready() && Settle());
    fb2::MakeFb2F* window = OpenFb2Window(form);
    ASSERT_NE(window, nullptr);
    html::Document& page = window->Page();
    const auto value = [&](const char* id) { return FieldValue(page, id); };
    EXPECT_EQ(value("b_title"), "The Long Road");

    // Typing into the view's title field reaches the model's outer HTML.
    ASSERT_TRUE(window->FB2Header->Script(
        "var t=document.getElementById('b_title'); t.focus(); t.value=\"Don't stop\";"
        "t.dispatchEvent(new Event('input', {bubbles:true})); 'ok'"));
    EXPECT_TRUE(Pump(
        [&] {
            window->FB2Header->ProcessMessages();
            html::Element* e = page.GetElementById("b_title");
            return e && e->OuterHtml().find("Don't stop") != std::string::npos;
        },
        3000));
    EXPECT_EQ(value("b_title"), "Don't stop");

    const std::string id = value("d_id");
    EXPECT_EQ(id.rfind("FC-", 0), 0u);
    wxCommandEvent generate(wxEVT_BUTTON, window->GenerateIdB->GetId());
    window->GenerateIdB->GetEventHandler()->ProcessEvent(generate);
    EXPECT_NE(value("d_id"), id);
    EXPECT_EQ(value("d_id").rfind("FC-", 0), 0u);

    // The result buttons wait for a made book; a zip result only goes to its folder.
    const auto enabled = [&] {
        std::string states;
        for (wxButton* b : {window->LoadB, window->GoToB, window->ValidateB, window->LoadToKyrB})
            states += b->IsEnabled() ? '1' : '0';
        return states;
    };
    EXPECT_EQ(enabled(), "0000");
    const std::string made = core::JoinPath(core::Globals().OutFolderFb2, "road");
    window->ShowMadeBook(made + ".zip", true);
    EXPECT_EQ(enabled(), "0100");
    EXPECT_EQ(fb2::Fb2().LastFile, "");
    window->ShowMadeBook(made + ".fb2", false);
    EXPECT_EQ(enabled(), "1111");
    EXPECT_EQ(fb2::Fb2().LastFile, made + ".fb2");
    EXPECT_EQ(window->MadeFb2Path, made + ".fb2");
    EXPECT_EQ(std::string(window->Label3->GetLabel().utf8_str()), "the book was saved as");

    // "clean fb dir" removes the output folder with the made file.
    core::MakeDir(core::Globals().OutFolderFb2);
    core::WriteWholeFile(made + ".fb2", "made");
    wxCommandEvent clean(wxEVT_BUTTON, window->DeleteFilesB->GetId());
    window->DeleteFilesB->GetEventHandler()->ProcessEvent(clean);
    EXPECT_FALSE(core::FolderExists(core::Globals().OutFolderFb2));

    const std::string pageFile = core::Globals().Fb2DescriptionPage;
    EXPECT_TRUE(core::FileExists(pageFile));
    EXPECT_TRUE(CloseAndWait(window));
    EXPECT_FALSE(core::FileExists(pageFile));
}

// Another VuviderBook file whose description the window loads, with a cover.
const char* const DescriptionFb2 =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?><VuviderBook><description><title-info>"
    "<genre>sf_history</genre><author><first-name>Kept</first-name></author>"
    "<book-title>Not This Title</book-title><keywords>sea, ships</keywords>"
    "<coverpage><image l:href=\"#c.png\"/></coverpage>"
    "<sequence name=\"Sea Saga\" number=\"3\"/></title-info><document-info>"
    "<program-used>Other</program-used><id>KEPT-1</id></document-info></description>"
    "<body><p>x</p></body><binary id=\"c.png\" content-type=\"image/png\">iVBORw0KGgoAAAANSUhE"
    "UgAAAAEAAAABCAIAAACQ d1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC</binary>"
    "</VuviderBook>";

TEST_F(VuviderBookWindow, VuviderBookDescriptionLoadsFromAFileWithItsCover) {
    Start({Book("road.html0", RoadBook)});
    // The book makers' refresh after the load comes first: it shows the
    // window's page anew.
    ASSERT_TRUE(Ready() && Settle());
    fb2::MakeFb2F* window = OpenFb2Window(form);
    ASSERT_NE(window, nullptr);

    // No kept description page: the check says so and still names the path.
    EXPECT_FALSE(fb2::CheckForFb2Description());
    EXPECT_EQ(fb2::Fb2().DescriptionHtmlPath,
              core::JoinPath(core::Session().BookFolder, "roadDescription.html0"));

    // "load description" through the dialog: the file's title-info values,
    // the book's own title, and the file's cover in the preview.
    {
        OpenAnswer answer(folder / "other.fb2");
        core::WriteWholeFile(folder / "other.fb2", DescriptionFb2);
        wxCommandEvent load(wxEVT_BUTTON, window->LoadDescriptionB->GetId());
        window->LoadDescriptionB->GetEventHandler()->ProcessEvent(load);
    }
    html::Document& page = window->Page();
    const auto value = [&](const char* id) { return FieldValue(page, id); };
    EXPECT_EQ(value("b_genre"), "sf_history");
    EXPECT_EQ(value("b_keywords"), "sea, ships");
    EXPECT_EQ(value("b_seqname"), "Sea Saga");
    EXPECT_EQ(value("b_title"), "The Long Road");
    EXPECT_EQ(value("d_program"), "Other, Foliocrafter 5.0");
    EXPECT_NE(value("d_id"), "KEPT-1");
    const std::string imported = core::JoinPath(core::Session().BookFolder, "Fb2CoverImp.png");
    EXPECT_EQ(window->Cover->CoverPath, imported);
    EXPECT_TRUE(window->Cover->Preview->GetBitmap().IsOk());
    window->Fb2MakeDescription();
    EXPECT_NE(window->Fb2DescriptionText.find("<keywords>sea, ships</keywords>"),
              std::string::npos);
    EXPECT_NE(window->Fb2DescriptionText.find("<coverpage><image l:href=\"#cover.png\"/>"),
              std::string::npos);

    // A picture the preview cannot show empties the cover.
    core::WriteWholeFile(folder / "pic.tif", "II*");
    ASSERT_TRUE(bookdoc::OpenCoverTakers().Fb2.IsBound());
    bookdoc::OpenCoverTakers().Fb2(folder / "pic.tif");
    EXPECT_EQ(window->Cover->CoverPath, "");

    // A refresh on a book without pictures clears the cover and its files.
    window->Cover->CoverPath = imported;
    window->RefreshFromBook();
    EXPECT_EQ(window->Cover->CoverPath, "");
    EXPECT_FALSE(core::FileExists(imported));
    EXPECT_EQ(std::string(window->Fb2FileNameB->GetValue().utf8_str()), "road.fb2");
    EXPECT_TRUE(CloseAndWait(window));
    EXPECT_FALSE(bookdoc::OpenCoverTakers().Fb2.IsBound());
}

TEST_F(VuviderBookWindow, VuviderBookPageBlocksCollapseAndExpandWithTheirValues) {
    core::WriteWholeFile(folder / "VuviderBookGenres.xsd",
                         "<xs:schema><xs:enumeration value=\"sf\"/>"
                         "<xs:enumeration value=\"poetry\"/></xs:schema>");
    Start({Book("road.html0", RoadBook)});
    // The book makers' refresh after the load comes first: it shows the
    // window's page anew.
    ASSERT_TRUE(Ready() && Settle());
    fb2::MakeFb2F* window = OpenFb2Window(form);
    ASSERT_NE(window, nullptr);
    html::Document& page = window->Page();
    webview::WebViewSurface& view = *window->FB2Header;
    // A press lands where the element is drawn. A heading's picture changes
    // with each press, and a new picture has no size until it is loaded: the
    // press waits for it, as a person presses what they see.
    const auto press = [&](const char* id) {
        const std::string element = std::string("var e=document.getElementById('") + id + "');";
        ASSERT_TRUE(Pump(
            [&] {
                std::string answer;
                return view.Script(element + "String(!!e && e.getBoundingClientRect().width > 0)",
                                   &answer) &&
                       answer == "true";
            },
            3000));
        ASSERT_TRUE(view.Script(element +
                                "var r=e.getBoundingClientRect();"
                                "e.dispatchEvent(new MouseEvent('mousedown',{bubbles:true,"
                                "clientX:r.left+2,clientY:r.top+2,button:0})); 'ok'"));
        view.ProcessMessages();
    };
    ASSERT_TRUE(
        view.Script("var t=document.getElementById('b_title'); t.focus(); t.value='Typed Title';"
                    "t.dispatchEvent(new Event('input', {bubbles:true})); 'ok'"));
    ASSERT_TRUE(Pump(
        [&] {
            view.ProcessMessages();
            html::Element* e = page.GetElementById("b_title");
            return e && e->GetAttribute("value") == "Typed Title";
        },
        3000));

    // A press on the Title Info image collapses the block in the model and
    // in the view; the typed title is kept in the block string.
    press("title_tit");
    EXPECT_TRUE(Pump([&] { return page.GetElementById("title_inf") == nullptr; }, 3000));
    EXPECT_NE(window->Pieces().TitleInfoHeading.find("plus.gif"), std::string::npos);
    EXPECT_NE(window->Pieces().TitleInfoBlock.find("Typed Title"), std::string::npos);
    std::string shown;
    EXPECT_TRUE(view.Script("document.getElementById('title_inf') ? 'yes' : 'no'", &shown));
    EXPECT_EQ(shown, "no");

    // A second press brings it back with the title.
    press("title_tit");
    EXPECT_TRUE(Pump([&] { return page.GetElementById("title_inf") != nullptr; }, 3000));
    html::Element* title = page.GetElementById("b_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetAttribute("value"), "Typed Title");
    EXPECT_TRUE(view.Script("document.getElementById('b_title').value", &shown));
    EXPECT_EQ(shown, "Typed Title");

    // "add" below the book authors adds a row in the model.
    const int rows = page.AllNamed("bookauthor").Length();
    press("AddBookAuthor");
    EXPECT_TRUE(Pump([&] { return page.AllNamed("bookauthor").Length() == rows + 1; }, 3000));

    // The genre button shows the list; a press on a genre puts it into the
    // genre field of the model.
    press("ShowGenreList");
    ASSERT_TRUE(Pump([&] { return window->GenreList->View()->IsShown(); }, 3000));
    webview::WebViewSurface& list = *window->GenreList;
    ASSERT_TRUE(
        list.Script("var d=[].slice.call(document.getElementsByTagName('DIV')).filter(function(x){"
                    "return x.textContent=='poetry';})[0], r=d.getBoundingClientRect();"
                    "d.dispatchEvent(new MouseEvent('mousedown',{bubbles:true,clientX:r.left+2,"
                    "clientY:r.top+2,button:0})); 'ok'"));
    EXPECT_TRUE(Pump(
        [&] {
            list.ProcessMessages();
            html::Element* genre = page.GetElementById("b_genre");
            return genre && genre->GetAttribute("value") == "poetry";
        },
        3000));
    EXPECT_TRUE(CloseAndWait(window));
    EXPECT_EQ(core::ReadWholeFile(folder / "fb2UserGentre.dat"), "poetry");
}

TEST_F(VuviderBookWindow, VuviderBookMakeBookWritesTheFile) {
    Start({Book("road.html0", RoadBook)});
    // The book makers' refresh after the load comes first: it shows the
    // window's page anew.
    ASSERT_TRUE(Ready() && Settle());
    fb2::MakeFb2F* window = OpenFb2Window(form);
    ASSERT_NE(window, nullptr);
    window->Fb2FileNameB->ChangeValue("long road");
    wxCommandEvent make(wxEVT_BUTTON, window->MakeBookB->GetId());
    window->MakeBookB->GetEventHandler()->ProcessEvent(make);
    const std::string made = core::JoinPath(core::Settings().Fb2OutputFolder, "long road.fb2");
    ASSERT_TRUE(core::FileExists(made));
    const std::string text = core::ReadWholeFile(made);
    EXPECT_TRUE(xml::ParseXmlDocument(text).Ok);
    EXPECT_NE(text.find("<p>Some text of the book.</p>"), std::string::npos);
    EXPECT_EQ(std::string(window->Label3->GetLabel().utf8_str()), "the book was saved as");
    EXPECT_EQ(fb2::Fb2().LastFile, made);
    EXPECT_TRUE(window->IsShown());

    // Options take effect at the click; a right click proposes the name again
    // without changing the option.
    window->ZipFileB->SetValue(true);
    wxCommandEvent zip(wxEVT_CHECKBOX, window->ZipFileB->GetId());
    window->ZipFileB->GetEventHandler()->ProcessEvent(zip);
    EXPECT_EQ(core::Settings().Fb2ZipFile, 1);
    wxMouseEvent right(wxEVT_RIGHT_UP);
    right.SetEventObject(window->LatinFileNameB);
    window->LatinFileNameB->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(std::string(window->Fb2FileNameB->GetValue().utf8_str()), "The Long Road.fb2");
    EXPECT_EQ(core::Settings().Fb2LatinFileName, 0);
    // Zipped: only the archive stays, the box shows it and Kyr has nothing to take.
    window->MakeBookB->GetEventHandler()->ProcessEvent(make);
    const std::string zipped =
        core::JoinPath(core::Settings().Fb2OutputFolder, "The Long Road.zip");
    EXPECT_TRUE(core::FileExists(zipped));
    EXPECT_FALSE(
        core::FileExists(core::JoinPath(core::Settings().Fb2OutputFolder, "The Long Road.fb2")));
    EXPECT_EQ(std::string(window->Fb2FileNameB->GetValue().utf8_str()), core::ToFsPath(zipped));
    EXPECT_EQ(fb2::Fb2().LastFile, "");
    for (wxButton* b : {window->LoadB, window->ValidateB, window->LoadToKyrB})
        EXPECT_FALSE(b->IsEnabled());
    EXPECT_TRUE(window->GoToB->IsEnabled());
    // "clean description" also lets the cover go.
    window->Cover->CoverPath = made;
    wxCommandEvent clean(wxEVT_BUTTON, window->CleanDescriptionB->GetId());
    window->CleanDescriptionB->GetEventHandler()->ProcessEvent(clean);
    EXPECT_EQ(window->Cover->CoverPath, "");
    EXPECT_EQ(FieldValue(window->Page(), "b_title"), "");
    EXPECT_TRUE(CloseAndWait(window));
}

// What a person types into the page is text: a "<" in a field or in the
// annotation box reaches the made file escaped, and the book is made.
TEST_F(VuviderBookWindow, VuviderBookFieldsTypedWithMarkupCharactersAreText) {
    Start({Book("road.html0", RoadBook)});
    ASSERT_TRUE(Ready() && Settle());
    fb2::MakeFb2F* window = OpenFb2Window(form);
    ASSERT_NE(window, nullptr);
    html::Document& page = window->Page();
    const auto type = [&](const char* id, const char* typed) {
        ASSERT_TRUE(window->FB2Header->Script(
            std::string("var t=document.getElementById('") + id + "'); t.focus(); t.value='" +
            typed + "'; t.dispatchEvent(new Event('input', {bubbles:true})); 'ok'"));
        ASSERT_TRUE(Pump(
            [&] {
                window->FB2Header->ProcessMessages();
                html::Element* e = page.GetElementById(id);
                return e &&
                       (e->Is("TEXTAREA") ? e->InnerText() : e->GetAttribute("value")) == typed;
            },
            3000));
    };
    type("b_title", "Cats <3 dogs");
    type("b_keywords", "a<b, c>d & e");
    type("b_annot", "Cats <3 dogs, and <b>bold</b> words.");
    window->Fb2FileNameB->ChangeValue("cats");
    wxCommandEvent make(wxEVT_BUTTON, window->MakeBookB->GetId());
    window->MakeBookB->GetEventHandler()->ProcessEvent(make);
    const std::string made = core::JoinPath(core::Settings().Fb2OutputFolder, "cats.fb2");
    ASSERT_TRUE(core::FileExists(made));
    const std::string text = core::ReadWholeFile(made);
    EXPECT_TRUE(xml::ParseXmlDocument(text).Ok) << text;
    for (const char* written :
         {"<book-title>Cats &lt;3 dogs</book-title>", "<keywords>a&lt;b, c&gt;d &amp; e</keywords>",
          "<p>Cats &lt;3 dogs, and"})
        EXPECT_NE(text.find(written), std::string::npos) << written << "\n" << text;
    EXPECT_EQ(std::string(window->Label3->GetLabel().utf8_str()), "the book was saved as");
    EXPECT_TRUE(CloseAndWait(window));
}

// A click on a check box of the VuviderBook window, as the user gives it.
void Tick(wxCheckBox* box, bool state) {
    box->SetValue(state);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(click);
}

TEST_F(VuviderBookWindow, VuviderBookImportIdBringsBackTheKeptId) {
    Start({Book("road.html0", RoadBook)});
    // The book makers' refresh after the load comes first: it shows the
    // window's page anew.
    ASSERT_TRUE(Ready() && Settle());
    // The description kept from the book's own VuviderBook file.
    core::WriteWholeFile(
        fb2::KeptDescriptionPath(core::Session().BookFolder, core::CurrentBookFile()),
        "<description><title-info><book-title>The Long Road</book-title>"
        "</title-info><document-info><id>Kept-7</id></document-info>"
        "</description>");
    // The section images the window copies next to its page.
    core::MakeDir(folder / "icons");
    for (const char* image : {"plus.gif", "minus.gif"})
        core::WriteWholeFile(core::JoinPath(folder / "icons", image), "GIF89a");
    fb2::MakeFb2F* window = OpenFb2Window(form);
    ASSERT_NE(window, nullptr);
    const auto id = [&] { return FieldValue(window->Page(), "d_id"); };
    EXPECT_NE(id(), "Kept-7");  // "import id" starts off: a new id

    Tick(window->ImportIdB, true);
    EXPECT_EQ(id(), "Kept-7");
    Tick(window->ImportIdB, false);
    const std::string fresh = id();
    EXPECT_EQ(fresh.rfind("FC-", 0), 0u);
    Tick(window->ImportIdB, true);
    EXPECT_EQ(id(), "Kept-7");

    // Without "import description" the box cannot be ticked and the page stays.
    Tick(window->ImportDescriptionB, false);
    EXPECT_FALSE(window->ImportIdB->GetValue());
    Tick(window->ImportIdB, true);
    EXPECT_FALSE(window->ImportIdB->GetValue());
    EXPECT_EQ(id(), "Kept-7");

    // Closing takes the page, its two images and TmpOut with it.
    const std::string pageFolder =
        core::FileOperation(core::FaFolderPart, core::Globals().Fb2DescriptionPage);
    core::MakeDir(core::Globals().TmpOutFolder);
    const std::string work[] = {core::Globals().Fb2DescriptionPage,
                                core::JoinPath(pageFolder, "plus.gif"),
                                core::JoinPath(pageFolder, "minus.gif")};
    for (const std::string& file : work) EXPECT_TRUE(core::FileExists(file)) << file;
    EXPECT_TRUE(CloseAndWait(window));
    for (const std::string& file : work) EXPECT_FALSE(core::FileExists(file)) << file;
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    EXPECT_EQ(core::Settings().Fb2ImportDescription, 0);
}

}  // namespace
