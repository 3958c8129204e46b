#pragma once
// Routines of the editing operations that the importers call. The editing
// operations sit above the importers, so the program binds them at start-up;
// an empty slot logs one line and its caller takes the failure path (the
// text stays as it was).
#include <cstdint>
#include <string>
#include <vector>

#include "core/ServiceSlot.h"

namespace importers {

struct ImportersHooks {
    // Numeric references of typographic characters as ASCII.
    core::ServiceSlot<void(std::string& text, bool quiet)> ReplaceFarHtmlCodesByAscii{
        "ImportersHooks.ReplaceFarHtmlCodesByAscii", "editops"};
    // UTF-8 sequences of typographic characters as references, before the
    // UTF-8 decoding.
    core::ServiceSlot<void(std::string& text, bool quiet, bool dashesAsReferences,
                           bool leaveDashes)>
        ReplaceFarUtf8Codes{"ImportersHooks.ReplaceFarUtf8Codes", "editops"};
    // The contents block of a book held as one text; the block, or "".
    core::ServiceSlot<std::string(std::string& html, int32_t minGap, int32_t& counter,
                                  const std::string& placeholder, bool utf8Bytes, bool quiet,
                                  bool announce)>
        InsertTocIntoHtml{"ImportersHooks.InsertTocIntoHtml", "editops"};
    // Cuts the notes bodies out of an FB2 text; their html0 block, or "".
    core::ServiceSlot<std::string(std::string& fb2)> ExtractFb2NotesBlock{
        "ImportersHooks.ExtractFb2NotesBlock", "editops"};
    // The program's genre name of an FB2 genre code; it becomes the book's.
    core::ServiceSlot<std::string(const std::string& genre)> Fb2GenreToGenreName{
        "ImportersHooks.Fb2GenreToGenreName", "editops"};
    // Loads the book file again in the main window's view.
    core::ServiceSlot<void(const std::string& path)> ReloadBookFile{"ImportersHooks.ReloadBookFile",
                                                                    "mainwin"};
    // A named anchor of `anchorTag` before every element whose id a link
    // targets.
    core::ServiceSlot<void(std::string& html, const std::string& anchorTag, bool quiet,
                           bool binaryCompare)>
        ConvertLinkedIdsToAnchors{"ImportersHooks.ConvertLinkedIdsToAnchors", "editops"};

    // The conversion pipeline's routines for the pages of an unpacked lit
    // book. The pages joined into one HTML file at the output path.
    core::ServiceSlot<void(const std::vector<std::string>& pages, const std::string& output)>
        JoinLitHtmlFiles{"ImportersHooks.JoinLitHtmlFiles", "convert"};
    // The word processor's pipeline: the html0 book at `output`; false when
    // none was written.
    core::ServiceSlot<bool(const std::string& input, std::string& output)> ConvertWithWordToHtml0{
        "ImportersHooks.ConvertWithWordToHtml0", "convert"};
    // The joined page text through the plain-text import's lit mode; the
    // book's path, or "".
    core::ServiceSlot<std::string(std::string& html)> FormatLitHtmlAsHtml0{
        "ImportersHooks.FormatLitHtmlAsHtml0", "convert"};
    // The author and title headings built again from the book's current
    // author and title. Until it is bound the headings stay as they are.
    core::ServiceSlot<void(std::string& html)> RebuildLitTitles{"ImportersHooks.RebuildLitTitles",
                                                                "convert", core::NothingToDo};
};

ImportersHooks& Hooks();

}  // namespace importers
