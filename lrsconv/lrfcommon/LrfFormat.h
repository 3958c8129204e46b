#pragma once
// Facts of the LRF book file that every LRF writer and reader of the suite
// shares: tag codes, object types, stream flags, the header layout and the
// operand form of every tag code.
#include <cstddef>
#include <cstdint>

namespace lrfcommon {

// Object types.
enum ObjectType : uint16_t {
    ObjPageTree = 1,
    ObjPage = 2,
    ObjHeader = 3,
    ObjFooter = 4,
    ObjPageStyle = 5,
    ObjBlock = 6,
    ObjBlockStyle = 7,
    ObjText = 10,
    ObjTextStyle = 11,
    ObjImage = 12,
    ObjImageStream = 17,
    ObjButton = 19,
    ObjSoundStream = 23,
    ObjFont = 25,
    ObjBookAttributes = 28,
    ObjSimpleText = 29,
    ObjContents = 30,
};

// Tag codes the writers and readers name.
enum TagCode : uint16_t {
    TagObjectStart = 0xF500,  // object id (32), object type (16)
    TagObjectEnd = 0xF501,
    TagLink = 0xF503,  // id of a style, child or block (32)
    TagStreamSize = 0xF504,
    TagStreamStart = 0xF505,
    TagStreamEnd = 0xF506,
    TagOddHeader = 0xF507,
    TagEvenHeader = 0xF508,
    TagOddFooter = 0xF509,
    TagEvenFooter = 0xF50A,
    TagObjectList = 0xF50B,  // id list
    TagFontSize = 0xF511,
    TagFontWidth = 0xF512,
    TagFontWeight = 0xF515,
    TagFontFaceName = 0xF516,  // byte string
    TagTextColor = 0xF517,
    TagTextBgColor = 0xF518,
    TagBlockBgColor = 0xF534,
    TagFrameColor = 0xF537,
    TagBlockSpaceY = 0xF546,
    TagBlockSpaceX = 0xF547,
    TagPutObject = 0xF549,  // x (16), y (16), object id (32)
    TagImageRect = 0xF54A,
    TagImageSize = 0xF54B,
    TagImageStreamRef = 0xF54C,
    TagStreamFlags = 0xF554,
    TagFontFileName = 0xF559,
    TagPageList = 0xF55C,  // id list
    TagFontName = 0xF55D,
    TagButtonFlags = 0xF561,
    TagJumpTo = 0xF56C,  // page id (32), block id (32)
    TagRuledLine = 0xF573,
    TagEmpDotsCode = 0xF578,
    TagRootPageTree = 0xF57B,
    TagParentPageTree = 0xF57C,
    TagItalicStart = 0xF581,
    TagItalicEnd = 0xF582,
    TagParagraphStart = 0xF5A1,  // four zero bytes
    TagParagraphEnd = 0xF5A2,
    TagCharButtonStart = 0xF5A7,  // button id (32)
    TagCharButtonEnd = 0xF5A8,
    TagSupStart = 0xF5B7,
    TagSupEnd = 0xF5B8,
    TagSubStart = 0xF5B9,
    TagSubEnd = 0xF5BA,
    TagEmpLineStart = 0xF5C1,
    TagEmpLineEnd = 0xF5C2,
    TagCharSpaceWidth = 0xF5CA,
    TagParagraphLength = 0xF5CC,  // byte count (16), simple text only
    TagLineBreak = 0xF5D2,
    TagFontRef = 0xF5D8,
    TagLineColor = 0xF5F2,
};

// Stream flags: the low byte names the content, 0x100 marks zlib data that
// begins with the 32-bit uncompressed length.
inline constexpr uint16_t StreamCompressed = 0x0100;
inline constexpr uint16_t StreamJpeg = 0x11;
inline constexpr uint16_t StreamPng = 0x12;
inline constexpr uint16_t StreamBmp = 0x13;
inline constexpr uint16_t StreamGif = 0x14;
inline constexpr uint16_t StreamMp3 = 0x21;
inline constexpr uint16_t StreamPcm = 0x23;
inline constexpr uint16_t StreamAtrac = 0x24;
inline constexpr uint16_t StreamFontFile = 0x41;
inline constexpr uint16_t StreamContents = 0x51;

// The file header.
inline constexpr size_t HeaderSize = 88;
inline constexpr uint16_t LrfVersion = 1000;
namespace hdr {
inline constexpr size_t Magic = 0;                // "LRF\0" as UTF-16LE, 8 bytes
inline constexpr size_t Version = 8;              // 16
inline constexpr size_t Reserved10 = 10;          // 16
inline constexpr size_t RootId = 12;              // 32, book attributes object
inline constexpr size_t ObjectCount = 16;         // 64
inline constexpr size_t ObjectTableOffset = 24;   // 64
inline constexpr size_t Binding = 36;             // 16: 1 left to right, 16 right to left
inline constexpr size_t Dpi = 38;                 // 16
inline constexpr size_t ScreenWidth = 42;         // 16
inline constexpr size_t ScreenHeight = 44;        // 16
inline constexpr size_t ColorDepth = 46;          // 16
inline constexpr size_t ContentsId = 68;          // 32
inline constexpr size_t ContentsOffset = 72;      // 32
inline constexpr size_t DocInfoLength = 76;       // 16, compressed length + 4
inline constexpr size_t ThumbnailType = 78;       // 16
inline constexpr size_t ThumbnailLength = 80;     // 32
inline constexpr size_t DocInfoPlainLength = 84;  // 32
}  // namespace hdr

inline constexpr size_t ObjectTableEntrySize = 16;
inline constexpr uint32_t FirstObjectId = 50;

// How the operand of a tag is laid out.
enum OperandKind : uint8_t {
    OperandFixed = 0,    // `size` bytes
    OperandIdList = 1,   // 16-bit count, then count 32-bit values
    OperandBytes = 2,    // 16-bit byte length, then the bytes
    OperandEmpDots = 3,  // 32-bit font id, a whole F516 tag, 16-bit code
    OperandNone = 4,     // not written at all
    OperandUnknown = 5,  // not a defined tag code
};
struct TagOperand {
    OperandKind Kind = OperandUnknown;
    int Size = -1;
};
TagOperand TagOperandOf(uint16_t code);

// Picture type codes (header thumbnail type and stream flags) by file
// extension with the dot, compared without case; 0 when unknown.
uint16_t PictureTypeOfExtension(const char* extensionWithDot);

}  // namespace lrfcommon
