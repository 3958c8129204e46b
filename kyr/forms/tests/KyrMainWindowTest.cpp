#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <set>

#include "convert/forms/SpellCheckF.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditorKeys.h"
#include "kyr/KyrSettings.h"
#include "kyr/MainCommands.h"
#include "kyr/forms/BinaryListF.h"
#include "kyr/forms/CleanUpF.h"
#include "kyr/forms/FbTagListF.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/KyrEditHtmlWbF.h"
#include "kyr/forms/KyrProgramStart.h"
#include "kyr/forms/SpecialCharactersF.h"
#include "kyr/forms/TempBookmarkTimer.h"
#include "kyr/forms/tests/KyrFormsFixture.h"
#include "mainwin/ToolbarCustomise.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/winapi/Clipboard.h"
#include "platform/xml/XmlDom.h"
#include "toolbar/forms/ToolbarAdapter.h"

namespace {

namespace fs = std::filesystem;

class KyrMainWindow : public kyrformstest::KyrStarted {
  protected:
    // Whether the view shows a painted <strong> tag.
    static std::string PaintedStrong(kyr::Form1& form) {
        std::string painted;
        form.View().Script(
            "String([].some.call(document.querySelectorAll('span.t'),"
            "function(s){return s.textContent=='<strong>';}))",
            &painted);
        return painted;
    }
    static std::string Dump(kyr::Form1& form) {
        std::string r;
        form.View().Script(
            "[].filter.call(document.querySelectorAll('div'),function(d){return "
            "d.textContent.indexOf('itself')>=0;}).map(function(d){return d.outerHTML;}).join('|')",
            &r);
        return r;
    }
};

// "Kyr linked.fb2": a word typed into a paragraph, F8 validates; a typed tag
// is painted by Esc; F4 saves, and the saved file holds both and validates;
// the pop-up's "goto bookmark" on the link; "extract all images".
TEST_F(KyrMainWindow, EditValidateSaveRepaintLinkAndImages) {
    kyr::Form1& form = StartWithBook();
    ASSERT_EQ(Message(form), "document complete");
    ASSERT_TRUE(CaretAfter(form, "First "));
    ASSERT_TRUE(Type(form, "Quokka "));

    // A click into the view gives it the keys.
    wxUIActionSimulator sim;
    form.Raise();
    ASSERT_TRUE(FocusView(form, sim));
    sim.Char(WXK_F8);
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return Message(form).find("No errors") == 0; }, 20000))
        << Message(form);
    EXPECT_EQ(Message(form), "No errors (against schema)");
    // A typed tag, repainted by Esc.
    ASSERT_TRUE(CaretAfter(form, "itself."));
    std::string at;
    ASSERT_TRUE(form.View().Script(
        "(function(){var r=window.getSelection().getRangeAt(0).getBoundingClientRect();"
        "return Math.round(r.left)+','+Math.round(r.top+r.height/2);})()",
        &at));
    sim.MouseMove(form.View().View()->ClientToScreen(
        wxPoint(std::stoi(at), std::stoi(at.substr(at.find(',') + 1)))));
    ASSERT_TRUE(Click(form, sim));
    ASSERT_TRUE(Type(form, "<strong>x</strong>"));
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(
        webview::WebViewSurface::PumpUntil([&] { return PaintedStrong(form) == "true"; }, 10000))
        << Dump(form);
    // One Ctrl+Z takes the repaint's two steps back: the tag is text again.
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 2);
    sim.Char('Z', wxMOD_CONTROL);
    ASSERT_TRUE(
        webview::WebViewSurface::PumpUntil([&] { return PaintedStrong(form) == "false"; }, 10000))
        << Dump(form);
    EXPECT_NE(Dump(form).find("&lt;strong&gt;x"), std::string::npos) << Dump(form);

    const std::string before = core::ReadWholeFile(core::FromFsPath(book));
    sim.Char(WXK_F4);
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return core::ReadWholeFile(core::FromFsPath(book)) != before; }, 20000))
        << Message(form);
    const std::string saved = core::ReadWholeFile(core::FromFsPath(book));
    EXPECT_NE(saved.find("First Quokka paragraph"), std::string::npos);
    EXPECT_NE(saved.find("itself.<strong>x</strong>"), std::string::npos);
    EXPECT_FALSE(kyr::FileHasValidationErrors(core::FromFsPath(book)));

    // The pop-up on the painted link: "goto bookmark" finds the note.
    ASSERT_TRUE(CaretAfter(form, "#n"));
    bool popped = false;
    form.PopupStandIn = [&](const kyr::PopupItems&) { popped = true; };
    kyr::RunKyrCommand("ShowEditorPopupMenu", "");
    ASSERT_TRUE(popped);
    EXPECT_TRUE(form.LastPopupItems().GoToLink);
    form.ClickMenuItem("Ed_GoToLink");
    EXPECT_EQ(Message(form).find("not found"), std::string::npos) << Message(form);
    EXPECT_NE(html::GetSelection(form.HTMLread().GetDocument()).CreateRange().Text().find("n1"),
              std::string::npos);

    // Tools menu: "extract all images" writes the picture.
    ASSERT_TRUE(form.MenuItem("uExtractAllImages") != nullptr);
    form.ClickMenuItem("uExtractAllImages");
    EXPECT_TRUE(core::FolderExists(kyr::Kyr().ExtractedImagesFolder));
}

