/*
 * Makes one FB2 book of a batch run. MakeFb2BookForBatch gathers the description values, renders
 * them to text, puts that text with the stored options into a MakeBookRequest and translates the
 * result into a BatchOutcome. The values come in layers: the book or its kept description first,
 * the row's own on top. RegisterFb2BatchEntry ties the function to the Fb2 maker kind.
 */
#include "fb2/Fb2Batch.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ScopedValue.h"
#include "core/SettingsStore.h"
#include "fb2/Fb2GenreList.h"
#include "fb2/Fb2Make.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "textlib/BookLanguage.h"

namespace fb2 {

namespace {

// The row's values over the description's: a row field left empty keeps
// what the book or its kept description gave.
void PutRowValues(const mainwin::BatchBookValues& v, DescriptionValues& d) {
    if (!v.Title.empty()) d.Fields[FieldTitle] = v.Title;
    if (!v.Author.empty()) d.BookAuthors = bookdoc::SplitAuthorList(v.Author);
    if (!v.Genre.empty()) d.Fields[FieldGenre] = v.Genre;
    if (!v.Serie.empty())
        bookdoc::SplitSeriesStatement(bookdoc::SeriesStatementOf(v.Serie),
                                      d.Fields[FieldSeriesName], d.Fields[FieldSeriesNumber]);
    // Keeps the list at one entry or more: a blank author stands in when neither the row nor the
    // book names one.
    if (d.BookAuthors.empty()) d.BookAuthors = {AuthorName{}};
}

DescriptionValues BatchDescriptionValues(const mainwin::BatchBookValues& v) {
    FillRequest request = FillRequestForBook(false, "");
    // Set before the fill, because both sources of values below work from this request.
    request.Book.DefaultGenre =
        MakeFb2GenreListPage(core::Core().ProgramFolder, textlib::MakeCharsetMetaTag(true))
            .DefaultGenre;
    const FillResult filled = FillDescriptionFromBook(request);
    DescriptionValues values = filled.Loaded ? filled.Values : DescriptionFromBook(request.Book);
    // A kept description keeps its id only with "import id".
    if (filled.Loaded && Fb2().ImportId != 1) values.Fields[FieldId] = request.Book.DocumentId;
    // Comes last so that the row wins over whichever source was used.
    PutRowValues(v, values);
    return values;
}

std::string BatchDescriptionText(const mainwin::BatchBookValues& v) {
    PageRequest page;
    page.Values = BatchDescriptionValues(v);
    page.ProgramFolder = core::Core().ProgramFolder;
    page.CharsetMeta = textlib::MakeCharsetMetaTag(false);
    PagePieces pieces = BuildFb2PagePieces(page);
    return Fb2MakeDescription(pieces, nullptr, DescriptionWriteRequestFor(v.Cover));
}

}  // namespace

mainwin::BatchOutcome MakeFb2BookForBatch(const mainwin::BatchBookValues& v) {
    // The export writes into the configured folder: the run's, for this book.
    const core::ScopedValue folder(core::Settings().Fb2OutputFolder, v.OutputFolder);
    MakeBookRequest request;
    // The ending is added to the name as it stands: v1.2 gives v1.2.fb2.
    request.FileNameText = v.OutputName + ".fb2";
    request.DescriptionText = BatchDescriptionText(v);
    request.DashListText = core::Settings().Fb2DashesLength;
    // The same path went into the description request above, so both refer to one cover.
    request.CoverPath = v.Cover;
    request.Zip = core::Settings().Fb2ZipFile != 0;
    const MakeBookResult result = MakeFb2Book(request);
    // Saved alone reports success and a path. The other outcomes return an empty path, and a busy
    // target names its file in the message instead.
    if (result.Outcome == MakeOutcome::Saved) return {true, result.OutputPath, ""};
    if (result.Outcome == MakeOutcome::TargetBusy)
        return {false, "", "the VuviderBook file cannot be replaced: " + result.OutputPath};
    if (result.Outcome == MakeOutcome::Refused) return {false, "", result.Message};
    return {false, "", "the VuviderBook file could not be written"};
}

void RegisterFb2BatchEntry() {
    mainwin::RegisterMakerBatchEntry(mainwin::MakerKind::Fb2, MakeFb2BookForBatch);
}

}  // namespace fb2
