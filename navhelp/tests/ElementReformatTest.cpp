// The element browser's re-formatting run on model documents, and the
// centred form of markup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "corrector/FormatSelection.h"
#include "navhelp/ElementReformat.h"
#include "platform/html/Dom.h"

namespace {

using navhelp::FormatAsCentred;
using navhelp::ReformatRequest;

TEST(FormatAsCentred, Table) {
    struct Case {
        const char* Html;
        bool KeepStyles;
        const char* Centred;
    };
    const Case cases[] = {
        {"<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Some <B>bold</B> word</DIV>", false,
         "<DIV align=center>Some bold word</DIV>"},
        {"<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Some <STRONG>bold</STRONG> word</DIV>", true,
         "<DIV align=center>Some <B>bold</B> word</DIV>"},
        {"<SPAN id=title><DIV align=center><FONT color=#000080><B>Chapter One</B></FONT></DIV>"
         "</SPAN>",
         false, "<DIV align=center>Chapter One</DIV>"},
        {"<SPAN id=title><DIV align=center><FONT color=#000080><B>Chapter One</B></FONT></DIV>"
         "</SPAN>",
         true, "<DIV align=center><B>Chapter One</B></DIV>"},
        {"<B>bold run</B>", false, "bold run"},
        {"<B>bold run</B>", true, "<B>bold run</B>"},
        {"<DIV align=justify>See <A href=\"#n1\">note</A> and <img src=\"a.png\"></DIV>", false,
         "<DIV align=center>See <A href=\"#n1\">note</A> and <img src=\"a.png\"></DIV>"},
        {"<DIV align=justify>a &lt;b&gt; c</DIV>\r\n", false,
         "<DIV align=center>a \x8B"
         "b\x9B c</DIV>"},
        {"<I><DIV align=justify>one</DIV><DIV align=justify>two</DIV></I>", true,
         "<DIV align=center><I>one</I></DIV><DIV align=center><I>two</I></DIV>"},
    };
    for (const Case& c : cases) {
        std::string html = c.Html;
        FormatAsCentred(html, c.KeepStyles);
        EXPECT_EQ(html, c.Centred) << c.Html << (c.KeepStyles ? " (keep styles)" : "");
    }
}

// The status panel's texts in the order they were shown.
class StatusRecorder : public core::IMainWindow {
  public:
    std::vector<std::string> Texts;
    void SetStatusPanelText(const std::string& key, const std::string& text) override {
        if (key == "msg") Texts.push_back(text);
    }
    std::string StatusPanelText(const std::string&) const override {
        return Texts.empty() ? "" : Texts.back();
    }
    void SetBusyPointer(bool) override {}
    void SetPageNumBoxVisible(bool) override {}
    void SetCaption(const std::string&) override {}
    core::WindowShowState ShowState() const override { return {}; }
    int32_t ClientWidthTwips() const override { return 0; }
    void SwitchTimerOn(const std::string&) override {}
    void SetControlBackColor(const std::string&, int32_t) override {}
    void SetControlTextColor(const std::string&, int32_t) override {}
    void FocusBookView() override {}
};

const std::string Empty = "<DIV align=justify></DIV>";

std::string Par(const std::string& text) {
    return "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + text + "</DIV>";
}

std::string Title(const std::string& text) {
    return "<SPAN id=title><DIV align=center><B>" + text + "</B></DIV></SPAN>";
}

class ReformatRun : public ::testing::Test {
  protected:
    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SetMainWindow(&status);
    }
    void TearDown() override { core::SetMainWindow(nullptr); }
    // Loads the book, lists the kind and runs the action on the rows.
    int32_t Run(const std::string& body, const std::string& kind, const std::string& action,
                const std::vector<int>& rows) {
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>", 1251);
        before = doc.Body()->InnerHtml();
        found = navhelp::GetElementsWithBrowser(doc, kind, {});
        core::Session().BookSaved = true;
        ReformatRequest r{action, kind, "Type tag/text here. FOR EXPERTS ONLY",
                          static_cast<int>(found.Rows.size()), rows};
        return navhelp::ReformatSelectedElements(doc, found, r);
    }
    std::string Body() const { return doc.Body()->InnerHtml(); }
    int Count(const char* tag) const { return doc.GetElementsByTagName(tag).Length(); }

    core::TempProgramFolder dir;
    StatusRecorder status;
    html::Document doc;
    navhelp::FoundElementList found;
    std::string before;
};

