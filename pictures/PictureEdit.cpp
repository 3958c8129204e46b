#include "pictures/PictureEdit.h"

#include <cmath>

#include "core/StringHelpers.h"
#include "pictures/PicturePlacement.h"
#include "pictures/PictureSizeFields.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace pictures {

namespace {

// How far behind the selection's first element a picture is looked for.
constexpr int32_t PictureSearchSpan = 21;

std::string RoundedNumberText(double value) {
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

bool PasteOverEditedElement(html::Document& doc, const PictureEditRequest& request) {
    html::Element* edited = doc.All(request.Context.EditedElement->SourceIndex());
    return edited != nullptr && edited->SetOuterHtml(request.Markup);
}

bool PasteWithSurroundings(html::TextRange& selection, const PictureEditRequest& request) {
    SelectionPicture parts;
    parts.Before = request.Context.MarkupBefore;
    parts.After = request.Context.MarkupAfter;
    return selection.PasteHtml(JoinEditedPicture(parts, request.Markup));
}

}  // namespace

PictureEditContext FindPictureToEdit(html::Document& doc, int32_t firstElement,
                                     const std::string& selectionHtml) {
    PictureEditContext context;
    if (firstElement > 0) {
        for (int32_t i = firstElement; i < firstElement + PictureSearchSpan; ++i) {
            html::Element* e = doc.All(i);
            if (e == nullptr || e->TagName() != "IMG") continue;
            context.EditedElement = e;
            context.Tag = core::ReplaceAllCopy(e->OuterHtml(), "%20", " ");
            break;
        }
        return context;
    }
    const SelectionPicture parts = SplitSelectionPicture(selectionHtml);
    if (!parts.Found) return context;
    context.MarkupBefore = parts.Before;
    context.MarkupAfter = parts.After;
    context.Tag = parts.Tag;
    return context;
}

PictureDialogValues ReadBackPicture(const std::string& tag, const std::string& picturePath,
                                    float ownWidth, float ownHeight) {
    PictureDialogValues values;
    const PictureReadBack read = ReadPictureTag(tag);
    values.Source = read.Source;
    if (picturePath.empty()) {
        values.FileBox = "NOT FOUND: " + read.Source;
        return values;
    }
    values.Found = true;
    values.FileBox = values.PicturePath = picturePath;
    values.Align = read.Align;
    values.Border = std::to_string(read.Border);
    values.HorSpace = std::to_string(read.HorSpace);
    values.VertSpace = std::to_string(read.VertSpace);
    const float width = read.Width > 0 ? read.Width : ownWidth;
    const float height = read.Height > 0 ? read.Height : ownHeight;
    values.NewWidth = RoundedNumberText(width);
    values.NewHeight = RoundedNumberText(height);
    if (ownWidth > 0) values.WidthPercent = FormatPercent(width / ownWidth * 100);
    if (ownHeight > 0) values.HeightPercent = FormatPercent(height / ownHeight * 100);
    return values;
}

bool ApplyPictureEdit(html::Document& doc, html::TextRange& selection,
                      const PictureEditRequest& request) {
    bool written = false;
    std::string id;
    if (request.InLine) {
        html::TextRange start = selection.Duplicate();
        start.Collapse(true);
        written = start.PasteHtml(request.Markup);
        id = InlinePictureId;
    } else if (request.Context.EditedElement != nullptr) {
        written = PasteOverEditedElement(doc, request);
    } else {
        written = PasteWithSurroundings(selection, request);
    }
    if (!written || SettlePastedPicture(doc, request.Source, id) == nullptr) return false;
    if (!request.OldFile.empty()) DeleteUnusedPicture(doc, request.OldFile);
    return true;
}

}  // namespace pictures
