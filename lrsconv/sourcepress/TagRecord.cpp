/*
 * Builds the bytes of one LRF tag. The constructor looks up the operand kind of the code, and that
 * kind then decides which field a setter fills and which one Serialize writes. A setter that
 * doesn't suit the kind changes nothing and reports nothing, so the tag goes out with its zero or
 * empty operand. Tag, Tag16 and Tag32 run the whole sequence of make, set and serialize for
 * callers that need a single value.
 */
#include "lrsconv/sourcepress/TagRecord.h"

#include <array>

#include "lrsconv/sourcepress/Common.h"

namespace sourcepress {

using namespace lrfcommon;

// The table is filled on the first call and lives until the program ends, so the returned
// reference stays valid. Callers must take a result as a regular expression, since the ObjBlock
// entry is one.
const std::string& ObjectTypeName(uint16_t type) {
    static const std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n.fill("None");
        n[ObjPage] = "Page";
        n[ObjHeader] = "Header";
        n[ObjFooter] = "Footer";
        n[ObjPageStyle] = "PageStyle";
        n[ObjBlock] = "[^ ]+Block";
        n[ObjBlockStyle] = "BlockStyle";
        n[ObjMiniPage] = "MiniPage";
        n[ObjText] = "TextBlock";
        n[ObjTextStyle] = "TextStyle";
        n[ObjImage] = "ImageBlock";
        n[ObjCanvas] = "Canvas";
        n[ObjParagraphStyle] = "eSound";
        n[ObjImageStream] = "ImageStream";
        n[ObjButton] = "Button";
        n[ObjWindow] = "Window";
        n[ObjPopUpWindow] = "PopUpWin";
        n[ObjSound] = "Sound";
        n[ObjSoundStream] = "SoundStream";
        n[ObjBookAttributes] = "BookStyle";
        n[ObjSimpleText] = "SimpleTextBlock";
        return n;
    }();
    static const std::string none;
    return type < names.size() ? names[type] : none;
}

// A fixed operand gets its full length here, so a tag whose value is never set still has the right
// size.
TagRecord::TagRecord(uint16_t code) : code_(code), operand_(TagOperandOf(code)) {
    if (operand_.Kind == OperandFixed && operand_.Size > 0)
        fixed_.assign(static_cast<size_t>(operand_.Size), '\0');
}

// In a fixed operand only the first byte changes: 5 in a fresh two-byte operand gives 05 00.
void TagRecord::SetByte(uint8_t value) {
    switch (operand_.Kind) {
        case OperandFixed:
            if (operand_.Size > 0) fixed_[0] = static_cast<char>(value);
            break;
        case OperandIdList:
            list_ = {value};
            break;
        case OperandBytes:
            bytes_.assign(1, static_cast<char>(value));
            break;
        default:
            break;
    }
}

void TagRecord::Set16(uint16_t value) {
    switch (operand_.Kind) {
        case OperandFixed:
            if (operand_.Size >= 2) lrfcommon::SetU16(fixed_, 0, value);
            break;
        case OperandIdList:
            list_ = {value};
            break;
        case OperandBytes:
            bytes_.clear();
            lrfcommon::PutU16(bytes_, value);
            break;
        // An emphasis dots record takes its three parts through three setters: Set32 the leading
        // number, SetRaw the font name, and Set16 the trailing character code.
        case OperandEmpDots:
            trailing_ = value;
            break;
        default:
            break;
    }
}

void TagRecord::Set32(uint32_t value) {
    switch (operand_.Kind) {
        case OperandFixed:
            if (operand_.Size >= 4) lrfcommon::SetU32(fixed_, 0, value);
            break;
        case OperandIdList:
            list_ = {value};
            break;
        case OperandBytes:
            bytes_.clear();
            lrfcommon::PutU32(bytes_, value);
            break;
        case OperandEmpDots:
            leading_ = value;
            break;
        default:
            break;
    }
}

void TagRecord::SetRaw(const std::string& bytes) {
    switch (operand_.Kind) {
        case OperandFixed:
            // A value longer than the operand leaves it zero-filled.
            if (operand_.Size >= 0 && bytes.size() <= static_cast<size_t>(operand_.Size))
                fixed_.replace(0, bytes.size(), bytes);
            break;
        case OperandIdList:
            list_.clear();
            // Ids are read four bytes at a time and an incomplete one at the end is dropped: ten
            // bytes give two ids.
            for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
                list_.push_back(lrfcommon::GetU32(bytes, i));
            break;
        case OperandBytes:
            bytes_ = bytes;
            break;
        case OperandEmpDots:
            nestedName_ = bytes;
            break;
        default:
            break;
    }
}

std::string TagRecord::Serialize() const {
    std::string out;
    if (operand_.Size < 0 || operand_.Kind == OperandNone) return out;
    // This form returns before code_ is put out, because PutEmpDots lays out the whole record.
    if (operand_.Kind == OperandEmpDots) {
        PutEmpDots(out, leading_, std::string_view(nestedName_), trailing_);
        return out;
    }
    lrfcommon::PutU16(out, code_);
    switch (operand_.Kind) {
        case OperandFixed:
            out += fixed_;
            break;
        case OperandIdList:
            // The count is of ids, not bytes: two ids give 2 and then eight bytes. The
            // OperandBytes case below counts bytes.
            lrfcommon::PutU16(out, static_cast<uint32_t>(list_.size()));
            for (uint32_t v : list_) lrfcommon::PutU32(out, v);
            break;
        case OperandBytes:
            lrfcommon::PutU16(out, static_cast<uint32_t>(bytes_.size()));
            out += bytes_;
            break;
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
