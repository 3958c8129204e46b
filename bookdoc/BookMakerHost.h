#pragma once
// The state of the open book and the routines of other parts of the program
// that the own-book-file maker, the cover frame, the book organizer and the
// metadata readers use. Until the start-up passes the higher parts' work in,
// each call has a plain default that does the job simply (or does nothing
// where only the other part can do it), so that these routines work and are
// tested alone.
#include <cstdint>
#include <string>
#include <vector>

#include "core/PassedIn.h"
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

// The stand-ins of the maker services below.
void DefaultAppendFb2DescriptionSpan(std::string& html);
void DefaultMakePictureDataBlocks(std::string& html, std::string& blocks, bool keepPictureSizes,
                                  const std::string& workFolder);
void DefaultPrepareBookHtmlForSave(std::string& html, bool quiet, bool dropPageBreaks);

// The work of higher folders that the makers hand on: the editing
// operations, the importers, the hyphenation, the pictures, the main window
// and the reading view. Without an implementer the save preparation joins
// the lines, the description span and the picture blocks come from the
// defaults above, and no soft hyphens go in.
class IMakerServices {
  public:
    virtual ~IMakerServices() = default;
    virtual void PrepareBookHtmlForSave(std::string& html, bool quiet, bool dropPageBreaks) {
        DefaultPrepareBookHtmlForSave(html, quiet, dropPageBreaks);
    }
    virtual void AppendFb2DescriptionSpan(std::string& html) {
        DefaultAppendFb2DescriptionSpan(html);
    }
    // Packs the pictures of the book HTML into picture blocks and rewrites the
    // IMG sources; work files go into workFolder.
    virtual void MakePictureDataBlocks(std::string& html, std::string& blocks,
                                       bool keepPictureSizes, const std::string& workFolder) {
        DefaultMakePictureDataBlocks(html, blocks, keepPictureSizes, workFolder);
    }
    virtual void InsertSoftHyphens(std::string& /*html*/) {}
    // "" when the preview can show the picture, else "error" after the user was
    // told at left, top (twips; 0 centres the box).
    virtual std::string CheckPictureForPreview(const std::string& /*path*/, float /*left*/,
                                               float /*top*/) {
        core::NotPassedIn("IMakerServices.CheckPictureForPreview", "pictures");
        return "error";
    }
    virtual void RefreshBookMakerWindows(bool /*keepFocus*/) {}
    virtual void ShowHideReaderOverlays(const std::string& /*showOrHide*/) {}
};

core::PassedIn<IMakerServices>& MakerServices();

// --- the defaults, usable on their own ---

// The picture file an IMG source of the book means, "" when there is none:
// only picture files inside the book's own folders are answered.
std::string ResolveBookPicture(const std::string& src);
}  // namespace bookdoc
