#include "zentel/Anchors.h"

#include <set>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "platform/winapi/InputLimits.h"
#include "zentel/Log.h"
#include "zentel/LrfFile.h"
#include "zentel/Text.h"

namespace zentel {

using namespace lrfcommon;
namespace {

// Sequential little-endian reads with a check against the file's size.
class Cursor {
  public:
    explicit Cursor(const std::string& data) : data_(data) {}
    bool U16(uint16_t& v) {
        if (pos_ + 2 > data_.size()) return false;
        v = GetU16(data_, pos_);
        pos_ += 2;
        return true;
    }
    bool U32(uint32_t& v) {
        if (pos_ + 4 > data_.size()) return false;
        v = GetU32(data_, pos_);
        pos_ += 4;
        return true;
    }
    // A name: u16 byte length, then UTF-16LE.
    bool Name(std::string& name) {
        uint16_t length;
        if (!U16(length) || pos_ + length > data_.size()) return false;
        std::u16string wide;
        for (size_t i = 0; i + 1 < length; i += 2)
            wide += static_cast<char16_t>(GetU16(data_, pos_ + i));
        pos_ += length;
        name = ToUtf8(wide);
        return true;
    }

  private:
    const std::string& data_;
    size_t pos_ = 0;
};

// The file's bytes; a file that cannot be opened counts as empty, and the
// log says so.
std::string ReadAnchorFile(const std::string& path) {
    std::string bytes, message;
    if (!winapi::ReadInputFile(path, winapi::MaxBookFileBytes, bytes, message)) {
        LogWarning(0, "The anchor file cannot be read and counts as empty: " + message);
        return {};
    }
    return bytes;
}

// Operand sizes of the tags that the scans step over.
size_t ListScanOperand(uint16_t w) {
    switch (w) {
        case TagObjectStart:
        case TagBgImage:
            return 6;
        case TagObjectAnchor:
        case TagLink:
        case TagStreamSize:
        case TagBlockBgColor:
        case TagFrameColor:
        case TagParentBlockList:
        case TagChildBlockList:
            return 4;
        case TagFrameMode:
        case TagBlockWidth:
        case TagBlockHeight:
        case TagBlockRule:
        case TagLayout:
        case TagFrameWidth:
        case TagTopSkip:
        case TagSideMargin:
        case TagFootSkip:
        case TagStreamFlags:
        case TagBlockListLength:
            return 2;
        default:
            return 0;
    }
}

const uint16_t SnapshotOrder[] = {
    TagBaselineSkip,    TagCharSpace,      TagEmpDotsCode,  TagEmpDotsPosition, TagEmpLineType,
    TagEmpLinePosition, TagFontEscapement, TagFontFaceName, TagFontOrientation, TagFontSize,
    TagFontWeight,      TagFontWidth,      TagLetterSpace,  TagLineColor,       TagLineSpace,
    TagLineWidth,       TagParIndent,      TagParSkip,      TagRubyAlign,       TagRubyOverhang,
    TagTextBgColor,     TagTextColor,      TagWordSpace};

bool Recorded2(uint16_t w) {
    return (w >= TagFontSize && w <= TagFontWeight) || (w >= TagWordSpace && w <= TagParSkip) ||
           (w >= TagRubyAlign && w <= TagEmpDotsPosition) || w == TagEmpLinePosition ||
           w == TagEmpLineType || w == TagParagraphLength || w == TagCharSpace || w == TagLineWidth;
}

}  // namespace

int AnchorReader::ReadAnchorFiles() {
    trees_.clear();
    pages_.clear();
    entries_.clear();
    if (!treeFile_.empty()) {
        std::string data = ReadAnchorFile(treeFile_);
        if (!data.empty()) {
            Cursor c(data);
            uint16_t count;
            if (!c.U16(count)) return -1;
            for (uint16_t i = 0; i < count; ++i) {
                Record<TreeItem> record;
                uint16_t items;
                if (!c.Name(record.name) || !c.U16(items)) return -1;
                for (uint16_t k = 0; k < items; ++k) {
                    TreeItem item;
                    if (!c.Name(item.target) || !c.U16(item.value)) return -1;
                    record.items.push_back(std::move(item));
                }
                entries_.push_back(
                    RegistryEntry{ObjAnchor, 0, 0, 0, "__ZTANCTREE_" + record.name, 1});
                trees_.push_back(std::move(record));
            }
        }
        if (pageFile_.empty()) return -1;
    }
    if (!pageFile_.empty()) {
        std::string data = ReadAnchorFile(pageFile_);
        if (!data.empty()) {
            Cursor c(data);
            uint16_t count;
            if (!c.U16(count)) return -1;
            for (uint16_t i = 0; i < count; ++i) {
                Record<PageItem> record;
                uint16_t items;
                if (!c.Name(record.name) || !c.U16(items)) return -1;
                for (uint16_t k = 0; k < items; ++k) {
                    PageItem item;
                    if (!c.Name(item.first) || !c.Name(item.second) || !c.U32(item.a) ||
                        !c.U32(item.b) || !c.U32(item.c))
                        return -1;
                    record.items.push_back(std::move(item));
                }
                entries_.push_back(
                    RegistryEntry{ObjAnchor, 0, 0, 0, "__ZTANCPAGE_" + record.name, 2});
                pages_.push_back(std::move(record));
            }
        }
    }
    return 0;
}

uint32_t AnchorReader::NumberAnchors(uint32_t base) {
    if (entries_.empty()) return 0;
    uint32_t id = base;
    for (RegistryEntry& e : entries_) e.id = ++id;
    return id + 1;
}

void AnchorReader::IndexRegistry() {
    byName_.clear();
    byId_.clear();
    for (size_t i = 0; i < registry_.Count(); ++i) {
        byName_[registry_.At(i).name].push_back(i);
        byId_.emplace(registry_.At(i).id, i);
    }
}

uint32_t AnchorReader::ResolveAnchorTarget(const std::string& name) {
    if (name.empty()) return 0;
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        LogWarning(0, "アンカー情報が不正です");
        return 0;
    }
    for (size_t i : it->second) {
        const RegistryEntry& e = registry_.At(i);
        uint32_t id = 0;
        if (e.type == ObjText || e.type == ObjImage || e.type == ObjButton ||
            e.type == ObjSimpleText)
            id = ResolveAnchorTarget(name + "_ZTBLOCK");
        else
            id = e.id;
        if (id) return id;
    }
    const RegistryEntry& first = registry_.At(it->second.front());
    LogError(0, "アンカー不正です。ID: " + Hex(first.id) + " " + first.name);
    return 0;
}

