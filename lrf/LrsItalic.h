#pragma once
// The italic blocks of the advanced body (epigraph, verse, text author,
// citation, annotation), the pictures of centred paragraphs and lone
// pictures with the page cut they may need, and the front page's annotation
// as italic lines.
#include <string>

namespace lrf {

// Writes the block as fitted italic paragraphs: a "</DIV>" ends a paragraph,
// a "<BR>" ends a line that is followed by an empty one. With `italic` only
// links stay; without, the block keeps the tags that CleanLrsBlockText keeps.
void WriteItalicBlock(std::string& element, const std::string& indentPrefix, bool italic);
// Keeps "<BR>" and the link, picture and style tags that the export keeps;
// blanks squeezed and trimmed.
void CleanLrsBlockText(std::string& text);
// Writes every picture of the element, then the rest of it as a centred
// caption; false when the element holds no picture tag.
bool WriteCentredPictures(std::string& element, bool centre);
// Makes the picture of one IMG tag and writes its image block, on a new page
// when it does not fit below the text; a missing or refused picture writes
// nothing.
void WriteLrsPicture(const std::string& tag, bool centre);
// The annotation as italic LRS lines, never cut into pages.
void WriteAnnotationLines(std::string& annotation, const std::string& indentPrefix);

}  // namespace lrf
