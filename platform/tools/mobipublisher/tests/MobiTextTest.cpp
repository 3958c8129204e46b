// The book text of a package's documents: bodies joined with page breaks,
// links as the positions of their targets, pictures as record numbers; and
// the attribute reader under it.
#include <gtest/gtest.h>

#include <string>

#include "platform/tools/mobipublisher/MobiText.h"

namespace mobipub {
namespace {

// Two documents that together hold a first picture, an upper-case tag, links forward, a link to
// nowhere, a link to a site and a picture without a record.
TEST(MobiText, LinksPointAtTheirTargetsAndPicturesAtTheirRecords) {
    const std::vector<std::string> documents = {
        "<html><head><title>c</title></head><body><div><img src=\"cover.png\"></div></body></html>",
        "<HTML><BODY>\r\n<H2 align=center>One</H2><A HREF=\"#n1\">[1]</A> "
        "<a href=\"mobitmp.htm#far\" class=x>far</a> <a href=\"#none\">none</a> "
        "<a href=\"http://site/page#top\">site</a><IMG src=\"im__1.png\"><IMG src=\"lost.png\">"
        "<!-- <a name=n1> --><p id=far>Far.</p><A NAME=n1>1</A> The note.</BODY></HTML>"};
    // Stands in for the picture records; 0 for "lost.png" must make its tag vanish.
    const std::string text = ComposeMobiText(documents, [](const std::string& src) {
        return src == "cover.png" ? 1 : src == "im__1.png" ? 2 : 0;
    });
    // rfind from 0 answers 0 exactly when the text starts with this string.
    EXPECT_EQ(text.rfind("<html><head><guide></guide></head><body><div><img recindex=\"00001\">"
                         "</div><mbp:pagebreak/>\r\n<H2 align=center>",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("<img recindex=\"00002\">"), std::string::npos);
    EXPECT_EQ(text.find("lost.png"), std::string::npos);
    EXPECT_NE(text.find("<a href=\"http://site/page#top\">"), std::string::npos);
    // A link to no target keeps its tag, without a position.
    EXPECT_NE(text.find("<a " + std::string(18, ' ') + ">none</a>"), std::string::npos) << text;
    // The link text ends in "filepos=", so the ten digits right after it are the position.
    const auto target = [&](const std::string& link) {
        const size_t at = text.find(link);
        EXPECT_NE(at, std::string::npos) << link;
        return static_cast<size_t>(std::stoul(text.substr(at + link.size(), 10)));
    };
    // The commented-out anchor n1 comes before the real one; had it been noted, it would have won
    // and this position would be wrong.
    EXPECT_EQ(target("<A filepos="), text.find("<A NAME=n1>"));
    // The link named a file before its "#", and its target is an id, not a name.
    EXPECT_EQ(target("<a filepos="), text.find("<p id=far>"));
    EXPECT_NE(text.find(" class=x>far</a>"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 14), "</body></html>");
}

// Either quote or none, blanks around "=", no value at all, a longer name that merely begins
// alike, and a value without a name.
TEST(MobiText, AttributesAreFoundInAnyForm) {
    const struct {
        const char* tag;
        const char* name;
        bool found;
        const char* value;
    } cases[] = {
        {"<a href=\"#x\">", "href", true, "#x"},
        {"<A HREF='#y' name=z>", "name", true, "z"},
        {"<img  SRC = im.png width=3>", "src", true, "im.png"},
        {"<td nowrap class=c>", "class", true, "c"},
        {"<td nowrap class=c>", "nowrap", true, ""},
        {"<a hrefx=\"#x\">", "href", false, ""},
        {"<br/>", "id", false, ""},
        {"<a =x href=y>", "href", true, "y"},
    };
    for (const auto& c : cases) {
        const TagAttribute a = FindAttribute(c.tag, c.name);
        EXPECT_EQ(a.Found, c.found) << c.tag;
        EXPECT_EQ(a.Value, c.value) << c.tag;
    }
    const std::string tag = "<a class=x href=\"#n\" id=b>";
    const TagAttribute a = FindAttribute(tag, "href");
    // From is 11 and To is 20 here: the span takes in the closing quote but not the blank after
    // it, which is what replacing the link needs.
    EXPECT_EQ(tag.substr(a.From, a.To - a.From), "href=\"#n\"");
}

}  // namespace
}  // namespace mobipub
