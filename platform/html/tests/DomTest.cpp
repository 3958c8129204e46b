#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/html/Browser.h"
#include "platform/html/Dom.h"
#include "platform/html/ElementOrder.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"
#include "platform/winapi/CodePages.h"

using namespace html;

namespace {

const char* kBook =
    "<HTML><META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">"
    "<BODY text=#000000 bgColor=#FFFFFF>"
    "<H2 id=BookAuthor align=center><FONT color=#ff0000><B>Author</B></FONT></H2>\r\n"
    "<H2 id=BookTitle align=center><FONT color=#B90000><B>Title</B></FONT></H2>\r\n"
    "<SPAN id=title><DIV align=center><FONT color=#001950><B>One</B></FONT></DIV></SPAN>\r\n"
    "<DIV id=p1 align=justify>&nbsp;&nbsp;&nbsp;&nbsp;First <A name=fcn__1>para</A>.</DIV>\r\n"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Second<BR>line.</DIV>\r\n"
    "<SPAN id=title><DIV align=center><FONT color=#001950><B>Two</B></FONT></DIV></SPAN>\r\n"
    "<DIV align=center><IMG src=\"pic.jpg\" width=200 height=100></DIV>\r\n"
    "</BODY></HTML>";

std::unique_ptr<Document> Book() {
    auto d = std::make_unique<Document>();
    d->Load(kBook);
    return d;
}

// Two documents edited the same way in two ways agree after the edits and
// after each undo step: markup, `all` order, layout and text.
void ExpectSameAtEveryUndoStep(Document& one, Document& all) {
    do {
        ASSERT_EQ(one.Body()->InnerHtml(), all.Body()->InnerHtml());
        ASSERT_EQ(one.AllLength(), all.AllLength());
        for (int i = 0; i < all.AllLength(); ++i) {
            ASSERT_EQ(all.All(i)->SourceIndex(), i);
            ASSERT_EQ(one.All(i)->TagName(), all.All(i)->TagName());
            ASSERT_EQ(one.All(i)->OffsetTop(), all.All(i)->OffsetTop());
        }
        ASSERT_EQ(one.Body()->InnerText(), all.Body()->InnerText());
    } while (one.Undo() & all.Undo());
    EXPECT_FALSE(one.CanUndo() || all.CanUndo());
}

}  // namespace

TEST(Lookup, AllAndSourceIndexFollowDocumentOrder) {
    auto d = Book();
    ASSERT_EQ(d->All(0), d->DocumentElement());
    for (int i = 0; i < d->AllLength(); ++i) EXPECT_EQ(d->All(i)->SourceIndex(), i);
    EXPECT_EQ(d->All(1)->TagName(), "HEAD");

    // all(id) gives one element or several.
    EXPECT_EQ(d->AllNamed("BookAuthor").Length(), 1);
    ElementCollection titles = d->AllNamed("title");
    ASSERT_EQ(titles.Length(), 2);
    EXPECT_LT(titles.Item(0)->SourceIndex(), titles.Item(1)->SourceIndex());
    EXPECT_EQ(d->GetElementById("title"), titles.Item(0));
    // getElementsByName finds by id too, as the engine does.
    EXPECT_EQ(d->GetElementsByName("BookTitle").Length(), 1);
    EXPECT_EQ(d->GetElementsByName("fcn__1").Item(0)->TagName(), "A");
    EXPECT_EQ(d->Tags("h2").Length(), 2);
    EXPECT_EQ(d->GetElementsByTagName("DIV").Length(), 5);
    EXPECT_EQ(d->Anchors().Length(), 1);
    EXPECT_EQ(d->Images().Length(), 1);
    EXPECT_EQ(d->BgColor(), "#ffffff");
    EXPECT_EQ(d->FgColor(), "#000000");

    // Insertions and removals keep the index in document order.
    Element* second = titles.Item(1);
    int before = second->SourceIndex();
    ASSERT_TRUE(second->InsertAdjacentHtml("beforeBegin", "<HR><DIV align=justify><B>x</B></DIV>"));
    EXPECT_EQ(second->SourceIndex(), before + 3);
    EXPECT_EQ(d->All(before)->TagName(), "HR");
    EXPECT_EQ(d->All(before + 2)->TagName(), "B");
    ASSERT_TRUE(d->GetElementById("p1")->SetOuterHtml(""));
    EXPECT_EQ(second->SourceIndex(), before + 3 - 2);
    for (int i = 0; i < d->AllLength(); ++i) EXPECT_EQ(d->All(i)->SourceIndex(), i);
    EXPECT_EQ(d->GetElementById("p1"), nullptr);
}

// Lookups by id, name and tag follow attribute edits, their undo, and
// elements that move between the blocks of a big book's `all` sequence.
TEST(Lookup, ByIdNameAndTagFollowEditsAndUndo) {
    auto d = Book();
    Element* p1 = d->GetElementById("p1");
    ASSERT_TRUE(p1->SetAttribute("id", "moved"));
    EXPECT_EQ(d->GetElementById("p1"), nullptr);
    EXPECT_EQ(d->GetElementById("moved"), p1);
    ASSERT_TRUE(p1->SetAttribute("NAME", "named"));
    EXPECT_EQ(d->GetElementsByName("named").Item(0), p1);
    ASSERT_TRUE(p1->RemoveAttribute("id"));
    EXPECT_TRUE(d->AllNamed("moved").Empty());
    EXPECT_EQ(d->AllNamed("named").Item(0), p1);
    ASSERT_TRUE(d->Undo() && d->Undo());
    EXPECT_EQ(d->GetElementById("moved"), p1);
    EXPECT_TRUE(d->AllNamed("named").Empty());
    ASSERT_TRUE(d->Undo());
    EXPECT_EQ(d->GetElementById("p1"), p1);
    // An unknown tag keeps the case it was written in and is found in any.
    ASSERT_TRUE(p1->InsertAdjacentHtml("afterEnd", "<xtag>x</xtag>"));
    EXPECT_EQ(d->GetElementsByTagName("XTAG").Length(), 1);
    EXPECT_EQ(d->GetElementsByTagName("xTag").Length(), 1);

    std::string body;
    for (int i = 0; i < 3000; ++i) body += "<DIV id=d" + std::to_string(i) + "><B>b</B></DIV>";
    Document big;
    big.Load("<BODY>" + body + "</BODY>");
    for (int i = 0; i < 3000; i += 3)
        big.GetElementById("d" + std::to_string(i))
            ->InsertAdjacentHtml("afterEnd", "<P id=n" + std::to_string(i) + ">p</P>");
    for (int i = 1; i < 3000; i += 3) big.GetElementById("d" + std::to_string(i))->SetOuterHtml("");
    for (int i = 0; i < big.AllLength(); ++i) ASSERT_EQ(big.All(i)->SourceIndex(), i);
    for (int i = 0; i < 3000; ++i) {
        Element* e = big.GetElementById("d" + std::to_string(i));
        ASSERT_EQ(e == nullptr, i % 3 == 1) << i;
        if (e) {
            EXPECT_EQ(big.AllNamed(e->Id()).Item(0), e);
        }
    }
    EXPECT_EQ(big.GetElementsByTagName("P").Length(), 1000);
    EXPECT_EQ(big.GetElementsByTagName("B").Length(), 2000);
    EXPECT_EQ(big.GetElementById("n2997")->SourceIndex(),
              big.GetElementById("d2997")->SourceIndex() + 2);
}