TEST_F(ReformatRun, DeleteTakesExactlyTheSelectedRowsAndOneUndoRestores) {
    const std::string body =
        Par("one") + Empty + Par("two") + Empty + Par("three") + Empty + Par("four") + Empty;
    EXPECT_EQ(Run(body, "empty paragraphs", "delete", {0, 1, 3}), 3);
    EXPECT_EQ(core::Session().UndoStepCount, 3);
    EXPECT_FALSE(core::Session().BookSaved);
    // The third empty paragraph, between "three" and "four", stays.
    const html::ElementCollection divs = doc.GetElementsByTagName("DIV");
    ASSERT_EQ(divs.Length(), 5);
    EXPECT_EQ(divs.Item(3)->InnerText(), "");
    EXPECT_NE(divs.Item(2)->InnerText().find("three"), std::string::npos);
    EXPECT_NE(divs.Item(4)->InnerText().find("four"), std::string::npos);
    ASSERT_TRUE(corrector::UndoRedo(doc, "undo"));
    EXPECT_EQ(Body(), before);
}

TEST_F(ReformatRun, EveryActionOnItsRows) {
    const std::string titles = Title("A") + Par("x.") + Title("B") + Par("y.") + Title("C");
    EXPECT_EQ(Run(titles, "titles", "paragraph", {0, 1, 2}), 3);
    EXPECT_EQ(doc.GetElementsByName("title").Length(), 0);
    EXPECT_EQ(Count("DIV"), 5);

    for (const char* action : {"page break before", "page break after"}) {
        EXPECT_EQ(Run(Par("x.") + Title("A") + Par("y."), "titles", action, {0}), 1) << action;
        EXPECT_EQ(Count("HR"), 1) << action;
        EXPECT_EQ(Count("DIV"), 3) << "no empty paragraphs";
        const bool before = std::string(action) == "page break before";
        EXPECT_TRUE(doc.Body()->Children().Item(before ? 1 : 2)->Is("HR")) << action;
    }

    EXPECT_EQ(Run(Par("a <FONT style=\"BACKGROUND-COLOR: #ffb848\">found</FONT> b"), "marks",
                  "unmark", {0}),
              1);
    ASSERT_EQ(Count("FONT"), 1);
    EXPECT_EQ(doc.GetElementsByTagName("FONT").Item(0)->GetStyle().BackgroundColor(), "");
    EXPECT_EQ(doc.GetElementsByTagName("FONT").Item(0)->InnerText(), "found");

    EXPECT_EQ(Run(Par("a <B>b</B> c <B>d</B>"), "bold (B)", "user text/tag", {0, 1}), 2);
    EXPECT_EQ(doc.Body()->InnerText().find("Type tag/text here. FOR EXPERTS ONLY"),
              doc.Body()->InnerText().find("Type"));
    EXPECT_EQ(Count("B"), 0);
    EXPECT_EQ(core::Session().UndoStepCount, 2);

    // A title keeps its neighbours apart by empty paragraphs; each changed
    // element's own neighbours are judged.
    EXPECT_EQ(Run(Par("x.") + Par("Chapter") + Par("y.") + Par("Part") + Par("z."),
                  "short paragraphs", "title", {1, 3}),
              2);
    EXPECT_EQ(doc.GetElementsByName("title").Length(), 2);
    EXPECT_EQ(Count("DIV"), 9) << Body();
    const html::ElementCollection top = doc.Body()->Children();
    EXPECT_EQ(top.Item(2)->GetAttribute("id"), "title");
    EXPECT_EQ(top.Item(1)->InnerText(), top.Item(3)->InnerText()) << "empty paragraphs around";
}

TEST_F(ReformatRun, StatusRunsThroughEveryRowAndNothingSelectedChangesNothing) {
    EXPECT_EQ(Run(Empty + Empty + Empty, "empty paragraphs", "delete", {1}), 1);
    EXPECT_EQ(status.Texts,
              (std::vector<std::string>{
                  "...re-formatting elements...", "...re-formatting elements...0",
                  "...re-formatting elements...1", "...re-formatting elements...2", ""}));

    for (const std::vector<int>& rows : {std::vector<int>{}, std::vector<int>{0}}) {
        const char* action = rows.empty() ? "delete" : "typed action";
        EXPECT_EQ(Run(Empty + Empty, "empty paragraphs", action, rows), 0);
        EXPECT_EQ(Body(), before);
        EXPECT_FALSE(core::Session().BookSaved) << "the book counts as changed";
    }
}

}  // namespace
