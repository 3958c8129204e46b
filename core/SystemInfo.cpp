#include "core/SystemInfo.h"

#include <fstream>

#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "platform/fonts/Fonts.h"

namespace core {

int16_t GetWindowsMajorVersion() {
    return 10;
}

void RegisterComServer(int32_t, const std::string&, bool) {}

int16_t GetPngColorType(const std::string& path, bool checkName) {
    if (checkName) {
        if (!FileExists(path)) return -1;
        if (LowerExtension(path) != "png") return -1;
    }
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in) return -1;
    static const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    unsigned char head[8 + 8 + 13];
    in.read(reinterpret_cast<char*>(head), sizeof(head));
    if (in.gcount() < 8) return -1;
    for (int i = 0; i < 8; ++i)
        if (head[i] != signature[i]) return -1;
    if (in.gcount() < static_cast<std::streamsize>(sizeof(head))) return -1;
    return head[8 + 8 + 9];
}

bool IsCharsetValid(const std::string& fontName, int16_t charset) {
    return fonts::FontSupportsCharset(Utf8Text(fontName), charset);
}

}  // namespace core