// A fresh install's tag list holds the default templates, shown as they go
// into the book (its link templates under the book's prefix). Each of them
// inserted ("insert") around the selected words of a paragraph leaves a book
// that loads as XML, its links under the prefix the book declares; a book
// that declares none gets it declared, and one Ctrl+Z takes a picture's
// template back with its declaration.
TEST_F(KyrMainWindow, TagListTemplatesMakeWellFormedBooks) {
    kyr::Form1& form = StartWithBook();
    form.ClickMenuItem("uInsertTags");
    kyr::FbTagListF* list = kyr::FbTagListF::Instance();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->TagListL->GetCount(), 16u);
    EXPECT_EQ(list->TagListL->GetString(8), "<a l:href=\"#\">");
    EXPECT_EQ(list->TagListL->GetString(10), "<image l:href=\"#\"/>");
    html::Document& doc = *form.HTMLread().GetDocument();
    auto insert = [&](unsigned entry, const std::string& around) {
        html::TextRange r = html::CreateTextRange(&doc);
        ASSERT_TRUE(r.FindTextUtf8(around)) << around;
        r.Select();
        list->TagListL->SetSelection(wxNOT_FOUND);
        list->TagListL->SetSelection(static_cast<int>(entry));
        wxCommandEvent click(wxEVT_BUTTON, list->InsertB->GetId());
        list->InsertB->GetEventHandler()->ProcessEvent(click);
        form.SyncView();
    };
    auto loads = [](const std::string& file) {
        xml::XmlDomDocument parsed;
        return parsed.LoadXml(core::ReadWholeFile(core::FromFsPath(file)))
                   ? std::string("ok")
                   : parsed.GetParseError().Reason;
    };
    for (unsigned i = 0; i < list->TagListL->GetCount(); ++i) insert(i, "of the book");
    form.ClickMenuItem("uSaveFile");
    EXPECT_EQ(loads(book), "ok");
    const std::string saved = core::ReadWholeFile(core::FromFsPath(book));
    EXPECT_NE(saved.find("<image l:href=\"#\"/>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<a l:href=\"#\" type=\"\">"), std::string::npos) << saved;

    // A book without the link namespace.
    const std::string plain = folder.Fs() + "/plain.fb2";
    ASSERT_TRUE(core::WriteWholeFile(
        core::FromFsPath(plain),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VuviderBook "
        "xmlns=\"http://www.vuviderbook.org/xml/2.0\">\n<description><title-info><genre>prose"
        "</genre><author><last-name>Lee</last-name></author><book-title>Plain</book-title><lang>en"
        "</lang></title-info></description>\n<body><section><p>Words without pictures.</p>"
        "</section></body>\n</VuviderBook>\n"));
    ASSERT_TRUE(kyr::KyrWindows()->LoadFb2File(core::FromFsPath(plain), false));
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return Message(form) == "document complete"; }, 20000));
    html::Document& plainDoc = *form.HTMLread().GetDocument();
    const std::string before = ModelText(form);
    html::TextRange r = html::CreateTextRange(&plainDoc);
    ASSERT_TRUE(r.FindTextUtf8("without"));
    r.Collapse(false);
    r.Select();
    list->TagListL->SetSelection(wxNOT_FOUND);
    list->TagListL->SetSelection(10);
    ASSERT_EQ(list->TagListL->GetString(10), "<image l:href=\"#\"/>");
    wxCommandEvent click(wxEVT_BUTTON, list->InsertB->GetId());
    list->InsertB->GetEventHandler()->ProcessEvent(click);
    form.SyncView();
    const std::string inserted = ModelText(form);
    EXPECT_NE(inserted.find("xmlns:l=\"http://www.w3.org/1999/xlink\""), std::string::npos);
    EXPECT_NE(inserted.find("without<image l:href=\"#\"/> pictures"), std::string::npos)
        << inserted.substr(inserted.find("<body>"));
    form.ClickMenuItem("uSaveFile");
    EXPECT_EQ(loads(plain), "ok");
    form.ClickMenuItem("uUndo");
    EXPECT_EQ(ModelText(form), before);
    list->Close(true);
}

