/*
 * Converts titles, subtitles and paragraphs into one another on small model books and checks the
 * markup, the progress texts, the undo count and the saved flag. The fixture sets the two standard
 * colours and Load puts known values into the session, so a test can tell a command that did
 * nothing from one that did. Expected markup goes through a second document before it is compared.
 * The undo checks rely on the step count that the conversion left behind, so they come directly
 * after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "corrector/FormatSelection.h"
#include "corrector/TitleConversions.h"
#include "editops/tests/StatusWindow.h"
#include "platform/html/Dom.h"

namespace corrector {
namespace {

// Builds a heading in the form the conversions look for: the id on the SPAN tells title from
// subtitle, and the colour sits on the FONT inside it.
std::string Element(const std::string& id, const std::string& color, const std::string& text) {
    return "<SPAN id=" + id + "><DIV align=center><FONT color=" + color + ">" + text +
           "</FONT></DIV></SPAN>";
}

class ConversionTest : public ::testing::Test {
  protected:
    html::Document doc{1251};
    editops::fakes::StatusWindow status;

    void SetUp() override {
        core::ResetSettings();
        core::ResetGlobals();
        core::ResetForm1();
        CountedUndoMark() = {};
        // The standard colours. A conversion swaps one for the other only where the heading
        // carries the standard colour of its old kind.
        core::Settings().TitleColor = "#001950";
        core::Settings().SubtitleColor = "#007373";
    }
    void Load(const std::string& body) {
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>", 1251);
        core::Session().BookSaved = true;
        // A marker that differs from every count a successful conversion leaves in these tests (2
        // or 3), so finding 7 afterwards means the count was not touched.
        core::Session().UndoStepCount = 7;
    }
    std::string Html() const { return doc.Body()->InnerHtml(); }
    // Loads the expected body into a second document with the same code page and reads it back, so
    // that both sides of a comparison have the serialiser's own spelling of tags and attributes.
    static std::string AsEngineWrites(const std::string& body) {
        html::Document other{1251};
        other.Load("<HTML><BODY>" + body + "</BODY></HTML>", 1251);
        return other.Body()->InnerHtml();
    }
};

TEST_F(ConversionTest, SubtitlesBecomeTitlesWithProgressAndOneUndo) {
    Load("<DIV>a</DIV>" + Element("subtitle", "#007373", "S1") +
         Element("subtitle", "#007373", "S2") + Element("subtitle", "#007373", "S3"));
    ConvertSubtitlesToTitles(doc);
    EXPECT_EQ(Html(), AsEngineWrites("<DIV>a</DIV>" + Element("title", "#001950", "S1") +
                                     Element("title", "#001950", "S2") +
                                     Element("title", "#001950", "S3")));
    const std::string p = "...converting subtitles to titles...";
    // Progress is the share done after each element, cut to a whole number: 1 of 3 gives 33%, 2 of
    // 3 gives 66%. `shown` gathers the texts one after another.
    EXPECT_EQ(status.shown, p + "33%" + p + "66%" + p + "100%");
    EXPECT_EQ(status.panels["msg"], "");
    // One step for each of the three subtitles, replacing the 7 set by Load. The single undo call
    // below has to take back all three.
    EXPECT_EQ(core::Session().UndoStepCount, 3);
    EXPECT_FALSE(core::Session().BookSaved);
    ASSERT_TRUE(UndoRedo(doc, "undo"));
    EXPECT_EQ(doc.GetElementsByName("subtitle").Length(), 3) << "one undo takes all back";
}

TEST_F(ConversionTest, ColoursFollowOnlyTheStandardOnes) {
    struct Case {
        const char* name;
        std::string titleColor, before, after;
    } cases[] = {
        {"own colour kept", "#001950", Element("subtitle", "#ff0000", "S"),
         Element("title", "#ff0000", "S")},
        {"equal colours: ids only", "#007373", Element("subtitle", "#007373", "S"),
         Element("title", "#007373", "S")},
    };
    // SubtitleColor stays #007373 from SetUp. In the first row #ff0000 differs from it and is
    // kept; in the second the title colour is the same, so only the id changes.
    for (const Case& c : cases) {
        core::Settings().TitleColor = c.titleColor;
        Load(c.before);
        ConvertSubtitlesToTitles(doc);
        EXPECT_EQ(Html(), AsEngineWrites(c.after)) << c.name;
    }
}

TEST_F(ConversionTest, NothingToConvertChangesNothing) {
    const std::string book = "<DIV>a</DIV>" + Element("title", "#001950", "T");
    Load(book);
    ConvertSubtitlesToTitles(doc);
    EXPECT_EQ(Html(), AsEngineWrites(book));
    EXPECT_EQ(core::Session().UndoStepCount, 7);
    EXPECT_TRUE(core::Session().BookSaved);
    EXPECT_EQ(status.shown, "");
}

// The way back is no exact inverse: once the titles are subtitles nothing sets them apart from S,
// so S ends up a title too.
TEST_F(ConversionTest, TitlesToSubtitlesAndBack) {
    const std::string book = Element("title", "#001950", "T1") + "<DIV>a</DIV>" +
                             Element("subtitle", "#007373", "S") +
                             Element("title", "#001950", "T2");
    Load(book);
    ConvertTitlesToSubtitles(doc);
    EXPECT_EQ(doc.GetElementsByName("title").Length(), 0);
    EXPECT_EQ(doc.GetElementsByName("subtitle").Length(), 3);
    // Only the two titles were converted; the subtitle already there adds no step.
    EXPECT_EQ(core::Session().UndoStepCount, 2);
    ConvertSubtitlesToTitles(doc);
    EXPECT_EQ(Html(),
              AsEngineWrites(Element("title", "#001950", "T1") + "<DIV>a</DIV>" +
                             Element("title", "#001950", "S") + Element("title", "#001950", "T2")));
}

// The titles go first, then the subtitles; one undo takes the whole run back.
TEST_F(ConversionTest, TitlesAndSubtitlesBecomeParagraphs) {
    // The bold part shows what happens to inline markup: the paragraph keeps the text alone, with
    // a blank where the tag stood, so T<B>1</B> becomes "T 1".
    const std::string t1 = Element("title", "#001950", "T<B>1</B>");
    const std::string s1 = Element("subtitle", "#007373", "S1");
    const std::string t2 = Element("title", "#001950", "T2");
    const std::string s2 = Element("subtitle", "#007373", "S2");
    const auto par = [](const std::string& text) {
        return "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + text + "</DIV>";
    };
    const std::string titles = "...converting titles to paragraphs...";
    const std::string subtitles = "...converting subtitles to paragraphs...";
    // `steps` is the total over both passes, 2 titles and 1 subtitle making 3, while the
    // percentages in `shown` start again for the second pass. A pass with no elements shows no
    // text.
    struct Case {
        const char* name;
        std::string book, after;
        int steps;
        std::string shown;
    } cases[] = {
        {"two titles and a subtitle", t1 + s1 + t2, par("T 1") + par("S1") + par("T2"), 3,
         titles + "50%" + titles + "100%" + subtitles + "100%"},
        {"subtitles only", s1 + "<DIV>a</DIV>" + s2, par("S1") + "<DIV>a</DIV>" + par("S2"), 2,
         subtitles + "50%" + subtitles + "100%"},
        {"nothing to convert", "<DIV>a</DIV>", "<DIV>a</DIV>", 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.book);
        const std::string original = Html();
        // The texts pile up across the rows of this one test, so the earlier row's have to go
        // first.
        status.shown.clear();
        ConvertTitlesAndSubtitlesToParagraphs(doc);
        EXPECT_EQ(Html(), AsEngineWrites(c.after));
        EXPECT_EQ(core::Session().UndoStepCount, c.steps);
        EXPECT_EQ(status.shown, c.shown);
        EXPECT_FALSE(core::Session().BookSaved) << "set also when nothing changed";
        // 7 is Load's marker for no steps made, so this row has nothing to undo.
        if (c.steps == 7) continue;
        ASSERT_TRUE(UndoRedo(doc, "undo"));
        EXPECT_EQ(Html(), original);
    }
}

}  // namespace
}  // namespace corrector
