#pragma once
// The paragraph phase of the plain-text import: the lines of the work file
// joined into paragraphs by the paragraph mode, markup lines passed through.
#include <cstdint>
#include <string>

#include "importers/TxtWriters.h"

namespace importers {

struct TxtParagraphRequest {
    std::string Mode;
    bool ExplicitOutput = false;
    bool LitSource = false;
    bool RawText = false;
    bool PdfText = false;
    // Lines the title search read; the progress is measured against them.
    int32_t TitleSearchLines = 0;
};

// One paragraph decision of the modes other than "line ends": the paragraph
// being built, the next text line (may be trimmed in place) and whether the
// paragraph is a single line that started a new paragraph.
enum class TxtJoin { Join, JoinTrimmed, NewParagraph, Restart };
TxtJoin DecideTxtJoin(const std::string& mode, const std::string& current, std::string& next,
                      bool paragraphStart, const TxtParagraphRequest& request);

// Writes the head, the book's heading lines and the paragraphs; false when
// the runaway guard stopped the phase.
bool FormatTxtParagraphs(textlib::TxtInputFile& in, Html0LineWriter& out,
                         const TxtParagraphRequest& request);

}  // namespace importers