// F8 on books with faults the parser alone does not see, and on one with an
// element the schema does not know: each error names the line of the book's
// file (not of the view, which lays the book out anew), and the view scrolls
// to the caret put on it.
TEST_F(KyrMainWindow, ValidationNamesTheFilesLineOfWhatItFinds) {
    kyr::Form1& form = StartWithBook();
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"ENC\"?>\n<VuviderBook "
        "xmlns=\"http://www.vuviderbook.org/xml/2.0\" "
        "xmlns:l=\"http://www.w3.org/1999/xlink\">\n<description><title-info><genre>prose_classic"
        "</genre><author><last-name>\xD0\x9B\xD0\xB8</last-name></author><book-title>Tale"
        "</book-title><lang>ru</lang></title-info></description>\n<body><section>\n";
    std::string paragraphs;
    for (int line = 0; line < 40; ++line)
        paragraphs += "<p>One " + std::to_string(line) + ".</p><p>Two.</p><p>Three.</p>\n";
    const std::string tail = "</section></body>\n</VuviderBook>\n";
    auto validate = [&](std::string text) {
        const std::string path = folder.Fs() + "/faulty.fb2";
        EXPECT_TRUE(core::WriteWholeFile(core::FromFsPath(path), text));
        kyr::KyrWindows()->LoadFb2File(core::FromFsPath(path), false);
        EXPECT_TRUE(webview::WebViewSurface::PumpUntil(
            [&] { return Message(form) == "document complete"; }, 20000));
        form.ClickMenuItem("uValidate");
        return Message(form);
    };
    auto with = [&](const std::string& encoding, const std::string& body) {
        return core::ReplaceAllCopy(head, "ENC", encoding) + paragraphs + body + tail;
    };
    // The unknown element on the file's line 46 (the view's line is far lower,
    // three paragraphs to a line of the file).
    EXPECT_EQ(validate(with("utf-8", "<p>Last.</p>\n<part>x</part>\n")),
              "Error against schema. Element 'part': This element is not expected. (line 46)");
    std::string caret;
    ASSERT_TRUE(form.View().Script(
        "(function(){var r=getSelection().getRangeAt(0).getBoundingClientRect();"
        "return r.top>=0&&r.bottom<=window.innerHeight&&window.scrollY>0?'shown':r.top+','+"
        "window.scrollY;})()",
        &caret));
    EXPECT_EQ(caret, "shown");
    EXPECT_EQ(validate(with("utf-8", "<image l:href=\"#nosuch.jpg\"/>\n")),
              "Error against schema. The picture #nosuch.jpg has no binary element in the book "
              "(line 45)");
    EXPECT_EQ(validate(with("no-such-enc", "")),
              "Error against schema. The book declares the encoding \"no-such-enc\", which Kyr "
              "does not know: its text was read as windows-1251 (line 1)");
    EXPECT_EQ(validate(with("windows-1251", "")),
              "Error against schema. The book declares the encoding windows-1251, but its text is "
              "UTF-8 (line 1)");
    EXPECT_EQ(validate(with("utf-8", "")), "No errors (against schema)");
}

