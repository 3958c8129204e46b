#include <gtest/gtest.h>

#include <filesystem>

#include "apps/Foliocrafter/bindings/WindowEventWork.h"
#include "apps/Foliocrafter/start/BookViewWindows.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "mainwin/tests/CorpusNovel.h"
#include "platform/winapi/Clipboard.h"

namespace {

using namespace programstart;

class BookEditingStart : public ProgramStart {};

TEST_F(BookEditingStart, ClickIntoTheBookLeavesTheStatusAlone) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(Settle());
    EXPECT_EQ(form->StatusPanelText("msg"), "");
    wxUIActionSimulator sim;
    const wxPoint at = form->BookView().View()->ClientToScreen(wxPoint(60, 60));
    sim.MouseMove(at);
    sim.MouseClick();
    // The click reached the book: the caret is in it.
    EXPECT_TRUE(Pump([&] { return form->BookView().Selection().FocusBlock >= 0; }, 8000));
    EXPECT_TRUE(ViewSettled());
    EXPECT_EQ(form->StatusPanelText("msg"), "");
}

TEST_F(BookEditingStart, UnitlessFontSizesAreReadableAndZoomKeysReachTheView) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    auto lineHeight = [&] {
        std::string h;
        EXPECT_TRUE(view.Script("String(fc.known[2].getBoundingClientRect().height)", &h));
        return std::atof(h.c_str()) * view.View()->GetZoomFactor();
    };
    const double normal = lineHeight();
    EXPECT_GE(normal, 12.0);
    std::string size;
    EXPECT_TRUE(view.Script("getComputedStyle(document.body).fontSize", &size));
    EXPECT_EQ(size, "16px");  // the HTML font size 3
    // The model and the file keep the book's own size.
    EXPECT_NE(form->FileDoc()->Body()->GetAttribute("style").find("FONT-SIZE:3"),
              std::string::npos);

    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.Char('=', wxMOD_CONTROL);
    ASSERT_TRUE(Pump([&] { return lineHeight() > normal + 1; }, 5000));
    sim.Char('-', wxMOD_CONTROL);
    ASSERT_TRUE(Pump([&] { return lineHeight() < normal + 1; }, 5000));
    view.Script(
        "window.dispatchEvent(new WheelEvent('wheel', {deltaY: 100, ctrlKey: true, cancelable: "
        "true})); 'ok'");
    EXPECT_TRUE(Pump([&] { return lineHeight() < normal - 1; }, 5000));
}

TEST_F(BookEditingStart, BookViewFillsTheWindowAtEverySize) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    std::string last;
    for (wxSize size : {wxSize(1200, 950), wxSize(640, 420), wxSize(1000, 760)}) {
        form->SetSize(size);
        wxWebView* view = form->BookView().View();
        auto fills = [&] {
            const wxSize client = form->GetClientSize();
            const wxSize shown = view->GetSize();
            std::string inner;
            form->BookView().Script("window.innerWidth + 'x' + window.innerHeight", &inner);
            const double z = view->GetZoomFactor();
            const int w = static_cast<int>(std::atoi(inner.c_str()) * z + 0.5);
            const int h =
                static_cast<int>(std::atoi(inner.substr(inner.find('x') + 1).c_str()) * z + 0.5);
            last = std::to_string(client.x) + "," + std::to_string(client.y) + " " +
                   std::to_string(shown.x) + "," + std::to_string(shown.y) + " " + inner;
            return shown.x == client.x && shown.y == client.y && std::abs(w - shown.x) <= 2 &&
                   std::abs(h - shown.y) <= 2;
        };
        EXPECT_TRUE(Pump(fills, 5000)) << size.x << "x" << size.y << ": " << last;
    }
}

// The pointer and the keys on the book through the page's events and the
// model's handlers.
TEST_F(BookEditingStart, KeysAndClicksOnTheBookReachTheModelsHandlers) {
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
                "<DIV align=justify>First paragraph with a <B>boldword</B> in it.</DIV>"
                "<DIV align=justify>Second paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    // A letter typed with Shift changes the book: the view's edit report says so.
    ASSERT_TRUE(CaretInView(form, 2, "", 17));
    ASSERT_TRUE(core::Session().BookSaved);
    sim.Char('A', wxMOD_SHIFT);
    ASSERT_TRUE(Pump([&] { return ModelBlockText(form, 2) == "Second paragraph.A"; }, 8000))
        << ModelBlockText(form, 2);
    EXPECT_FALSE(core::Session().BookSaved);
    // Ctrl+2 at the caret: two non-breaking spaces in the model.
    ASSERT_TRUE(CaretInView(form, 2, "", 18));
    sim.Char('2', wxMOD_CONTROL);
    html::Element* second = form->FileDoc()->Body()->Children().Item(2);
    EXPECT_TRUE(Pump([&] { return second->InnerHtml() == "Second paragraph.A&nbsp;&nbsp;"; }, 8000))
        << second->InnerHtml();
    // Escape in the bold word: the bold goes from the word's start to one past the caret.
    ASSERT_TRUE(CaretInView(form, 1, "B", 4));
    sim.Char(WXK_ESCAPE);
    html::Element* first = form->FileDoc()->Body()->Children().Item(1);
    EXPECT_TRUE(
        Pump([&] { return first->InnerHtml() == "First paragraph with a boldw<B>ord</B> in it."; },
             8000))
        << first->InnerHtml();
    // A right click on a paragraph reaches the editor menu.
    struct EditorMenuWatch : mainwin::BookViewWindows {
        bool editorMenu = false;
        void ShowEditorContextMenu() override { editorMenu = true; }
    } watch;
    mainwin::IBookWindows* const windows = mainwin::BoundBookWindows();
    mainwin::UseBookWindows(&watch);
    sim.MouseMove(BlockPoint(form, 2));
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(Pump([&] { return watch.editorMenu; }, 8000));
    mainwin::UseBookWindows(windows);
    // A double click on a paragraph selects it and names it.
    sim.MouseMove(BlockPoint(form, 2));
    sim.MouseDblClick();
    EXPECT_TRUE(Pump([&] { return form->StatusPanelText("SymNum") == "paragraph"; }, 8000))
        << form->StatusPanelText("SymNum");
    std::string selected;
    EXPECT_TRUE(form->BookView().Script("getSelection().toString()", &selected));
    EXPECT_EQ(selected.rfind("Second paragraph.", 0), 0u) << selected;
}

