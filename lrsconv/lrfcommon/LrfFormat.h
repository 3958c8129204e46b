#pragma once
// Facts of the LRF book file that every LRF writer and reader of the suite
// shares: tag codes, object types, stream flags, the header layout and the
// operand form of every tag code.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lrsconv/lrfcommon/LrfBytes.h"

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
    ObjMiniPage = 8,
    ObjBlockList = 9,
    ObjText = 10,
    ObjTextStyle = 11,
    ObjImage = 12,
    ObjCanvas = 13,
    ObjParagraphStyle = 14,
    ObjImageStream = 17,
    ObjImport = 18,
    ObjButton = 19,
    ObjWindow = 20,
    ObjPopUpWindow = 21,
    ObjSound = 22,
    ObjSoundStream = 23,
    ObjFont = 25,
    ObjAnchor = 26,
    ObjBookAttributes = 28,
    ObjSimpleText = 29,
    ObjContents = 30,
};

// Tag codes, with the LRS element or attribute that each carries.
enum TagCode : uint16_t {
    // Framing.
    TagObjectStart = 0xF500,  // object id (32), object type (16)
    TagObjectEnd = 0xF501,
    TagObjectAnchor = 0xF502,
    TagLink = 0xF503,  // id of a style, child or block (32)
    TagStreamSize = 0xF504,
    TagStreamStart = 0xF505,
    TagStreamEnd = 0xF506,
    TagOddHeader = 0xF507,
    TagEvenHeader = 0xF508,
    TagOddFooter = 0xF509,
    TagEvenFooter = 0xF50A,
    TagObjectList = 0xF50B,  // id list
    TagFileLinkAccess = 0xF50D,
    TagImportType = 0xF50E,
    // Text attributes.
    TagFontSize = 0xF511,
    TagFontWidth = 0xF512,
    TagFontEscapement = 0xF513,
    TagFontOrientation = 0xF514,
    TagFontWeight = 0xF515,
    TagFontFaceName = 0xF516,  // counted string
    TagTextColor = 0xF517,
    TagTextBgColor = 0xF518,
    TagWordSpace = 0xF519,
    TagLetterSpace = 0xF51A,
    TagBaselineSkip = 0xF51B,
    TagLineSpace = 0xF51C,
    TagParIndent = 0xF51D,
    TagParSkip = 0xF51E,
    // Page and block attributes.
    TagTopMargin = 0xF521,
    TagHeadHeight = 0xF522,
    TagHeadSep = 0xF523,
    TagOddSideMargin = 0xF524,
    TagTextHeight = 0xF525,
    TagTextWidth = 0xF526,
    TagFootSpace = 0xF527,
    TagFootHeight = 0xF528,
    TagBgImage = 0xF529,  // mode (16), picture id (32)
    TagSetEmptyView = 0xF52A,
    TagPagePosition = 0xF52B,
    TagEvenSideMargin = 0xF52C,
    TagShowObject = 0xF52D,
    TagFrameMode = 0xF52E,
    TagBlockWidth = 0xF531,
    TagBlockHeight = 0xF532,
    TagBlockRule = 0xF533,
    TagBlockBgColor = 0xF534,
    TagLayout = 0xF535,
    TagFrameWidth = 0xF536,
    TagFrameColor = 0xF537,
    TagTopSkip = 0xF538,
    TagSideMargin = 0xF539,
    TagFootSkip = 0xF53A,
    TagAlign = 0xF53C,
    TagColumn = 0xF53D,
    TagColumnSep = 0xF53E,
    TagMiniPageWidth = 0xF541,
    TagMiniPageHeight = 0xF542,
    TagParentBlockList = 0xF544,
    TagChildBlockList = 0xF545,
    TagBlockSpaceY = 0xF546,
    TagBlockSpaceX = 0xF547,
    TagLocate = 0xF548,
    TagPutObject = 0xF549,  // x (16), y (16), object id (32)
    TagImageRect = 0xF54A,
    TagImageSize = 0xF54B,
    TagImageStreamRef = 0xF54C,
    TagLocateFifth = 0xF54D,
    TagPageDiv = 0xF54E,
    TagCanvasWidth = 0xF551,
    TagCanvasHeight = 0xF552,
    TagSoundStreamRef = 0xF553,
    TagStreamFlags = 0xF554,
    TagAltText = 0xF555,  // counted string
    TagObjLinkAccess = 0xF556,
    TagSoundTimes = 0xF557,
    TagSoundPlayMode = 0xF558,
    TagFontFileName = 0xF559,
    TagViewPoint = 0xF55B,
    TagPageList = 0xF55C,  // id list
    TagFontName = 0xF55D,
    TagBlockListLength = 0xF55E,
    // Buttons.
    TagButtonFlags = 0xF561,
    TagBaseButtonStart = 0xF562,
    TagBaseButtonEnd = 0xF563,
    TagFocusinButtonStart = 0xF564,
    TagFocusinButtonEnd = 0xF565,
    TagPushButtonStart = 0xF566,
    TagPushButtonEnd = 0xF567,
    TagUpButtonStart = 0xF568,
    TagUpButtonEnd = 0xF569,
    TagActionsStart = 0xF56A,
    TagActionsEnd = 0xF56B,
    TagJumpTo = 0xF56C,  // page id (32), block id (32)
    TagSendMessage = 0xF56D,
    TagCloseWindow = 0xF56E,
    TagShowOrderStart = 0xF571,
    TagShowOrderEnd = 0xF572,
    TagRuledLine = 0xF573,
    // Ruby and emphasis.
    TagRubyAlign = 0xF575,
    TagRubyOverhang = 0xF576,
    TagEmpDotsPosition = 0xF577,
    TagEmpDotsCode = 0xF578,  // the emphasis-dots record: see PutEmpDots
    TagEmpLinePosition = 0xF579,
    TagEmpLineType = 0xF57A,
    TagRootPageTree = 0xF57B,
    TagParentPageTree = 0xF57C,
    // Text streams.
    TagItalicStart = 0xF581,
    TagItalicEnd = 0xF582,
    TagParagraphStart = 0xF5A1,  // four zero bytes
    TagParagraphEnd = 0xF5A2,
    TagGaijiStart = 0xF5A5,
    TagGaijiEnd = 0xF5A6,
    TagCharButtonStart = 0xF5A7,  // button id (32)
    TagCharButtonEnd = 0xF5A8,
    TagRubiStart = 0xF5A9,
    TagRubiEnd = 0xF5AA,
    TagOyamojiStart = 0xF5AB,
    TagOyamojiEnd = 0xF5AC,
    TagRubimojiStart = 0xF5AD,
    TagRubimojiEnd = 0xF5AE,
    TagYokoStart = 0xF5B1,
    TagYokoEnd = 0xF5B2,
    TagTateStart = 0xF5B3,
    TagTateEnd = 0xF5B4,
    TagNekaseStart = 0xF5B5,
    TagNekaseEnd = 0xF5B6,
    TagSupStart = 0xF5B7,
    TagSupEnd = 0xF5B8,
    TagSubStart = 0xF5B9,
    TagSubEnd = 0xF5BA,
    TagNoBrStart = 0xF5BB,
    TagNoBrEnd = 0xF5BC,
    TagEmpDotsStart = 0xF5BD,
    TagEmpDotsEnd = 0xF5BE,
    TagEmpLineStart = 0xF5C1,
    TagEmpLineEnd = 0xF5C2,
    TagDrawCharStart = 0xF5C3,
    TagDrawCharEnd = 0xF5C4,
    TagFill = 0xF5C5,
    TagBoxStart = 0xF5C6,
    TagBoxEnd = 0xF5C7,
    TagAutoSpacingStart = 0xF5C8,
    TagAutoSpacingEnd = 0xF5C9,
    TagCharSpaceWidth = 0xF5CA,
    TagOrgText = 0xF5CB,
    TagParagraphLength = 0xF5CC,  // byte count (16), simple text only
    TagPlot = 0xF5D1,
    TagLineBreak = 0xF5D2,
    TagWait = 0xF5D4,
    TagSoundStop = 0xF5D6,
    TagMoveObject = 0xF5D7,
    TagFontRef = 0xF5D8,
    TagPlotText = 0xF5D9,
    TagSetWaitProp = 0xF5DA,
    TagWindowWidth = 0xF5DB,
    TagWindowHeight = 0xF5DC,
    TagCharSpace = 0xF5DD,
    // Lines and drawing.
    TagLineWidth = 0xF5F1,
    TagLineColor = 0xF5F2,
    TagFillColor = 0xF5F3,
    TagPen = 0xF5F4,
    TagMoveTo = 0xF5F5,
    TagLineTo = 0xF5F6,
    TagDrawBox = 0xF5F7,
    TagDrawEllipse = 0xF5F8,
    TagRun = 0xF5F9,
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
inline constexpr uint16_t StreamFontFile = 0x41;  // TTF
inline constexpr uint16_t StreamFontBf = 0x42;
inline constexpr uint16_t StreamFontOtf = 0x44;
inline constexpr uint16_t StreamContents = 0x51;
inline constexpr uint16_t StreamTreeAnchor = 0x81;
inline constexpr uint16_t StreamPageAnchor = 0x82;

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

// The emphasis-dots record, the one tag whose operand holds a whole tag: the
// font object's id (32), a font-face tag with the face name as a counted
// string, then the character code of the dots (16).
template <class Buffer>
void PutEmpDots(Buffer& b, uint32_t fontId, std::string_view faceNameUtf16Le, uint16_t code) {
    PutU16(b, TagEmpDotsCode);
    PutU32(b, fontId);
    PutU16(b, TagFontFaceName);
    PutU16(b, static_cast<uint16_t>(faceNameUtf16Le.size()));
    for (char c : faceNameUtf16Le) PutU8(b, static_cast<uint8_t>(c));
    PutU16(b, code);
}
template <class Buffer>
void PutEmpDots(Buffer& b, uint32_t fontId, std::u16string_view faceName, uint16_t code) {
    std::string bytes;
    PutUtf16(bytes, faceName);
    PutEmpDots(b, fontId, std::string_view(bytes), code);
}

}  // namespace lrfcommon
