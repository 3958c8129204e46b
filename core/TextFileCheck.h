#pragma once
// Whether a book file of a text kind (plain text, a web page, an own book
// file, a VuviderBook) holds text at all: a program or library named .txt
// must not become a book of its bytes.
#include <string>
#include <string_view>

namespace core {

// The kinds whose files are text (lower-case extensions).
bool IsTextBookKind(const std::string& lowerExtension);

// True when the bytes (the start of a file) are no text: they hold a NUL or
// more than one control character in a hundred (tab, line ends, form feed
// and the end-of-file mark aside), and no UTF-16 text of characters either.
bool LooksLikeBinary(std::string_view bytes);

// The kind a file's first bytes name, whatever its name says: "pdf" for a
// PDF document, "lrf" for a Kavo Reader book; "" for any other.
std::string KindOfBytes(const std::string& path);

// True when the file is of a text kind and its start (up to 64 KB) is no
// text; an own book file with its header (packed body and pictures) counts
// as text.
bool IsBinaryTextBook(const std::string& path, const std::string& lowerExtension);

}  // namespace core