// The `all` sequence keeps only half a key of each id and name: two ids that
// share it are still told apart, by id and by name.
TEST(Lookup, IdsSharingAKeyHalfAreToldApart) {
    std::string first, second;
    std::unordered_map<uint16_t, std::string> seen;
    for (int i = 0; second.empty(); ++i) {
        std::string id = "k" + std::to_string(i);
        auto [it, fresh] = seen.emplace(ElementOrder::HalfKey(ElementOrder::KeyOf(id)), id);
        if (!fresh) first = it->second, second = id;
    }
    ASSERT_NE(ElementOrder::KeyOf(first), ElementOrder::KeyOf(second));
    Document d;
    d.Load("<BODY><DIV id=" + first + ">1</DIV><A name=" + second + ">2</A><P id=" + second +
           ">3</P></BODY>");
    ASSERT_NE(d.GetElementById(first), nullptr);
    EXPECT_EQ(d.GetElementById(first)->TagName(), "DIV");
    EXPECT_EQ(d.GetElementById(second)->TagName(), "P");
    const ElementCollection named = d.GetElementsByName(second);
    ASSERT_EQ(named.Length(), 2);
    EXPECT_EQ(named.Item(0)->TagName(), "A");
    EXPECT_EQ(d.AllNamed(first).Length(), 1);

    // An element whose id and name are one is found once; a name whose half
    // key is the largest is found too.
    std::string top;
    for (int i = 0; top.empty(); ++i) {
        const std::string name = "m" + std::to_string(i);
        if (ElementOrder::HalfKey(ElementOrder::KeyOf(name)) == 0xFFFF) top = name;
    }
    d.Load("<BODY><A id=same name=same>1</A><P id=" + top + ">2</P></BODY>");
    EXPECT_EQ(d.AllNamed("same").Length(), 1);
    ASSERT_EQ(d.AllNamed(top).Length(), 1);
    EXPECT_EQ(d.GetElementById(top)->TagName(), "P");
}

// A lookup by tag takes the elements of a key without reading them where one
// tag name alone gives the key: two names that share a key are still told
// apart, and a tag no element of the book carries gives nothing, though an
// earlier book had it.
TEST(Lookup, TagsSharingAKeyAreToldApart) {
    // Letters from a scrambled count meet a shared key within some hundred
    // thousand names.
    std::string first, second;
    std::unordered_map<uint32_t, std::string> seen;
    for (uint32_t i = 0; second.empty(); ++i) {
        std::string tag = "T";
        for (uint32_t x = i * 2654435761u, k = 0; k < 6; ++k, x /= 26) tag += char('A' + x % 26);
        auto [it, fresh] = seen.emplace(ElementOrder::KeyOf(tag), tag);
        if (!fresh) first = it->second, second = tag;
    }
    Document d;
    d.Load("<BODY><" + first + ">1</" + first + "><" + second + ">2</" + second + "><" + second +
           ">3</" + second + "><TABLE><TR><TD>c</TD></TR></TABLE></BODY>");
    ASSERT_EQ(d.GetElementsByTagName(first).Length(), 1);
    EXPECT_EQ(d.GetElementsByTagName(first).Item(0)->InnerText(), "1");
    EXPECT_EQ(d.GetElementsByTagName(second).Length(), 2);
    EXPECT_EQ(d.GetElementsByTagName("TD").Length(), 1);
    d.Load("<BODY><DIV>x</DIV></BODY>");
    EXPECT_TRUE(d.GetElementsByTagName("TABLE").Empty());
    EXPECT_TRUE(d.GetElementsByTagName(second).Empty());
    EXPECT_TRUE(d.GetElementsByTagName("STRONG").Empty());
    // A tag first made by an edit is found.
    ASSERT_TRUE(
        d.GetElementsByTagName("DIV").Item(0)->InsertAdjacentHtml("afterEnd", "<SUP>2</SUP>"));
    EXPECT_EQ(d.GetElementsByTagName("sup").Length(), 1);
}

// Name lookups pass over the blocks that hold no such name by a summary of
// each block: a lookup made before an edit must not hide what the edit
// named, in any block, nor find what it took away.
TEST(Lookup, NamesAddedOrRemovedAfterALookupAreSeenInEveryBlock) {
    std::string body;
    for (int i = 0; i < 4000; ++i) body += "<DIV>t" + std::to_string(i) + "</DIV>";
    Document big;
    big.Load("<BODY>" + body + "</BODY>");
    EXPECT_TRUE(big.GetElementsByName("late").Empty());
    Element* far = big.All(big.AllLength() - 2);
    Element* mid = big.All(big.AllLength() / 2);
    ASSERT_TRUE(far->SetAttribute("name", "late"));
    ASSERT_TRUE(mid->InsertAdjacentHtml("beforeBegin", "<A id=late></A>"));
    ElementCollection found = big.GetElementsByName("late");
    ASSERT_EQ(found.Length(), 2);
    EXPECT_EQ(found.Item(0)->TagName(), "A");
    EXPECT_EQ(found.Item(1), far);
    ASSERT_TRUE(found.Item(0)->SetOuterHtml(""));
    ASSERT_TRUE(far->RemoveAttribute("name"));
    EXPECT_TRUE(big.GetElementsByName("late").Empty());
    ASSERT_TRUE(big.Undo());
    EXPECT_EQ(big.GetElementsByName("late").Item(0), far);
    // A fresh load forgets the names of the book before.
    big.Load("<BODY><P name=late>x</P></BODY>");
    ASSERT_EQ(big.GetElementsByName("late").Length(), 1);
    EXPECT_EQ(big.GetElementsByName("late").Item(0)->TagName(), "P");
}

