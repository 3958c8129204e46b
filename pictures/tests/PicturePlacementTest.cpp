// Where a new picture goes in a model book.
#include <gtest/gtest.h>

#include "core/TempProgramFolder.h"
#include "pictures/PictureMarkup.h"
#include "pictures/PicturePlacement.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace pictures {
namespace {

constexpr const char* Book =
    "<HTML><BODY><P id=a>Alpha beta</P><P id=b>Gamma delta</P><P id=e></P></BODY></HTML>";

struct PlacementCase {
    const char* Name;
    const char* Paragraph;  // id of the paragraph that holds the caret
    int CaretOffset;        // characters from the paragraph's start; -1 its end
    bool InLine;
    PictureSpot Spot;
};

std::string BodyOf(html::Document& doc) {
    return doc.Body()->InnerHtml();
}

TEST(PicturePlacement, PutsPictureByCaretPosition) {
    core::TempProgramFolder dir;
    const PlacementCase cases[] = {
        {"text on both sides", "a", 5, false, PictureSpot::Inline},
        {"paragraph start", "b", 0, false, PictureSpot::BlockBefore},
        {"paragraph end", "a", -1, false, PictureSpot::BlockAfter},
        {"empty paragraph", "e", 0, false, PictureSpot::BlockAfter},
        {"in line at the start", "b", 0, true, PictureSpot::Inline},
    };
    for (const PlacementCase& c : cases) {
        html::Document doc;
        doc.Load(Book);
        html::Element* paragraph = doc.GetElementById(c.Paragraph);
        html::TextRange caret(&doc, 0, 0);
        caret.MoveToElementText(paragraph);
        caret.Collapse(c.CaretOffset >= 0);
        if (c.CaretOffset > 0) caret.Move("character", c.CaretOffset);
        caret.Select();
        PicturePlacementRequest request;
        request.Markup =
            BuildPictureMarkup({"", "", "", "", "C:\\pics\\p.png", "3", "2"}, PastedPictureId);
        request.Source = "p.png";
        request.InLine = c.InLine;
        request.FirstElement = request.LastElement = paragraph->SourceIndex();
        const PicturePlacementResult result = PlaceNewPicture(doc, request);
        EXPECT_EQ(result.Spot, c.Spot) << c.Name;
        ASSERT_NE(result.Picture, nullptr) << c.Name;
        EXPECT_EQ(result.Picture->Id(), "") << c.Name;
        EXPECT_EQ(result.Picture->GetAttribute("src"), "p.png") << c.Name;
        EXPECT_EQ(doc.GetElementById(PastedPictureId), nullptr) << c.Name;
        const std::string body = BodyOf(doc);
        html::Element* parent = result.Picture->ParentElement();
        if (c.Spot == PictureSpot::Inline) {
            EXPECT_EQ(parent, paragraph) << c.Name << body;
        } else {
            EXPECT_EQ(parent->TagName(), "DIV") << c.Name << body;
            EXPECT_EQ(parent->GetAttribute("align"), "center") << c.Name;
            const bool before = c.Spot == PictureSpot::BlockBefore;
            EXPECT_EQ(parent->SourceIndex() < paragraph->SourceIndex(), before) << c.Name << body;
        }
    }
}

TEST(PicturePlacement, InlineCaretSplitsTheText) {
    core::TempProgramFolder dir;
    html::Document doc;
    doc.Load(Book);
    html::Element* paragraph = doc.GetElementById("a");
    html::TextRange caret(&doc, 0, 0);
    caret.MoveToElementText(paragraph);
    caret.Collapse(true);
    caret.Move("character", 5);
    caret.Select();
    PicturePlacementRequest request;
    request.Markup = BuildPictureMarkup({"", "", "", "", "p.png", "3", "2"});
    request.Source = "p.png";
    request.FirstElement = request.LastElement = paragraph->SourceIndex();
    ASSERT_EQ(PlaceNewPicture(doc, request).Spot, PictureSpot::Inline);
    const std::string html = paragraph->InnerHtml();
    EXPECT_EQ(html.substr(0, 10), "Alpha<IMG ") << html;
    EXPECT_NE(html.find("> beta"), std::string::npos) << html;
}

TEST(PicturePlacement, NoElementPlacesNothingAndLeavesNoMarker) {
    core::TempProgramFolder dir;
    html::Document doc;
    doc.Load(Book);
    const std::string before = BodyOf(doc);
    PicturePlacementRequest request;
    request.Markup = BuildPictureMarkup({"", "", "", "", "p.png", "3", "2"});
    request.Source = "p.png";
    const PicturePlacementResult result = PlaceNewPicture(doc, request);
    EXPECT_EQ(result.Spot, PictureSpot::Nothing);
    EXPECT_EQ(result.Picture, nullptr);
    EXPECT_EQ(BodyOf(doc), before);
}

TEST(PicturePlacement, SettlingGivesTheInlineMarkerAndClearsStrays) {
    core::TempProgramFolder dir;
    html::Document doc;
    doc.Load(std::string("<HTML><BODY><P>") +
             BuildPictureMarkup({"", "", "", "", "x.png", "", ""}) +
             BuildPictureMarkup({"", "", "", "", "y.png", "", ""}) + "</P></BODY></HTML>");
    html::Element* picture = SettlePastedPicture(doc, " new.jpg ", InlinePictureId);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Id(), InlinePictureId);
    EXPECT_EQ(picture->GetAttribute("src"), "new.jpg");
    EXPECT_EQ(doc.GetElementById(PastedPictureId), nullptr);
    EXPECT_EQ(SettlePastedPicture(doc, "z.png", ""), nullptr);
}

}  // namespace
}  // namespace pictures