const AnchorReader::PlainObject& AnchorReader::Plain(size_t index) {
    auto found = plain_.find(index);
    if (found != plain_.end()) return found->second;
    PlainObject& p = plain_[index];
    const RegistryEntry& e = registry_.At(index);
    if (!objects_ || uint64_t(e.offset) + e.size > objects_->size()) return p;
    std::string bytes = objects_->substr(e.offset, e.size);
    // Find the stream: TagStreamSize size, TagStreamStart ... TagStreamEnd just before
    // TagObjectEnd.
    uint16_t flags = 0;
    size_t pos = 8;
    while (pos + 2 <= bytes.size()) {
        uint16_t w = GetU16(bytes, pos);
        if (w == TagStreamFlags && pos + 4 <= bytes.size()) flags = GetU16(bytes, pos + 2);
        if (w == TagStreamSize && pos + 8 <= bytes.size() &&
            GetU16(bytes, pos + 6) == TagStreamStart) {
            uint32_t size = GetU32(bytes, pos + 2);
            size_t start = pos + 8;
            if (start + uint64_t(size) > bytes.size()) return p;
            std::string data = bytes.substr(start, size);
            if (flags & 0x100) {
                if (data.size() < 4) return p;
                std::string unpacked;
                if (!InflateBuffer(std::string_view(data).substr(4), GetU32(data, 0), unpacked))
                    return p;
                data = std::move(unpacked);
            } else if (flags != 0) {
                return p;
            }
            p.bytes = bytes.substr(0, start) + data;
            PutU16(p.bytes, TagStreamEnd);
            PutU16(p.bytes, TagObjectEnd);
            p.streamStart = start;
            p.streamLength = data.size();
            p.hasStream = true;
            p.ok = true;
            return p;
        }
        pos += 2;
    }
    p.bytes = bytes;
    p.ok = true;
    return p;
}

