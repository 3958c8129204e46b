#pragma once
// Palm books (prc, pdb): the outside tool makedoc8 unpacks the book into a
// text, or into HTML for the prc books that carry it; the text goes to the
// plain-text import, the HTML is cleaned into the book directly.
#include <string>
#include <vector>

#include "core/BookSession.h"

namespace importers {

struct PalmBookHead {
    std::string Author, Title;
    // The lines of the chapter titles the book's own format marks.
    std::vector<std::string> Chapters = {};
};
// The author and title tags of the tool's output (any letter case), and its
// chapter lines; a value whose end tag does not follow its start tag is none.
PalmBookHead ReadPalmBookHead(const std::string& output);

// The tool's HTML as an html0 book (the HTML route), in place. A book that
// another publisher made keeps its own layout: its headings ("<h2>", not
// the suite's centred "<H2 align=center>") are chapter titles, and the
// author and title of its metadata head the book when it has none of its own.
void CleanPalmHtml(std::string& html, const PalmBookHead& head = {});

// The tool's text as the plain-text import reads it (the text route):
// metadata and tags out, no-break spaces as blanks, characters 0 to 8 out,
// the title and then the author in front.
void PreparePalmText(std::string& text, const PalmBookHead& head);

// The path of the html0 book; "" with `failed` set (and the message shown
// when the tool left no text). `damage` (when given) receives what the tool
// found wrong with a book it unpacked all the same (a file cut short).
std::string ConvertPalmToHtml0(core::BookSession& book, const std::string& inputPath, bool& failed,
                               std::string* damage = nullptr);

}  // namespace importers
