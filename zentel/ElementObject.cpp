#include "zentel/ElementObject.h"

#include <cmath>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

using namespace lrfcommon;

void Object::EndStream(uint16_t flags) {
    PutU16(info_, TagStreamFlags);
    PutU16(info_, flags);
    PutU16(stream_, TagStreamEnd);
}

void Object::Open(WritingContext& context, RegistryEntry& entry, uint16_t type) {
    context_ = &context;
    entry_ = &entry;
    type_ = type;
    info_.clear();
    PutU16(info_, TagObjectStart);
    PutU32(info_, entry.id);
    PutU16(info_, type);
    stream_.clear();
    PutU16(stream_, TagStreamStart);
}

int Object::WriteObject(std::string& objects) {
    if (!entry_) return -1;
    // A stream is always closed, also when its element never ended.
    if (stream_.size() < 4 || GetU16(stream_, stream_.size() - 2) != TagStreamEnd) {
        if (stream_.size() > 2 || alwaysStream_) PutU16(stream_, TagStreamEnd);
    }
    size_t offset = objects.size();
    objects += info_;
    std::string packed;
    const std::string* stream = &stream_;
    if (streamFlags_ & 0x100) {
        std::string_view data(stream_);
        data = data.substr(2);
        if (data.size() >= 2 && GetU16(data, data.size() - 2) == TagStreamEnd)
            data = data.substr(0, data.size() - 2);
        if (!PackStream(data, packed)) return -1;
        stream = &packed;
    }
    if (stream->size() > 4 || alwaysStream_) {
        PutU16(objects, TagStreamSize);
        PutU32(objects, static_cast<uint32_t>(stream->size() - 4));
        objects += *stream;
    }
    PutU16(objects, TagObjectEnd);
    if (objects.size() - offset > 0xFFFFFFFFu || offset > 0xFFFFFFFFu) {
        LogError(0, "Object too large: " + entry_->name);
        return -1;
    }
    entry_->offset = static_cast<uint32_t>(offset);
    entry_->size = static_cast<uint32_t>(objects.size() - offset);
    return 0;
}

const std::string* Object::FindAttribute(const Element& e, std::string_view name) {
    if (!e.attributes) return nullptr;
    for (const xml::SaxAttribute& a : *e.attributes)
        if (a.localName == name) return &a.value;
    return nullptr;
}

int Object::Line() const {
    return CurrentLine();
}

uint16_t Object::KeywordOrDefault(std::string_view text, std::initializer_list<KeywordValue> table,
                                  uint16_t fallback, const char* warning) const {
    uint16_t value = fallback;
    if (!Keyword(text, table, value)) LogWarning(Line(), warning);
    return value;
}

uint32_t Object::ParseColour(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper.size() != 10 || upper.compare(0, 2, "0X") != 0) {
        LogWarning(Line(), "Invalid COLORREF value :: " + std::string(text));
        return 0;
    }
    uint32_t v = 0;
    for (int g = 0; g < 4; ++g) {
        uint32_t byte = ParseUnsigned16("0x" + upper.substr(2 + 2 * g, 2)) & 0xFF;
        v |= byte << (8 * g);
    }
    return v;
}

uint16_t Object::ParseLineType(std::string_view t) {
    if (t == "none") return 0;
    if (t == "solid") return 0x10;
    if (t == "dashed") return 0x20;
    if (t == "double") return 0x30;
    if (t == "dotted") return 0x40;
    LogWarning(Line(), "Invalid value linetype. Set Default value.");
    return 0x10;
}

uint16_t Object::ParseLineTypeNoNone(std::string_view t) {
    if (t == "none") {
        LogWarning(Line(), "Invalid value linetype. Set Default value.");
        return 0x10;
    }
    return ParseLineType(t);
}