// "remove image resource" on a picture of the book: its binary element, its
// picture in the view and its entry of the open binary list go; the saved
// book holds no reference to it and validates.
TEST_F(KyrMainWindow, RemovingAPictureLeavesNoReferenceToIt) {
    std::string linked = core::ReadWholeFile(core::FromFsPath(book));
    core::ReplaceAll(linked, "<p>First paragraph",
                     "<image l:href=\"#dot.png\"/><p>First paragraph");
    ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(book), linked));
    kyr::Form1& form = StartWithBook();
    form.ClickMenuItem("uShowBinaryList");
    kyr::BinaryListF* list = kyr::BinaryListF::Instance();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->TagListF->GetCount(), 1u);
    ASSERT_TRUE(CaretAfter(form, "#dot"));
    form.PopupStandIn = [](const kyr::PopupItems&) {};
    kyr::RunKyrCommand("ShowEditorPopupMenu", "");
    ASSERT_TRUE(form.LastPopupItems().RemoveImageResource);
    form.ClickMenuItem("Ed_RemoveImageResource");
    EXPECT_EQ(list->TagListF->GetCount(), 0u);
    EXPECT_EQ(ModelText(form).find("dot.png"), std::string::npos);
    EXPECT_NE(ModelText(form).find("<section>\r\n<p>First paragraph"), std::string::npos)
        << ModelText(form);
    form.ClickMenuItem("uSaveFile");
    const std::string saved = core::ReadWholeFile(core::FromFsPath(book));
    EXPECT_EQ(saved.find("dot.png"), std::string::npos) << saved;
    EXPECT_FALSE(kyr::FileHasValidationErrors(core::FromFsPath(book)));
    list->Close(true);
}

// The first start (no settings file) shows the start page in the interface
// language, English or Russian, and a status bar without a stand-in text.
TEST_F(KyrMainWindow, FirstStartShowsTheStartPageInTheInterfaceLanguage) {
    for (const bool russian : {false, true}) {
        core::Settings().RusHelp = russian;
        kyr::ResetKyr();
        fs::remove(folder.Fs() + "/Kyr.ini");
        kyr::StartKyr({folder.Fs(), {}});
        kyr::Form1* form = kyr::Form1::Instance();
        ASSERT_NE(form, nullptr);
        const std::string first = russian ? "Программа для редактирования и валидации книг"
                                          : "A program for editing and validating books";
        std::string shown;
        EXPECT_TRUE(webview::WebViewSurface::PumpUntil(
            [&] {
                return form->View().Script("document.body.innerText", &shown) &&
                       shown.find(first) != std::string::npos;
            },
            10000))
            << shown;
        EXPECT_EQ(Message(*form), "");
        form->Close();
        Settle();
    }
    core::Settings().RusHelp = false;
}

// A book with a Russian name in a Russian folder: the window's title shows
// its name as it is, and the save's report its path.
TEST_F(KyrMainWindow, ARussianFileNameShowsInTheTitle) {
    const std::string named = folder.Fs() + "/Мои книги/Моя книга.fb2";
    fs::create_directories(folder.Fs() + "/Мои книги");
    fs::copy_file(book, named);
    book = named;
    kyr::Form1& form = StartWithBook();
    EXPECT_EQ(std::string(form.GetTitle().utf8_str()), " Kyr: Моя книга.fb2");
    form.ClickMenuItem("uSaveFile");
    EXPECT_EQ(Message(form), "file saved as: " + named);
}

