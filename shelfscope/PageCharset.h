#pragma once
// The charset a web page is read in. A page that names its charset (a
// byte-order mark, its server's Content-Type, a meta element at its start)
// is read in that one; a page that names none is read in the charset that
// the suite's text detection finds in its bytes, the rule by which the book
// editor reads a text file.
#include <string>
#include <vector>

#include "textlib/EncodingNames.h"

namespace shelfscope {

// The charset the page names: from the byte-order mark, the Content-Type
// header's "charset=" or a meta element within the first 1024 bytes
// ("<meta charset=...>" or an http-equiv Content-Type); "" when it names none.
std::string DeclaredPageCharset(const std::string& contentType, const std::string& bytes);

// The charset the text detection finds in an undeclared page, by the name the
// web engine takes ("KOI8-R", "windows-1251", "UTF-8", ...); "" when the
// bytes are plain ASCII and any charset reads them alike.
std::string DetectedPageCharset(const std::string& bytes);

// The charset to read a page in once it has loaded in `shownCharset`: the
// detected one when the page names none and the detection finds another; ""
// when the page is to stay as it is.
std::string CharsetToReloadIn(const std::string& contentType, const std::string& bytes,
                              const std::string& shownCharset);

// The code pages a person may read the page shown in when the detection
// is wrong: the program's list of a book's encodings, as far as the web
// engine reads them.
std::vector<textlib::EncodingEntry> PageEncodingChoices();
// The choice that reads a page as `charset` does (the choice of that name,
// else one the engine takes for it); -1 for none.
int ChoiceOfCharset(const std::vector<textlib::EncodingEntry>& choices, const std::string& charset);

}  // namespace shelfscope
