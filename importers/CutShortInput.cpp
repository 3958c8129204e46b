#include "importers/CutShortInput.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"

namespace importers {
namespace {

// The root element opens within the head; its end tag stands in the tail,
// whatever follows it (line ends, a signature of the writer).
constexpr std::streamoff HeadBytes = 4096;
constexpr std::streamoff TailBytes = 4096;

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
}

// The name of the first element after the declaration, comments and the
// document type; "" when the head holds none.
std::string RootElementName(const std::string& head) {
    if (head.find('\0') != std::string::npos) return "";
    size_t at = 0;
    while ((at = head.find('<', at)) != std::string::npos) {
        const std::string_view rest = std::string_view(head).substr(at + 1);
        if (rest.starts_with("?") || rest.starts_with("!")) {
            const char* end = rest.starts_with("?") ? "?>" : rest.starts_with("!--") ? "-->" : ">";
            const size_t close = head.find(end, at + 1);
            if (close == std::string::npos) return "";
            at = close;
            continue;
        }
        size_t n = 0;
        while (n < rest.size() && IsNameCharacter(rest[n])) ++n;
        return std::string(rest.substr(0, n));
    }
    return "";
}

// The end tag of the element, not of another whose name begins alike.
bool HoldsEndTag(const std::string& text, const std::string& name) {
    const std::string open = "</" + name;
    for (size_t at = core::FindNoCaseAscii(text, open); at != std::string::npos;
         at = core::FindNoCaseAscii(text, open, at + 1)) {
        const size_t after = at + open.size();
        if (after < text.size() &&
            (text[after] == '>' || std::isspace(static_cast<unsigned char>(text[after]))))
            return true;
    }
    return false;
}

std::string ReadPart(std::ifstream& in, std::streamoff from, std::streamoff length) {
    std::string part(static_cast<size_t>(length), '\0');
    in.clear();
    in.seekg(from);
    in.read(part.data(), length);
    part.resize(static_cast<size_t>(in.gcount()));
    return part;
}

}  // namespace

std::string CutShortNote(const std::string& inputPath) {
    std::ifstream in(core::ToFsPath(inputPath), std::ios::binary | std::ios::ate);
    if (!in) return "";
    const std::streamoff size = in.tellg();
    const std::string root = RootElementName(ReadPart(in, 0, std::min(size, HeadBytes)));
    if (root.empty()) return "";
    const std::streamoff from = size > TailBytes ? size - TailBytes : 0;
    if (HoldsEndTag(ReadPart(in, from, size - from), root)) return "";
    return core::Msg(
        "the file is cut short (its " + root +
            " element is never closed): the book holds what could be read",
        "файл оборван (элемент " + root + " не закрыт): в книге то, что удалось прочитать");
}

}  // namespace importers
