/*
 * Builds an LRF file in memory in two steps. BuildHeaderBlock lays out the fixed fields, the
 * packed document information and the thumbnail, leaving zeros where values are not yet known;
 * AssembleLrfFile then appends the objects and their table and goes back to fill those values in.
 * CompressData and PackStream append to their output, whereas InflateBuffer and BuildHeaderBlock
 * replace it. InflateBuffer reports failure through its return value alone.
 */
#include "zentel/LrfFile.h"

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "platform/zlib/Zlib.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

using namespace lrfcommon;

bool CompressData(std::string_view data, std::string& out) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    if (zlib::Compress(data, out)) return true;
    out.resize(out.size() - 4);
    LogError(0, "zlib: compression failed");
    return false;
}

bool PackStream(std::string_view data, std::string& out) {
    PutU16(out, TagStreamStart);
    if (!CompressData(data, out)) return false;
    PutU16(out, TagStreamEnd);
    return true;
}

bool InflateBuffer(std::string_view packed, size_t size, std::string& out) {
    out.clear();
    return zlib::Uncompress(packed, size, out);
}

uint16_t ThumbnailType(std::string_view bytes) {
    if (bytes.size() < 2) return 0;
    // The two bytes are read low byte first: a JPEG starts FF D8, which arrives as 0xD8FF.
    switch (GetU16(bytes, 0)) {
        case 0xD8FF:
            return StreamJpeg;
        case 0x5089:
            return StreamPng;
        case 0x4D42:
            return StreamBmp;
        case 0x4947:
            return StreamGif;
        default:
            return 0;
    }
}

bool BuildHeaderBlock(const BookSettingRecord& setting, std::string_view packedDocInfo,
                      std::string_view thumbnail, std::string& out) {
    if (packedDocInfo.size() > 0xFFFF) {
        LogError(0, "The document information is too large (" +
                        std::to_string(packedDocInfo.size()) + " bytes packed, at most 65535)");
        return false;
    }
    if (thumbnail.size() > 0xFFFFFFFFu) {
        LogError(0, "The thumbnail is too large");
        return false;
    }
    // The explicit length keeps the zero bytes inside the signature; a plain C string would stop
    // after the L.
    out.assign("L\0R\0F\0\0\0", 8);
    out.append(24, '\0');  // 8..31: filled in at the end
    PutU32(out, setting.reserved);
    PutU8(out, setting.bindingDirection);
    PutU8(out, 0);
    PutU16(out, setting.dpi);
    PutU16(out, 0);
    PutU16(out, setting.screenWidth);
    PutU16(out, setting.screenHeight);
    PutU8(out, setting.colorDepth);
    PutU8(out, 0);
    out.append(28, '\0');  // 48..75
    // These sizes and the type sit at bytes 76 to 83, so the document information starts at 84,
    // the least length AssembleLrfFile accepts.
    PutU16(out, static_cast<uint16_t>(packedDocInfo.size()));
    PutU16(out, ThumbnailType(thumbnail));
    PutU32(out, static_cast<uint32_t>(thumbnail.size()));
    out.append(packedDocInfo);
    out.append(thumbnail);
    out.append(PaddingFor(out.size()), '\0');
    return true;
}

AssembleResult AssembleLrfFile(ObjectRegistry& registry, std::string_view objects,
                               std::string& file) {
    AssembleResult r;
    if (file.size() < 84) {
        LogError(0, "LRFファイルを作成できません");
        return r;
    }
    std::string table;
    table.reserve(registry.Count() * 16);
    for (size_t i = 0; i < registry.Count(); ++i) {
        RegistryEntry& e = registry.At(i);
        // Widened to 64 bits so that a large offset plus size cannot wrap around and pass the
        // check.
        if (e.size == 0 || static_cast<uint64_t>(e.offset) + e.size > objects.size()) {
            LogError(0, "不正なオブジェクトが生成されました。オブジェクト番号 0x" + Hex(e.id));
            return r;
        }
        uint64_t position = file.size();
        if (position + e.size > 0xFFFFFFFFu) {
            LogError(0, "The book is larger than 4 GB");
            return r;
        }
        file.append(objects.substr(e.offset, e.size));
        // The registry entry now points into file and no longer into objects, so a second run over
        // the same registry would read the wrong places.
        e.offset = static_cast<uint32_t>(position);
        PutU32(table, e.id);
        PutU32(table, e.offset);
        PutU32(table, e.size);
        PutU32(table, 0);
        if (e.type == ObjBookAttributes) r.rootId = e.id;
        if (e.type == ObjContents) {
            r.tocId = e.id;
            r.tocOffset = e.offset;
        }
    }
    file.append(PaddingFor(file.size()), '\0');
    r.tableOffset = static_cast<uint32_t>(file.size());
    file.append(table);
    SetU16(file, 8, 1000);
    SetU16(file, 10, 0);
    SetU32(file, 12, r.rootId);
    SetU32(file, 16, static_cast<uint32_t>(registry.Count()));
    SetU32(file, 24, r.tableOffset);
    // A book without contents still succeeds, with both fields 0.
    if (r.tocId == 0 && r.tocOffset == 0) LogWarning(0, "TOCが存在しません");
    SetU32(file, 68, r.tocId);
    SetU32(file, 72, r.tocOffset);
    r.ok = true;
    return r;
}

}  // namespace zentel
