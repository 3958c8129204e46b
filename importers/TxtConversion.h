#pragma once
// The plain-text engine end to end: preparation, title search, paragraph
// formatting and finishing; the result is the path of the html0 book, or ""
// when the conversion failed or was abandoned.
#include <string>

#include "core/BookSession.h"
#include "importers/TxtImport.h"

namespace importers {

// The title search on the first work file: the book head, titles, epigraphs
// and verses written, "<BR>" at paragraph breaks; the result goes back to the
// first work file for the paragraph phase. False when the runaway guard
// abandoned it; `linesRead` tells how many lines it read.
bool SearchTxtTitles(const TxtImportRequest& request, const TxtPreparation& prep,
                     int32_t& linesRead);
// The line phases and the finishing after the preparation.
std::string RunTxtLinePhases(const TxtImportRequest& request, const TxtPreparation& prep);

std::string ConvertTxtToHtml0(const TxtImportRequest& request);
// The PDF-text variant.
std::string ConvertPdfTextToHtml0(core::BookSession& book, const std::string& sourcePath);

}  // namespace importers
