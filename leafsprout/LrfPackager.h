#pragma once
// The Kavo Varnel book: the page pictures and their list become an LRF book
// through makelrf (ours, in Tools\Varnel), run in the work folder.
#include <string>
#include <vector>

namespace leafsprout {

inline constexpr const char* LeafMakelrfProgram = "makelrf";
inline constexpr const char* LeafLrfOutput = "tmplrf.lrf";
inline constexpr const char* LeafThumbnail = "VarnelImgTumb.gif";

// makelrf's eight items as the command line shows them (quoted names).
std::string MakelrfCommandLine(const std::string& bookId);
// The same as the argument list the runner gets; the program is the copy in
// the work folder.
std::vector<std::string> MakelrfArgumentList(const std::string& bookId);

// Title or author for info.xml: `whenBlank` for a blank text, then cut to
// 36 characters at a word with "...".
std::string InfoXmlValue(const std::string& text, const char* whenBlank);
// The text of info.xml for this book (test values in test mode).
std::string LeafInfoXmlText();
// The code page of info.xml: 1252 for a test book, else the title window's encoding's.
int LeafInfoCodePage();

// Packs the pictures named in the page list; true when the book reached its
// place (the test book BookImg\LeafsproutTest.lrf in test mode).
bool MakeLrfBook(const std::string& pageList);

}  // namespace leafsprout