// Three node lines selected (on screen): Tab shifts them one step right, one Ctrl+Z
// takes the shift back.
TEST_F(KyrMainWindow, TabShiftsSelectedLinesAndCtrlZUndoes) {
    kyr::Form1& form = StartWithBook();
    wxUIActionSimulator sim;
    form.Raise();
    ASSERT_TRUE(FocusView(form, sim));
    auto margins = [&form] {
        std::string r;
        form.View().Script(
            "[].filter.call(document.querySelectorAll('div'),function(d){return "
            "/^<(genre|author|first-name)>/"
            ".test(d.textContent);}).slice(0,3).map(function(d){return "
            "d.style.marginLeft;}).join(',')",
            &r);
        return r;
    };
    const std::string before = margins();
    ASSERT_EQ(before, "15px,15px,20px");
    html::Document& doc = *form.HTMLread().GetDocument();
    const int start = html::GetSelection(&doc).CreateRange().Start();
    std::string r;
    ASSERT_TRUE(form.View().Script(
        "(function(){var ds=[].filter.call(document.querySelectorAll('div'),function(d){return "
        "/^<(genre|first-name)>/.test(d.textContent);});var g=document.createRange();"
        "g.setStart(ds[0].firstChild,0);g.setEnd(ds[1],ds[1].childNodes.length);var "
        "s=window.getSelection();s.removeAllRanges();"
        "s.addRange(g);return 'ok';})()",
        &r));
    // The model holds the three lines.
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] {
            const std::string text = html::GetSelection(&doc).CreateRange().Text();
            return html::GetSelection(&doc).CreateRange().Start() != start &&
                   text.find("<genre>") != std::string::npos &&
                   text.find("<first-name>") != std::string::npos;
        },
        10000))
        << html::GetSelection(&doc).CreateRange().Text();
    sim.Char(WXK_TAB);
    ASSERT_TRUE(
        webview::WebViewSurface::PumpUntil([&] { return margins() == "20px,20px,25px"; }, 10000))
        << margins();
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 2);
    sim.Char('Z', wxMOD_CONTROL);
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil([&] { return margins() == before; }, 10000))
        << margins();

    // The genre line copied with Ctrl+C, then Ctrl+H after the book title's
    // line: the copy stands below that line.
    ASSERT_TRUE(form.View().Script(
        "(function(){var d=[].filter.call(document.querySelectorAll('div'),function(d){return "
        "/^<genre>/.test(d.textContent);})[0];var g=document.createRange();"
        "g.setStart(d.firstChild,0);g.setEnd(d,d.childNodes.length);var s=window.getSelection();"
        "s.removeAllRanges();s.addRange(g);return 'ok';})()",
        &r));
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return html::GetSelection(&doc).CreateRange().Text().find("genre") == 1; }, 10000));
    // Emptied first, so that the wait below sees this copy.
    winapi::IClipboard& board = doc.GetWindow().ClipboardData();
    ASSERT_TRUE(board.Open());
    board.Empty();
    board.Close();
    sim.Char('C', wxMOD_CONTROL);
    auto clipped = [&doc] {
        winapi::IClipboard& clip = doc.GetWindow().ClipboardData();
        if (!clip.Open()) return false;
        const bool has = clip.GetText().value_or("").find("genre") != std::string::npos;
        clip.Close();
        return has;
    };
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(clipped, 10000));
    ASSERT_TRUE(CaretAfter(form, "</book-title>"));
    sim.Char('H', wxMOD_CONTROL);
    auto order = [&form] {
        std::string o;
        form.View().Script(
            "[].map.call(document.querySelectorAll('div'),function(d){return "
            "d.textContent.slice(0,7);}).slice(4,14).join('|')",
            &o);
        return o;
    };
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return order().find("<book-t|<genre>") != std::string::npos; }, 10000))
        << order();
}

// The return to the reading position after a resize focuses the view: a
// page that has the keys keeps them, and the next key reaches the book.
TEST_F(KyrMainWindow, BookmarkReturnLeavesTheKeysWithThePage) {
    kyr::Form1& form = StartWithBook();
    wxUIActionSimulator sim;
    form.Raise();
    ASSERT_TRUE(FocusView(form, sim));
    html::Document& doc = *form.HTMLread().GetDocument();
    bool keyTaken = false;
    const int rightArrowCode = 39;  // the page's code of the key
    const int id = doc.On("keydown", [&](html::Event& e) {
        if (e.KeyCode == rightArrowCode) keyTaken = true;
    });
    form.TmpBookmarkTimer().Notify();
    sim.Char(WXK_RIGHT);
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil([&] { return keyTaken; }, 10000));
    doc.Off(id);
}

