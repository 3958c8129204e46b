#pragma once
// The pages of an unpacked lit book: joined into one HTML file for the word
// processor's pipeline, handed to the plain-text engine's lit mode, and the
// book's author and title headings built again from the package's values
// (textlib::HtmlText().CurrentAuthor and CurrentTitle). Paths are program
// paths; work files lie in the instance's work folder.
#include <string>
#include <vector>

namespace core {
struct BookSession;
}

namespace convert {

// Joins the pages in list order into the HTML file at `outputPath`. A style
// sheet among them becomes WordPipeline().LitCssText (the last one wins); a
// page of plain text goes through the plain-text engine first. With "keep
// original format" the package's author and title follow "<body>" as marker
// paragraphs for the pipeline.
void JoinLitHtmlFiles(core::BookSession& book, const std::vector<std::string>& pages,
                      const std::string& outputPath);

// The joined page text (its numeric references turned into the code page's
// characters, in place) written as the book file of the session's book
// folder, under its book name, and converted there by the plain-text engine
// in its lit mode for that session; the book's path, or "".
std::string FormatLitHtmlAsHtml0(core::BookSession& book, std::string& html);

// Replaces the author and title headings of an html0 text by ones built from
// the current author and title; an old heading whose text is not that value
// stays as a subtitle after them.
void RebuildLitTitles(std::string& html);

}  // namespace convert
