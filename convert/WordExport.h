#pragma once
// The book saved through the word processor as a document (doc), rich text
// (rtf) or its HTML (htm). With the advanced export setting the book's HTML is
// first prepared: the kept description, soft hyphens, every picture as a PNG
// of the size the book asks for and stored inside the document, and every
// paragraph without an alignment of its own justified.
#include <string>

namespace convert {

// Writes `output` (program paths) in the format of its lower-cased
// extension; true when the word processor wrote it in this run. A failed
// export leaves an old output as it was and tells the user.
bool ExportBookWithWord(const std::string& source, const std::string& output);

// Rewrites the IMG tags of `html` (at most 3001; the rest stay as they are):
// a tag whose picture is found points to "im__<n>.png", written into
// `workFolder` at the tag's width and height; a tag without a picture file
// is removed; a tag text met again takes the first one's replacement.
// `format` only names the export in the status texts.
void PreparePicturesForWord(std::string& html, const std::string& workFolder,
                            const std::string& format);

// The HTML steps that stand for the word processor's picture fields and
// style alignment: every IMG source that names a file (beside the page in
// `workFolder`, or by full path) becomes a data source holding the picture;
// every P, DIV and heading without an alignment gets "text-align:justify".
void StorePicturesInHtml(std::string& html, const std::string& workFolder,
                         const std::string& format);
void JustifyParagraphs(std::string& html);

}  // namespace convert