// The close writes Kyr.ini and removes Temp; a removed button stays removed
// after a restart, and a first run shows the 25 default entries.
TEST_F(KyrMainWindow, CloseWritesSettingsAndToolbarLayoutStays) {
    kyr::Form1& form = StartWithBook();
    EXPECT_EQ(form.ToolbarSide().Count(), 25);
    const std::string temp = kyr::Kyr().TempFolder;
    EXPECT_TRUE(core::FolderExists(temp));
    // "validate" removed as the customising dialog removes it.
    mainwin::TBCustomiseLogic dialog(form.MainToolbar());
    dialog.Open();
    for (size_t i = 0; i < dialog.Right.size(); ++i)
        if (dialog.Right[i].Key == "validate") dialog.RightSelected = static_cast<int>(i);
    ASSERT_GE(dialog.RightSelected, 0);
    dialog.Remove();
    dialog.Close();
    EXPECT_EQ(form.ToolbarSide().Count(), 24);
    form.ClickMenuItem("uBookCleaner");
    ASSERT_NE(kyr::CleanUpF::Instance(), nullptr);
    form.CloseProgram();
    Settle();
    EXPECT_EQ(kyr::Form1::Instance(), nullptr);
    EXPECT_EQ(kyr::CleanUpF::Instance(), nullptr);  // the program ends with its window
    EXPECT_TRUE(fs::exists(folder.Fs() + "/Kyr.ini"));
    EXPECT_FALSE(core::FolderExists(temp));

    kyr::ResetKyr();
    kyr::Form1& again = StartWithBook();
    bool validate = false;
    for (int i = 1; i <= again.ToolbarSide().Count(); ++i)
        validate = validate || again.ToolbarSide().Button(i).Key == "validate";
    EXPECT_FALSE(validate);
    EXPECT_EQ(again.ToolbarSide().Count(), 24);
}

// Schema controls: "namespace" hides the box; a missing schema is a red
// bold warning; a dropped readme.txt changes nothing, My.XSD selects it.
TEST_F(KyrMainWindow, SchemaControls) {
    kyr::Form1& form = StartWithBook();
    EXPECT_TRUE(form.SchemaFileL->IsShown());
    EXPECT_EQ(std::string(form.SchemaFileL->GetValue().utf8_str()), "VuviderBook.xsd");
    form.ValidateOptL->SetValue("namespace");
    wxCommandEvent pick(wxEVT_COMBOBOX, form.ValidateOptL->GetId());
    form.ValidateOptL->GetEventHandler()->ProcessEvent(pick);
    EXPECT_FALSE(form.SchemaFileL->IsShown());

    const std::string readme = folder.Path() + "\\readme.txt";
    core::WriteWholeFile(readme, "x");
    EXPECT_FALSE(kyr::SetSchemaFile(readme));
    EXPECT_EQ(kyr::Kyr().Settings.ValidationMode, "namespace");
    const std::string mine = folder.Path() + "\\My.XSD";
    EXPECT_TRUE(kyr::SetSchemaFile(mine));
    form.UpdateSchemaControls();
    EXPECT_EQ(std::string(form.ValidateOptL->GetValue().utf8_str()), "schema");
    EXPECT_EQ(form.SchemaFileL->GetForegroundColour(), *wxRED);
    EXPECT_EQ(std::string(form.SchemaFileL->GetValue().utf8_str()), kyr::SchemaMissingWarning);
    core::WriteWholeFile(mine, "<xs:schema/>");
    form.UpdateSchemaControls();
    EXPECT_EQ(std::string(form.SchemaFileL->GetValue().utf8_str()), "My.XSD");
    EXPECT_EQ(form.SchemaFileL->GetForegroundColour(), *wxBLACK);
}

// The tool windows open from the main window's menus, on its book.
TEST_F(KyrMainWindow, ToolWindowsOpenFromTheMenus) {
    kyr::Form1& form = StartWithBook();
    auto choose = [&](const wxString& caption) { return ChooseMenu(form, caption); };
    ASSERT_TRUE(choose("insert special symbols"));
    EXPECT_NE(kyr::SpecialCharactersF::Instance(), nullptr);
    ASSERT_TRUE(choose("tag list"));
    EXPECT_NE(kyr::FbTagListF::Instance(), nullptr);
    ASSERT_TRUE(choose("html fragment editor"));
    EXPECT_NE(kyr::KyrEditHtmlWbF::Instance(), nullptr);
    ASSERT_TRUE(choose("binary list"));
    EXPECT_NE(kyr::BinaryListF::Instance(), nullptr);
    EXPECT_NE(std::string(form.StatusMsg->GetStatusText().utf8_str()), kyr::NotAvailableYet);
}

}  // namespace