uint32_t AnchorReader::TextRoute(size_t index, uint32_t count, std::string& out) {
    const PlainObject& p = Plain(index);
    if (!p.ok || !p.hasStream) return 0;
    std::string_view data(p.bytes.data() + p.streamStart, p.streamLength);
    // Word positions of the last attribute tags, as word indexes of the
    // object's plain view.
    std::unordered_map<uint16_t, size_t> recorded;
    size_t i = 0, counted = 0;
    bool inside = false;
    auto need = [&](size_t n) { return i + n <= data.size(); };
    while (counted < count && i + 2 <= data.size()) {
        uint16_t w = GetU16(data, i);
        size_t tagAt = i;
        i += 2;
        if (w == TagObjectEnd || w == TagStreamEnd) break;
        auto record = [&] { recorded[w] = (p.streamStart + tagAt) / 2; };
        if (Recorded2(w)) {
            if (!need(2)) break;
            record();
            i += 2;
        } else if (w == TagTextColor || w == TagTextBgColor || w == TagLineColor) {
            if (!need(4)) break;
            record();
            i += 4;
        } else if (w == TagFontFaceName) {
            if (!need(2)) break;
            record();
            i += 2 + GetU16(data, i);
        } else if (w == TagEmpDotsCode) {
            if (!need(8)) break;
            record();
            i += 6;
            i += 2 + GetU16(data, i);
            i += 2;
        } else if (w == TagLink || w == TagCharButtonStart) {
            i += 4;
        } else if ((w >= TagAlign && w <= TagColumnSep) || w == TagStreamFlags ||
                   w == TagDrawCharStart || w == TagBoxStart || w == TagAutoSpacingStart) {
            i += 2;
        } else if (w == TagParagraphStart) {
            i += 4;
            inside = true;
        } else if (w == TagGaijiEnd || w == TagOyamojiStart || w == TagRubimojiEnd) {
            inside = true;
        } else if (w == TagParagraphEnd || w == TagOyamojiEnd || w == TagRubimojiStart) {
            inside = false;
        } else if (w == TagStreamStart || w == TagItalicStart || w == TagItalicEnd ||
                   (w >= TagCharButtonEnd && w <= TagRubiEnd) ||
                   (w >= TagYokoStart && w <= TagEmpDotsEnd) || w == TagEmpLineStart ||
                   w == TagEmpLineEnd || w == TagDrawCharEnd || w == TagBoxEnd ||
                   w == TagAutoSpacingEnd) {
        } else if (w == TagLineBreak) {
            ++counted;
        } else if (w == TagFill || w == TagCharSpaceWidth) {
            i += 2;
            if (inside) ++counted;
        } else if (w == TagPlotText) {
            i += 8;
            if (inside) ++counted;
        } else if (w == TagPlot) {
            i += 10;
            if (need(2)) i += 2 + GetU16(data, i);
            if (inside) ++counted;
        } else if (w == TagGaijiStart) {
            i += 6;
            if (need(2)) i += 2 + GetU16(data, i);
            i += 2;
            if (need(2)) i += 2 + GetU16(data, i);
            if (inside) ++counted;
            inside = false;
        } else if (w == TagOrgText) {
            if (need(2)) i += 2 + GetU16(data, i);
            if (need(2)) i += 2 + GetU16(data, i);
        } else if (inside) {
            ++counted;
        }
    }
    uint32_t position = static_cast<uint32_t>(std::min(i, data.size()));
    if (position == 0) return 0;
    // The attribute snapshot: the tags in force at the position.
    size_t placeholder = out.size();
    PutU32(out, 0);
    size_t copied = 0;
    for (uint16_t tag : SnapshotOrder) {
        auto it = recorded.find(tag);
        if (it == recorded.end()) continue;
        size_t at = it->second * 2;
        if (at + 4 > p.bytes.size() || GetU16(p.bytes, at) != tag) {
            position = 0;
            break;
        }
        size_t length = 4;
        if (tag == TagTextColor || tag == TagTextBgColor || tag == TagLineColor)
            length = 6;
        else if (tag == TagFontFaceName)
            length = 4 + GetU16(p.bytes, at + 2);
        else if (tag == TagEmpDotsCode && at + 10 <= p.bytes.size())
            length = 12 + GetU16(p.bytes, at + 8);
        if (at + length > p.bytes.size()) {
            position = 0;
            break;
        }
        out.append(p.bytes, at, length);
        copied += length;
    }
    SetU32(out, placeholder, static_cast<uint32_t>(copied));
    return position;
}

uint32_t AnchorReader::BlockListRoute(size_t index, uint32_t count, std::string& out) {
    std::set<size_t> visited;
    size_t current = index;
    while (true) {
        if (!visited.insert(current).second) return 0;
        const PlainObject& p = Plain(current);
        if (!p.ok) return 0;
        uint32_t parent = 0;
        for (size_t i = 8; i + 2 <= p.bytes.size();) {
            uint16_t w = GetU16(p.bytes, i);
            if (w == TagStreamStart) break;
            if (w == TagParentBlockList && i + 6 <= p.bytes.size()) parent = GetU32(p.bytes, i + 2);
            i += 2 + ListScanOperand(w);
        }
        if (parent == 0) break;
        auto it = byId_.find(parent);
        if (it == byId_.end()) return 0;
        current = it->second;
    }
    const PlainObject& p = Plain(current);
    if (!p.hasStream) return 0;
    uint32_t target = 0;
    for (size_t i = p.streamStart; i + 2 <= p.streamStart + p.streamLength;) {
        uint16_t w = GetU16(p.bytes, i);
        if ((w == TagObjectAnchor || w == TagLink || w == TagStreamSize || w == TagBlockBgColor ||
             w == TagFrameColor) &&
            i + 6 <= p.bytes.size())
            target = GetU32(p.bytes, i + 2);
        i += 2 + ListScanOperand(w);
    }
    auto it = byId_.find(target);
    if (it == byId_.end()) return 0;
    uint16_t type = registry_.At(it->second).type;
    if (type != ObjText && type != ObjSimpleText) return 0;
    return TextRoute(it->second, count, out);
}