TEST(Edit, EveryChangeIsOneUndoStepRestoringTheExactMarkup) {
    auto d = Book();
    Element* body = d->Body();
    const std::string original = body->InnerHtml();
    struct Change {
        const char* what;
        std::function<bool(Document&)> apply;
    } changes[] = {
        {"outerHTML",
         [](Document& x) {
             return x.GetElementById("p1")->SetOuterHtml("<DIV align=center>New</DIV><HR>");
         }},
        {"outerHTML removes", [](Document& x) { return x.GetElementById("p1")->SetOuterHtml(""); }},
        {"innerHTML",
         [](Document& x) { return x.GetElementById("p1")->SetInnerHtml("<I>it</I>alic"); }},
        {"body innerHTML",
         [](Document& x) { return x.Body()->SetInnerHtml("<DIV>all new</DIV>"); }},
        {"beforeBegin",
         [](Document& x) {
             return x.GetElementById("p1")->InsertAdjacentHtml("beforeBegin", "<HR>");
         }},
        {"afterBegin",
         [](Document& x) {
             return x.GetElementById("p1")->InsertAdjacentHtml("afterBegin", "<B>b</B>");
         }},
        {"beforeEnd",
         [](Document& x) { return x.GetElementById("p1")->InsertAdjacentHtml("beforeEnd", "z"); }},
        {"afterEnd",
         [](Document& x) {
             return x.GetElementById("p1")->InsertAdjacentHtml("afterEnd", "<DIV>q</DIV>");
         }},
        {"attribute set",
         [](Document& x) { return x.GetElementById("p1")->SetAttribute("align", "center"); }},
        {"attribute removed",
         [](Document& x) { return x.GetElementById("p1")->RemoveAttribute("id"); }},
        {"attribute added",
         [](Document& x) { return x.GetElementById("p1")->SetAttribute("name", "n1"); }},
        {"style",
         [](Document& x) {
             return x.GetElementById("p1")->GetStyle().Set("backgroundColor", "#FFB848");
         }},
        {"innerText", [](Document& x) { return x.GetElementById("p1")->SetInnerText("a\r\nb"); }},
        {"outerText", [](Document& x) { return x.GetElementById("p1")->SetOuterText("plain"); }},
    };
    for (const auto& c : changes) {
        ASSERT_TRUE(c.apply(*d)) << c.what;
        const std::string changed = d->Body()->InnerHtml();
        EXPECT_NE(changed, original) << c.what;
        ASSERT_TRUE(d->CanUndo()) << c.what;
        ASSERT_TRUE(d->Undo()) << c.what;
        EXPECT_EQ(d->Body()->InnerHtml(), original) << c.what;
        EXPECT_FALSE(d->CanUndo()) << c.what;
        ASSERT_TRUE(d->Redo()) << c.what;
        EXPECT_EQ(d->Body()->InnerHtml(), changed) << c.what;
        d->Undo();
        for (int i = 0; i < d->AllLength(); ++i) ASSERT_EQ(d->All(i)->SourceIndex(), i) << c.what;
    }
    // A new change drops what could be redone.
    d->GetElementById("p1")->SetAttribute("align", "left");
    d->Undo();
    d->GetElementById("p1")->SetAttribute("align", "right");
    EXPECT_FALSE(d->CanRedo());
}

TEST(Edit, SetMarkupResultsAndRefusals) {
    auto d = Book();
    Element* p1 = d->GetElementById("p1");
    p1->SetInnerHtml("a<DIV>b</DIV>");
    EXPECT_EQ(p1->OuterHtml(), "<DIV id=p1 align=justify>a\r\n<DIV>b</DIV></DIV>");
    EXPECT_EQ(p1->InnerText(), "a\r\nb");
    EXPECT_FALSE(d->Body()->SetOuterHtml("<DIV></DIV>"));
    EXPECT_FALSE(d->Body()->InsertAdjacentHtml("beforeBegin", "x"));
    EXPECT_FALSE(p1->InsertAdjacentHtml("nowhere", "x"));
    EXPECT_FALSE(d->Images().Item(0)->SetInnerHtml("x"));
    // Setting outerHTML detaches the old element, which stays readable.
    ASSERT_TRUE(p1->SetOuterHtml("<DIV id=p2>new</DIV>"));
    EXPECT_EQ(p1->SourceIndex(), -1);
    EXPECT_EQ(p1->Parent(), nullptr);
    EXPECT_EQ(d->GetElementById("p2")->InnerText(), "new");
    // A table row written through outerHTML parses in its table context.
    d->Body()->SetInnerHtml("<TABLE><TR id=r><TD>1</TD></TR></TABLE>");
    ASSERT_TRUE(d->GetElementById("r")->SetOuterHtml("<TR><TD>2</TD><TD>3</TD></TR>"));
    EXPECT_EQ(d->Tags("TABLE").Item(0)->Rows().Length(), 1);
    EXPECT_EQ(d->Tags("TABLE").Item(0)->Rows().Item(0)->Cells().Length(), 2);
    EXPECT_EQ(d->Body()->InnerHtml(),
              "<TABLE><TBODY><TR><TD>2</TD>\r\n<TD>3</TD></TR></TBODY></TABLE>");
}

TEST(Text, InnerTextJoinsBlocksAndBreaksWithLineEnds) {
    auto d = Book();
    EXPECT_EQ(d->GetElementById("BookAuthor")->InnerText(), "Author");
    EXPECT_EQ(d->GetElementById("p1")->InnerText(),
              "\xa0\xa0\xa0\xa0"
              "First para.");
    Document t;
    t.Load("<BODY><SPAN id=a><DIV>one  two\r\n three</DIV><DIV>x<BR>y</DIV></SPAN></BODY>");
    EXPECT_EQ(t.GetElementById("a")->InnerText(), "one two three\r\nx\r\ny");

    // A text area keeps typed line ends as text, not as BR elements.
    Document form;
    form.Load("<BODY><TEXTAREA id=ta>old</TEXTAREA></BODY>");
    Element* area = form.GetElementById("ta");
    ASSERT_TRUE(area->SetInnerText("one\r\ntwo < three"));
    EXPECT_EQ(area->OuterHtml(), "<TEXTAREA id=ta>one\r\ntwo &lt; three</TEXTAREA>");
    ASSERT_TRUE(area->SetInnerText(""));
    EXPECT_EQ(area->OuterHtml(), "<TEXTAREA id=ta></TEXTAREA>");
}