// A Spanish and a Polish line that came in with every letter (those the
// working page lacks kept as references), selected whole and copied by the
// keys: the clipboard holds every letter.
TEST_F(BookEditingStart, CopiedBookTextHoldsEveryLetter) {
    Start({Book("story.html0",
                "<HTML><BODY><DIV align=justify>El &#209;and&#250; y el se&#241;or.</DIV>"
                "<DIV align=justify>Ksi&#281;ga &#321;&#261;k, &#192; la mode, "
                "\xCA\xED\xE8\xE3\xE0.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    ASSERT_TRUE(CaretInView(form, 0, "", 3));
    winapi::IClipboard& clip = winapi::Clipboard();
    ASSERT_TRUE(clip.Open());
    clip.Empty();
    clip.Close();
    sim.Char('A', wxMOD_CONTROL);
    sim.Char('C', wxMOD_CONTROL);
    std::string copied;
    EXPECT_TRUE(Pump(
        [&] {
            if (!clip.Open()) return false;
            copied = clip.GetText().value_or("");
            clip.Close();
            return copied.find("\u0141") != std::string::npos;
        },
        8000))
        << copied;
    for (const char* letters :
         {"El \u00D1and\u00FA y el se\u00F1or.",
          "Ksi\u0119ga \u0141\u0105k, \u00C0 la mode, \u041A\u043D\u0438\u0433\u0430."})
        EXPECT_NE(copied.find(letters), std::string::npos) << copied;
}

// The window loses the focus while a command waits on the view (as at a
// close, where a call made then once hung the program): the reselect it
// makes in the view follows once the wait is over.
TEST_F(BookEditingStart, DeactivationInsideAWaitOnTheViewReselectsAfterIt) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    // The program's reselect, watched.
    struct WatchedReselect : mainwin::ProgramWindowEventWork {
        explicit WatchedReselect(webview::WebViewSurface& v) : view(v) {}
        void ReselectWithoutScrolling(bool restore) override {
            ++reselects;
            insideWait = insideWait || view.Waiting();
            ProgramWindowEventWork::ReselectWithoutScrolling(restore);
        }
        webview::WebViewSurface& view;
        int reselects = 0;
        bool insideWait = false;
    } watched{view};
    const core::UsingImplementer<mainwin::IWindowEventWork> passed(mainwin::WindowEventWork(),
                                                                   watched);
    const int& reselects = watched.reselects;
    const bool& insideWait = watched.insideWait;
    bool delivered = false;
    form->CallAfter([&] {
        wxActivateEvent lost(wxEVT_ACTIVATE, false);
        form->ProcessWindowEvent(lost);
        delivered = true;
    });
    // The page is busy for a moment, so that the event comes inside the wait.
    std::string answer;
    ASSERT_TRUE(view.Script("var t=Date.now(); while (Date.now()-t < 300) {} 'asked'", &answer));
    EXPECT_EQ(answer, "asked");
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(Pump([&] { return reselects > 0; }));
    EXPECT_FALSE(insideWait);
}

// A sentence typed at a paragraph's end is one undo step, spaces and all:
// one Ctrl+Z takes it back in model and view, one Ctrl+Y brings it back. A
// click elsewhere ends the run of typing: what is typed after it goes back
// on its own.
TEST_F(BookEditingStart, CtrlZUndoesARunOfTypingInModelAndView) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    const std::string first = ModelBlockText(form, 1), before = ModelBlockText(form, 2);
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    ASSERT_TRUE(CaretInView(form, 2, "", 21));
    const std::string sentence = " It rained all day, and then.";
    sim.Text(sentence.c_str());
    ASSERT_TRUE(Pump([&] { return ModelBlockText(form, 2) == before + sentence; }, 8000))
        << ModelBlockText(form, 2);
    ASSERT_TRUE(ViewSettled());
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return ModelBlockText(form, 2) == before; }, 8000))
        << ModelBlockText(form, 2);
    std::string shown;
    EXPECT_TRUE(Pump(
        [&] {
            return view.Script("fc.known[2].textContent", &shown) &&
                   shown.find("rained") == std::string::npos &&
                   shown.find("Second paragraph.") != std::string::npos;
        },
        5000))
        << shown;
    ASSERT_TRUE(ViewSettled());
    sim.Char('y', wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return ModelBlockText(form, 2) == before + sentence; }, 8000))
        << ModelBlockText(form, 2);
    ASSERT_TRUE(ViewSettled());

    // Typed, the caret moved by a click, typed again: two steps.
    sim.MouseMove(CharacterPoint(form, 1, 8));
    sim.MouseClick();
    ASSERT_TRUE(Pump([&] { return view.Selection().FocusBlock == 1; }, 8000));
    ASSERT_TRUE(ViewSettled());
    sim.Text("ab");
    ASSERT_TRUE(Pump([&] { return ModelBlockText(form, 1).size() == first.size() + 2; }, 8000))
        << ModelBlockText(form, 1);
    ASSERT_TRUE(ViewSettled());
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return ModelBlockText(form, 1) == first; }, 8000))
        << ModelBlockText(form, 1);
    ASSERT_TRUE(ViewSettled());
    EXPECT_EQ(ModelBlockText(form, 2), before + sentence);
}

