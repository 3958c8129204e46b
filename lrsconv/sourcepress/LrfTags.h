#pragma once
// The LRF tag facts that Sourcepress needs: the operand of every tag code,
// the encoder of one tag, the object types and the stream flags.
#include <cstdint>
#include <string>
#include <vector>

namespace sourcepress {

// Object types of the LRF book file.
enum LrfObjectType : uint16_t {
    LotNone = 0,
    LotPageTree = 1,
    LotPage = 2,
    LotHeader = 3,
    LotFooter = 4,
    LotPageStyle = 5,
    LotBlock = 6,
    LotBlockStyle = 7,
    LotText = 10,
    LotTextStyle = 11,
    LotImage = 12,
    LotImageStream = 17,
    LotButton = 19,
    LotSoundStream = 23,
    LotFont = 25,
    LotBookAttributes = 28,
    LotSimpleText = 29,
    LotToc = 30,
};

// Stream flags: the content in the low byte, compression in bit 0x100.
constexpr uint16_t StreamCompressed = 0x100;
constexpr uint16_t StreamToc = 0x51;

// Operand kinds of a tag code.
enum OperandKind : uint8_t {
    OkFixed = 0,       // a fixed number of bytes
    OkIdList = 1,      // 16-bit count, then 32-bit values
    OkString = 2,      // 16-bit byte length, then the bytes
    OkFontRecord = 3,  // 32-bit id, a whole F516 tag, 16-bit code
    OkNothing = 4,     // not even the tag code is written
};

struct TagOperand {
    int32_t Size = -1;  // -1: the code is not defined
    uint8_t Kind = OkFixed;
};

// Fills the operand table and the object type names; safe to call again.
void InitTagTable();
const TagOperand& OperandOf(uint16_t code);
// "None" for types that no element names; empty beyond the table.
const std::string& ObjectTypeName(uint16_t type);

// The encoder of one tag: made with its operand zero-filled, given a value,
// then serialized.
class TagRecord {
  public:
    explicit TagRecord(uint16_t code);
    void SetByte(uint8_t value);
    void Set16(uint16_t value);
    void Set32(uint32_t value);
    void SetRaw(const std::string& bytes);
    std::string Serialize() const;

  private:
    uint16_t code_;
    TagOperand operand_;
    std::string fixed_;
    std::vector<uint32_t> list_;
    std::string bytes_;
    uint32_t leading_ = 0;
    uint16_t trailing_ = 0;
    std::string nestedName_;  // the F516 name of a font record
};

// Shorthands for the common tag forms.
std::string Tag(uint16_t code);
std::string Tag16(uint16_t code, uint32_t value);
std::string Tag32(uint16_t code, uint32_t value);

}  // namespace sourcepress
