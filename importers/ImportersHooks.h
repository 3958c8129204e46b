#pragma once
// What the importers ask of higher folders. The editing operations and the
// conversion pipeline's lit routines sit above the importers, so the program
// passes their implementers in at start-up (the main window passes its view
// in while it is open); without one each call logs one line and its caller
// takes the failure path (the text stays as it was).
#include <cstdint>
#include <string>
#include <vector>

#include "core/PassedIn.h"

namespace core {
struct BookSession;
}

namespace importers {

// The editing operations' passes over an imported text.
class IImportTextEditing {
  public:
    virtual ~IImportTextEditing() = default;
    // Numeric references of typographic characters as ASCII.
    virtual void ReplaceFarHtmlCodesByAscii(std::string& text, bool quiet);
    // UTF-8 sequences of typographic characters as references, before the
    // UTF-8 decoding.
    virtual void ReplaceFarUtf8Codes(std::string& text, bool quiet, bool dashesAsReferences,
                                     bool leaveDashes);
    // The contents block of a book held as one text; the block, or "".
    virtual std::string InsertTocIntoHtml(std::string& html, int32_t minGap, int32_t& counter,
                                          const std::string& placeholder, bool utf8Bytes,
                                          bool quiet, bool announce);
    // Cuts the notes bodies out of an FB2 text; their html0 block, or "".
    virtual std::string ExtractFb2NotesBlock(std::string& fb2);
    // The program's genre name of an FB2 genre code; it becomes the book's.
    virtual std::string Fb2GenreToGenreName(const std::string& genre);
    // A named anchor of `anchorTag` before every element whose id a link
    // targets.
    virtual void ConvertLinkedIdsToAnchors(std::string& html, const std::string& anchorTag,
                                           bool quiet, bool binaryCompare);
};
core::PassedIn<IImportTextEditing>& ImportTextEditing();

// The conversion pipeline's routines for the pages of an unpacked lit book.
class ILitPageConversion {
  public:
    virtual ~ILitPageConversion() = default;
    // The pages joined into one HTML file at the output path.
    virtual void JoinLitHtmlFiles(core::BookSession& book, const std::vector<std::string>& pages,
                                  const std::string& output);
    // The word processor's pipeline: the html0 book at `output`; false when
    // none was written.
    virtual bool ConvertWithWordToHtml0(core::BookSession& book, const std::string& input,
                                        std::string& output);
    // The joined page text through the plain-text import's lit mode, as a
    // book of the session; the book's path, or "".
    virtual std::string FormatLitHtmlAsHtml0(core::BookSession& book, std::string& html);
    // The author and title headings built again from the book's current
    // author and title. Without an implementer the headings stay as they are.
    virtual void RebuildLitTitles(std::string&) {}
};
core::PassedIn<ILitPageConversion>& LitPageConversion();

// The open main window's view.
class IBookReload {
  public:
    virtual ~IBookReload() = default;
    // Loads the book file again in the main window's view.
    virtual void ReloadBookFile(const std::string& path);
};
core::PassedIn<IBookReload>& BookReload();

}  // namespace importers