// The first two paragraphs of text one after the other among the top blocks.
int FirstParagraphPair(mainwin::Form1* form) {
    const auto blocks = webview::WebViewSurface::TopBlocks(*form->FileDoc());
    auto paragraph = [&](size_t i) {
        const html::Element* e = blocks[i]->IsElement() ? blocks[i]->AsElement() : nullptr;
        return e && e->Is("DIV") && e->GetAttribute("align") == "justify" &&
               e->ChildNodes().size() == 1 && e->InnerText().size() > 40;
    };
    for (size_t i = 1; i + 1 < blocks.size(); ++i)
        if (paragraph(i) && paragraph(i + 1)) return static_cast<int>(i);
    return -1;
}

// A hard-wrapped or wrongly split book is mended in the view: in a corpus
// novel BackSpace at a paragraph's start joins it to the one before, Delete
// at a paragraph's end joins the next to it, each in one Ctrl+Z, and the
// saved book keeps the joined paragraph. The second paragraph's indent does
// not stay inside the joined text: one blank stands between the two.
TEST_F(BookEditingStart, BackspaceAtAParagraphsStartAndDeleteAtItsEndJoinTheTwo) {
    if (!StartOnCopyOf(std::filesystem::path(FC_CORPUS_DIR) / "katrine.txt"))
        GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    const int i = FirstParagraphPair(form);
    ASSERT_GT(i, 0);
    const size_t blocks = webview::WebViewSurface::TopBlocks(*form->FileDoc()).size();
    const std::string first = ModelBlockText(form, i), second = ModelBlockText(form, i + 1);
    const std::string noBreakSpace = "\xC2\xA0";
    std::string text = second;
    while (text.rfind(noBreakSpace, 0) == 0 || text.rfind(" ", 0) == 0)
        text.erase(0, text[0] == ' ' ? 1 : noBreakSpace.size());
    ASSERT_NE(text, second) << "the second paragraph opens with no indent";
    const std::string joined = first + " " + text;
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    auto joinedInModel = [&] {
        return webview::WebViewSurface::TopBlocks(*form->FileDoc()).size() == blocks - 1 &&
               ModelBlockText(form, i) == joined;
    };
    auto apart = [&] {
        return webview::WebViewSurface::TopBlocks(*form->FileDoc()).size() == blocks &&
               ModelBlockText(form, i) == first && ModelBlockText(form, i + 1) == second;
    };
    std::string length;
    ASSERT_TRUE(form->BookView().Script(
        "String(fc.known[" + std::to_string(i) + "].lastChild.length)", &length));
    struct Key {
        const char* name;
        int block, offset, key;
    } keys[] = {{"BackSpace at the start", i + 1, 0, WXK_BACK},
                {"Delete at the end", i, std::atoi(length.c_str()), WXK_DELETE}};
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(ViewCaughtUp());
        ASSERT_TRUE(CaretInView(form, k.block, "", k.offset));
        sim.Char(k.key);
        ASSERT_TRUE(Pump(joinedInModel, 8000)) << ModelBlockText(form, i);
        ASSERT_TRUE(ViewSettled());
        sim.Char('z', wxMOD_CONTROL);
        ASSERT_TRUE(Pump(apart, 8000)) << ModelBlockText(form, i);
        ASSERT_TRUE(ViewSettled());
    }
    // Joined again and saved: the book file holds one paragraph.
    ASSERT_TRUE(ViewCaughtUp());
    ASSERT_TRUE(CaretInView(form, i + 1, "", 0));
    sim.Char(WXK_BACK);
    ASSERT_TRUE(Pump(joinedInModel, 8000)) << ModelBlockText(form, i);
    ASSERT_TRUE(ChooseMenuItem("MnSave"));
    const int32_t codePage = form->FileDoc()->CodePage();
    html::Document saved{codePage};
    saved.Load(core::ReadWholeFile(core::CurrentBookFile()), codePage);
    bool kept = false;
    for (const html::Element* e : saved.GetElementsByTagName("DIV"))
        kept = kept || saved.ToUtf8(e->InnerText()) == joined;
    EXPECT_TRUE(kept) << joined;
}

// Typed text lands at the caret inside its paragraph, with its spaces (the
// program types the spaces itself), also where the caret stands at a line's end.
TEST_F(BookEditingStart, TypedWordsWithSpacesStayInTheirParagraph) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    html::Document* doc = form->FileDoc();
    // "&nbsp;x4First paragraph.": the caret between "Fir" and "st".
    ASSERT_TRUE(CaretInView(form, 1, "", 7));
    sim.Text("X Y");
    ASSERT_TRUE(
        Pump([&] { return ModelBlockText(form, 1).find("FirX Yst") != std::string::npos; }, 8000))
        << doc->Body()->InnerHtml();
    ASSERT_TRUE(CaretInView(form, 2, "", 21));
    sim.Text(" one two");
    EXPECT_TRUE(Pump(
        [&] { return ModelBlockText(form, 2).find("paragraph. one two") != std::string::npos; },
        8000))
        << doc->Body()->InnerHtml();
    // Nothing typed outside the paragraphs.
    for (html::Node* n : doc->Body()->ChildNodes()) {
        if (!n->IsText()) continue;
        EXPECT_EQ(n->Data().find_first_not_of(" \r\n"), std::string::npos) << n->Data();
    }
    std::string shown;
    EXPECT_TRUE(form->BookView().Script("fc.known[1].textContent", &shown));
    EXPECT_NE(shown.find("FirX Yst"), std::string::npos) << shown;
}

