#pragma once
// The repair of a book loaded with the wrong encoding: the encodings the
// program knows, the preview text of the book file in a chosen charset, and
// the book file rewritten with that charset's meta tag and loaded again.
#include <optional>
#include <string>
#include <vector>

#include "textlib/EncodingNames.h"

namespace core {
struct BookSession;
}

namespace importers {

// The thirteen encodings in the order the chooser lists them.
using textlib::EncodingEntry;
using textlib::EncodingTable;
// Lookups ignore letter case; "" when the name is not in the table.
std::string GetEncodingNameFromCharset(const std::string& charset);
std::string GetEncodingCharsetFromName(const std::string& displayName);
std::string CharsetMetaTag(const std::string& charset);

// Files longer than this are previewed up to the next "<DIV " after it.
inline constexpr size_t WholePreviewBytes = 4000;
// The book file's text as the preview shows it in the charset: a long file
// cut and without links, its own meta tag removed, the charset's in front.
std::string EncodingPreviewText(const std::string& fileText, const std::string& charset);
// The file's text declaring the charset; none when it declares it already.
std::optional<std::string> TextWithCharset(const std::string& fileText, const std::string& charset);

enum class EncodingApply { Unchanged, Cancelled, Applied };
// "accept": unsaved edits of the session's book bring the save question first
// (closing the box cancels); then its working file is rewritten and loaded
// again through the main window, as the session's pending load (an encoding
// reload).
EncodingApply ApplyChosenEncoding(core::BookSession& book, const std::string& charset);

}  // namespace importers