uint16_t Object::ParseArrowType(std::string_view t) {
    if (t == "none") return 0;
    if (t == "begin") return 1;
    if (t == "end") return 2;
    if (t == "both") return 3;
    LogWarning(Line(), "Invalid value arrowtype. Set Default value.");
    return 0;
}

RegistryEntry* Object::FindObjectByName(std::string_view name) {
    return context_->registry->Find(name);
}

uint32_t Object::FindStyleId(std::string_view name) {
    RegistryEntry* e = FindObjectByName(name);
    return e ? e->id : 0;
}

RegistryEntry* Object::ResolveNamedObject(std::string_view styleLabel) {
    const StyleLabelEntry* s = context_->styleLabels->Find(styleLabel);
    return s ? FindObjectByName(s->objectLabel) : nullptr;
}

uint16_t Object::LineWidthToDots(uint16_t points) const {
    uint32_t dpi = context_ ? context_->bookSetting.dpi : 0;
    uint32_t dots = static_cast<uint32_t>(std::ceil(dpi * static_cast<double>(points) / 720.0));
    return static_cast<uint16_t>(dots / 10);
}

void Object::WriteText(std::string& out) {
    AppendUtf16Le(out, context_->pending);
    context_->pending.clear();
}

void Object::WriteTagString(std::string& out, std::string_view text) {
    std::string bytes = Utf16LeBytes(text);
    PutU16(out, static_cast<uint16_t>(bytes.size()));
    out += bytes;
}

namespace {
struct NumberTag {
    const char* name;
    uint16_t tag;
    bool isSigned;
};
const NumberTag NumberTags[] = {
    {"fontsize", TagFontSize, true},
    {"fontwidth", TagFontWidth, true},
    {"fontescapement", TagFontEscapement, true},
    {"fontorientation", TagFontOrientation, true},
    {"wordspace", TagWordSpace, true},
    {"letterspace", TagLetterSpace, true},
    {"baselineskip", TagBaselineSkip, true},
    {"linespace", TagLineSpace, true},
    {"parindent", TagParIndent, true},
    {"parskip", TagParSkip, true},
    {"topmargin", TagTopMargin, true},
    {"headheight", TagHeadHeight, true},
    {"headsep", TagHeadSep, true},
    {"oddsidemargin", TagOddSideMargin, true},
    {"textheight", TagTextHeight, false},
    {"textwidth", TagTextWidth, false},
    {"footspace", TagFootSpace, true},
    {"footheight", TagFootHeight, true},
    {"evensidemargin", TagEvenSideMargin, true},
    {"blockwidth", TagBlockWidth, false},
    {"blockheight", TagBlockHeight, false},
    {"framewidth", TagFrameWidth, false},
    {"topskip", TagTopSkip, false},
    {"sidemargin", TagSideMargin, false},
    {"footskip", TagFootSkip, true},
    {"columnsep", TagColumnSep, true},
    {"yspace", TagBlockSpaceY, true},
    {"xspace", TagBlockSpaceX, true},
    {"time", TagWait, true},
    {"charspace", TagCharSpace, true},
};
}  // namespace