// The program is slow to type its blank (a busy machine: it waits on the
// view meanwhile), while the letters after it are already in the view's
// hands: they follow the blank, none lost, in model and view.
TEST_F(BookEditingStart, LettersTypedWhileTheProgramTypesItsBlankFollowIt) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    const std::string before = ModelBlockText(form, 2);
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    ASSERT_TRUE(CaretInView(form, 2, "", 21));
    const int slow = doc->On("keydown", [](html::Event& e) {
        if (e.KeyCode == ' ') Pump([] { return false; }, 500);
    });
    const std::string typed = " It is. So I";
    sim.Text(typed.c_str());
    EXPECT_TRUE(Pump([&] { return ModelBlockText(form, 2) == before + typed; }, 15000))
        << ModelBlockText(form, 2);
    doc->Off(slow);
    EXPECT_TRUE(ViewSettled());
    EXPECT_EQ(ModelBlockText(form, 2), before + typed);
    std::string shown;
    EXPECT_TRUE(form->BookView().Script("fc.known[2].textContent", &shown));
    EXPECT_NE(shown.find("paragraph. It is. So I"), std::string::npos) << shown;
}

// The screen point a little right of the end of top block i's last line.
wxPoint RightOfLastLine(mainwin::Form1* form, int block) {
    return ScriptPointOnScreen(
        form, "(function(){var b=fc.known[" + std::to_string(block) +
                  "], g=document.createRange(); g.selectNodeContents(b); var r=g.getClientRects(), "
                  "q=r[r.length-1]; return Math.round(Math.min(q.right+40, "
                  "b.getBoundingClientRect().right-4))+','+Math.round(q.top+q.height/2);})()");
}

// A click to the right of a paragraph's last line puts the caret at the
// paragraph's end: what is typed then goes there, spaces and all, and the
// paragraph after it is left as it was. So for a middle paragraph and for
// the book's last one.
TEST_F(BookEditingStart, TextTypedAtAParagraphsEndStaysThereWithItsSpaces) {
    const std::string indent = "&nbsp;&nbsp;&nbsp;&nbsp;";
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2><DIV align=justify>" + indent +
                    "It was a fine morning, and the whole household went out into the hills "
                    "before breakfast to see the sun come up over the valley. A Romance</DIV>"
                    "<DIV align=justify>" +
                    indent +
                    "The next paragraph.</DIV><DIV align=justify>&nbsp;</DIV>"
                    "<DIV align=justify>" +
                    indent + "The last one.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    html::Document* doc = form->FileDoc();
    struct Case {
        int Block;
        const char* Typed;
        const char* Ends;  // the paragraph's end after the typing
    };
    for (const Case& c : {Case{1, "one two", "A Romanceone two"},
                          Case{2, " A new sentence, typed here: yes!",
                               "paragraph. A new sentence, typed here: yes!"},
                          Case{4, " typed here: yes!", "last one. typed here: yes!"}}) {
        SCOPED_TRACE(c.Typed);
        const size_t blocks = webview::WebViewSurface::TopBlocks(*doc).size();
        const std::string after =
            c.Block + 1 < static_cast<int>(blocks) ? ModelBlockText(form, c.Block + 1) : "";
        sim.MouseMove(RightOfLastLine(form, c.Block));
        sim.MouseClick();
        ASSERT_TRUE(Pump([&] { return form->BookView().Selection().FocusBlock == c.Block; }, 8000));
        ASSERT_TRUE(ViewSettled());
        sim.Text(c.Typed);
        const std::string ends = c.Ends;
        auto typed = [&] {
            const std::string text = ModelBlockText(form, c.Block);
            return text.size() >= ends.size() &&
                   text.compare(text.size() - ends.size(), ends.size(), ends) == 0;
        };
        EXPECT_TRUE(Pump(typed, 8000)) << doc->Body()->InnerHtml();
        ASSERT_TRUE(ViewSettled());
        EXPECT_EQ(webview::WebViewSurface::TopBlocks(*doc).size(), blocks);
        if (!after.empty()) {
            EXPECT_EQ(ModelBlockText(form, c.Block + 1), after);
        }
        std::string shown;
        EXPECT_TRUE(form->BookView().Script("fc.known[" + std::to_string(c.Block) + "].textContent",
                                            &shown));
        EXPECT_NE(shown.find(ends), std::string::npos) << shown;
    }
}

// Clicks, typing, a title made and taken back, a save: the error log stays
// empty (a click once logged a routine that was not there).
TEST_F(BookEditingStart, AnOrdinaryEditingSessionLeavesTheErrorLogEmpty) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    html::Document* doc = form->FileDoc();
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.MouseMove(BlockPoint(form, 1));
    sim.MouseClick();
    ASSERT_TRUE(ReleasedAt(form, 1));
    ASSERT_TRUE(CaretInView(form, 1, "", 9));
    sim.Text("ly");
    ASSERT_TRUE(
        Pump([&] { return ModelBlockText(form, 1).find("Firstly") != std::string::npos; }, 8000));
    sim.MouseMove(BlockPoint(form, 2));
    sim.MouseDblClick();
    ASSERT_TRUE(Pump([&] { return form->StatusPanelText("SymNum") == "paragraph"; }, 8000));
    ASSERT_TRUE(ReleasedAt(form, 2));
    const std::string before = doc->Body()->InnerHtml();
    sim.Char('t', wxMOD_ALT);
    ASSERT_TRUE(
        Pump([&] { return doc->Body()->InnerHtml().find("<SPAN id=title>") != std::string::npos; },
             8000));
    sim.Char('z', wxMOD_CONTROL);
    ASSERT_TRUE(Pump([&] { return doc->Body()->InnerHtml() == before; }, 8000));
    ASSERT_TRUE(ChooseMenuItem("MnSave"));
    EXPECT_TRUE(Pump([] { return core::Session().BookSaved; }, 8000));
    ASSERT_TRUE(ViewSettled());
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_EQ(core::ReadWholeFile(core::Core().ErrorLogFile), "");
}

