#pragma once
// Opening an .html0 file for the rest of the program: an own book file is
// split into the working html0 file, its picture files and the kept
// description file; a plain html0 file is prepared the same way.
#include <cstdint>
#include <string>

namespace core {
struct BookSession;
}

namespace bookdoc {

// Result of Html0ToHtml0 for a source that could not be opened: a missing or
// unreadable source, a damaged compressed body, or a working file that could
// not be written. Nothing is written then and the reason is in
// OwnBook().LastReadError.
inline constexpr int16_t Html0Failed = -1;

// Load mode (viewMode not set) makes the result the book of the session: the
// header's author, title, genre and language go to the LoadedBook values and
// the pictures into the session's book folder (or into `folder`, which is the
// session's book folder for the duration of the call, when it names an
// existing folder); a plain source is written under the session's book name. View mode writes
// everything into the output file's folder and sets `folder` to it. Returns 1 for a source with a
// complete own-file header, 0 for a plain html0 source, Html0Failed.
int16_t Html0ToHtml0(core::BookSession& book, const std::string& sourcePath,
                     const std::string& outputPath, std::string& folder, bool viewMode,
                     bool noCleanUp);

}  // namespace bookdoc
