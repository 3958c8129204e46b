#include <gtest/gtest.h>

#include <string>

#include "core/SettingsStore.h"
#include "importers/Fb2Description.h"

namespace importers {
namespace {

std::string Person(const std::string& first, const std::string& last) {
    std::string p = "<author>";
    if (!first.empty()) p += "<first-name>" + first + "</first-name>";
    return p + "<last-name>" + last + "</last-name></author>";
}

TEST(Fb2Description, PersonLines) {
    std::string three = Person("Ann", "Lee") + Person("Bo", "Ray") + "<Author>\r\n" +
                        "<first-name> Cy </first-name><middle-name>J</middle-name>"
                        "<last-name>Doe</last-name><nickname>cy</nickname></Author>";
    Fb2PersonLines got = MakeFb2PersonLines(three, "author");
    EXPECT_EQ(got.Author, "Ann Lee, Bo Ray, Cy J Doe");
    EXPECT_EQ(got.Html, Fb2FieldLine("author", "Ann&nbsp;Lee") +
                            Fb2FieldLine("author", "Bo&nbsp;Ray") +
                            Fb2FieldLine("author", "Cy&nbsp;J&nbsp;Doe") + "\r\n" +
                            Fb2FieldLine("nickname", "cy"));

    std::string many;
    for (int i = 1; i <= 21; ++i) many += Person("", "P" + std::to_string(i));
    got = MakeFb2PersonLines(many, "translator");
    // The 21st is not read; a missing first name starts the display name
    // with a no-break space but leaves the plain name clean.
    EXPECT_EQ(got.Author.substr(0, 8), "P1, P2, ");
    EXPECT_EQ(got.Author.find("P21"), std::string::npos);
    EXPECT_NE(got.Author.find("P20"), std::string::npos);
    EXPECT_EQ(got.Html.substr(0, got.Html.find("\r\n") + 2),
              Fb2FieldLine("translator", "&nbsp;P1"));
}

TEST(Fb2Description, DateSequenceAndSeriesLines) {
    core::ResetSettings();
    core::Settings().SubtitleColor = "#S";
    EXPECT_EQ(MakeFb2DateLine("<date value=\"2001-02-03\">3 Feb 2001</date>"),
              "<DIV align=justify><FONT color=#008000>date:&nbsp;</FONT>(value=2001-02-03) "
              "3 Feb 2001</DIV>\r\n");
    EXPECT_EQ(MakeFb2DateLine("<date>2001</date>"), "");
    const std::string info = "<title-info><sequence name=\"Saga\" number=\"3\"/></title-info>";
    EXPECT_EQ(MakeFb2SequenceLine(info),
              "<DIV align=justify><FONT color=#008000>sequence:&nbsp;</FONT>(name=Saga; "
              "number=3)</DIV>\r\n");
    EXPECT_EQ(MakeFb2SeriesSubtitle(info),
              "<SPAN id=subtitle><DIV align=center><FONT color=#S><B>(Saga - 3)</B></FONT></DIV>"
              "</SPAN>");
    EXPECT_EQ(MakeFb2SeriesSubtitle("<sequence name=\"Saga\">"),
              "<SPAN id=subtitle><DIV align=center><FONT color=#S><B>Saga</B></FONT></DIV></SPAN>");
    EXPECT_EQ(MakeFb2SeriesSubtitle("<title-info></title-info>"), "");
    EXPECT_EQ(MakeFb2SequenceLine("<title-info></title-info>"), "");
    core::ResetSettings();
}

}  // namespace
}  // namespace importers
