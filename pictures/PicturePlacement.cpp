#include "pictures/PicturePlacement.h"

#include "core/StringHelpers.h"
#include "pictures/PictureMarkup.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace pictures {

namespace {

bool BlankText(const html::TextRange& range) {
    return core::TrimBlanks(range.Text()).empty();
}

PictureSpot ChooseSpot(html::Document& doc, const PicturePlacementRequest& request,
                       const html::TextRange& selection) {
    html::Element* first = doc.All(request.FirstElement);
    html::Element* last = doc.All(request.LastElement);
    if (first == nullptr || last == nullptr) return PictureSpot::Nothing;
    html::TextRange before(&doc, 0, 0), after(&doc, 0, 0);
    before.MoveToElementText(first);
    before.SetEndPoint("EndToStart", selection);
    after.MoveToElementText(last);
    after.SetEndPoint("StartToStart", selection);
    const bool emptyBefore = BlankText(before), emptyAfter = BlankText(after);
    if (emptyAfter) return PictureSpot::BlockAfter;
    return emptyBefore ? PictureSpot::BlockBefore : PictureSpot::Inline;
}

bool PutMarkup(html::Document& doc, const PicturePlacementRequest& request, PictureSpot spot,
               html::TextRange& selection) {
    html::Element* last = doc.All(request.LastElement);
    switch (spot) {
        case PictureSpot::Inline:
            return selection.PasteHtml(request.Markup);
        case PictureSpot::BlockBefore:
            return last->InsertAdjacentHtml("beforeBegin", CentredPictureBlock(request.Markup));
        case PictureSpot::BlockAfter:
            return last->InsertAdjacentHtml("afterEnd", CentredPictureBlock(request.Markup));
        default:
            return false;
    }
}

}  // namespace

html::Element* SettlePastedPicture(html::Document& doc, const std::string& source,
                                   const std::string& id) {
    html::Element* picture = doc.GetElementById(PastedPictureId);
    if (picture == nullptr) return nullptr;
    picture->SetAttribute("src", core::TrimBlanks(source));
    if (id.empty())
        picture->RemoveAttribute("id");
    else
        picture->SetAttribute("id", id);
    // The marker never stays in the book.
    while (html::Element* stray = doc.GetElementById(PastedPictureId)) stray->RemoveAttribute("id");
    return picture;
}

PicturePlacementResult PlaceNewPicture(html::Document& doc,
                                       const PicturePlacementRequest& request) {
    PicturePlacementResult result;
    html::TextRange selection = html::GetSelection(&doc).CreateRange();
    PictureSpot spot = PictureSpot::Inline;
    if (request.InLine)
        selection.Collapse(true);
    else
        spot = ChooseSpot(doc, request, selection);
    if (spot == PictureSpot::Nothing || !PutMarkup(doc, request, spot, selection)) return result;
    result.Picture = SettlePastedPicture(doc, request.Source, "");
    if (result.Picture == nullptr) return result;
    result.Spot = spot;
    // An inline picture is selected itself, a block picture with its block.
    html::Element* shown =
        spot == PictureSpot::Inline ? result.Picture : result.Picture->ParentElement();
    html::TextRange range(&doc, 0, 0);
    if (shown != nullptr && range.MoveToElementText(shown)) range.Select();
    return result;
}

}  // namespace pictures