// A letter that the book's code page lacks leaves innerText as its
// reference when asked to keep it, as the book's text keeps it, and a
// reference set through innerText is that letter again.
TEST(Text, InnerTextKeepsTheLettersTheCodePageLacks) {
    const struct {
        const char* charset;
        const char* markup;  // the paragraph as the book file holds it
        const char* text;    // its innerText
    } cases[] = {
        {"windows-1251", "&#321;&#261;ka \xC8 &#209;and&#250;",
         "&#321;&#261;ka \xC8 &#209;and&#250;"},
        {"windows-1250", "\xA3\xB9ka &#1048; &#209;and\xFA", "\xA3\xB9ka &#1048; &#209;and\xFA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        Document d;
        d.Load(std::string("<HTML><META http-equiv=Content-Type content=\"text/html; charset=") +
               c.charset + "\"><BODY><DIV id=p>" + c.markup +
               "</DIV><DIV id=q></DIV></BODY></HTML>");
        Element* p = d.GetElementById("p");
        EXPECT_EQ(p->InnerText(true), c.text);
        Element* q = d.GetElementById("q");
        ASSERT_TRUE(q->SetInnerText(p->InnerText(true)));
        EXPECT_EQ(q->InnerHtml(), p->InnerHtml());
    }
}

// Blanks and line ends stay as written in a PRE and in what stands in one,
// also in a book that had no PRE until an edit made one.
TEST(Text, InnerTextKeepsBlanksInAPre) {
    Document d;
    d.Load("<BODY><DIV id=out>a  b\nc</DIV></BODY>");
    EXPECT_EQ(d.GetElementById("out")->InnerText(), "a b c");
    ASSERT_TRUE(d.GetElementById("out")->InsertAdjacentHtml(
        "afterEnd", "<PRE id=pre>x  y\n<B id=in>p  q</B></PRE>"));
    EXPECT_EQ(d.GetElementById("pre")->InnerText(), "x  y\r\np  q");
    EXPECT_EQ(d.GetElementById("in")->InnerText(), "p  q");
    EXPECT_EQ(d.GetElementById("out")->InnerText(), "a b c");
}

TEST(Style, ReportedAsTheEngineReportsIt) {
    Document d;
    d.Load(
        "<BODY><FONT id=f style=\"background-color:#FFB848; font-weight : bold\">x</FONT></BODY>");
    Element* f = d.GetElementById("f");
    EXPECT_EQ(f->GetStyle().BackgroundColor(), "#ffb848");
    EXPECT_EQ(f->GetStyle().Get("fontWeight"), "bold");
    EXPECT_EQ(f->GetStyle().CssText(), "BACKGROUND-COLOR: #ffb848; FONT-WEIGHT: bold");
    f->GetStyle().SetBackgroundColor("");
    EXPECT_EQ(f->OuterHtml(), "<FONT id=f style=\"FONT-WEIGHT: bold\">x</FONT>");
    f->GetStyle().Set("color", "rgb(255, 0, 16)");
    EXPECT_EQ(f->GetStyle().Color(), "#ff0010");
    f->GetStyle().SetCssText("");
    EXPECT_EQ(f->OuterHtml(), "<FONT id=f>x</FONT>");
    EXPECT_EQ(NormalizeColor("#ABC"), "#aabbcc");
}

TEST(Events, ReturnValueCancelsTheDefaultAction) {
    Document d;
    std::vector<std::string> seen;
    d.On("onkeydown", [&](Event& e) {
        seen.push_back("first");
        if (e.KeyCode == 46) e.ReturnValue = false;
    });
    int second = d.On("keydown", [&](Event&) { seen.push_back("second"); });
    Event del;
    del.Type = "keydown";
    del.KeyCode = 46;
    EXPECT_FALSE(d.FireEvent(del));
    Event a;
    a.Type = "keydown";
    a.KeyCode = 65;
    EXPECT_TRUE(d.FireEvent(a));
    d.Off(second);
    Event b = a;
    b.ReturnValue.reset();
    d.FireEvent(b);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "first", "second", "first"}));
    // The window's current event is the one being handled.
    int scrolls = 0;
    d.GetWindow().On("scroll", [&](Event&) { ++scrolls; });
    d.Body()->SetInnerHtml(std::string(200, 'x') + "<DIV>" + std::string(20000, 'y') + "</DIV>");
    d.GetWindow().ScrollTo(0, 100);
    d.GetWindow().ScrollTo(0, 100);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(d.Body()->ScrollTop(), 100);
}

TEST(Events, DesignModeReloadsAfterTheHandlerThatAskedForIt) {
    // Document complete switches design mode on; the engine's readystatechange
    // "complete" and the window's load follow once that handler has returned.
    Browser b;
    std::vector<std::string> log;
    std::string dir = ::testing::TempDir();
    std::string path = dir + "/book.htm";
    FILE* f = fopen(path.c_str(), "wb");
    fputs(kBook, f);
    fclose(f);
    b.BeforeNavigate2 = [&](const std::string& url, bool& cancel) {
        log.push_back("before " + url.substr(url.size() - 3));
        cancel = url.find("about:blank") != std::string::npos;
    };
    b.DocumentComplete = [&](const std::string&) {
        Document* d = b.GetDocument();
        d->On("readystatechange", [&, d](Event&) {
            log.push_back("ready " + d->ReadyState() + " " + d->DesignMode());
        });
        d->GetWindow().On("load", [&](Event&) { log.push_back("load"); });
        d->SetDesignMode("On");
        log.push_back("complete");
    };
    EXPECT_FALSE(b.Navigate("about:blank"));
    EXPECT_TRUE(b.Navigate(path));
    EXPECT_EQ(log, (std::vector<std::string>{"before ank", "before htm", "complete",
                                             "ready complete On", "load"}));
    EXPECT_EQ(b.GetDocument()->Charset(), "windows-1251");
    EXPECT_EQ(b.GetDocument()->GetElementById("BookTitle")->InnerText(), "Title");
}

// A handler of a page may load two pages in turn (a blank page, then the
// book): the page whose handler runs stays alive until the handler is done.
TEST(Events, APageOutlivesTwoLoadsMadeByItsOwnHandler) {
    struct Sentinel {
        explicit Sentinel(bool* g) : gone(g) {}
        ~Sentinel() { *gone = true; }
        bool* gone;
    };
    Browser b;
    b.NavigateToText("first.htm", "<HTML><BODY><DIV>first</DIV></BODY></HTML>");
    Document* first = b.GetDocument();
    bool gone = false, goneInHandler = true;
    // Held by a handler the key does not run: it goes with the page.
    auto sentinel = std::make_shared<Sentinel>(&gone);
    first->On("mouseup", [sentinel](Event&) {});
    first->On("keydown", [&](Event&) {
        b.NavigateToText("blank.htm", "<HTML><BODY></BODY></HTML>");
        b.NavigateToText("book.htm", "<HTML><BODY><DIV>book</DIV></BODY></HTML>");
        goneInHandler = gone;
    });
    sentinel.reset();
    Event key;
    key.Type = "keydown";
    first->FireEvent(key);
    EXPECT_FALSE(goneInHandler);
    EXPECT_EQ(b.GetDocument()->Body()->InnerText(), "book");
    // The next load lets it go.
    b.NavigateToText("next.htm", "<HTML><BODY></BODY></HTML>");
    b.NavigateToText("last.htm", "<HTML><BODY></BODY></HTML>");
    EXPECT_TRUE(gone);
}

