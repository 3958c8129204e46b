/*
 * Encodes single LRF tags from a table that gives the operand form of each tag code. InitTagTable
 * has to run before the first TagRecord is made: the record copies its table entry when
 * constructed, and a code without an entry serializes to nothing. The setters store a value in the
 * member that suits the operand kind and silently ignore one that does not fit; Serialize then
 * writes the code and the operand. Tag, Tag16 and Tag32 do these steps in one call. The table and
 * the object type names are shared by the whole process.
 */
#include "lrsconv/sourcepress/LrfTags.h"

#include <array>
#include <initializer_list>

#include "lrsconv/sourcepress/Common.h"

namespace sourcepress {

namespace {

// Entry i belongs to code 0xF500 + i, so the 255 entries end at 0xF5FE. Until InitTagTable runs,
// every entry has Size -1, which means undefined.
std::array<TagOperand, 255>& Operands() {
    static std::array<TagOperand, 255> table;
    return table;
}

std::array<std::string, 32>& TypeNames() {
    static std::array<std::string, 32> names;
    return names;
}

// The index is not checked here: the codes listed must lie between 0xF500 and 0xF5FE.
void Define(std::initializer_list<uint16_t> codes, int32_t size, uint8_t kind) {
    for (uint16_t code : codes) Operands()[code - 0xF500] = TagOperand{size, kind};
}

}  // namespace

void InitTagTable() {
    // Resetting first makes a repeated call give the same table, with every code not listed below
    // undefined.
    Operands().fill(TagOperand{});
    // Size 0 with a fixed operand means that the tag consists of its two code bytes alone.
    Define({0xF501, 0xF505, 0xF506, 0xF54D, 0xF562, 0xF563, 0xF564, 0xF565, 0xF566, 0xF567,
            0xF568, 0xF569, 0xF56A, 0xF56B, 0xF56E, 0xF571, 0xF572, 0xF581, 0xF582, 0xF5A2,
            0xF5A6, 0xF5A8, 0xF5A9, 0xF5AA, 0xF5AB, 0xF5AC, 0xF5AD, 0xF5AE, 0xF5B1, 0xF5B2,
            0xF5B3, 0xF5B4, 0xF5B5, 0xF5B6, 0xF5B7, 0xF5B8, 0xF5B9, 0xF5BA, 0xF5BB, 0xF5BC,
            0xF5BD, 0xF5BE, 0xF5C1, 0xF5C2, 0xF5C4, 0xF5C7, 0xF5C9, 0xF5D2, 0xF5D6},
           0, OkFixed);
    Define({0xF50D, 0xF50E, 0xF511, 0xF512, 0xF513, 0xF514, 0xF515, 0xF519, 0xF51A, 0xF51B,
            0xF51C, 0xF51D, 0xF51E, 0xF521, 0xF522, 0xF523, 0xF524, 0xF525, 0xF526, 0xF527,
            0xF528, 0xF52A, 0xF52B, 0xF52C, 0xF52E, 0xF531, 0xF532, 0xF533, 0xF535, 0xF536,
            0xF538, 0xF539, 0xF53A, 0xF53C, 0xF53D, 0xF53E, 0xF541, 0xF542, 0xF546, 0xF547,
            0xF548, 0xF551, 0xF552, 0xF554, 0xF556, 0xF557, 0xF558, 0xF55E, 0xF561, 0xF56D,
            0xF575, 0xF576, 0xF577, 0xF579, 0xF57A, 0xF5C3, 0xF5C5, 0xF5C6, 0xF5C8, 0xF5CA,
            0xF5CC, 0xF5D4, 0xF5DA, 0xF5DB, 0xF5DC, 0xF5DD, 0xF5F1, 0xF5F4},
           2, OkFixed);
    Define({0xF502, 0xF503, 0xF504, 0xF507, 0xF508, 0xF509, 0xF50A, 0xF517, 0xF518, 0xF52D,
            0xF534, 0xF537, 0xF544, 0xF545, 0xF54B, 0xF54C, 0xF553, 0xF55B, 0xF57B, 0xF57C,
            0xF5A1, 0xF5A7, 0xF5D8, 0xF5F2, 0xF5F3, 0xF5F5, 0xF5F6, 0xF5F7, 0xF5F8},
           4, OkFixed);
    Define({0xF500, 0xF529, 0xF5F9}, 6, OkFixed);
    Define({0xF549, 0xF54A, 0xF56C, 0xF5D9}, 8, OkFixed);
    Define({0xF573}, 10, OkFixed);
    Define({0xF54E, 0xF5D1}, 12, OkFixed);
    Define({0xF5D7}, 14, OkFixed);
    // For the variable kinds the 0 is no length; it only differs from -1, which Serialize would
    // treat as undefined.
    Define({0xF50B, 0xF55C}, 0, OkIdList);
    Define({0xF516, 0xF555, 0xF559, 0xF55A, 0xF55D}, 0, OkString);
    Define({0xF578}, 0, OkFontRecord);
    Define({0xF5A5, 0xF5CB}, 0, OkNothing);

    auto& names = TypeNames();
    // Types without a name below, such as 1, 25 and 30, keep "None".
    names.fill("None");
    names[2] = "Page";
    names[3] = "Header";
    names[4] = "Footer";
    names[5] = "PageStyle";
    // Unlike its neighbours this is a search pattern, not a literal name: it matches TextBlock as
    // well as ImageBlock.
    names[6] = "[^ ]+Block";
    names[7] = "BlockStyle";
    names[8] = "MiniPage";
    names[10] = "TextBlock";
    names[11] = "TextStyle";
    names[12] = "ImageBlock";
    names[13] = "Canvas";
    names[14] = "eSound";
    names[17] = "ImageStream";
    names[19] = "Button";
    names[20] = "Window";
    names[21] = "PopUpWin";
    names[22] = "Sound";
    names[23] = "SoundStream";
    names[28] = "BookStyle";
    names[29] = "SimpleTextBlock";
}

const TagOperand& OperandOf(uint16_t code) {
    static const TagOperand undefined{};
    // 0xF5FF is refused too, because its index 255 would be one past the end of the table.
    if (code < 0xF500 || code > 0xF5FE) return undefined;
    return Operands()[code - 0xF500];
}

const std::string& ObjectTypeName(uint16_t type) {
    static const std::string none;
    return type < TypeNames().size() ? TypeNames()[type] : none;
}

// The zero fill means that a fixed tag serialized without a value still has its full operand
// length.
TagRecord::TagRecord(uint16_t code) : code_(code), operand_(OperandOf(code)) {
    if (operand_.Kind == OkFixed && operand_.Size > 0)
        fixed_.assign(static_cast<size_t>(operand_.Size), '\0');
}

// In a fixed operand only the first byte changes; lists and strings are replaced by this single
// value. A font record ignores it.
void TagRecord::SetByte(uint8_t value) {
    switch (operand_.Kind) {
        case OkFixed:
            if (operand_.Size > 0) fixed_[0] = static_cast<char>(value);
            break;
        case OkIdList:
            list_ = {value};
            break;
        case OkString:
            bytes_.assign(1, static_cast<char>(value));
            break;
        default:
            break;
    }
}

// For a font record this sets the closing 16-bit code, while Set32 sets the leading id and SetRaw
// the name, so a complete record takes all three calls.
void TagRecord::Set16(uint16_t value) {
    switch (operand_.Kind) {
        case OkFixed:
            // The namespace is spelled out because the member function of the same name hides the
            // free one.
            if (operand_.Size >= 2) sourcepress::Set16(fixed_, 0, value);
            break;
        case OkIdList:
            list_ = {value};
            break;
        case OkString:
            bytes_.clear();
            Put16(bytes_, value);
            break;
        case OkFontRecord:
            trailing_ = value;
            break;
        default:
            break;
    }
}

void TagRecord::Set32(uint32_t value) {
    switch (operand_.Kind) {
        case OkFixed:
            // A value too wide for the operand is dropped, not cut: Set32 on the 2-byte code
            // 0xF511 leaves both bytes as they were.
            if (operand_.Size >= 4) sourcepress::Set32(fixed_, 0, value);
            break;
        case OkIdList:
            list_ = {value};
            break;
        case OkString:
            bytes_.clear();
            Put32(bytes_, value);
            break;
        case OkFontRecord:
            leading_ = value;
            break;
        default:
            break;
    }
}

// A value shorter than a fixed operand replaces its first bytes and keeps the rest. The test for a
// negative size matters, as -1 cast to size_t would let any length pass.
void TagRecord::SetRaw(const std::string& bytes) {
    switch (operand_.Kind) {
        case OkFixed:
            // A value longer than the operand leaves it zero-filled.
            if (operand_.Size >= 0 && bytes.size() <= static_cast<size_t>(operand_.Size))
                fixed_.replace(0, bytes.size(), bytes);
            break;
        case OkIdList:
            list_.clear();
            // Only whole 32-bit values are taken: 10 bytes give two ids and the last 2 bytes are
            // dropped.
            for (size_t i = 0; i + 4 <= bytes.size(); i += 4) list_.push_back(Get32(bytes, i));
            break;
        case OkString:
            bytes_ = bytes;
            break;
        case OkFontRecord:
            nestedName_ = bytes;
            break;
        default:
            break;
    }
}

// Example: Tag16(0xF511, 5) gives four bytes, two of code and two of operand.
std::string TagRecord::Serialize() const {
    std::string out;
    if (operand_.Size < 0 || operand_.Kind == OkNothing) return out;
    Put16(out, code_);
    switch (operand_.Kind) {
        case OkFixed:
            out += fixed_;
            break;
        case OkIdList:
            Put16(out, static_cast<uint32_t>(list_.size()));
            for (uint32_t v : list_) Put32(out, v);
            break;
        case OkString:
            Put16(out, static_cast<uint32_t>(bytes_.size()));
            out += bytes_;
            break;
        case OkFontRecord: {
            Put32(out, leading_);
            // The name is written as a complete tag with its own code and length, so a record with
            // a 10-byte name takes 2 + 4 + (2 + 2 + 10) + 2 = 22 bytes.
            TagRecord name(0xF516);
            name.SetRaw(nestedName_);
            out += name.Serialize();
            Put16(out, trailing_);
            break;
        }
        default:
            break;
    }
    return out;
}

std::string Tag(uint16_t code) {
    return TagRecord(code).Serialize();
}

// Only the low 16 bits of the value are kept: 0x12345 is written as 0x2345.
std::string Tag16(uint16_t code, uint32_t value) {
    TagRecord r(code);
    r.Set16(static_cast<uint16_t>(value));
    return r.Serialize();
}

std::string Tag32(uint16_t code, uint32_t value) {
    TagRecord r(code);
    r.Set32(value);
    return r.Serialize();
}

}  // namespace sourcepress
