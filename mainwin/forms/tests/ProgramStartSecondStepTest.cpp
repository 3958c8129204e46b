// The second step of a session, after its first minutes: the corrector after
// a save, the reader's look on a book opened in reader mode, the place where
// the last book was left.
#include <gtest/gtest.h>

#include "corrector/CorrectorState.h"
#include "corrector/forms/ToolFloatF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "readview/ReadingViewState.h"

namespace {

using namespace programstart;

class SecondStep : public ProgramStart {
  protected:
    bool CorrectorShown() {
        return Pump([] { return corrector::ToolFloatF::Instance() != nullptr; }, 5000);
    }
    bool CorrectorGone() {
        corrector::UnloadToolFloat();
        return Pump([] { return corrector::ToolFloatF::Instance() == nullptr; }, 5000);
    }
    // The page of the book view, as the page box shows it, once the view
    // has stood still.
    int ShownPage() {
        Drain();
        return readview::ReadingView().CurrentPage;
    }
};

// A book of many short paragraphs, some pages long.
std::string LongBook() {
    std::string body;
    for (int i = 1; i <= 240; ++i)
        body += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Paragraph " + std::to_string(i) +
                " of the long book, long enough to fill most of one line.</DIV>";
    return "<HTML><BODY><H2 id=BookTitle align=center>Long</H2>" + body + "</BODY></HTML>";
}

// A save opens and ends its wait window; the corrector opens afterwards by
// F10 and by Tools > Book Corrector as before it.
TEST_F(SecondStep, AfterASaveTheCorrectorOpensByItsKeyAndByItsMenu) {
    const std::string book = Book("story.html0", SmallBook);
    Start({book});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(CorrectorGone());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    ASSERT_TRUE(CaretInView(form, 2, "", 21));
    sim.Text("X");
    ASSERT_TRUE(Pump(
        [&] { return ModelBlockText(form, 2).find("paragraph.X") != std::string::npos; }, 8000));
    sim.Char('s', wxMOD_CONTROL);
    ASSERT_TRUE(Pump([&] {
        return core::Session().BookSaved &&
               core::ReadWholeFile(core::FromFsPath(book)).find("paragraph.X") != std::string::npos;
    }));
    ASSERT_TRUE(ViewSettled());

    PointAtView(form, sim);
    sim.Char(WXK_F10);
    EXPECT_TRUE(CorrectorShown()) << "F10";
    ASSERT_TRUE(CorrectorGone());
    ASSERT_TRUE(ChooseMenuItem("MnBookCorrector"));
    EXPECT_TRUE(CorrectorShown()) << "Tools > Book Corrector";
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// In reader mode a book opened with a look of its own (as every book the
// program saved has) shows the reader's background and weight, and the
// reader's set stays as it was; back in the editor mode the book's own look
// returns.
TEST_F(SecondStep, ABookOpenedInReaderModeShowsTheReadersLook) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_FALSE(core::Settings().EditorModeFlag);
    ASSERT_TRUE(Settle());
    const std::string look =
        "(function(){var s=getComputedStyle(document.body); "
        "return s.backgroundColor+'|'+s.fontWeight;})()";
    const std::string own =
        "<HTML><BODY style=\"FONT-WEIGHT:normal; FONT-SIZE:small\" text=000000 bgColor=FFFFE0>"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;A book of its own look.</DIV></BODY></HTML>";
    OpenAndAsk("own.html0", own, 2, "0");
    std::string shown;
    const auto shows = [&](const char* expected) {
        return Pump([&] { return form->BookView().Script(look, &shown) && shown == expected; },
                    8000);
    };
    EXPECT_TRUE(shows("rgb(240, 248, 255)|700")) << shown;
    EXPECT_EQ(core::Settings().ReadStyle.FontWeight, "bold");

    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(core::Settings().EditorModeFlag);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(shows("rgb(255, 255, 224)|400")) << shown;
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The program closed on page 3 of a book opens it again on page 3.
TEST_F(SecondStep, TheLastBookReopensWhereItWasLeft) {
    Start({Book("long.html0", LongBook())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    webview::WebViewSurface& view = form->BookView();
    ASSERT_TRUE(view.Script("window.scrollTo(0, Math.round(2.4*window.innerHeight)); 'ok'"));
    ASSERT_TRUE(Pump([&] { return ShownPage() == 3; }, 8000)) << ShownPage();
    Close();

    Start({});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ShownPage(), 3);
    std::string top;
    ASSERT_TRUE(
        form->BookView().Script("String(Math.round(window.scrollY/window.innerHeight*10))", &top));
    EXPECT_EQ(top, "24");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