TEST(Layout, HeadlessGeometryIsPredictable) {
    Document d;
    HeadlessSurface s;  // 800 x 600, characters 8 x 20
    d.SetSurface(&s);
    d.Load("<BODY><DIV id=a>" + std::string(150, 'x') +
           "</DIV><DIV id=b>short</DIV><BR id=br>"
           "<DIV id=c align=center><IMG id=i src=a.jpg width=300 height=50></DIV><HR id=h>"
           "<SPAN id=s><DIV id=s1>one</DIV><DIV id=s2>two</DIV></SPAN></BODY>");
    auto box = [&](const char* id) {
        Element* e = d.GetElementById(id);
        return Rect{e->OffsetLeft(), e->OffsetTop(), e->OffsetWidth(), e->OffsetHeight()};
    };
    EXPECT_EQ(box("a"), (Rect{0, 0, 800, 40}));  // 150 characters wrap at 100
    EXPECT_EQ(box("b"), (Rect{0, 40, 800, 20}));
    EXPECT_EQ(box("c"), (Rect{0, 80, 800, 50}));  // the BR made an empty line
    EXPECT_EQ(box("i"), (Rect{0, 80, 300, 50}));
    EXPECT_EQ(box("h"), (Rect{0, 130, 800, 10}));
    EXPECT_EQ(box("s"), (Rect{0, 140, 800, 40}));
    EXPECT_EQ(box("s2").Top, 160);
    EXPECT_EQ(d.Body()->ScrollHeight(), 600);
    EXPECT_EQ(d.ElementFromPoint(10, 45)->Id(), "b");
    EXPECT_EQ(d.ElementFromPoint(700, 45)->Id(), "b");
    EXPECT_EQ(d.ElementFromPoint(10, 65)->TagName(), "BODY");  // the empty line of the BR
    EXPECT_EQ(d.ElementFromPoint(10, 90)->Id(), "i");
    EXPECT_EQ(d.ElementFromPoint(10, 165)->Id(), "s2");
    EXPECT_EQ(d.ElementFromPoint(10, 700), nullptr);
    // Edits move what follows.
    d.GetElementById("b")->InsertAdjacentHtml("afterEnd", "<DIV>one more line</DIV>");
    EXPECT_EQ(box("c").Top, 100);
    // Titles 400 pixels apart: scrolling and scrollIntoView.
    d.Body()->SetInnerHtml(
        "<DIV id=t1>x</DIV>" + std::string(40, 'y') +
        "<BR><BR><BR><BR><BR><BR><BR><BR><BR><BR>"
        "<BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR><BR>"
        "<BR><BR><BR><BR><BR><BR><BR><BR><DIV id=t2>z</DIV>");
    EXPECT_EQ(d.GetElementById("t2")->OffsetTop() - d.GetElementById("t1")->OffsetTop(), 800);
    d.GetElementById("t2")->ScrollIntoView();
    EXPECT_EQ(d.Body()->ScrollTop(), 220);  // as far as the content allows
}

// Loose text, inline elements and pictures of the body share lines: the hit
// test finds what lies under the point also where a child of the body began
// on a line above it, and in a long book scrolled to its middle.
TEST(Layout, HitTestOnSharedLinesAndInALongBook) {
    Document d;
    HeadlessSurface s;  // 100 characters of 8 pixels a line, lines 20 high
    d.SetSurface(&s);
    d.Load("<BODY>loose text <B id=b>bold " + std::string(95, 'w') +
           "</B> tail<IMG id=i src=a.jpg width=40 height=60> after<BR>next line"
           "<DIV id=d>block</DIV>more</BODY>");
    struct Case {
        int x, y;
        const char* id;  // "" for the body
    };
    const Case cases[] = {
        {10, 5, ""},     // "loose" on the first line
        {100, 5, "b"},   // "bold" on the first line
        {10, 25, "b"},   // the bold word wrapped to the second line
        {780, 25, ""},   // " tail" after it on the same line
        {20, 90, "i"},   // the picture, 60 high, on the third line
        {60, 50, ""},    // " after" beside the picture
        {10, 125, "d"},  // the block after the line break and "next line"
        {10, 145, ""},   // "more"
    };
    for (const Case& c : cases) {
        Element* e = d.ElementFromPoint(c.x, c.y);
        ASSERT_NE(e, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(*c.id ? e->Id() : e->TagName(), *c.id ? c.id : "BODY") << c.x << "," << c.y;
    }

    std::string body;
    for (int i = 0; i < 20000; ++i)
        body += "<DIV id=p" + std::to_string(i) + ">Paragraph " + std::to_string(i) + "</DIV>" +
                (i % 3 == 0 ? "loose <B>bold</B> " : "");
    d.Load("<BODY>" + body + "</BODY>");
    d.GetElementById("p12345")->ScrollIntoView();
    EXPECT_EQ(d.ElementFromPoint(10, 5)->Id(), "p12345");
    // An edit above moves what follows; the hit follows it.
    d.GetElementById("p100")->InsertAdjacentHtml("afterEnd", "<DIV>one</DIV><DIV>two</DIV>");
    EXPECT_EQ(d.ElementFromPoint(10, 45)->Id(), "p12345");
}

TEST(Edit, UndoStepsKeepOnlyWhatChanged) {
    // A large book: attribute edits make no nodes, an outerHTML edit only the
    // nodes of its new markup, however big the book is.
    std::string body;
    for (int i = 0; i < 5000; ++i)
        body += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Paragraph <B>" + std::to_string(i) +
                "</B></DIV>";
    Document d;
    d.Load("<BODY>" + body + "</BODY>");
    size_t before = d.AllocatedNodes();
    for (int k = 0; k < 1000; ++k) d.All(100 + k)->SetAttribute("title", "t");
    EXPECT_EQ(d.AllocatedNodes(), before);
    for (int k = 0; k < 1000; ++k) d.All(100 + 2 * k)->SetOuterHtml("<DIV>x</DIV>");
    EXPECT_LE(d.AllocatedNodes() - before, 2000u + 16u);
    EXPECT_EQ(d.UndoDepth(), 2000u);
    while (d.Undo()) {
    }
    Document fresh;
    fresh.Load("<BODY>" + body + "</BODY>");
    EXPECT_EQ(d.Body()->InnerHtml(), fresh.Body()->InnerHtml());
}

// A loaded page holds the nodes of its tree and no more: the line ends the
// tree drops take no room, and the blanks it keeps stay where they were.
TEST(Edit, ALoadedPageHoldsOnlyTheNodesOfItsTree) {
    Document d;
    d.Load(
        "<BODY>\r\n<DIV>a</DIV>\r\n<DIV>b</DIV> <B>x</B>\n  <I>y</I>\n"
        "<TABLE>\n<TR> <TD>c</TD> </TR></TABLE>\n<PRE>\n\n</PRE>\n</BODY>");
    size_t nodes = 0;
    std::vector<const Node*> stack{d.DocumentElement()};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        ++nodes;
        EXPECT_EQ(&n->Doc(), &d);
        if (const Element* e = n->AsElement())
            for (const Node* c : e->ChildNodes()) {
                EXPECT_EQ(c->Parent(), e);
                stack.push_back(c);
            }
    }
    EXPECT_EQ(d.AllocatedNodes(), nodes);
    EXPECT_EQ(d.Body()->InnerHtml(),
              "<DIV>a</DIV>\r\n<DIV>b</DIV> <B>x</B>\r\n  <I>y</I>\r\n"
              "<TABLE><TBODY><TR><TD>c</TD></TR></TBODY></TABLE>\r\n<PRE>\r\n</PRE>");
}

