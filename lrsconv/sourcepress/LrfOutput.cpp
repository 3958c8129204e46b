/*
 * Builds the LRF book image in memory and hands it to the book file writer. One LrfHeader travels
 * through the steps: PrepareHeader gives it the fixed bytes, MakeDocInfo adds the compressed
 * information, the thumbnail and the page settings, and AssembleLrfFile patches in counts and
 * offsets before it joins header, object table and objects. The steps must run in that order,
 * because the table offset is computed from the sizes that MakeDocInfo leaves. The objects and
 * their ids come from the shared State().
 */
#include "lrsconv/sourcepress/LrfOutput.h"

#include "lrsconv/lrfcommon/BookFile.h"
#include "lrsconv/sourcepress/Common.h"
#include "lrsconv/sourcepress/Patterns.h"
#include "lrsconv/sourcepress/TagRecord.h"
#include "platform/zlib/Zlib.h"

namespace sourcepress {

using namespace lrfcommon;

namespace {

constexpr uint16_t HeaderFieldAt10 = 0;  // fixed; no reader relies on it

}  // namespace

// The full 78 bytes must exist before the later steps, which overwrite fields at fixed offsets;
// fields that nothing sets stay zero.
LrfHeader PrepareHeader() {
    LrfHeader header;
    header.Fixed.assign(78, '\0');
    const char magic[] = {'L', 0, 'R', 0, 'F', 0, 0, 0};
    // The count of 8 is passed because the zero bytes inside the magic would end a plain C string
    // after the L.
    header.Fixed.replace(0, 8, magic, 8);
    lrfcommon::SetU16(header.Fixed, 8, 1000);
    lrfcommon::SetU16(header.Fixed, 10, HeaderFieldAt10);
    return header;
}

void MakeDocInfo(std::string_view infoText, LrfHeader& header, std::string_view styleText) {
    // The pattern below wants a line feed right after the tag, so a CR LF ending would not match
    // with its CR still there.
    std::string info = winapi::ReplaceAllCopy(infoText, "\r", "");
    Found thumb = Search("<CThumbnail[ ]+file=\"([^\"]+)\"[^>]+>\n", info);
    if (!thumb.Ok) FatalError(Text(Msg::NoThumbnail));
    std::string name = DecodeEntities(thumb.Group(1));
    if (!ReadReferencedFile(name, header.Thumbnail))
        FatalError(Format(Msg::CantOpenStream, {name}));
    if (header.Thumbnail.empty()) FatalError(Text(Msg::EmptyThumbnail));
    std::string lower = winapi::LowerAscii(name);
    uint16_t type = 0;
    // The extension is looked for anywhere in the name and a later test overrides an earlier one:
    // cover.gif.png gets 18. A name with none of them keeps 0.
    if (lower.find(".gif") != std::string::npos) type = 20;
    if (lower.find(".png") != std::string::npos) type = 18;
    if (lower.find(".jpg") != std::string::npos || lower.find(".jpeg") != std::string::npos)
        type = 17;
    if (lower.find(".bmp") != std::string::npos) type = 19;
    header.ThumbnailType = type;

    info.erase(thumb.Positions[0], thumb.Groups[0].size());
    info = winapi::ReplaceAllCopy("<?xml version=\"1.0\"?>" + info, "SumPage", "Page");
    std::string utf16 = winapi::Utf8ToUtf16Le(info);
    header.DocInfoLength = static_cast<uint32_t>(utf16.size());
    header.DocInfo.clear();
    // The 4 added below is the uncompressed length stored in front of the compressed data, so at
    // most 65531 compressed bytes fit.
    if (!zlib::Compress(utf16, header.DocInfo)) FatalError(Text(Msg::ZlibFailed));
    // The field holding its length is 16 bits wide.
    if (header.DocInfo.size() + 4 > 0xFFFF) FatalError(Text(Msg::ZlibFailed));

    Found settings = Search("<BookSetting([^>]+)>", styleText);
    if (!settings.Ok) FatalError(Text(Msg::NoDocumentSettings));
    const std::string& attrs = settings.Group(1);
    Found binding = Search("bindingdirection=\"([^\"]+)\"", attrs);
    // Right-to-left binding is "Rl" (a small L), as the format defines it.
    header.Fixed[36] =
        static_cast<char>(binding.Ok && winapi::EqualsNoCaseAscii(binding.Group(1), "Rl") ? 16 : 1);
    // The fallback serves a missing attribute and an empty one alike, since the patterns want at
    // least one character between the quotes.
    auto number = [&](const char* pattern, uint32_t fallback) {
        Found f = Search(pattern, attrs);
        return f.Ok ? static_cast<uint32_t>(LeadingNumber(f.Group(1))) : fallback;
    };
    lrfcommon::SetU16(header.Fixed, 38, number("dpi=\"([^\"]+)\"", 1600));
    lrfcommon::SetU16(header.Fixed, 42, number("screenwidth=\"([^\"]+)\"", 584));
    lrfcommon::SetU16(header.Fixed, 44, number("screenheight=\"([^\"]+)\"", 754));
    header.Fixed[46] = static_cast<char>(number("colordepth=\"([^\"]+)\"", 24) & 0xFF);
    lrfcommon::SetU16(header.Fixed, 76, static_cast<uint32_t>(header.DocInfo.size() + 4));
}

std::string MakeHeaderBlock(const LrfHeader& header) {
    Print(Format(Msg::StructHeaderSize, {"78"}));
    Print(Format(Msg::StructThumbSize, {"6"}));
    std::string out = header.Fixed;
    // The ten new bytes take the thumbnail type (2), the thumbnail size (4) and the uncompressed
    // information length (4).
    out.resize(88, '\0');
    lrfcommon::SetU16(out, 78, header.ThumbnailType);
    lrfcommon::SetU32(out, 80, static_cast<uint32_t>(header.Thumbnail.size()));
    lrfcommon::SetU32(out, 84, header.DocInfoLength);
    out += header.DocInfo;
    out += header.Thumbnail;
    // AssembleLrfFile counts these four bytes in its table offset, so the two must change
    // together.
    out.append(4, '\0');
    return out;
}

std::string AssembleLrfFile(LrfHeader& header) {
    auto& list = State().ObjectList;
    std::vector<size_t> order;
    order.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Type == ObjContents) {
            order.push_back(i);
            break;
        }
    // The list size stands for "no contents object", as no index equals it. A second contents
    // object would still be placed by the last loop, so each object is ordered exactly once.
    size_t tocIndex = order.empty() ? list.size() : order.front();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Type == ObjPage) order.push_back(i);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Type == ObjPageTree) order.push_back(i);
    for (size_t i = 0; i < list.size(); ++i)
        if (i != tocIndex && list[i].Type != ObjPage && list[i].Type != ObjPageTree)
            order.push_back(i);

    // With 1000 bytes of DocInfo and a 5000-byte thumbnail the table starts at 88 + 1000 + 4 +
    // 5000 = 6092; three objects take 48 table bytes, so the first object starts at 6140.
    uint64_t tableOffset = 88 + header.DocInfo.size() + 4 + header.Thumbnail.size();
    uint64_t offset = tableOffset + 16 * order.size();
    uint64_t total = offset;
    for (size_t i : order) total += list[i].Bytes.size();
    // The sum is kept in 64 bits so that it cannot wrap before this check; the offsets below are
    // then narrowed to 32 bits without loss.
    if (total > 0xFFFFFFFFu) FatalError(Format(Msg::CantWriteOutput, {"(> 4 GB)"}));

    uint32_t tocOffset = static_cast<uint32_t>(offset);
    lrfcommon::SetU32(header.Fixed, 16, static_cast<uint32_t>(order.size()));
    lrfcommon::SetU32(header.Fixed, 24, static_cast<uint32_t>(tableOffset));
    lrfcommon::SetU32(header.Fixed, 12, State().BookAttributesId);
    lrfcommon::SetU32(header.Fixed, 68, State().TocId);
    lrfcommon::SetU32(header.Fixed, 72, tocOffset);
    Print(Format(Msg::TocObjectIdWrite, {std::to_string(State().TocId)}));
    Print(Format(Msg::TocObjectOffset, {std::to_string(tocOffset)}));

    // This copies header.Fixed, so the count, offsets and ids above have to be set before it.
    std::string out = MakeHeaderBlock(header);
    out.reserve(total);
    for (size_t i : order) {
        lrfcommon::PutU32(out, list[i].Id);
        lrfcommon::PutU32(out, static_cast<uint32_t>(offset));
        lrfcommon::PutU32(out, static_cast<uint32_t>(list[i].Bytes.size()));
        lrfcommon::PutU32(out, 0);
        offset += list[i].Bytes.size();
    }
    // The bodies must follow in the same order as the table entries, whose offsets were added up
    // that way.
    for (size_t i : order) out += list[i].Bytes;
    return out;
}

void WriteLrfFile(LrfHeader& header, const std::string& outputPath) {
    WriteLrfBytes(AssembleLrfFile(header), outputPath);
}

void WriteLrfBytes(const std::string& bytes, const std::string& outputPath) {
    if (!lrfcommon::WriteBookFile(outputPath, bytes))
        FatalError(Format(Msg::CantWriteOutput, {outputPath}));
}

}  // namespace sourcepress
