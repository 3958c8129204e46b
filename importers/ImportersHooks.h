#pragma once
// Routines of the editing operations that the importers call. The editing
// operations sit above the importers, so the program binds them at start-up;
// an empty slot logs one line and its caller takes the failure path (the
// text stays as it was).
#include <cstdint>
#include <string>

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
};

ImportersHooks& Hooks();

}  // namespace importers
