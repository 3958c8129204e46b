#pragma once
// The Hiebook book as the outside builder HiBuilderBatch takes it: the book
// html reduced to centred headings and justified paragraphs with a fixed
// indent, its pictures as small PNG files beside it, the builder's command
// line, and the real title and author put back into the book it wrote.
#include <string>

namespace devwriters {

// The window's options of one run, read from its boxes.
struct HiebookOptions {
    int ParIndent = 2;
    int ParSpace = 0, LineSpace = 0, LeftMargin = 0, RightMargin = 0;
    bool RemoveEmptyLines = false, RemovePictures = false, Unicode = true;
};

// The builder's font: the book's BODY style, or Times New Roman 12.
struct BuilderFont {
    std::string Name = "Times New Roman";
    int Size = 12;
};
BuilderFont ReadBuilderFont(const std::string& html);

// "&nbsp;" and every character from code 127 up as a decimal reference of
// its byte value in the code page (the builder reads them so). One pass.
std::string HiebookRusUnicode(std::string& text);

// Every picture of the html becomes "im__N.png" in the folder (N its tag's
// ordinal) and its tag points there; a picture not found or not converted
// loses its tag.
void HiebookMakePictures(std::string& html, const std::string& folder);

// An indented block whose lines are parted by <BR> becomes one block per
// line, each with the block's opening tag.
std::string SplitMarginBlockLines(std::string& html);

// The book html read from the book file, made ready for the builder; the
// pictures go into the tools folder.
void PrepareHiebookHtml(std::string& html, const HiebookOptions& options,
                        const std::string& toolsFolder);

// Title and author as the builder gets them: Latin letters, at most 120
// characters, and placeholders of the same length (codes 27 and 28) that
// stand in for them on the command line; a blank text has none.
struct HiebookNames {
    std::string Title, Author, TitlePlaceholder, AuthorPlaceholder;
};
HiebookNames MakeHiebookNames(const std::string& titleBox, const std::string& authorBox);

std::string HiebookCommandLine(const HiebookNames& names, const HiebookOptions& options,
                               const BuilderFont& font, bool withCover);

// The builder's book with the placeholders replaced by the texts and the
// program name mended; left as the builder wrote it when the length would
// change. True when it changed.
bool PatchHiebookKml(std::string& kml, const HiebookNames& names);

}  // namespace devwriters
