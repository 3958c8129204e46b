#pragma once
// The simple style of the LRF export: the book fitted into plain screen
// lines, cut into pages of one text block each, titles in bold opening new
// pages with their contents labels, compiled by Typemill.
#include <cstdint>
#include <string>

#include "lrf/LrfState.h"

namespace lrf {

// Turns the fitted lines (CR LF apart, marks of the line fitter in them) into
// the body pages; the page count is left in LrsPageNumber and the chapter
// labels in the contents list.
void CutLrsIntoPages(std::string& text, int32_t capacity, bool pageHeader);

// The line ends of the simple style's finished body.
void BreakSimpleLrsLines(std::string& body);

// The cover page in front of the body and its stream among the objects, when
// the cover picture can be made; true when it was.
bool AddLrsCoverPage(std::string& body, const std::string& coverPicturePath);

// The whole simple-style export of the open book.
void MakeSimpleLrfBook(LrfExportRequest& request);

}  // namespace lrf
