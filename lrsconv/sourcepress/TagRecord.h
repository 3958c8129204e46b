#pragma once
// The encoder of one LRF tag as Sourcepress builds its objects, over the
// shared tag table, and the element names of each object type.
#include <cstdint>
#include <string>
#include <vector>

#include "lrsconv/lrfcommon/LrfFormat.h"

namespace sourcepress {

// The pattern of the LRS element names of an object type: "None" for types
// that no element names, empty beyond the types.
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
    lrfcommon::TagOperand operand_;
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
