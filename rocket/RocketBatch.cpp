/*
 * Turns one job row of a batch into a maker request, runs MakeRbBook on it and translates the
 * result into a batch outcome. RegisterRocketBatchEntry is what ties this maker to the Rocket kind
 * in the main window's batch.
 */
#include "rocket/RocketBatch.h"

#include "bookdoc/BookMetadata.h"
#include "core/Paths.h"
#include "devfonts/RocketManager.h"
#include "rocket/RocketWindowRules.h"

namespace rocket {

namespace {

RocketBookRequest BatchRequest(const mainwin::BatchBookValues& v) {
    RocketControls c;
    // Loaded before the row's values are set, so that these replace the stored ones and not the
    // other way round.
    LoadRocketControls(c);
    c.AuthBox.Text = v.Author;
    const std::string tag = bookdoc::SeriesShortTagOf(bookdoc::SeriesStatementOf(v.Serie));
    c.TitBox.Text = MakeRbBookName(c, {v.Title, v.Author, tag});
    c.GenreC.Text = v.Genre;
    c.RbCoverFile = v.Cover;
    const bool fonts = !devfonts::InstalledRocketFontPaths().empty();
    RocketBookRequest r = RequestFromControls(c, fonts);
    // Without device fonts the book goes on unhyphenated rather than asking.
    if (!fonts) r.Page.HypHard = false;
    r.SaveFile = true;
    r.ShowPreview = false;
    r.RunLibrarian = r.RunEbookLibrarian = false;
    r.OutputPath = core::JoinPath(v.OutputFolder, v.OutputName + ".rb");
    return r;
}

}  // namespace

mainwin::BatchOutcome MakeRbBookForBatch(const mainwin::BatchBookValues& values) {
    // Not const: MakeRbBook may put another path into OutputPath, and the outcome reports that
    // one.
    RocketBookRequest request = BatchRequest(values);
    const RocketBookResult result = MakeRbBook(request);
    // Tested in the order of the run, so the first stage that failed gives the reason.
    if (!result.Ran) return {false, "", "another export is making a book"};
    if (!result.ContainerMade) return {false, "", "the rb container could not be written"};
    if (!result.Saved)
        return {false, "", "the rb file could not be saved as " + request.OutputPath};
    return {true, request.OutputPath, ""};
}

void RegisterRocketBatchEntry() {
    mainwin::RegisterMakerBatchEntry(mainwin::MakerKind::Rocket, MakeRbBookForBatch);
}

}  // namespace rocket
