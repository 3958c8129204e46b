#pragma once
// The state of the open book and the routines of other parts of the program
// that the own-book-file maker, the cover frame, the book organizer and the
// metadata readers use. The text library, the html0 dialect routines, the
// editing operations and the main window fill the hooks at start-up; until
// they do, each hook has a plain default that does the job simply (or does
// nothing where only the other part can do it), so that these routines work
// and are tested alone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ServiceSlot.h"
#include "textlib/AuthorNames.h"

namespace html {
class Document;
}

namespace bookdoc {

struct BookMakerState {
    // Set by the own-book-file maker window while it is open.
    bool FcMakerOpen = false;
    // The "original file name" box of the maker, kept for the program run only.
    int16_t FcOriginalFileName = 0;
    // True while the MultiBook window is open.
    bool MultiBookWindowOpen = false;
};

BookMakerState& BookMaker();
void ResetBookMaker();
// The book document the makers read: the main window's live document, null
// while none is shown.
html::Document* MakerDocument();

using textlib::AuthorName;

// The authors of an author text, in order (the text library's split without
// its empty row 0).
std::vector<AuthorName> SplitAuthorList(const std::string& authors);

// The stand-ins of the maker's slots below.
void DefaultAppendFb2DescriptionSpan(std::string& html);
void DefaultMakePictureDataBlocks(std::string& html, std::string& blocks, bool keepPictureSizes,
                                  const std::string& workFolder);
void DefaultPrepareBookHtmlForSave(std::string& html, bool quiet, bool dropPageBreaks);

struct BookMakerHooks {
    // --- text library (tests put fixed answers here) ---
    // The charset that the detection recorded for the current book
    // ("Win1251", "Win1252", "Win1250").
    core::ServiceSlot<std::string()> DetectedCharset{"BookMakerHooks.DetectedCharset", "bookdoc"};
    // The normalised language name detected for a book file ("" when unknown).
    core::ServiceSlot<std::string(const std::string& bookPath)> DetectBookLanguageName{
        "BookMakerHooks.DetectBookLanguageName", "bookdoc"};
    // The code page of the editor document (0: not known) and the re-encoding
    // of a text for it.
    core::ServiceSlot<int()> GetCurrentCodePage{"BookMakerHooks.GetCurrentCodePage", "bookdoc"};
    core::ServiceSlot<void(std::string& text, int codePage)> EncodeTextForCodePage{
        "BookMakerHooks.EncodeTextForCodePage", "bookdoc"};

    // --- editing operations, hyphenation, importers (stand-ins: the save
    // preparation joins the lines, the description span and the picture
    // blocks come from the defaults below, no soft hyphens) ---
    core::ServiceSlot<void(std::string& html, bool quiet, bool dropPageBreaks)>
        PrepareBookHtmlForSave{"BookMakerHooks.PrepareBookHtmlForSave", "editops",
                               &DefaultPrepareBookHtmlForSave};
    core::ServiceSlot<void(std::string& html)> AppendFb2DescriptionSpan{
        "BookMakerHooks.AppendFb2DescriptionSpan", "importers", &DefaultAppendFb2DescriptionSpan};
    // Packs the pictures of the book HTML into picture blocks and rewrites the
    // IMG sources; work files go into workFolder.
    core::ServiceSlot<void(std::string& html, std::string& blocks, bool keepPictureSizes,
                           const std::string& workFolder)>
        MakePictureDataBlocks{"BookMakerHooks.MakePictureDataBlocks", "editops",
                              &DefaultMakePictureDataBlocks};
    core::ServiceSlot<void(std::string& html)> InsertSoftHyphens{"BookMakerHooks.InsertSoftHyphens",
                                                                 "hyphen", core::NothingToDo};
    // "" when the preview can show the picture, else "error" after the user was
    // told at left, top (twips; 0 centres the box).
    core::ServiceSlot<std::string(const std::string& path, float left, float top)>
        CheckPictureForPreview{"BookMakerHooks.CheckPictureForPreview", "pictures"};

    // --- main window and other windows ---
    core::ServiceSlot<std::string()> GetSelectedPicturePath{"BookMakerHooks.GetSelectedPicturePath",
                                                            "bookdoc"};
    core::ServiceSlot<void(bool)> RefreshBookMakerWindows{"BookMakerHooks.RefreshBookMakerWindows",
                                                          "mainwin", core::NothingToDo};
    core::ServiceSlot<void(const std::string& showOrHide)> ShowHideReaderOverlays{
        "BookMakerHooks.ShowHideReaderOverlays", "readview", core::NothingToDo};
};

// The hooks, with their defaults in place.
BookMakerHooks& MakerHooks();
void ResetMakerHooks();

// --- the defaults, usable on their own ---

// The picture file an IMG source of the book means, "" when there is none:
// only picture files inside the book's own folders are answered.
std::string ResolveBookPicture(const std::string& src);
}  // namespace bookdoc