uint32_t AnchorReader::FindAnchorPosition(const std::string& name, uint32_t count,
                                          std::string& out) {
    if (name.empty()) return 0;
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        for (size_t i : it->second) {
            uint16_t type = registry_.At(i).type;
            size_t mark = out.size();
            uint32_t position = 0;
            if (type == ObjBlockList)
                position = BlockListRoute(i, count, out);
            else if (type == ObjText || type == ObjSimpleText)
                position = TextRoute(i, count, out);
            if (position) return position;
            out.resize(mark);
        }
    }
    LogWarning(0, "アンカー情報が不正です。(テキスト)");
    return 0;
}

int AnchorReader::WriteAnchorObjects(std::string& objects) {
    if (entries_.empty()) return 0;
    objects_ = &objects;
    IndexRegistry();
    plain_.clear();
    objects.append(32, '\0');
    for (RegistryEntry& entry : entries_) {
        size_t offset = objects.size();
        PutU16(objects, TagObjectStart);
        PutU32(objects, entry.id);
        PutU16(objects, 26);
        int failed = 0;
        if (entry.value == 1) {
            for (const auto& record : trees_) {
                if ("__ZTANCTREE_" + record.name != entry.name) continue;
                uint32_t m = static_cast<uint32_t>(record.items.size());
                PutU16(objects, TagStreamFlags);
                PutU16(objects, 0x81);
                PutU16(objects, TagStreamSize);
                PutU32(objects, m * 6 + 4);
                PutU16(objects, TagStreamStart);
                PutU16(objects, static_cast<uint16_t>(m));
                PutU16(objects, 0);
                for (const TreeItem& item : record.items) {
                    PutU32(objects, ResolveAnchorTarget(item.target));
                    PutU16(objects, item.value);
                }
                PutU16(objects, TagStreamEnd);
            }
        } else {
            for (const auto& record : pages_) {
                if ("__ZTANCPAGE_" + record.name != entry.name) continue;
                PutU16(objects, TagStreamFlags);
                PutU16(objects, 0x82);
                PutU16(objects, TagStreamSize);
                size_t sizeAt = objects.size();
                PutU32(objects, 0);
                PutU16(objects, TagStreamStart);
                size_t p0 = objects.size();
                PutU16(objects, static_cast<uint16_t>(record.items.size()));
                PutU16(objects, 0);
                for (const PageItem& item : record.items) {
                    uint32_t id1 = ResolveAnchorTarget(item.first);
                    uint32_t id2 = ResolveAnchorTarget(item.second);
                    if (!item.first.empty() && id1 == 0) {
                        LogError(0, "アンカー不正 [" + item.first + "][" + item.second + "]");
                        objects_ = nullptr;
                        return -1;
                    }
                    PutU32(objects, id1);
                    PutU32(objects, id2);
                    size_t positionAt = objects.size();
                    PutU32(objects, 0);
                    PutU16(objects, static_cast<uint16_t>(item.a & 0xFFFF));
                    PutU16(objects, static_cast<uint16_t>(item.b & 0xFFFF));
                    uint32_t position = 0;
                    if (item.c == 0) {
                        PutU32(objects, 0);
                    } else if (id2 != 0) {
                        position = FindAnchorPosition(item.second, item.c, objects);
                        if (!position) PutU32(objects, 0);
                    } else if (id1 != 0) {
                        position = FindAnchorPosition(item.first, item.c, objects);
                        if (!position) PutU32(objects, 0);
                    } else {
                        LogError(0, "アンカー情報ファイルが不正です。");
                        PutU32(objects, 0);
                        failed = 1;
                    }
                    SetU32(objects, positionAt, position);
                }
                SetU32(objects, sizeAt, static_cast<uint32_t>(objects.size() - p0));
                PutU16(objects, TagStreamEnd);
            }
        }
        if (failed) {
            objects_ = nullptr;
            return failed;
        }
        PutU16(objects, TagObjectEnd);
        entry.offset = static_cast<uint32_t>(offset);
        entry.size = static_cast<uint32_t>(objects.size() - offset);
    }
    objects_ = nullptr;
    return 0;
}

}  // namespace zentel