// A click in a paragraph and Alt+T make it a title; Ctrl+Z brings the
// paragraph back. A double click selects a paragraph, which Alt+T formats too.
TEST_F(BookEditingStart, AltTFormatsTheClickedParagraphAsATitleAndCtrlZRestoresIt) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    const std::string before = doc->Body()->InnerHtml();
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    auto titled = [&](const std::string& text) {
        return Pump(
            [&] {
                return doc->Body()->InnerHtml().find("<B>" + text + "</B>") != std::string::npos;
            },
            8000);
    };
    sim.MouseMove(BlockPoint(form, 2));
    sim.MouseClick();
    ASSERT_TRUE(ReleasedAt(form, 2));
    sim.Char('t', wxMOD_ALT);
    ASSERT_TRUE(titled("Second paragraph.")) << doc->Body()->InnerHtml();
    EXPECT_NE(doc->Body()->InnerHtml().find("<SPAN id=title>"), std::string::npos);
    EXPECT_FALSE(core::Session().BookSaved);
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return doc->Body()->InnerHtml() == before; }, 8000))
        << doc->Body()->InnerHtml();

    sim.MouseMove(BlockPoint(form, 1));
    sim.MouseDblClick();
    ASSERT_TRUE(Pump([&] { return form->StatusPanelText("SymNum") == "paragraph"; }, 8000));
    ASSERT_TRUE(ReleasedAt(form, 1));
    sim.Char('t', wxMOD_ALT);
    EXPECT_TRUE(titled("First paragraph.")) << doc->Body()->InnerHtml();
}