// A text keeps its characters beside its node while they fit and in a block
// of its own once they outgrow it: every change reads back, and undo and redo
// bring back each text, whatever room it started with.
TEST(Edit, TextsReadBackAcrossTheirRoom) {
    const size_t sizes[] = {
        0, 5, 8, 9, 12, 13, CharacterData::MaxInlineRoom, CharacterData::MaxInlineRoom + 1, 5000};
    for (size_t first : sizes)
        for (size_t then : sizes) {
            Document d;
            d.Load("<BODY><P>x</P></BODY>");
            Element* p = d.GetElementsByTagName("P").Item(0);
            const std::string a(first, 'a'), b(then, 'b');
            Node* text = d.CreateText(a);
            d.InsertChild(p, 0, text);
            ASSERT_EQ(text->Data(), a) << first;
            auto set = [&](const std::string& v) {
                d.BeginStep();
                d.SetTextUtf8(text, v);
                d.EndStep();
            };
            set(b);
            EXPECT_EQ(text->Data(), b) << first << " " << then;
            set(b + "c");
            EXPECT_EQ(text->Data(), b + "c") << first << " " << then;
            d.Undo();
            EXPECT_EQ(text->Data(), b) << first << " " << then;
            d.Undo();
            EXPECT_EQ(text->Data(), a) << first << " " << then;
            d.Redo();
            d.Redo();
            EXPECT_EQ(text->Data(), b + "c") << first << " " << then;
        }
}

// A text's changes in turn, each one step, where what changed lies at the
// start, the end, in the middle, grows, shrinks, or repeats the bytes beside
// it: undo brings back every text before, redo every text after.
TEST(Edit, TextChangesInTurnUndoAndRedoToEachText) {
    const std::string paragraph(20000, 'w');
    const std::vector<std::string> texts = {
        "abcabc" + paragraph,          // the start
        "xbcabc" + paragraph,          // one byte at the start
        "xbcabc" + paragraph + "end",  // added at the end
        "xbcabc" + paragraph + "en",   // a byte less at the end
        "xbcab" + paragraph + "en",    // a repeated byte goes
        "xbcabab" + paragraph + "en",  // and comes back twice
        "xbc" + paragraph.substr(0, 900) + "\xD0\xB6" + paragraph.substr(900) + "en",
        "xbc" + paragraph.substr(0, 900) + "\xD0\xB6\xD0\xB6" + paragraph.substr(900) + "en",
        "",  // all of it
        "aaa",
        "aa",
        "aaaa",
    };
    Document d;
    d.Load("<BODY><P>x</P></BODY>");
    Element* p = d.GetElementsByTagName("P").Item(0);
    Node* text = d.CreateText(texts[0]);
    d.InsertChild(p, 0, text);
    for (size_t k = 1; k < texts.size(); ++k) {
        d.BeginStep();
        d.SetTextUtf8(text, texts[k]);
        d.EndStep();
        ASSERT_EQ(text->Data(), texts[k]) << k;
    }
    for (size_t k = texts.size() - 1; k-- > 0;) {
        ASSERT_TRUE(d.Undo());
        EXPECT_EQ(text->Data(), texts[k]) << "undone to " << k;
    }
    for (size_t k = 1; k < texts.size(); ++k) {
        ASSERT_TRUE(d.Redo());
        EXPECT_EQ(text->Data(), texts[k]) << "redone to " << k;
    }
}

// Layout after edits is redone only where the book changed; the figures must
// be those of a layout from scratch.
TEST(Layout, PiecewiseLayoutMatchesAFullOne) {
    std::string body;
    for (int i = 0; i < 40; ++i)
        body += "<DIV id=d" + std::to_string(i) + " align=justify>Paragraph " + std::to_string(i) +
                " " + std::string(static_cast<size_t>(i * 7 % 150), 'w') + "</DIV>" +
                (i % 5 == 0 ? "<BR>" : "") + (i % 7 == 0 ? "loose <B>inline</B> " : "");
    Document d;
    HeadlessSurface s;
    d.SetSurface(&s);
    d.Load("<BODY>" + body + "</BODY>");
    d.Body()->ScrollHeight();
    std::vector<std::function<void()>> edits = {
        [&] { d.GetElementById("d3")->InsertAdjacentHtml("beforeBegin", "<HR>"); },
        [&] { d.GetElementById("d10")->SetInnerHtml(std::string(300, 'x')); },
        [&] { d.GetElementById("d20")->SetOuterHtml(""); },
        [&] { d.GetElementById("d21")->InsertAdjacentHtml("afterEnd", "more <I>loose</I> text"); },
        [&] { d.GetElementById("d30")->SetAttribute("id", "d30b"); },
        [&] { d.Body()->InsertAdjacentHtml("afterBegin", "<IMG src=a.jpg width=50 height=90>"); },
        [&] { d.Undo(); },
        [&] { d.Undo(); },
        [&] { d.Redo(); },
        [&] {
            d.GetElementById("d39")->InsertAdjacentHtml(
                "afterEnd", "<TABLE><TR><TD>a</TD><TD>b</TD></TR></TABLE>");
        },
    };
    for (size_t k = 0; k < edits.size(); ++k) {
        edits[k]();
        std::vector<Rect> boxes;
        for (int i = 0; i < d.AllLength(); ++i)
            boxes.push_back({d.All(i)->OffsetLeft(), d.All(i)->OffsetTop(), d.All(i)->OffsetWidth(),
                             d.All(i)->OffsetHeight()});
        int height = d.Body()->ScrollHeight();
        std::vector<Element*> hits;
        std::vector<int> places;
        for (int y = 0; y < 600; y += 13) {
            hits.push_back(d.ElementFromPoint(100, y));
            places.push_back(s.PositionFromPoint(d, 100, y));
        }
        HeadlessSurface fresh;
        d.SetSurface(&fresh);
        for (int i = 0; i < d.AllLength(); ++i)
            EXPECT_EQ(boxes[i], (Rect{d.All(i)->OffsetLeft(), d.All(i)->OffsetTop(),
                                      d.All(i)->OffsetWidth(), d.All(i)->OffsetHeight()}))
                << "edit " << k << " element " << i << " " << d.All(i)->TagName();
        EXPECT_EQ(height, d.Body()->ScrollHeight()) << "edit " << k;
        for (int y = 0, n = 0; y < 600; y += 13, ++n) {
            EXPECT_EQ(hits[n], d.ElementFromPoint(100, y)) << "edit " << k << " y " << y;
            EXPECT_EQ(places[n], fresh.PositionFromPoint(d, 100, y)) << "edit " << k << " y " << y;
        }
        d.SetSurface(&s);
        d.Body()->ScrollHeight();  // laid out again in full, so the next edit goes piecewise
    }
}

