/*
 * Checks how the anchors of a book become the reader's two-way links, and which anchors are
 * dropped with their text kept. A table gives small books with their exact results. A slower model
 * then prepares 200 random books by searching the whole text before each decision, and both must
 * give the same text. The model goes from front to back, and each step changes the text that later
 * steps search. The last test reaches the preparation through the export hook.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/StringHelpers.h"
#include "reader2/BookTextPreparation.h"
#include "reader2/ReaderExport.h"
#include "readview/ReaderLinkPreparation.h"
#include "textlib/HtmlTags.h"

namespace {

using readview::PrepareReaderBookmarksAndLinks;

std::string Prepared(std::string html) {
    PrepareReaderBookmarksAndLinks(html);
    return html;
}

// The expected texts write a kept anchor as two tags, its own name first and its link second. A
// link without a name gets FcRev_ and the name of its target, and a target links back to that
// name: for t, the pair is FcRev_t and t. An anchor that has both a link and a name keeps its own
// name.
TEST(ReaderLinkPreparation, AnchorsBecomeTargetsAndLinksBothWays) {
    struct Case {
        const char* What;
        std::string In, Out;
    };
    const std::vector<Case> cases = {
        {"no anchor", "<DIV>plain <B>text</B></DIV>", "<DIV>plain <B>text</B></DIV>"},
        {"a link to a later target",
         "<DIV>See <A href=\"#n1\">[1]</A> here.</DIV><DIV><A name=n1>Note</A> one.</DIV>",
         "<DIV>See <Aname=FcRev_n1><Ahref=\"#n1\">[1]</A> here.</DIV>"
         "<DIV><Aname=n1><Ahref=\"#FcRev_n1\">Note</A> one.</DIV>"},
        {"an external link", "go to <A href=\"http://site.org/p\">the site</A> now",
         "go to the site now"},
        {"a link into another file naming a target here",
         "<A href=\"other.html#t\">o</A> <A name=t>T</A>",
         "<Aname=FcRev_t><Ahref=\"#t\">o</A> <Aname=t><Ahref=\"#FcRev_t\">T</A>"},
        {"a target of two links", "<A href=\"#t\">one</A> <A href=\"#t\">two</A> <A name=t>T</A>",
         "<Aname=FcRev_t><Ahref=\"#t\">one</A> <Aname=FcRev_t><Ahref=\"#t\">two</A> "
         "<Aname=t><Ahref=\"#FcRev_t\">T</A>"},
        {"a link missing its end", "<A name=t>T</A> then <A href=\"#t\">one", "T then one"},
        {"an unreferenced target missing its end",
         "<A href=\"#t\">c</A> <A name=t>d</A> <A name=lone>e",
         "<Aname=FcRev_t><Ahref=\"#t\">c</A> <Aname=t><Ahref=\"#FcRev_t\">d</A> <Aname=lone>e"},
        {"a link to a1 beside a target a12",
         "<A href=\"#a1\">x</A> <A href=\"#a12\">y</A> <A name=a12>z</A>",
         "x <Aname=FcRev_a12><Ahref=\"#a12\">y</A> <Aname=a12><Ahref=\"#FcRev_a12\">z</A>"},
        {"a target a1 beside a link to a12", "<A name=a1>p</A> <A href=\"#a12\">q</A>", "p q"},
        {"anchors with neither href nor name, each losing its own end",
         "<A class=c>one</A> and <A class=c>two</A>.", "one and two."},
        {"a link and target in one", "<A href=\"#b\" name=a>x</A> <A href=\"#a\" name=b>y</A>",
         "<Aname=a><Ahref=\"#b\">x</A> <Aname=b><Ahref=\"#a\">y</A>"},
        // The book's text counts as well, also where a dropped tag joins it up.
        {"a name the text holds, completed by a dropped anchor",
         "name=a1<A class=c> lead</A> <A href=\"#a1\">x</A>",
         "name=a1 lead <Aname=FcRev_a1><Ahref=\"#a1\">x</A>"},
        {"a link the text holds, completed by a dropped anchor",
         "href=\"#t<A class=c>\"</A> <A name=t>T</A>",
         "href=\"#t\" <Aname=t><Ahref=\"#FcRev_t\">T</A>"},
        {"a target with blank text takes the following word",
         "<A href=\"#t\">see</A> <A name=t></A> word next",
         "<Aname=FcRev_t><Ahref=\"#t\">see</A>  <Aname=t><Ahref=\"#FcRev_t\">word</A> next"},
    };
    for (const Case& c : cases) EXPECT_EQ(Prepared(c.In), c.Out) << c.What;
}

// The preparation as first written: every existence test searches the whole
// book as it stands, names matched whole.
bool HoldsName(const std::string& html, const std::string& name) {
    const std::string key = "name=" + name;
    // For a1 the key is also found in name=a12, where the next character is 2, so the match is
    // passed over and the search goes on. A name at the very end of the text does not count, as
    // nothing follows to end it.
    for (size_t at = html.find(key); at != std::string::npos; at = html.find(key, at + 1)) {
        const size_t next = at + key.size();
        if (next < html.size() && (html[next] == ' ' || html[next] == '>' || html[next] == '"'))
            return true;
    }
    return false;
}

bool HoldsLinkTo(const std::string& html, const std::string& name) {
    // The quote after the name keeps #a1 from matching #a12. A link written as other.html#t does
    // not match for t until its own rewriting has turned it into #t.
    return html.find("href=\"#" + name + "\"") != std::string::npos;
}

bool RemoveLinkTagAt(std::string& html, const std::string& tag, size_t start) {
    // The stretch ends at the first end tag after the anchor, which for a nested pair is the inner
    // one; the inner anchor then ends at the outer end tag. Without an end tag nothing changes and
    // false goes back.
    const size_t close = html.find("</A>", start);
    if (close == std::string::npos) return false;
    std::string kept = html.substr(start, close + 4 - start);
    core::ReplaceAll(kept, "</A>", "");
    core::ReplaceAll(kept, tag, "");
    html.replace(start, close + 4 - start, kept);
    return true;
}

bool HandleByRescanning(std::string& html, size_t start, size_t& position) {
    // The caller has already found a closing bracket after start; without one, npos + 1 would wrap
    // to 0.
    const size_t tagEnd = html.find('>', start) + 1;
    const std::string tag = html.substr(start, tagEnd - start);
    const std::string href = textlib::GetAttributeValue(tag, "href", false);
    std::string name = textlib::GetAttributeValue(tag, "name", false);
    if (name.empty()) name = textlib::GetAttributeValue(tag, "id", false);
    std::string target, own;
    // A link stays only if its target is in the text, under its plain name or with FcRev_ before
    // it. An anchor with an href whose target is missing falls through to the removal, even if it
    // has a name of its own.
    if (!href.empty() && (HoldsName(html, href) || HoldsName(html, "FcRev_" + href))) {
        target = href;
        own = name.empty() ? "FcRev_" + href : name;
    } else if (href.empty() && !name.empty() &&
               (HoldsLinkTo(html, name) || HoldsLinkTo(html, "FcRev_" + name))) {
        target = "FcRev_" + name;
        own = name;
    } else {
        // The position stays as it was, so the next search also sees an anchor that lay inside the
        // removed one.
        return RemoveLinkTagAt(html, tag, start);
    }
    std::string rebuilt;
    int32_t after = 0;
    const bool done = reader2::RewriteLinkForReader(html, rebuilt, target, own, after,
                                                    static_cast<int32_t>(start), href, name);
    position = static_cast<size_t>(after);
    return done;
}

void PrepareByRescanning(std::string& html) {
    size_t position = 0;
    for (;;) {
        const size_t start = html.find("<A ", position);
        if (start == std::string::npos || html.find('>', start) == std::string::npos) break;
        // A false result ends the whole pass, and the anchors after it are not looked at.
        if (!HandleByRescanning(html, start, position)) break;
    }
    // The tags are joined only after the loop, which finds anchors by the space after the A. The
    // replacement also reaches an anchor at which the loop stopped: the one named lone has no end
    // tag, so its tag stays and is merely joined.
    core::ReplaceAll(html, "<A name=", "<Aname=");
    core::ReplaceAll(html, "<A href=", "<Ahref=");
}

// A small book of paragraphs holding every kind of anchor, names that share
// their beginnings, names written in the text, links without an end.
std::string RandomBook(std::mt19937& random) {
    const std::vector<std::string> names = {"a1", "a12", "a2", "n1", "n10", "FcToc_1", "FcToc_12"};
    const std::vector<std::string> texts = {"one", "two words", "[1]", "", " lead"};
    // Some run into the anchor after them: "name=a<A ..." and an open href.
    const std::vector<std::string> words = {"alpha", "beta gamma", "name=a1",  "x",
                                            "&amp;", "name=a",     "href=\"#a"};
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    std::string book;
    const int paragraphs = std::uniform_int_distribution<int>(1, 8)(random);
    for (int p = 0; p < paragraphs; ++p) {
        book += "<DIV>";
        const int items = std::uniform_int_distribution<int>(1, 6)(random);
        for (int i = 0; i < items; ++i) {
            const std::string n = pick(names), t = pick(texts);
            switch (std::uniform_int_distribution<int>(0, 13)(random)) {
                case 0:
                    book += "<A href=\"other.html#" + n + "\">" + t + "</A>";
                    break;
                case 1:
                    book += "<A href=\"http://site.org/p\">" + t + "</A>";
                    break;
                case 2:
                    book += "<A name=" + n + ">" + t + "</A>";
                    break;
                case 3:
                    book += "<A id=" + n + ">" + t + "</A>";
                    break;
                case 4:
                    book += "<A href=\"#" + n + "\" name=" + pick(names) + ">" + t + "</A>";
                    break;
                case 5:
                    book += "<A class=c>" + t + "</A>";
                    break;
                case 6:
                    // The link stays open, so the next end tag in the book, perhaps one of another
                    // anchor, serves as its end.
                    book += "<A href=\"#" + n + "\">" + t;
                    break;
                case 7:
                    book +=
                        "<A href=\"#" + n + "\">" + t + " <A name=" + pick(names) + ">in</A></A>";
                    break;
                case 8:
                case 9:
                    book += "<A href=\"#" + n + "\">" + t + "</A>";
                    break;
                default:
                    book += pick(words);
            }
            // About one item in three has no space after it, which lets words and anchors run
            // together.
            if (random() % 3 != 0) book += " ";
        }
        book += "</DIV>";
    }
    return book;
}

TEST(ReaderLinkPreparation, CountedNamesGiveWhatSearchingTheBookGives) {
    std::mt19937 random(135);
    bool someKept = false;
    for (int b = 0; b < 200; ++b) {
        const std::string book = RandomBook(random);
        std::string expected = book;
        PrepareByRescanning(expected);
        ASSERT_EQ(Prepared(book), expected) << book;
        someKept = someKept || expected.find("<Ahref=\"#FcRev_") != std::string::npos;
    }
    // Two preparations that dropped every anchor would agree as well; a back link in at least one
    // result rules that out.
    EXPECT_TRUE(someKept);
}

TEST(ReaderLinkPreparation, TheReaderExportUsesIt) {
    reader2::ResetExportHooks();
    readview::BindReaderLinkPreparation();
    // The names differ by one digit. A search for name=a1 without a look at the character after it
    // would find the target and keep the link.
    std::string html = "<A href=\"#a1\">x</A> <A name=a12>z</A>";
    reader2::ExportHooks().PrepareReaderBookmarksAndLinks(html);
    EXPECT_EQ(html, "x z");
    reader2::ResetExportHooks();
}

}  // namespace
