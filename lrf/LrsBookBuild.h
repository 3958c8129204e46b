#pragma once
// The shared second half of the two LRS book writers: the work folder with
// the compilers copied in, the joined tmp.lrs, the Typemill run and the
// delivery of the made book to the output file.
#include <functional>
#include <string>
#include <string_view>

#include "lrf/LrfState.h"

namespace lrf {

enum class LrsBookStyle { Simple, Advanced };

// Empties the work folder TmpOut (made anew) and copies Typemill from
// Tools/Reader and lrs2lrf with its compiler library from Tools/Varnel into
// it; sets LrfState::TmpOutFolder.
void PrepareLrsWorkFolder();

struct LrsBuildRequest {
    std::string Body = {};  // the body text in the book's code page, "</Main>" included
    LrsBookStyle Style = LrsBookStyle::Simple;
    std::string CoverPicturePath = {};
    bool CoverPage = false;
    bool FrontPage = false;
    // The export's boxes: the head's texts and the output file.
    LrfExportRequest Export = {};
    // The advanced style breaks the body's lines as it is written (see
    // BreakLrsLines), so that no broken copy of it is held; its cover page
    // goes before and "</Main>" after the broken body, both as they are.
    bool BreakLines = false;
    std::string BeforeBody = {}, AfterBody = {};
};

// The whole document as UTF-16LE bytes: head, body, styles, objects and the
// closing root tag, handed to `sink` piece by piece (the body a piece at a
// time) until it returns false.
void WriteLrsDocument(const LrsBuildRequest& request,
                      const std::function<bool(std::string_view)>& sink);
// The same pieces joined.
std::string JoinLrsDocument(const LrsBuildRequest& request);

// Writes tmp.lrs, runs Typemill in the work folder and, when tmp.lrf is made,
// replaces the output file with it; the failure message otherwise. The
// simple style removes the work folder afterwards, the advanced one keeps it.
// True when the book reached the output file.
bool BuildLrsBook(const LrsBuildRequest& request);

// The message of a book that was not made, by style and interface language.
std::string LrsBuildFailedMessage(LrsBookStyle style);

}  // namespace lrf