// Replacing many elements in one pass gives what one call after another
// from the last to the first gives: the markup, the `all` order, the model,
// the layout and each undo step, also for elements of different parents. The
// same markup stands for other nodes in another parent (a cell's tag is
// dropped outside a row): each place gets what its own parent makes of it,
// also when the places of one parent follow one another.
TEST(Edit, ReplacingManyAtOnceMatchesOneAfterAnother) {
    const std::string book =
        "<BODY><SPAN id=m></SPAN><DIV>a<SPAN id=m></SPAN>b</DIV>\r\n<P>c</P>"
        "<SPAN id=m></SPAN><TABLE><TR><TD><SPAN id=m></SPAN></TD></TR></TABLE>"
        "<SPAN id=m></SPAN></BODY>";
    const std::string cells =
        "<BODY><SPAN id=m></SPAN><TABLE><TR><TD id=m>d</TD><TD id=m>e</TD></TR></TABLE>"
        "<SPAN id=m></SPAN><SPAN id=m></SPAN></BODY>";
    const struct {
        const std::string& book;
        std::vector<std::string> markup;
    } cases[] = {
        {book, {"<B>1</B>", "<DIV>2</DIV><P>2b</P>", "", "x", ""}},
        {book, {"", "", "", "", ""}},
        {book, {"<SPAN id=m><DIV>s</DIV></SPAN>", "<I>i</I>", "<HR>", "<BR>", "text"}},
        // the same markup at every place, parsed once and copied
        {book, std::vector<std::string>(5,
                                        "<SPAN id=m title=\"a b\"><DIV align=center>s<BR>t"
                                        "<xq>u</xq></DIV><!--c--></SPAN>")},
        {cells, std::vector<std::string>(5, "<TD>n</TD>")},
        {cells, std::vector<std::string>(5, "<TR><TD>r</TD></TR>")},
    };
    for (const auto& [page, markup] : cases) {
        Document one, all;
        one.Load(page);
        all.Load(page);
        std::vector<Element*> marks = one.AllNamed("m").Items();
        ASSERT_EQ(marks.size(), markup.size());
        for (size_t i = marks.size(); i-- > 0;) marks[i]->SetOuterHtml(markup[i]);
        SetOuterHtmlEach(all, all.AllNamed("m").Items(), markup);
        ASSERT_NO_FATAL_FAILURE(ExpectSameAtEveryUndoStep(one, all));
        Document original;
        original.Load(page);
        EXPECT_EQ(all.Body()->InnerHtml(), original.Body()->InnerHtml());
        while (one.Redo() & all.Redo()) ASSERT_EQ(one.Body()->InnerHtml(), all.Body()->InnerHtml());
    }
    Document d;
    d.Load(cells);
    SetOuterHtmlEach(d, d.AllNamed("m").Items(), std::vector<std::string>(5, "<TD>n</TD>"));
    EXPECT_EQ(d.GetElementsByTagName("TD").Length(), 2);
    EXPECT_EQ(d.Body()->InnerText().find("d"), std::string::npos);
}

// A replacement updates the index in place: the order, the places and the
// lookups by tag, id and name stay right, with as many elements as it takes
// and with more, also for runs that straddle two of the index's blocks, and
// undo brings the old ones back.
TEST(Edit, ReplacingElementsKeepsTheIndexInPlaceAndItsLookups) {
    std::string book = "<BODY>";
    for (int i = 0; i < 700; ++i) book += "<SPAN id=m><B>" + std::to_string(i) + "</B></SPAN>x";
    book += "</BODY>";
    for (const char* replacement :
         {"<I id=n><U name=u>y</U></I>", "<I id=n>y</I><U name=u></U><P></P>"}) {
        const std::vector<std::string> markup(700, replacement);
        Document one, all;
        one.Load(book);
        all.Load(book);
        std::vector<Element*> marks = one.AllNamed("m").Items();
        ASSERT_EQ(marks.size(), 700u);
        for (size_t i = marks.size(); i-- > 0;) marks[i]->SetOuterHtml(markup[i]);
        SetOuterHtmlEach(all, all.AllNamed("m").Items(), markup);
        EXPECT_EQ(all.AllNamed("m").Length(), 0);
        EXPECT_EQ(all.AllNamed("n").Length(), 700);
        EXPECT_EQ(all.AllNamed("u").Length(), 700);
        EXPECT_EQ(all.GetElementsByTagName("B").Length(), 0);
        EXPECT_EQ(all.GetElementsByTagName("U").Length(), 700);
        EXPECT_EQ(all.GetElementById("n"), all.GetElementsByTagName("I").Items().front());
        ASSERT_NO_FATAL_FAILURE(ExpectSameAtEveryUndoStep(one, all));
        EXPECT_EQ(all.AllNamed("m").Length(), 700);
        EXPECT_EQ(all.AllNamed("n").Length(), 0);
        EXPECT_EQ(all.GetElementsByTagName("B").Length(), 700);
        for (int i = 0; i < all.AllLength(); ++i) ASSERT_EQ(all.All(i)->SourceIndex(), i);
    }
}

// Edits made in turn in one pass give what the calls one after another give:
// the markup, the `all` order, the layout, the text and each undo step, with
// edits of the same gap, of nested parents, of an element edited twice, and
// refused ones.
TEST(Edit, EditsInTurnMatchCallsOneAfterAnother) {
    const std::string book =
        "<BODY><DIV id=a></DIV><SPAN id=t><DIV>T1</DIV></SPAN>\r\n<DIV id=b>x<SPAN "
        "id=n>y</SPAN></DIV>"
        "<DIV id=e></DIV><SPAN id=t><DIV>T2</DIV></SPAN><TABLE><TR id=r><TD>c</TD></TR></TABLE>"
        "</BODY>";
    struct Edit {
        const char* id;
        int nth;  // which element of that id
        const char* where;
        const char* markup;
    };
    const std::vector<Edit> cases[] = {
        {{"a", 0, "outerHTML", ""},
         {"t", 0, "beforeBegin", "<HR>"},
         {"e", 0, "outerHTML", ""},
         {"t", 1, "beforeBegin", "<HR>"}},
        {{"a", 0, "afterEnd", "<P>1</P>"},
         {"t", 0, "beforeBegin", "<P>2</P>"},
         {"b", 0, "afterBegin", "<I>3</I>"},
         {"n", 0, "beforeEnd", "z"},
         {"b", 0, "beforeEnd", "<B>4</B>"},
         {"e", 0, "beforeBegin", "<HR>"},
         {"e", 0, "outerHTML", "<DIV id=e>new</DIV>"}},
        {{"t", 0, "beforeBegin", "<HR>"},
         {"t", 0, "outerHTML", ""},
         {"r", 0, "afterBegin", "<DIV>no</DIV>"},
         {"r", 0, "beforeEnd", "<TD>d</TD>"},
         {"t", 1, "nowhere", "<HR>"}},
    };
    for (const auto& edits : cases) {
        Document one, all;
        one.Load(book);
        all.Load(book);
        auto find = [](Document& d, const Edit& e) { return d.AllNamed(e.id).Item(e.nth); };
        std::vector<Element*> targets;
        for (const Edit& e : edits) targets.push_back(find(one, e));
        std::vector<ElementEdit> batch;
        for (const Edit& e : edits) batch.push_back({find(all, e), e.where, e.markup});
        for (size_t i = 0; i < edits.size(); ++i) {
            if (std::string(edits[i].where) == "outerHTML")
                targets[i]->SetOuterHtml(edits[i].markup);
            else
                targets[i]->InsertAdjacentHtml(edits[i].where, edits[i].markup);
        }
        EditInTurn(all, batch);
        ASSERT_EQ(one.UndoDepth(), all.UndoDepth());
        ASSERT_NO_FATAL_FAILURE(ExpectSameAtEveryUndoStep(one, all));
        while (one.Redo() & all.Redo()) ASSERT_EQ(one.Body()->InnerHtml(), all.Body()->InnerHtml());
    }
}