int Object::SetCommonAttribute(std::string& out, std::string_view name, const std::string& value,
                               bool textLineWidth) {
    for (const NumberTag& t : NumberTags) {
        if (name == t.name) {
            PutU16(out, t.tag);
            PutU16(out, t.isSigned ? static_cast<uint16_t>(ParseSigned16(value))
                                   : ParseUnsigned16(value));
            return 0;
        }
    }
    struct RefTag {
        const char* name;
        uint16_t tag;
        uint16_t type;
    };
    static const RefTag refs[] = {{"oddheaderid", TagOddHeader, 3},
                                  {"evenheaderid", TagEvenHeader, 3},
                                  {"oddfooterid", TagOddFooter, 4},
                                  {"evenfooterid", TagEvenFooter, 4}};
    for (const RefTag& r : refs) {
        if (name != r.name) continue;
        uint32_t id = 0;
        if (ParseUnsigned(value) != 0) {
            RegistryEntry* e = FindObjectByName(value);
            if (!e) {
                LogWarning(Line(), "Can not find Object");
                return 0;
            }
            if (e->type != r.type) {
                LogWarning(Line(), "Invalid " + std::string(name));
                return 0;
            }
            id = e->id;
        }
        PutU16(out, r.tag);
        PutU32(out, id);
        return 0;
    }
    uint16_t v = 0;
    if (name == "fontweight") {
        v = ParseUnsigned16(value);
        if (v < 1 || v > 1000) {
            LogWarning(Line(), "Invalid value fontweight.[1-1000] Command cancel.");
            return 0;
        }
        PutU16(out, TagFontWeight);
        PutU16(out, v);
    } else if (name == "fontfacename") {
        PutU16(out, TagFontFaceName);
        WriteTagString(out, value);
    } else if (name == "textcolor" || name == "textbgcolor" || name == "bgcolor" ||
               name == "framecolor" || name == "linecolor" || name == "fillcolor") {
        uint16_t tag = name == "textcolor"     ? TagTextColor
                       : name == "textbgcolor" ? TagTextBgColor
                       : name == "bgcolor"     ? TagBlockBgColor
                       : name == "framecolor"  ? TagFrameColor
                       : name == "linecolor"   ? TagLineColor
                                               : TagFillColor;
        PutU16(out, tag);
        PutU32(out, ParseColour(value));
    } else if (name == "framemode") {
        if (!Keyword(value, {{"square", 1}, {"curve", 2}}, v)) {
            LogWarning(Line(), "Invalid value framemode. Command Cancel");
            return 0;
        }
        PutU16(out, TagFrameMode);
        PutU16(out, v);
    } else if (name == "align") {
        if (!Keyword(value, {{"head", 1}, {"center", 4}, {"foot", 8}}, v)) {
            LogWarning(Line(), "Invalid value align. Set Default value.");
            v = 1;
        }
        PutU16(out, TagAlign);
        PutU16(out, v);
    } else if (name == "column") {
        v = ParseUnsigned16(value);
        if (v < 1 || v > 9) {
            LogWarning(Line(), "Invalid value column.[0-9]  Command cancel.");
            return 0;
        }
        PutU16(out, TagColumn);
        PutU16(out, v);
    } else if (name == "rubyoverhang") {
        if (!Keyword(value, {{"auto", 1}, {"none", 0}}, v)) {
            LogWarning(Line(), "Invalid value rubyoverhang. Command cancel");
            return 0;
        }
        PutU16(out, TagRubyOverhang);
        PutU16(out, v);
    } else if (name == "empdotsposition") {
        if (!Keyword(value, {{"before", 1}, {"after", 2}}, v)) {
            LogWarning(Line(), "Invalid value empdotsposition. Command cancel.");
            return 0;
        }
        PutU16(out, TagEmpDotsPosition);
        PutU16(out, v);
    } else if (name == "emplineposition") {
        if (!Keyword(value, {{"before", 1}, {"after", 2}}, v)) {
            LogWarning(Line(), "Invalid value emplineposition. Command Cancel.");
            return 0;
        }
        PutU16(out, TagEmpLinePosition);
        PutU16(out, v);
    } else if (name == "emplinetype") {
        if (!Keyword(value,
                     {{"none", 0},
                      {"solid", 0x10},
                      {"dashed", 0x20},
                      {"double", 0x30},
                      {"dotted", 0x40}},
                     v)) {
            LogWarning(Line(), "Invalidate value emplinetype. Command Cancel.");
            return 0;
        }
        PutU16(out, TagEmpLineType);
        PutU16(out, v);
    } else if (name == "linewidth" || name == "textlinewidth") {
        PutU16(out, TagLineWidth);
        v = ParseUnsigned16(value);
        PutU16(out, textLineWidth ? LineWidthToDots(v) : v);
    }
    return 0;
}

}  // namespace zentel
