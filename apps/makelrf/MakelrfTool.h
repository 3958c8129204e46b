#pragma once
// makelrf: `makelrf -b "id" -o "out.lrf" [-i "thumbnail"] [pictures...] text.txt`,
// run in the folder that holds info.xml. The text (UTF-16LE, one fitted line
// per line) is cut into pages of lines; each picture before it becomes a
// full-screen page, the first one the cover.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace makelrftool {

struct MakelrfArgs {
    std::string BookId = {};
    std::string Output = {};
    std::string Thumbnail = {};
    std::vector<std::string> Pictures = {};
    std::string TextFile = {};
    // "@name": a list of page pictures in place of a text.
    std::string PageList = {};
};

// False with a message for a command line that names no book id, output or
// text, or an option without its value.
bool ParseMakelrfArgs(const std::vector<std::string>& args, MakelrfArgs& parsed,
                      std::string& error);

// The book information of info.xml as LRS text (the values are XML already).
struct MakelrfInfo {
    std::string Title = {};
    std::string Author = {};
    std::string Category = {};
    std::string Classification = {};
    std::string FreeText = {};
    std::string Language = {};
    std::string CreationDate = {};
};
// UTF-8 text of info.xml; an element that is missing stays empty.
MakelrfInfo ReadMakelrfInfo(const std::string& xml);

inline constexpr size_t LinesPerPage = 26;
// The UTF-8 text's lines (CR LF or LF) in pages of `linesPerPage`; a text
// without lines gives one empty page.
std::vector<std::vector<std::string>> CutIntoPages(const std::string& text, size_t linesPerPage);

// The book id the compiler accepts: "FB" and the letters and digits of `id`,
// at most 16 characters.
std::string CompilerBookId(const std::string& id);

struct LrsBookRequest {
    MakelrfInfo Info = {};
    std::string BookId = {};
    std::string ThumbnailFile = {};              // in the source folder, may be empty
    std::vector<std::string> PictureFiles = {};  // in the source folder, cover first
    std::vector<std::vector<std::string>> TextPages = {};
};
// The LRS source (UTF-8) of the book.
std::string MakeLrsSource(const LrsBookRequest& request);

// The program. Prints its messages to `out`; 0 when the book was written,
// 1 on bad input or a failed compile.
int RunMakelrf(const std::vector<std::string>& args, std::ostream& out);

}  // namespace makelrftool