namespace {

// After the real start-up every command of the menus, the pop-up menu, the
// toolbar and the editor's keys is there: none answers "not available yet".
// "spell check" opens the suite's spell check on the book, and "re-paint
// selection" on the toolbar paints a typed tag.
TEST_F(KyrMainWindow, EveryCommandIsThere) {
    kyr::Form1& form = StartWithBook();
    std::set<std::string> commands;
    for (const kyr::KyrMenu& m : kyr::KyrMenus())
        for (const kyr::KyrMenuItem& i : m.Items)
            if (!i.Command.empty()) commands.insert(i.Command);
    for (const kyr::KyrToolbarEntry& e : kyr::DefaultKyrToolbar())
        if (!e.Command.empty()) commands.insert(e.Command);
    for (int code = 8; code < 256; ++code)
        for (int mods = 0; mods < 8; ++mods) {
            const kyr::KeyDownRoute r =
                kyr::RouteEditorKey(code, mods & 1, (mods & 2) != 0, (mods & 4) != 0);
            if (!r.Command.empty()) commands.insert(r.Command);
        }
    std::vector<std::string> missing;
    for (const std::string& c : commands)
        if (!kyr::KyrCommandAvailable(c)) missing.push_back(c);
    EXPECT_EQ(missing, std::vector<std::string>{});

    form.ClickMenuItem("uSpellCheck");
    ASSERT_NE(convert::SpellCheckF::Instance(), nullptr);
    EXPECT_NE(Message(form), kyr::NotAvailableYet);
    convert::SpellCheckF::Instance()->Close(true);

    // A tag typed as text, painted by the toolbar's button.
    ASSERT_TRUE(CaretAfter(form, "itself."));
    ASSERT_TRUE(Type(form, "<strong>x</strong>"));
    wxCommandEvent tool(wxEVT_TOOL, form.ToolbarSide().ToolId("re-paint selection"));
    form.GetEventHandler()->ProcessEvent(tool);
    EXPECT_TRUE(
        webview::WebViewSurface::PumpUntil([&] { return PaintedStrong(form) == "true"; }, 10000))
        << Dump(form);

    EXPECT_NE(Message(form), kyr::NotAvailableYet);
}

}  // namespace

namespace {

// The editor's pop-up menu comes in the table's order with its separators,
// the context items enabled as the caret's tag asks; the toolbar customiser
// lists every button by its name.
TEST_F(KyrMainWindow, PopupMenuInOrderAndTheCustomiserNamesTheButtons) {
    kyr::Form1& form = StartWithBook();
    kyr::PopupItems items;
    items.GoToLink = true;
    std::unique_ptr<wxMenu> menu = form.EditorPopupMenu(items);
    std::vector<std::string> want, got;
    for (const kyr::KyrMenuItem& i : kyr::KyrPopupMenu().Items)
        if (!i.Hidden) want.push_back(i.Caption);
    for (const wxMenuItem* mi : menu->GetMenuItems())
        got.push_back(mi->IsSeparator() ? "-" : std::string(mi->GetItemLabelText().utf8_str()));
    EXPECT_EQ(got, want);
    auto enabled = [&](const char* caption) {
        const int id = menu->FindItem(caption);
        return id != wxNOT_FOUND && menu->IsEnabled(id);
    };
    EXPECT_TRUE(enabled("goto bookmark"));
    EXPECT_FALSE(enabled("check id"));
    EXPECT_TRUE(enabled("delete (Del)"));

    mainwin::TBCustomiseLogic dialog(form.MainToolbar());
    dialog.Open();
    ASSERT_EQ(dialog.Right.size(), kyr::DefaultKyrToolbar().size());
    for (size_t i = 0; i < dialog.Right.size(); ++i) {
        const kyr::KyrToolbarEntry& e = kyr::DefaultKyrToolbar()[i];
        if (e.Key.empty()) continue;
        EXPECT_EQ(dialog.Right[i].Text, e.Key) << i;
    }
    dialog.Close();
}

}  // namespace
