#include <gtest/gtest.h>

#include "textlib/MarkupTokens.h"

namespace textlib {
namespace {

std::string Names(const MarkupTag& tag) {
    std::string out;
    for (const MarkupAttribute& a : tag.Attributes)
        out += a.Name + (a.HasValue ? "=" + std::string(a.Value) : "") + ";";
    return out;
}

// A tag's end and attributes as the view's engine reads them: form feeds
// and "/" part attributes, a quoted ">" does not end the tag, an unquoted
// value keeps its "/", and a first "=" belongs to a name.
TEST(MarkupTokens, ReadsTagsAsTheViewsEngine) {
    const struct {
        std::string text;
        std::string name, attributes;
        size_t end;
    } cases[] = {
        {"<svg\fonload=go()>", "svg", "onload=go();", 17},
        {"<details open\fontoggle=x>", "details", "open;ontoggle=x;", 25},
        {"<img/src=a/onerror=b>", "img", "src=a/onerror=b;", 21},
        {"<img src=\"a\"onerror=\"b\">", "img", "src=a;onerror=b;", 24},
        {"<p title=\"a>b\" onclick='c>d'>t", "p", "title=a>b;onclick=c>d;", 29},
        {"<P ALIGN = center\r\nID=x>", "p", "align=center;id=x;", 24},
        {"<a =b c>", "a", "=b;c;", 8},
        {"<br/>", "br", "", 5},
        {"</td foo=\"x>y\">", "td", "foo=x>y;", 15},
    };
    for (const auto& c : cases) {
        MarkupTag tag;
        ASSERT_TRUE(ReadMarkupAt(c.text, 0, tag)) << c.text;
        EXPECT_TRUE(tag.Closed) << c.text;
        EXPECT_EQ(tag.Name, c.name) << c.text;
        EXPECT_EQ(Names(tag), c.attributes) << c.text;
        EXPECT_EQ(tag.End, c.end) << c.text;
    }
}

TEST(MarkupTokens, CommentsDeclarationsAndText) {
    const struct {
        std::string text;
        bool markup;
        MarkupKind kind;
        size_t end;
        bool closed;
    } cases[] = {
        {"<!-- a > b --> c", true, MarkupKind::Comment, 14, true},
        {"<!--> c", true, MarkupKind::Comment, 5, true},
        {"<!---> c", true, MarkupKind::Comment, 6, true},
        {"<!-- a --!> c", true, MarkupKind::Comment, 11, true},
        {"<!-- never ends", true, MarkupKind::Comment, 15, false},
        {"<!DOCTYPE html>x", true, MarkupKind::Declaration, 15, true},
        {"<?xml version=\"1.0\"?>x", true, MarkupKind::Comment, 21, true},
        {"</ b>x", true, MarkupKind::Comment, 5, true},
        {"</>x", true, MarkupKind::Ignored, 3, true},
        {"<p title=\"cut", true, MarkupKind::StartTag, 13, false},
        {"< b>", false, MarkupKind::StartTag, 0, true},
        {"<3", false, MarkupKind::StartTag, 0, true},
        {"<", false, MarkupKind::StartTag, 0, true},
    };
    for (const auto& c : cases) {
        MarkupTag tag;
        ASSERT_EQ(ReadMarkupAt(c.text, 0, tag), c.markup) << c.text;
        if (!c.markup) continue;
        EXPECT_EQ(tag.Kind, c.kind) << c.text;
        EXPECT_EQ(tag.End, c.end) << c.text;
        EXPECT_EQ(tag.Closed, c.closed) << c.text;
    }
    MarkupTag cdata;
    ASSERT_TRUE(ReadMarkupAt("<![CDATA[a>b]]>c", 0, cdata, MarkupSyntax::Xml));
    EXPECT_EQ(cdata.End, 15u);
}

TEST(MarkupTokens, RawTextEndsOnlyAtItsOwnEndTag) {
    const std::string page = "<script>if (a</b) x('</scripts>');</SCRIPT\f>after";
    EXPECT_EQ(RawTextEnd(page, 8, "script"), 34u);
    EXPECT_EQ(RawTextEnd("<style>p{}", 7, "style"), std::string::npos);
}

// The tag stripper reads tags as the markup's rules say: a quoted ">" stays
// inside its tag, a "<" that starts no tag is text, and a comment goes
// whole. A cut tag falls back to the next ">" and keeps the rest readable.
TEST(MarkupTokens, StripMarkupKeepsTheWordsAroundTags) {
    const struct {
        std::string text, out;
    } cases[] = {
        {"<IMG alt=\"a > b\" src=x.png>words", "words"},
        {"<p onerror=\"if(x.indexOf('a')>=0)t.currentNode\">Text</p>", "Text"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"a<!-- <b> > c -->d", "ad"},
        {"<p title=\"cut>one<b>two", "onetwo"},
        {"x<", "x<"},
    };
    for (const auto& c : cases) EXPECT_EQ(StripMarkup(c.text, ""), c.out) << c.text;
}

}  // namespace
}  // namespace textlib
