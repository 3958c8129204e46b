/*
 * Carries one picture between the dialog and the book document. PicturePath names the current
 * picture file, set by taking in a file or the clipboard, or by reading back a picture already in
 * the book; Context remembers that picture's place for ApplyEdit. A new picture may lie in the
 * staging folder first, and InsertNewPicture copies it to the book folder before Close deletes the
 * staging tree. Operations that change the document read its undo depth beforehand and pass it to
 * CountChange afterwards.
 */
#include "pictures/PictureDialog.h"

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "corrector/ElementGeometry.h"
#include "editops/EditopsHooks.h"
#include "editops/Paste.h"
#include "editops/SelectionModel.h"
#include "pictures/PicturePieces.h"
#include "pictures/PicturePlacement.h"
#include "pictures/PictureSizeFields.h"
#include "pictures/PictureUtilities.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextPrimitives.h"

namespace pictures {

namespace {

// One undo of the editor takes back every engine step of the change.
void CountChange(html::Document& doc, size_t depthBefore) {
    const size_t depth = doc.UndoDepth();
    // A depth going from 7 to 10 counts as three steps; if it did not grow, the change still
    // counts as one.
    const int32_t steps = depth > depthBefore ? static_cast<int32_t>(depth - depthBefore) : 1;
    bookdoc::UndoSteps()->SetUndoStepCount(steps);
    core::Session().BookSaved = false;
}

PictureMarkupFields WithSource(PictureMarkupFields fields, const std::string& source) {
    fields.Source = source;
    return fields;
}

bool HoldsOnlyAPicture(html::Document& doc) {
    html::Selection sel = html::GetSelection(&doc);
    // A control selection is decided by its tag alone; a text selection must contain a picture and
    // no text but blanks.
    if (html::Element* item = sel.ControlItem()) return item->Is("IMG");
    if (sel.Type() != "Text") return false;
    const html::TextRange range = sel.CreateRange();
    const std::string lower = core::LowerAnsi(range.HtmlText());
    return lower.find("<img") != std::string::npos && core::TrimBlanks(range.Text()).empty();
}

// The remembered element may have left the book since it was read back.
bool StillInBook(html::Document& doc, const html::Element* element) {
    if (element == nullptr) return false;
    // The remembered pointer is only compared, never followed, because its element may no longer
    // exist.
    for (const html::Element* img : doc.GetElementsByTagName("IMG"))
        if (img == element) return true;
    return false;
}

int16_t SpacingNumber(const std::string& text) {
    int value = 0;
    return ReadPictureNumber(text, value) ? static_cast<int16_t>(value) : int16_t{0};
}

}  // namespace

RocketPreviewRequest RocketPreviewOfFields(const std::string& picture,
                                           const PictureMarkupFields& fields) {
    RocketPreviewRequest request;
    request.Picture = picture;
    double size = 0;
    // A size that does not read as a number becomes 0, as the spacing values below do.
    request.Width = ReadLocaleNumber(fields.Width, size) ? static_cast<float>(size) : 0;
    request.Height = ReadLocaleNumber(fields.Height, size) ? static_cast<float>(size) : 0;
    request.Alignment = fields.Align;
    request.Border = SpacingNumber(fields.Border);
    request.HSpace = SpacingNumber(fields.HorSpace);
    request.VSpace = SpacingNumber(fields.VertSpace);
    return request;
}

PictureDialogLogic::PictureDialogLogic()
    : MakeName([](const std::string& extension) {
          // The default name maker gives random file names; taking in, clipboard staging and the
          // conversion of an edited picture draw their new names from it.
          return editops::MakeRandomFileName(extension, true, "");
      }) {}

bool PictureDialogLogic::TakeIn(const std::string& path) {
    std::string prepared = path;
    // The call may change the path it is given, so it gets a copy, and PicturePath stays as it was
    // on failure.
    if (!PreparePictureForInsert(prepared, false, MakeName)) return false;
    PicturePath = prepared;
    return true;
}

bool PictureDialogLogic::TakeClipboardPicture() {
    winapi::IClipboard& clip = winapi::Clipboard();
    // Text on the clipboard takes precedence: if there is some, no picture is taken.
    if (clip.GetText()) return false;
    const std::string staging = PictureStagingFolder();
    if (staging.empty()) return false;
    core::MakeDir(staging);
    const std::string bmp = core::JoinPath(staging, MakeName("bmp"));
    if (!clip.SaveBitmap(core::ToFsPath(bmp)) || !core::FileExists(bmp)) return false;
    std::string taken = core::JoinPath(staging, MakeName("jpg"));
    // The clipboard yields a BMP. Once the JPEG is made the BMP is dropped; if the conversion
    // fails, the BMP itself becomes the picture.
    if (ConvertPictureByExtension("jpg", bmp, taken, true)) {
        if (core::FileExists(bmp)) core::DeleteFiles(bmp);
    } else {
        taken = bmp;
    }
    PicturePath = taken;
    return true;
}

bool PictureDialogLogic::MoveStagedPictureToBook() {
    const std::string staging = PictureStagingFolder();
    // A picture from outside the staging folder stays where it is, and that counts as success.
    if (staging.empty() || PicturePath.find(staging) == std::string::npos) return true;
    const std::string copy = core::JoinPath(core::Session().BookFolder, FileNamePart(PicturePath));
    // This is a copy despite the method's name; the staged file remains until Close removes the
    // folder.
    core::FileOperation(core::FaCopyFiles, PicturePath, copy);
    if (!core::FileExists(copy)) return false;
    PicturePath = copy;
    return true;
}

bool PictureDialogLogic::InsertNewPicture(html::Document& doc, const PictureApplyFields& fields) {
    const std::string source = FileNamePart(fields.Markup.Source);
    bool inserted = false;
    // The source test comes first, so a blank source copies nothing into the book folder.
    if (!textlib::IsEmptyText(source, false, true) && MoveStagedPictureToBook()) {
        PicturePlacementRequest request;
        request.Markup = BuildPictureMarkup(WithSource(fields.Markup, source));
        request.Source = source;
        request.InLine = fields.InLine;
        if (!fields.InLine) {
            // Both edges of the selection must be read before the placement changes the document;
            // an in-line picture does not need them.
            request.FirstElement = corrector::SelectionEdgeElement(doc, false);
            request.LastElement = corrector::SelectionEdgeElement(doc, true);
        }
        const size_t depth = doc.UndoDepth();
        inserted = PlaceNewPicture(doc, request).Picture != nullptr;
        if (inserted) {
            if (core::Settings().CorrectorToolbarOpen)
                editops::CorrectorWork()->SetCorrectorMirrorText("");
            CountChange(doc, depth);
        }
    }
    // Reset whether or not a picture was inserted.
    editops::ClickSelection().PlainClickSelection = false;
    return inserted;
}

// A picture of a format the book does not keep becomes a JPEG in the work
// folder. Its old file stays until the new markup is in place.
bool PictureDialogLogic::ConvertEditedPicture(std::string& source, std::string& oldFile) {
    const std::string extension = core::TrimBlanks(core::LowerExtension(PicturePath));
    // These leave the source and oldFile untouched, while a "bmp", for instance, goes on to be
    // converted.
    if (extension.empty() || extension == "png" || extension == "jpg") return true;
    const std::string target =
        EditedPictureTarget(PicturePath, core::Session().BookFolder, MakeName);
    if (!ConvertPictureByExtension("jpg", PicturePath, target, false)) return false;
    // The old path must be saved before PicturePath is overwritten, since the edit request needs
    // it to know the replaced file.
    oldFile = PicturePath;
    PicturePath = target;
    source = FileNamePart(target);
    return true;
}

bool PictureDialogLogic::ApplyEdit(html::Document& doc, PictureApplyFields& fields) {
    html::TextRange selection = html::GetSelection(&doc).CreateRange();
    std::string source = FileNamePart(fields.Markup.Source);
    // Without a source the picture's own file name is written: a full path
    // would break once the book is saved elsewhere.
    if (textlib::IsEmptyText(source, false, true)) source = FileNamePart(PicturePath);
    if (source.empty()) return false;
    PictureEditRequest request;
    // Compared after a failed edit to tell whether a conversion made a new file.
    const std::string before = PicturePath;
    if (!ConvertEditedPicture(source, request.OldFile)) return false;
    fields.Markup.Source = source;
    request.Context = Context;
    // Only the request's copy loses the element; the dialog's own Context keeps it.
    if (!StillInBook(doc, Context.EditedElement)) request.Context.EditedElement = nullptr;
    request.Markup = BuildPictureMarkup(fields.Markup);
    request.Source = source;
    request.InLine = fields.InLine;
    const size_t depth = doc.UndoDepth();
    if (!ApplyPictureEdit(doc, selection, request)) {
        // The converted copy that nothing names goes again.
        if (PicturePath != before) DeleteUnusedPicture(doc, PicturePath);
        return false;
    }
    CountChange(doc, depth);
    return true;
}

std::optional<PictureDialogValues> PictureDialogLogic::RestorePictureParameters(
    html::Document& doc) {
    // Cleared before the search, so that a selection without a picture leaves no earlier one to be
    // edited by mistake.
    Context = {};
    const int32_t first = corrector::SelectionEdgeElement(doc, false);
    const std::string html = html::GetSelection(&doc).CreateRange().HtmlText();
    PictureEditContext found = FindPictureToEdit(doc, first, html);
    // No value means that no picture tag was found. A tag whose read-back reports Found as false
    // beeps, but its values are still returned.
    if (found.Tag.empty()) return std::nullopt;
    Context = found;
    const PictureReadBack read = ReadPictureTag(found.Tag);
    PicturePath = textlib::ResolvePicturePath(core::Session(), read.Source, true, "", false, "");
    float width = 0, height = 0;
    // With no resolved path the sizes passed on stay 0.
    if (!PicturePath.empty()) GetPictureSize(PicturePath, width, height);
    PictureDialogValues values = ReadBackPicture(found.Tag, PicturePath, width, height);
    if (!values.Found) core::Sounds()->Beep();
    return values;
}

bool PictureDialogLogic::DeleteSelectedPicture(html::Document& doc) {
    if (!HoldsOnlyAPicture(doc)) {
        core::Sounds()->Beep();
        return false;
    }
    const size_t depth = doc.UndoDepth();
    // Cut also puts the picture on the clipboard, unlike a plain deletion.
    if (!html::ExecCommand(&doc, "Cut")) return false;
    CountChange(doc, depth);
    // The remembered element may be the one just cut, so it must not be used for a later edit.
    Context = {};
    return true;
}

void PictureDialogLogic::ForgetEditedElementUnlessPictureSelected(html::Document& doc) {
    if (Context.EditedElement == nullptr) return;
    html::Selection sel = html::GetSelection(&doc);
    const std::string type = sel.Type();
    // A control selection keeps the context; an empty selection, or text without a picture tag,
    // drops it.
    if (type == "None" ||
        (type == "Text" && sel.CreateRange().HtmlText().find("<IMG") == std::string::npos))
        Context = {};
}

void PictureDialogLogic::Close() {
    const std::string staging = PictureStagingFolder();
    // The test keeps an empty path from reaching a call that deletes a whole folder tree.
    if (!staging.empty()) core::FileOperation(core::FaDeleteFolderTree, staging);
    Context = {};
}

}  // namespace pictures