// A line of dialogue made a title (Alt+T) or a text author (Alt+A) keeps
// the no-break space after its dash: a structure command changes no letter.
TEST_F(BookEditingStart, AltTAndAltAKeepTheNoBreakSpaceAfterADialogueDash) {
    const std::string line = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;&mdash;&nbsp;";
    Start({Book("story.html0", "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>" + line +
                                   "Yes, said the miller.</DIV>" + line +
                                   "No, said his wife.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    const std::string dash = "\u2014\u00a0";
    struct Step {
        char key;
        const char* id;
        const char* words;
    } steps[] = {{'t', "title", "Yes, said"}, {'a', "txtaut", "No, said"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        ASSERT_TRUE(ViewCaughtUp());
        // A title stands between empty paragraphs: the line's block is found by its words.
        int block = 0;
        while (ModelBlockText(form, block).find(step.words) == std::string::npos) ++block;
        sim.MouseMove(BlockPoint(form, block));
        sim.MouseDblClick();
        ASSERT_TRUE(Pump([&] { return form->StatusPanelText("SymNum") == "paragraph"; }, 8000));
        ASSERT_TRUE(ReleasedAt(form, block));
        sim.Char(step.key, wxMOD_ALT);
        html::Element* made = nullptr;
        ASSERT_TRUE(Pump(
            [&] {
                made = doc->GetElementById(step.id);
                return made != nullptr;
            },
            8000))
            << doc->Body()->InnerHtml();
        EXPECT_NE(doc->ToUtf8(made->InnerText()).find(dash + step.words), std::string::npos)
            << doc->ToUtf8(made->InnerText());
    }
}

TEST_F(BookEditingStart, EditMenuTurnsEveryTableIntoParagraphs) {
    Start({Book("story.html0",
                "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Before.</DIV>"
                "<TABLE border=1><TBODY><TR><TD>a</TD><TD>b</TD></TR></TBODY></TABLE>"
                "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;After.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    mainwin::MainMenuBar& menus = form->Menus();
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus.TopMenu(1));
    form->GetEventHandler()->ProcessEvent(open);
    ASSERT_TRUE(menus.Item("MnTablesToText")->IsEnabled());
    wxCommandEvent toText(wxEVT_MENU, menus.Item("MnTablesToText")->GetId());
    form->GetEventHandler()->ProcessEvent(toText);
    html::Document* doc = form->FileDoc();
    EXPECT_EQ(doc->GetElementsByTagName("TABLE").Length(), 0);
    EXPECT_NE(doc->Body()->InnerHtml().find("a&nbsp;b</DIV>"), std::string::npos)
        << doc->Body()->InnerHtml();
    EXPECT_FALSE(core::Session().BookSaved);
}

// The edit menu's cut and paste move a whole paragraph through the system
// clipboard: cut on the selected paragraph, paste with the caret at the end
// of the one that followed it.
TEST_F(BookEditingStart, EditMenuCutAndPasteMoveAParagraph) {
    Start({Book("story.html0",
                "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Alpha.</DIV>"
                "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Beta.</DIV>"
                "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Gamma.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    core::Settings().KeepBookFormat = true;
    html::Document* doc = form->FileDoc();
    mainwin::MainMenuBar& menus = form->Menus();
    auto run = [&](const char* item) {
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus.TopMenu(1));
        form->GetEventHandler()->ProcessEvent(open);
        ASSERT_TRUE(menus.Item(item)->IsEnabled()) << item;
        wxCommandEvent click(wxEVT_MENU, menus.Item(item)->GetId());
        form->GetEventHandler()->ProcessEvent(click);
    };
    auto textOf = [&](int i, html::TextRange& r) {
        r = html::TextRange(doc, 0, 0);
        r.MoveToElementText(doc->Body()->Children().Item(i));
    };
    html::TextRange r;
    textOf(0, r);
    r.Select();
    run("MnCut0");
    ASSERT_EQ(doc->Body()->Children().Length(), 2);
    textOf(0, r);  // "Beta."
    r.Collapse(false);
    r.Select();
    run("MnPaste0");
    std::string order;
    for (html::Element* e : doc->Body()->Children()) order += e->InnerText() + "|";
    const std::string indent = "\xA0\xA0\xA0\xA0";
    EXPECT_EQ(order, indent + "Beta.|" + indent + "Alpha.|" + indent + "Gamma.|");
    EXPECT_TRUE(Pump(
        [&] {
            std::string text = ViewText();
            return text.find("Beta.") < text.find("Alpha.") &&
                   text.find("Alpha.") < text.find("Gamma.");
        },
        5000))
        << ViewText();
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_TRUE(boxes.Seen.empty());
}

const char* const ThreeParagraphs =
    "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Alpha paragraph.</DIV>"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Beta paragraph.</DIV>"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Gamma paragraph.</DIV></BODY></HTML>";

// The paragraphs' texts in the book's order, without their indent.
std::string ParagraphOrder(html::Document& doc) {
    std::string out;
    for (html::Element* e : doc.Body()->Children()) out += e->InnerText().substr(4) + "|";
    return out;
}

// A whole paragraph dragged onto a later one with the page's own pointer
// events: the drag start copies it, the release moves it before the
// paragraph under the pointer.
TEST_F(BookEditingStart, DraggedParagraphMovesBeforeTheParagraphUnderThePointer) {
    Start({Book("story.html0", ThreeParagraphs)});
    ASSERT_TRUE(Ready());
    core::Settings().KeepBookFormat = true;
    html::Document* doc = form->FileDoc();
    html::TextRange r(doc, 0, 0);
    r.MoveToElementText(doc->Body()->Children().Item(0));
    r.Select();
    ASSERT_TRUE(form->BookView().ShowModelSelection());
    ASSERT_TRUE(form->BookView().Script(
        "(function(){var from=fc.known[0].getBoundingClientRect(), "
        "to=fc.known[2].getBoundingClientRect();"
        "function at(b){return {bubbles:true, clientX:b.left+60, clientY:b.top+8};}"
        "fc.known[0].dispatchEvent(new DragEvent('dragstart', at(from)));"
        "var m=at(to); m.buttons=1; fc.known[2].dispatchEvent(new MouseEvent('mousemove', m));"
        "fc.known[2].dispatchEvent(new MouseEvent('mouseup', at(to))); return 'ok';})()"));
    auto order = [&] { return ParagraphOrder(*doc); };
    EXPECT_TRUE(
        Pump([&] { return order() == "Beta paragraph.|Alpha paragraph.|Gamma paragraph.|"; }, 8000))
        << order();
    EXPECT_FALSE(mainwin::BookEvents().ElementDragActive);
    EXPECT_FALSE(core::Session().BookSaved);
    // The moved paragraph is the selection, and the view shows the new order.
    EXPECT_EQ(html::GetSelection(doc).CreateRange().Text(),
              "\xA0\xA0\xA0\xA0"
              "Alpha paragraph.");
    EXPECT_TRUE(Pump(
        [&] {
            const std::string text = ViewText();
            return text.find("Beta") < text.find("Alpha") &&
                   text.find("Alpha") < text.find("Gamma");
        },
        5000))
        << ViewText();
    EXPECT_TRUE(boxes.Seen.empty());
}

// A paragraph chosen with a double click, as the program's own message asks,
// and dragged with the pointer onto a later paragraph moves before it.
TEST_F(BookEditingStart, DoubleClickedParagraphDraggedByThePointerMoves) {
    Start({Book("story.html0", ThreeParagraphs)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    core::Settings().KeepBookFormat = true;
    html::Document* doc = form->FileDoc();
    const std::string before = doc->Body()->InnerHtml();
    wxUIActionSimulator sim;
    sim.MouseMove(CharacterPoint(form, 0, 6));
    sim.MouseDblClick();
    const std::string whole = doc->Body()->Children().Item(0)->InnerText();
    ASSERT_TRUE(Pump([&] { return html::GetSelection(doc).CreateRange().Text() == whole; }, 8000))
        << html::GetSelection(doc).CreateRange().Text();
    ASSERT_TRUE(ViewSettled());
    const wxPoint from = CharacterPoint(form, 0, 8), to = CharacterPoint(form, 2, 8);
    sim.MouseMove(from);
    sim.MouseDown();
    for (int step = 1; step <= 8; ++step) {
        sim.MouseMove(from + wxPoint((to.x - from.x) * step / 8, (to.y - from.y) * step / 8));
        Drain();
    }
    sim.MouseUp();
    auto order = [&] { return ParagraphOrder(*doc); };
    EXPECT_TRUE(Pump(
        [&] {
            return order() == "Beta paragraph.|Alpha paragraph.|Gamma paragraph.|" ||
                   !boxes.Seen.empty();
        },
        8000))
        << order();
    EXPECT_EQ(order(), "Beta paragraph.|Alpha paragraph.|Gamma paragraph.|");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Title << ": " << boxes.Seen[0].Text;
    EXPECT_FALSE(mainwin::BookEvents().ElementDragActive);
    // One Ctrl+Z takes the whole move back: the book is as before the drag,
    // with the paragraph once; Ctrl+Y makes the move again.
    ASSERT_TRUE(ViewSettled());
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return doc->Body()->InnerHtml() == before; }, 8000))
        << doc->Body()->InnerHtml();
    EXPECT_TRUE(ViewSettled());
    EXPECT_EQ(doc->Body()->InnerHtml(), before);
    sim.Char('y', wxMOD_CONTROL);
    EXPECT_TRUE(
        Pump([&] { return order() == "Beta paragraph.|Alpha paragraph.|Gamma paragraph.|"; }, 8000))
        << order();
}

// Ctrl+E after a click in a paragraph cuts it in two in the model; one
// Ctrl+Z takes back all of the command's engine steps.
TEST_F(BookEditingStart, CtrlEAfterAClickSplitsTheParagraph) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "word" + std::to_string(i) + " ";
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
                "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" +
                    text + "</DIV><DIV align=justify>Last.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.MouseMove(BlockPoint(form, 1));
    sim.MouseClick();
    ASSERT_TRUE(Pump([&] { return form->BookView().Selection().FocusBlock == 1; }, 8000));
    const std::string whole = ModelBlockText(form, 1);
    sim.Char('e', wxMOD_CONTROL);
    ASSERT_TRUE(Pump(
        [&] { return webview::WebViewSurface::TopBlocks(*form->FileDoc()).size() == 4; }, 8000));
    const std::string head = ModelBlockText(form, 1), tail = ModelBlockText(form, 2);
    EXPECT_FALSE(head.empty());
    EXPECT_EQ(tail.rfind("\u00a0\u00a0\u00a0\u00a0", 0), 0u) << tail;  // the new paragraph's indent
    auto words = [](std::string t) {
        std::erase(t, ' ');
        return t;
    };
    EXPECT_EQ(words(head + tail.substr(std::string("\u00a0\u00a0\u00a0\u00a0").size())),
              words(whole));
    EXPECT_EQ(core::Session().UndoStepCount, 3);
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(Pump(
        [&] {
            return webview::WebViewSurface::TopBlocks(*form->FileDoc()).size() == 3 &&
                   ModelBlockText(form, 1) == whole;
        },
        8000))
        << ModelBlockText(form, 1);
}

// A double click selects the second paragraph; the move command puts it in
// front of the first in the model, and one Ctrl+Z in the book view takes the
// whole move back.
TEST_F(BookEditingStart, DoubleClickedParagraphMovesUpAndCtrlZTakesItBack) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.MouseMove(BlockPoint(form, 2));
    sim.MouseDblClick();
    ASSERT_TRUE(Pump([&] { return form->StatusPanelText("SymNum") == "paragraph"; }, 8000));
    const std::string first = ModelBlockText(form, 1), second = ModelBlockText(form, 2);
    ASSERT_TRUE(mainwin::RunCommand({"MoveElementUp"}));
    EXPECT_TRUE(
        Pump([&] { return ModelBlockText(form, 1) == second && ModelBlockText(form, 2) == first; },
             8000))
        << ModelBlockText(form, 1);
    EXPECT_EQ(core::Session().UndoStepCount, 3);
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(
        Pump([&] { return ModelBlockText(form, 1) == first && ModelBlockText(form, 2) == second; },
             8000))
        << ModelBlockText(form, 1);
}

// "insert TOC" of the Insert menu on a book with three titles: the contents
// block lands in the model and the item then offers to delete it.
TEST_F(BookEditingStart, InsertMenuBuildsTheTableOfContents) {
    std::string body;
    for (const char* t : {"First", "Second", "Third"})
        body += std::string("<SPAN id=title><DIV align=center><FONT color=#001950>") + t +
                "</FONT></DIV></SPAN><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Text.</DIV>";
    Start({Book("story.html0", "<HTML><BODY>" + body + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    mainwin::MainMenuBar& menus = form->Menus();
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus.TopMenu(3));
    form->GetEventHandler()->ProcessEvent(open);
    wxMenuItem* toc = menus.Item("MnInsertTOC");
    ASSERT_TRUE(toc->IsEnabled());
    EXPECT_EQ(std::string(toc->GetItemLabelText().utf8_str()), "insert TOC");
    wxCommandEvent insert(wxEVT_MENU, toc->GetId());
    form->GetEventHandler()->ProcessEvent(insert);
    html::Document* doc = form->FileDoc();
    ASSERT_NE(doc->GetElementById("BCONTENTS"), nullptr) << doc->Body()->InnerHtml();
    // The live view decides how far apart the titles lie; the first is always listed.
    EXPECT_EQ(std::string(doc->Links().Item(0)->GetAttribute("href")), "#FcToc_1");
    EXPECT_EQ(std::string(toc->GetItemLabelText().utf8_str()), "delete TOC");
    EXPECT_FALSE(menus.Item("MnInsertTOCAll")->IsEnabled());
}

// "insert TOC" of a corpus novel lists every chapter, at the window's first
// size and at 800 pixels wide alike: the contents does not hang on the
// layout, and a chapter of one short paragraph keeps the next chapter's entry.
TEST_F(BookEditingStart, InsertTocListsEveryChapterOfANovelAtEveryWidth) {
    const std::filesystem::path novel = std::filesystem::path(FC_CORPUS_DIR) / "katrine.txt";
    if (!StartOnCopyOf(novel)) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Pump([&] { return !form->BookView().Partial(); }, 60000));
    ASSERT_TRUE(Settle());
    std::vector<std::string> chapters;
    for (const mainwin::testing::CorpusChapter& c :
         mainwin::testing::CorpusChapters(core::FromFsPath(novel.string())))
        chapters.push_back(c.Heading);
    ASSERT_EQ(chapters.size(), 28u);
    html::Document* doc = form->FileDoc();
    for (const int width : {form->GetSize().x, 800}) {
        SCOPED_TRACE(width);
        form->SetSize(width, form->GetSize().y);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(ChooseMenuItem("MnInsertTOC"));
        html::Element* block = doc->GetElementById("BCONTENTS");
        ASSERT_NE(block, nullptr);
        std::vector<std::string> entries;
        for (const html::Element* e : block->All())
            if (e->Is("A")) entries.push_back(core::TrimBlanks(e->InnerText()));
        size_t at = 0;
        for (const std::string& chapter : chapters) {
            while (at < entries.size() && entries[at] != chapter) ++at;
            EXPECT_LT(at, entries.size()) << "no entry for chapter " << chapter;
        }
        ASSERT_TRUE(ChooseMenuItem("MnInsertTOC"));  // "delete TOC"
        ASSERT_EQ(doc->GetElementById("BCONTENTS"), nullptr);
    }
}

// "mark note block" of the Format menu on the two selected notes, then
// "unmark all note blocks": the block comes and goes in the model.
TEST_F(BookEditingStart, FormatMenuMarksAndUnmarksTheNoteBlock) {
    const std::string indent = "&nbsp;&nbsp;&nbsp;&nbsp;";
    Start({Book("story.html0", "<HTML><BODY><DIV align=justify>" + indent +
                                   "Story<A href=\"#n1\">1</A>.</DIV><DIV align=justify>" + indent +
                                   "<A name=n1>1</A> First note.</DIV><DIV align=justify>" +
                                   indent + "<A name=n2>2</A> Second note.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    html::TextRange notes = html::CreateTextRange(doc), last = html::CreateTextRange(doc);
    ASSERT_TRUE(notes.MoveToElementText(doc->Body()->Children().Item(1)));
    ASSERT_TRUE(last.MoveToElementText(doc->Body()->Children().Item(2)));
    notes.SetEndPoint("EndToEnd", last);
    notes.Select();
    mainwin::MainMenuBar& menus = form->Menus();
    wxCommandEvent mark(wxEVT_MENU, menus.Item("MnNoteBlock")->GetId());
    form->GetEventHandler()->ProcessEvent(mark);
    const html::Element* block = doc->GetElementById("NoteBlock");
    ASSERT_NE(block, nullptr) << doc->Body()->InnerHtml();
    EXPECT_NE(block->InnerHtml().find("Second note."), std::string::npos);
    EXPECT_EQ(form->StatusPanelText("SymNum"), "note block");
    wxCommandEvent unmark(wxEVT_MENU, menus.Item("MnUnmarkAllNoteBlocks")->GetId());
    form->GetEventHandler()->ProcessEvent(unmark);
    EXPECT_EQ(doc->GetElementById("NoteBlock"), nullptr);
    EXPECT_EQ(doc->Anchors().Length(), 2) << "the notes stay";
}

// A word selected in the view and Ctrl+B: the model holds it in bold; Ctrl+Z
// takes the bold away again.
TEST_F(BookEditingStart, CtrlBMakesTheSelectedWordBoldAndCtrlZRestoresIt) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    const std::string before = doc->Body()->InnerHtml();
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    ASSERT_TRUE(form->BookView().Script(
        "(function(){var t=fc.known[1].firstChild; var r=document.createRange(); "
        "r.setStart(t,4); r.setEnd(t,9); var s=getSelection(); "
        "s.removeAllRanges(); s.addRange(r); return 'ok';})()"));
    ASSERT_TRUE(
        Pump([&] { return html::GetSelection(doc).CreateRange().Text() == "First"; }, 8000));
    sim.Char('b', wxMOD_CONTROL);
    ASSERT_TRUE(Pump(
        [&] { return doc->Body()->InnerHtml().find("<B>First</B>") != std::string::npos; }, 8000))
        << doc->Body()->InnerHtml();
    EXPECT_FALSE(core::Session().BookSaved);
    // Over a partly bold selection Ctrl+B makes all of it bold.
    ASSERT_TRUE(form->BookView().Script(
        "(function(){var b=fc.known[1].querySelector('b').firstChild, t=fc.known[1].lastChild; "
        "var r=document.createRange(); r.setStart(b,0); r.setEnd(t,t.data.length); "
        "var s=getSelection(); s.removeAllRanges(); s.addRange(r); return 'ok';})()"));
    ASSERT_TRUE(Pump(
        [&] { return html::GetSelection(doc).CreateRange().Text() == "First paragraph."; }, 8000));
    sim.Char('b', wxMOD_CONTROL);
    EXPECT_TRUE(Pump(
        [&] {
            return doc->Body()->InnerHtml().find("<B>First paragraph.</B>") != std::string::npos;
        },
        8000))
        << doc->Body()->InnerHtml();
    sim.Char('z', wxMOD_CONTROL);
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return doc->Body()->InnerHtml() == before; }, 8000))
        << doc->Body()->InnerHtml();
}

// With "keep original format" on, Enter in the middle of a paragraph splits
// it into two paragraphs of the model; Shift+comma types the single angle
// quotation mark.
TEST_F(BookEditingStart, EnterSplitsAParagraphAndShiftCommaTypesAnAngleQuote) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    core::Settings().KeepBookFormat = true;
    html::Document* doc = form->FileDoc();
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    // The caret behind "First " of "    First paragraph.".
    ASSERT_TRUE(CaretInView(form, 1, "", 10));
    ASSERT_TRUE(Pump([&] { return html::GetSelection(doc).CreateRange().Start() > 0; }, 5000));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(Pump([&] { return doc->Body()->Children().Length() == 4; }, 8000))
        << doc->Body()->InnerHtml();
    EXPECT_EQ(ModelBlockText(form, 1), "\u00a0\u00a0\u00a0\u00a0First");
    EXPECT_EQ(ModelBlockText(form, 2), "\u00a0\u00a0\u00a0\u00a0paragraph.");
    EXPECT_FALSE(core::Session().BookSaved);
    ASSERT_TRUE(CaretInView(form, 3, "", 4));
    sim.Char(',', wxMOD_SHIFT);
    EXPECT_TRUE(Pump(
        [&] {
            return ModelBlockText(form, 3) == "\u00a0\u00a0\u00a0\u00a0\u2039Second paragraph.";
        },
        8000))
        << ModelBlockText(form, 3);
}

}  // namespace