namespace {

// Every charset the encoding chooser offers decodes a page by its meta tag,
// and the document reports it back under the same name.
TEST(CharsetTest, EveryChosenCharsetDecodesThePage) {
    struct Case {
        const char* Charset;
        std::string Byte;
        const char* Utf8;
    } cases[] = {
        {"windows-1252", "\xE9", "\xC3\xA9"}, {"iso-8859-1", "\xE9", "\xC3\xA9"},
        {"windows-1250", "\xB9", "\xC4\x85"}, {"iso-8859-2", "\xB1", "\xC4\x85"},
        {"ibm852", "\xA5", "\xC4\x85"},       {"windows-1251", "\xE0", "\xD0\xB0"},
        {"koi8-r", "\xC1", "\xD0\xB0"},       {"koi8-u", "\xA4", "\xD1\x94"},
        {"iso-8859-5", "\xD0", "\xD0\xB0"},   {"cp866", "\xA0", "\xD0\xB0"},
        {"windows-1257", "\xE0", "\xC4\x85"}, {"iso-8859-4", "\xB1", "\xC4\x85"},
        {"utf-8", "\xD0\xB0", "\xD0\xB0"},
    };
    for (const Case& c : cases) {
        Document d;
        d.Load("<HTML><META http-equiv=Content-Type content=\"text/html; charset=" +
               std::string(c.Charset) + "\"><BODY><P>" + c.Byte + "</P></BODY></HTML>");
        EXPECT_EQ(d.ToUtf8(d.Body()->InnerText()), c.Utf8) << c.Charset;
        if (std::string(c.Charset) != "iso-8859-1") {  // read as its superset windows-1252
            EXPECT_EQ(d.Charset(), c.Charset);
        }
    }
}

}  // namespace

namespace {

// A mark pasted into the middle of a text and taken back aside from the
// history: the tree is as it was, so the user's earlier step still undoes.
TEST(AsideChange, TakenBackLeavesTheHistoryWorking) {
    auto d = Book();
    const std::string original = d->Body()->InnerHtml();
    ASSERT_TRUE(d->GetElementById("p1")->SetAttribute("align", "center"));
    const std::string edited = d->Body()->InnerHtml();
    const size_t depth = d->UndoDepth();

    TextRange at(d.get(), 0, 0);
    ASSERT_TRUE(at.MoveToElementText(d->GetElementById("p1")));
    at.MoveStart("character", 6);
    at.Collapse(true);
    d->BeginAsideChange();
    ASSERT_TRUE(at.PasteHtml("<A id=mark></A>"));
    d->EndAsideChange();
    EXPECT_NE(d->GetElementById("mark"), nullptr);
    EXPECT_EQ(d->UndoDepth(), depth);

    ASSERT_TRUE(d->RevertAsideChange());
    EXPECT_EQ(d->Body()->InnerHtml(), edited);
    EXPECT_EQ(d->GetElementById("mark"), nullptr);
    EXPECT_FALSE(d->RevertAsideChange()) << "taken back once";
    ASSERT_TRUE(d->Undo());
    EXPECT_EQ(d->Body()->InnerHtml(), original);
    for (int i = 0; i < d->AllLength(); ++i) ASSERT_EQ(d->All(i)->SourceIndex(), i);
}

// A later change of a child list or a text stands on the aside one: it is
// not taken back. A later change of attributes (a style) does not block it.
TEST(AsideChange, TakenBackOverAttributesOnly) {
    auto d = Book();
    const std::string original = d->Body()->InnerHtml();
    d->BeginAsideChange();
    ASSERT_TRUE(d->GetElementById("p1")->InsertAdjacentHtml("afterBegin", "<A id=mark></A>"));
    d->EndAsideChange();
    ASSERT_TRUE(d->Body()->SetAttribute("bgColor", "#000000"));
    ASSERT_TRUE(d->RevertAsideChange());
    EXPECT_EQ(d->GetElementById("mark"), nullptr);
    ASSERT_TRUE(d->Undo());
    EXPECT_EQ(d->Body()->InnerHtml(), original);

    d->BeginAsideChange();
    ASSERT_TRUE(d->GetElementById("p1")->InsertAdjacentHtml("afterBegin", "<A id=mark></A>"));
    d->EndAsideChange();
    ASSERT_TRUE(d->GetElementById("BookTitle")->SetInnerText("New"));
    EXPECT_FALSE(d->RevertAsideChange());
    EXPECT_NE(d->GetElementById("mark"), nullptr);
    ASSERT_TRUE(d->Undo());
    EXPECT_NE(d->GetElementById("mark"), nullptr);
}

}  // namespace

namespace {

// The whole book copied and pasted as a person does (Ctrl+A, Ctrl+C, then a
// paste of plain text): every letter goes to the clipboard as itself, in a
// working page that lacks it as in one that holds it, and a pasted letter
// that the page lacks comes into the book as that letter.
TEST(Clipboard, CopyAndPasteKeepEveryLetter) {
    winapi::MemoryClipboard clip;
    winapi::SetClipboard(&clip);
    const std::string letters = "\u00D1and\u00FA \u0141\u0105ka \u00C9t\u00E9 \u0401\u0436";
    for (const int page : {1251, 1250, 1252}) {
        SCOPED_TRACE(page);
        Document d;
        d.Load("<HTML><BODY><DIV id=p>" +
                   winapi::UnicodeToSingleByteWithReferences(letters, winapi::Utf8CodePage, page) +
                   "</DIV><DIV id=q>x</DIV></BODY></HTML>",
               page);
        TextRange whole = CreateTextRange(&d);
        ASSERT_TRUE(whole.MoveToElementText(d.GetElementById("p")));
        ASSERT_TRUE(whole.ExecCommand("Copy"));
        EXPECT_EQ(clip.GetText().value_or(""), letters);
        EXPECT_NE(clip.GetHtml().value_or("").find(letters), std::string::npos)
            << clip.GetHtml().value_or("");

        clip.Empty();
        clip.SetText("\u017C\u00F3\u0142w");
        TextRange target = CreateTextRange(&d);
        ASSERT_TRUE(target.MoveToElementText(d.GetElementById("q")));
        ASSERT_TRUE(target.ExecCommand("Paste"));
        EXPECT_EQ(d.GetElementById("q")->InnerHtml(),
                  winapi::UnicodeToSingleByteWithReferences("\u017C\u00F3\u0142w",
                                                            winapi::Utf8CodePage, page));
    }
    winapi::SetClipboard(nullptr);
}

}  // namespace
