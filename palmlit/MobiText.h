#pragma once
// The content document of a MobiPocket book: the book's html0 text as
// "mobitmp.htm" with page breaks, centred H2 headings, justified paragraphs
// with the chosen indent, explicit empty lines, bordered tables, bare anchors
// and internal links, and its pictures as "im__N.png" beside it.
#include <string>

#include "palmlit/PalmOptions.h"

namespace palmlit {

// The whole content document of the book html (pictures made into the
// folder). `indentText` is the indent's no-break spaces.
std::string MobiBookDocument(std::string html, const PalmMakeOptions& options,
                             const std::string& indentText, const std::string& folder);

// Reads the current book file and writes "mobitmp.htm" and the pictures into
// the folder.
bool MobiPrepareBookHtml(const PalmMakeOptions& options, const std::string& indentText,
                         const std::string& folder);

// The book's chapter titles and subtitles (a separator line aside) become
// the reader's centred H2 headings; an "<HR>" opens each heading that
// follows text.
void MobiChapterHeadings(std::string& html);

// Every rule of the book (the book's page breaks, and those the headings
// were given) becomes the reader's page break "<mbp:pagebreak/>"; a run of
// them is one.
void MobiPageBreaks(std::string& html);

// Link tags ("<A ", as written) become a bare anchor "<A NAME=x></A>" and/or
// an internal link "<A HREF="#y">" to the part after the href's last "#"; a
// tag with neither goes, its "</A>" stays. One pass, in memory.
void MobiMakeBookmarksPublisher(std::string& html);

// Every table gets a border and is kept inline; "middle" rows and cells are
// centred.
void MobiPrepareTables(std::string& html);

// Every picture tag becomes "<IMG src="im__N.png">" with its picture made in
// the folder, N counting every tag from 1; a picture that cannot be made
// loses its tag and leaves a gap in the numbers.
void MobiArrangePictures(std::string& html, const std::string& folder,
                         const PalmMakeOptions& options);

}  // namespace palmlit
