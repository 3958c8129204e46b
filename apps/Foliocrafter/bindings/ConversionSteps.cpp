/*
 * Passes steps of the conversion to the importers, the editing operations and the picture maker.
 * The text import is the one that needs translating, from the engine's request into the importer's
 * own; the FB2 description gets the current session added, and the other calls go through
 * unchanged.
 */
#include "apps/Foliocrafter/bindings/ConversionSteps.h"

#include "core/BookSession.h"
#include "editops/StyleSheetCheck.h"
#include "importers/Fb2Kept.h"
#include "importers/TxtConversion.h"
#include "importers/TxtImport.h"
#include "pictures/PictureUtilities.h"

namespace mainwin {

std::string ConversionSteps::ConvertTxtToHtml0(const convert::TxtEngineRequest& engine) {
    importers::TxtImportRequest request;
    request.SourcePath = engine.SourcePath;
    request.ExplicitOutput = engine.ExplicitOutput;
    request.OutputPath = engine.OutputPath;
    request.PassOption = engine.PassOption;
    request.LitSource = engine.LitSource;
    request.LinesAreParagraphs = engine.LinesAreParagraphs;
    request.TextIsWords = engine.TextIsWords;
    request.Book = engine.Book;
    // The book pointer may be null. The extension then keeps the value a new request starts with,
    // and the null pointer itself has already been passed on above.
    if (engine.Book) request.InputExtension = engine.Book->InputExtension;
    return importers::ConvertTxtToHtml0(request);
}

void ConversionSteps::CheckCssFilesOfHtml(const std::string& path) {
    editops::CheckCssFilesOfHtml(path);
}

void ConversionSteps::InsertFb2Description(std::string& html, bool markCentred) {
    importers::InsertFb2Description(core::Session(), html, markCentred);
}

bool ConversionSteps::ConvertPictureToSizedPng(const std::string& source, const std::string& target,
                                               float width, float height) {
    return pictures::ConvertPictureToSizedPng(source, target, width, height);
}

}  // namespace mainwin
