/*
 * Turns the attributes and content of source elements into the tag bytes of LRF objects. Tables
 * map attribute names to tag codes and value kinds; BuildObject reads a start tag, maps references
 * to object ids and gives the pairs to a builder, whose AddTag turns simple values into chunks at
 * once. Values that share one tag are held in the derived builders until Write. Write packs the
 * stream, closes the object and joins the chunks, so it must come last and only once. The id map,
 * the header registry and the finished objects are shared through State().
 */
#include "lrsconv/sourcepress/Builders.h"

#include <cstdlib>
#include <iterator>
#include <unordered_map>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/sourcepress/Common.h"
#include "lrsconv/sourcepress/Patterns.h"
#include "platform/zlib/Zlib.h"

namespace sourcepress {

using namespace lrfcommon;

// Case does not matter. An unknown or empty name and a missing table give 0, which a caller can't
// tell from a listed value of 0 such as "none".
uint32_t EnumValue(const EnumTable* table, std::string_view name) {
    if (!table || name.empty()) return 0;
    for (const EnumEntry& e : *table)
        if (winapi::EqualsNoCaseAscii(e.Name, name)) return e.Value;
    return 0;
}

namespace tables {

namespace {
// Layout values as the LRF format defines them ("TbRl" with a small L).
const EnumTable Layout = {{65, "TbRl"}, {52, "LrTb"}};
const EnumTable BlockRule = {{20, "horz-fixed"},  {18, "horz-adjustable"},
                             {65, "vert-fixed"},  {33, "vert-adjustable"},
                             {68, "block-fixed"}, {34, "block-adjustable"}};
const EnumTable FrameMode = {{0, "none"}, {2, "curve"}, {1, "square"}};
const EnumTable BgModeBlock = {{0, "fix"}, {1, "scale"}, {2, "tile"}, {3, "centering"}};
// The numbers for "fix" and "scale" are the other way round from the block table: "fix" is 0 there
// and 1 here. The two tables can't be merged.
const EnumTable BgModePageStyle = {{0, "scale"}, {1, "fix"}, {2, "tile"}, {3, "centering"}};
const EnumTable PagePosition = {{0, "any"}, {1, "upper"}, {2, "lower"}};
const EnumTable EmptyView = {{0, "empty"}, {1, "show"}};
const EnumTable WaitProp = {{1, "replay"}, {2, "noreplay"}};
const EnumTable Align = {{1, "head"}, {4, "center"}, {8, "foot"}};
const EnumTable BeforeAfter = {{1, "before"}, {2, "after"}};

// The rows that every text style shares with the book's defaults, in their
// order.
const AttributeRow BookDefaultRows[] = {
    {TagRubyOverhang, "rubyoverhang", Vk16},
    {TagSetWaitProp, "setwaitprop", Vk16, true, false, &WaitProp},
    {TagEmpDotsPosition, "empdotsposition", Vk16, true, false, &BeforeAfter},
    {TagEmpLinePosition, "emplineposition", Vk16, true, false, &BeforeAfter},
    {TagEmpLineType, "emplinetype", Vk16, true, false, &LineType},
    {TagRubyAlign, "rubyAlignAndAdjust", Vk16},
    {TagLineTo, "rubyalign", VkOwn},
    {TagMoveTo, "rubyadjust", VkOwn},
    {TagDrawBox, "refempdotsfont", VkOwn},
    {TagDrawEllipse, "empdotsfontname", VkOwn},
    {TagRun, "empdotscode", VkOwn},
};

// Builds the rows for text attributes, with the book's default rows added behind them. With
// withInline the tags without a value that occur inside running text are added too. The start tags
// of character buttons and boxes carry an operand and have small tables of their own.
AttributeTable TextStyleRows(bool withInline) {
    AttributeTable t = {
        {TagFontSize, "fontsize", Vk16},
        {TagFontWidth, "fontwidth", Vk16},
        {TagFontEscapement, "fontescapement", Vk16},
        {TagFontOrientation, "fontorientation", Vk16},
        {TagFontWeight, "fontweight", Vk16},
        {TagFontFaceName, "fontfacename", VkText},
        {TagTextColor, "textcolor", Vk32},
        {TagTextBgColor, "textbgcolor", Vk32},
        {TagWordSpace, "wordspace", Vk16},
        {TagLetterSpace, "letterspace", Vk16},
        {TagBaselineSkip, "baselineskip", Vk16},
        {TagParIndent, "parindent", Vk16},
        {TagParSkip, "parskip", Vk16},
        {TagColumn, "column", Vk16},
        {TagColumnSep, "columnsep", Vk16},
        {TagCharSpace, "charspace", Vk16},
        {TagLineWidth, "textlinewidth", Vk16},
        {TagLineColor, "linecolor", Vk32},
        {TagAlign, "align", Vk16, true, false, &Align},
        {TagLineSpace, "linespace", Vk16},
    };
    t.insert(t.end(), std::begin(BookDefaultRows), std::end(BookDefaultRows));
    if (withInline) {
        t.push_back({TagParagraphStart, "BeginParagraph", VkNone});
        t.push_back({TagParagraphEnd, "EndParagraph", VkNone});
        t.push_back({TagEmpLineStart, "BeginEmpLine", VkNone});
        t.push_back({TagEmpLineEnd, "EndEmpLine", VkNone});
        t.push_back({TagCharButtonEnd, "EndCharButton", VkNone});
        t.push_back({TagBoxEnd, "EndBox", VkNone});
    }
    return t;
}

// Pages and page styles share these rows and differ only in the numbers for bgimagemode, which the
// caller passes in. The pointer is kept in the row, so the table behind it must live as long as
// the rows.
AttributeTable PageRows(const EnumTable* bgModes) {
    return {
        {TagLink, "pagestyle", Vk32, false, true},
        {TagParentPageTree, "parentPageTree", Vk32},
        {TagOddHeader, "oddheaderid", Vk32, false, true},
        {TagEvenHeader, "evenheaderid", Vk32, false, true},
        {TagOddFooter, "oddfooterid", Vk32, false, true},
        {TagEvenFooter, "evenfooterid", Vk32, false, true},
        {TagTopMargin, "topmargin", Vk16},
        {TagHeadHeight, "headheight", Vk16},
        {TagHeadSep, "headsep", Vk16},
        {TagOddSideMargin, "oddsidemargin", Vk16},
        {TagEvenSideMargin, "evensidemargin", Vk16},
        {TagTextHeight, "textheight", Vk16},
        {TagTextWidth, "textwidth", Vk16},
        {TagFootSpace, "footspace", Vk16},
        {TagFootHeight, "footheight", Vk16},
        {TagLayout, "layout", Vk16, true, false, &Layout},
        {TagPagePosition, "pageposition", Vk16, true, false, &PagePosition},
        {TagSetEmptyView, "setemptyview", Vk16, true, false, &EmptyView},
        {TagSetWaitProp, "setwaitprop", Vk16, true, false, &WaitProp},
        {OwnCodeC, "bgimagemode", VkOwn, true, false, bgModes},
        {OwnCodeB, "refbgimage", VkOwn},
    };
}

}  // namespace

// Rows further up hold only the address of this table, so it may be filled after them.
const EnumTable LineType = {{0, "none"},    {16, "solid"},  {32, "dashed"},
                            {48, "double"}, {64, "dotted"}, {19, "unknown13"}};

const AttributeTable Block = {
    {TagLink, "blockstyle", Vk32, false, true},
    {TagBlockWidth, "blockwidth", Vk16},
    {TagBlockHeight, "blockheight", Vk16},
    {TagBlockRule, "blockrule", Vk16, true, false, &BlockRule},
    {TagBlockBgColor, "bgcolor", Vk32},
    {TagLayout, "layout", Vk16, true, false, &Layout},
    {TagFrameWidth, "framewidth", Vk16},
    {TagFrameColor, "framecolor", Vk32},
    {TagFrameMode, "framemode", Vk16, true, false, &FrameMode},
    {TagTopSkip, "topskip", Vk16},
    {TagSideMargin, "sidemargin", Vk16},
    {TagFootSkip, "footskip", Vk16},
    {OwnCodeC, "bgimagemode", VkOwn, true, false, &BgModeBlock},
    {OwnCodeB, "refbgimage", VkOwn},
    {OwnCodeA, "refstream", VkOwn},
};

// A page takes the block numbering of the background modes, a page style its own: "scale" is 1 for
// the first and 0 for the second.
const AttributeTable Page = PageRows(&BgModeBlock);
const AttributeTable PageStyle = PageRows(&BgModePageStyle);
// This must stay above TextBlock, which copies rows from it while the program starts; globals of
// one source file are filled from top to bottom.
const AttributeTable TextStyle = TextStyleRows(false);
const AttributeTable Inline = TextStyleRows(true);

const AttributeTable Book = [] {
    AttributeTable t = {{TagRootPageTree, "pageTreeId", Vk32}};
    t.insert(t.end(), std::begin(BookDefaultRows), std::end(BookDefaultRows));
    t.push_back({TagFontRef, "FontLinkList", Vk32});
    return t;
}();

// Picks rows out of TextStyle by name, so code, kind and enum can't drift apart. Names not listed,
// such as fontweight, linespace and the ruby attributes, have no row here, and a lookup in this
// table finds nothing for them.
const AttributeTable TextBlock = [] {
    AttributeTable t = {{TagLink, "textstyle", Vk32, false, true}};
    for (const char* name :
         {"fontsize", "fontwidth", "fontescapement", "fontorientation", "fontfacename", "textcolor",
          "textbgcolor", "wordspace", "letterspace", "baselineskip", "parindent", "parskip",
          "column", "columnsep", "charspace", "textlinewidth", "linecolor", "align"}) {
        for (const AttributeRow& row : TextStyle)
            if (winapi::EqualsNoCaseAscii(row.Name, name)) t.push_back(row);
    }
    return t;
}();

// Two attribute names lead to the same tag; an image that gives both gets the tag twice.
const AttributeTable Image = {
    {TagImageStreamRef, "refimport", Vk32, false, true},
    {TagImageStreamRef, "refstream", Vk32, false, true},
};

// Neither row becomes a tag. ImageStreamBuilder turns the encoding into stream flags and the file
// into the stream itself.
const AttributeTable ImageStream = {{OwnCodeC, "encoding", VkOwn}, {OwnCodeB, "file", VkOwn}};
const AttributeTable SoundStream = ImageStream;

// The start and end rows write a bare tag code and ignore their value. The raw rows take the
// value's bytes as the operand unchanged, so the caller has to pass it ready in binary form.
const AttributeTable Button = {
    {TagButtonFlags, "buttonFlags", Vk16},
    {TagBaseButtonStart, "doBaseButton", VkNone},
    {TagBaseButtonEnd, "EndBaseButton", VkNone},
    {TagFocusinButtonStart, "doFocusinButton", VkNone},
    {TagFocusinButtonEnd, "EndFocusButton", VkNone},
    {TagPushButtonStart, "doPushButton", VkNone},
    {TagPushButtonEnd, "EndPushButton", VkNone},
    {TagUpButtonStart, "doUpButton", VkNone},
    {TagUpButtonEnd, "EndUpButton", VkNone},
    {TagActionsStart, "doStartActions", VkNone},
    {TagActionsEnd, "EndActions", VkNone},
    {TagJumpTo, "JumpTo", VkRaw},
    {TagSendMessage, "SendMessage", VkRaw},
    {TagCloseWindow, "CloseWindow", VkNone},
    {TagSoundStop, "SoundStop", VkNone},
    {TagRun, "Run", VkRaw},
};

// Both values go into the next contents entry instead of a tag.
const AttributeTable Toc = {{OwnCodeC, "refobj", VkOwn}, {OwnCodeB, "refpage", VkOwn}};

const AttributeTable CharButtonRef = {{TagCharButtonStart, "refobj", Vk32, false, true}};
const AttributeTable BoxLine = {{TagBoxStart, "linetype", Vk16, true, false, &LineType}};

}  // namespace tables

namespace {

bool IsColourCode(uint16_t code) {
    return code == TagTextColor || code == TagTextBgColor || code == TagBlockBgColor ||
           code == TagFrameColor || code == TagLineColor;
}

// Needs at least one character behind the prefix, so "0x" alone does not count as hex. The digits
// themselves are not checked.
bool IsHexText(const std::string& value) {
    return value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X');
}

}  // namespace

ObjectBuilder::ObjectBuilder(uint16_t type, uint32_t id, ObjectBuilder* owner,
                             const AttributeTable* table)
    : table_(table), type_(type), id_(id), owner_(owner) {
    // Type 0 means bare tags: no object start is written here and no object end in Write. For
    // other types the start tag must be the first chunk, because AddChunk puts front chunks right
    // behind it.
    if (type != 0) {
        TagRecord start(TagObjectStart);
        std::string operand;
        lrfcommon::PutU32(operand, id);
        lrfcommon::PutU16(operand, type);
        start.SetRaw(operand);
        header_.push_back(start.Serialize());
    }
    // The owner is told of the new object at once, which fixes the order of its contained ids. The
    // pointer is kept and used again for references, so the owner must outlive this builder.
    if (owner && id != 0) owner->AddContained(id);
}

namespace {

// The rows of each table by lower-case name, the first of a name as a scan
// from the top finds it: every attribute of every tag of a book is looked up.
const AttributeRow* FindRow(const AttributeTable& table, const std::string& name) {
    using Index = std::unordered_map<std::string, const AttributeRow*>;
    // Built at the first lookup, when the tables are filled. The index keeps pointers to their
    // rows, so a table must not change afterwards.
    static const std::unordered_map<const AttributeTable*, Index> indexes = [] {
        std::unordered_map<const AttributeTable*, Index> all;
        for (const AttributeTable* t :
             {&tables::Block, &tables::Page, &tables::PageStyle, &tables::TextStyle,
              &tables::Inline, &tables::Book, &tables::TextBlock, &tables::Image,
              &tables::ImageStream, &tables::SoundStream, &tables::Button, &tables::Toc,
              &tables::CharButtonRef, &tables::BoxLine}) {
            Index& index = all[t];
            for (const AttributeRow& row : *t) index.emplace(winapi::LowerAscii(row.Name), &row);
        }
        return all;
    }();
    auto known = indexes.find(&table);
    // A table that is not in the index is scanned from the top, which finds the same row more
    // slowly. A new table therefore works before it is added to the list above.
    if (known == indexes.end()) {
        for (const AttributeRow& row : table)
            if (winapi::EqualsNoCaseAscii(row.Name, name)) return &row;
        return nullptr;
    }
    auto row = known->second.find(winapi::LowerAscii(name));
    return row == known->second.end() ? nullptr : row->second;
}

}  // namespace

// A name without a row is dropped silently, and a builder without a table drops them all.
void ObjectBuilder::SetAttribute(const std::string& name, const std::string& value) {
    if (!table_) return;
    if (const AttributeRow* row = FindRow(*table_, name)) AddTag(*row, value, false);
}

// Front chunks go to index 1, each one ahead of those put there before: A and then B leave the
// order start, B, A. Empty chunks are ignored.
void ObjectBuilder::AddChunk(std::string bytes, bool atFront) {
    if (bytes.empty()) return;
    if (atFront && !header_.empty())
        header_.insert(header_.begin() + 1, std::move(bytes));
    else
        header_.push_back(std::move(bytes));
}

void ObjectBuilder::AddStreamChunk(std::string_view bytes) {
    stream_.append(bytes);
    // Set for empty bytes as well, so an empty file still yields the stream tags, with a size of
    // 0.
    hasStream_ = true;
}

// Keeps the order of first mention and lists an id once.
void ObjectBuilder::AddContained(uint32_t id) {
    if (containedSet_.insert(id).second) contained_.push_back(id);
}

// Lists the id even when it is already there. Marking it in the set keeps a later AddContained
// from adding it again.
void ObjectBuilder::AppendContained(uint32_t id) {
    containedSet_.insert(id);
    contained_.push_back(id);
}

// Turns one value into a tag according to the row's kind. For byte, 16-bit and 32-bit kinds an
// empty value writes nothing.
void ObjectBuilder::AddTag(const AttributeRow& row, const std::string& value, bool atFront) {
    bool reference = row.IsRef;
    // The link to a style goes ahead of the other tags wherever it stood in the source, and counts
    // as a reference whatever its row says.
    if (row.Code == TagLink) {
        atFront = true;
        reference = true;
    }
    TagRecord record(row.Code);
    auto number = [&]() -> int64_t {
        if (row.IsEnum && row.Enum) return EnumValue(row.Enum, value);
        return LeadingNumber(value);
    };
    switch (row.Kind) {
        case VkNone:
            break;
        case VkByte: {
            if (value.empty()) return;
            int64_t n = number();
            record.SetByte(n < 0 ? static_cast<uint8_t>(n) | 0x80 : static_cast<uint8_t>(n));
            break;
        }
        case Vk16: {
            if (value.empty()) return;
            int64_t n = number();
            // A negative number keeps its top bit even when it does not fit: -10 becomes 0xFFF6,
            // and -40000, whose low half is 0x63C0, becomes 0xE3C0.
            uint16_t v = n < 0 ? static_cast<uint16_t>(static_cast<uint16_t>(n) | 0x8000)
                               : static_cast<uint16_t>(n);
            // Line widths are stored as a fifth of the source value, rounded down: 50 is written
            // as 10 and 12 as 2.
            if (row.Code == TagLineWidth) v = static_cast<uint16_t>(v / 5);
            record.Set16(v);
            break;
        }
        case Vk32: {
            if (value.empty()) return;
            if (IsColourCode(row.Code) && IsHexText(value)) {
                // A colour written as 0xAARRGGBB keeps its bytes in text order.
                uint32_t c = static_cast<uint32_t>(std::strtoul(value.c_str() + 2, nullptr, 16));
                // 0x80112233 gives the bytes 80 11 22 33. Colours in other notations go through
                // Set32 as plain numbers.
                std::string bytes = {
                    static_cast<char>(c >> 24), static_cast<char>((c >> 16) & 0xFF),
                    static_cast<char>((c >> 8) & 0xFF), static_cast<char>(c & 0xFF)};
                record.SetRaw(bytes);
                break;
            }
            int64_t n = number();
            uint32_t v = static_cast<uint32_t>(n);
            record.Set32(v);
            // The id is listed with the owner, not with this object; without an owner it only goes
            // into the tag.
            if (reference && owner_) owner_->AddContained(v);
            break;
        }
        case VkRaw:
            record.SetRaw(value);
            break;
        case VkOwn:
            // Rows of this kind must be taken by a derived builder before it calls this method.
            // Those that arrive here leave no tag.
            return;
        case VkText: {
            std::string utf16 = winapi::Utf8ToUtf16Le(value);
            // An empty result from a value that is not empty is the sign of a failed conversion.
            if (!value.empty() && utf16.empty()) FatalError(Text(Msg::Utf8ToUnicodeFailed));
            record.SetRaw(utf16);
            break;
        }
        default:
            return;
    }
    AddChunk(record.Serialize(), atFront);
}

// Turns the collected bytes into one chunk of stream tags. It is added behind the attribute tags,
// and the flag is cleared so that the stream is written once.
void ObjectBuilder::PackStream() {
    if (!hasStream_) return;
    std::string data = std::move(stream_);
    stream_.clear();
    size_t length = data.size();
    // Streams of up to 1024 bytes stay plain, and a setting of 2 turns compression off at any
    // length.
    if (noCompress_ != 2 && length > 1024) {
        std::string framed;
        // The plain length goes first and the packed data behind it, so this relies on Compress
        // appending to what the string already holds.
        lrfcommon::PutU32(framed, static_cast<uint32_t>(length));
        if (!zlib::Compress(data, framed)) FatalError(Text(Msg::ZlibFailed));
        // The packed form is kept only if it is shorter: 2000 bytes packed to 1500 are stored as
        // 1504 with the compressed flag set. Otherwise the plain bytes and the flags stay as they
        // were.
        if (framed.size() - 4 < length) {
            streamFlags_ |= StreamCompressed;
            data = std::move(framed);
        }
    }
    // The size is that of the bytes as stored, with the four length bytes when compressed, so it
    // must be taken after the choice above.
    std::string chunk = Tag16(TagStreamFlags, streamFlags_) +
                        Tag32(TagStreamSize, static_cast<uint32_t>(data.size())) +
                        Tag(TagStreamStart);
    chunk += data;
    chunk += Tag(TagStreamEnd);
    header_.push_back(std::move(chunk));
    hasStream_ = false;
}

// The stream has to be packed before the end tag is added, or it would stand outside the object. A
// second call would add another end tag.
std::string ObjectBuilder::Write() {
    PackStream();
    if (type_ != 0) header_.push_back(Tag(TagObjectEnd));
    std::string out;
    size_t total = 0;
    for (const std::string& c : header_) total += c.size();
    out.reserve(total);
    for (const std::string& c : header_) out += c;
    return out;
}

// The background mode and image id arrive as two attributes but share one tag, so they are held
// until Write, as is the stream reference.
void BlockBuilder::AddTag(const AttributeRow& row, const std::string& value, bool atFront) {
    switch (row.Code) {
        case TagBlockBgColor:
            bgcolorGiven_ = true;
            break;
        case OwnCodeA:
            streamRef_ = static_cast<uint32_t>(LeadingNumber(value));
            return;
        case OwnCodeB:
            bgId_ = static_cast<uint32_t>(LeadingNumber(value));
            bgImage_ = true;
            return;
        case OwnCodeC:
            bgMode_ = static_cast<uint16_t>(EnumValue(row.Enum, value));
            bgImage_ = true;
            return;
        default:
            break;
    }
    ObjectBuilder::AddTag(row, value, atFront);
}

std::string BlockBuilder::Write() {
    // A block without a colour of its own gets the tag with the value 255.
    if (!bgcolorGiven_) AddChunk(Tag32(TagBlockBgColor, 255), false);
    // One of the two background attributes is enough for the tag; the other half then keeps its
    // initial value.
    if (bgImage_) {
        std::string operand;
        lrfcommon::PutU16(operand, bgMode_);
        lrfcommon::PutU32(operand, bgId_);
        TagRecord r(TagBgImage);
        r.SetRaw(operand);
        AddChunk(r.Serialize(), false);
    }
    // The stream is listed with the owner, not written as a tag here, and this must happen before
    // the owner writes its own list. An id of 0 means there is none.
    if (Owner() && streamRef_ != 0) Owner()->AppendContained(streamRef_);
    return ObjectBuilder::Write();
}

void PageBuilder::AddTag(const AttributeRow& row, const std::string& value, bool atFront) {
    if (row.Code == OwnCodeB) {
        bgId_ = static_cast<uint32_t>(LeadingNumber(value));
        bgImage_ = true;
        return;
    }
    if (row.Code == OwnCodeC) {
        bgMode_ = static_cast<uint16_t>(EnumValue(row.Enum, value));
        bgImage_ = true;
        return;
    }
    ObjectBuilder::AddTag(row, value, atFront);
    // Relies on the header and footer codes forming one numeric range from odd header to even
    // footer.
    if (row.Code >= TagOddHeader && row.Code <= TagEvenFooter) {
        auto& registry = State().HeaderRefRegistry;
        auto it = registry.find(static_cast<uint32_t>(LeadingNumber(value)));
        // The ids registered for that header or footer become part of this page itself, whereas
        // the base call above tells the page's owner of the reference.
        if (it != registry.end())
            for (uint32_t id : it->second) AddContained(id);
    }
}

std::string PageBuilder::Write() {
    // Mode and image id come together only here, so the source may give them in either order.
    if (bgImage_) {
        std::string operand;
        lrfcommon::PutU16(operand, bgMode_);
        lrfcommon::PutU32(operand, bgId_);
        TagRecord r(TagBgImage);
        r.SetRaw(operand);
        AddChunk(r.Serialize(), false);
    }
    return ObjectBuilder::Write();
}

void TextAttrBuilder::AddTag(const AttributeRow& row, const std::string& value, bool atFront) {
    // The kind is checked first because these rows borrow the codes of drawing and action tags as
    // mere keys. The same codes in rows of another kind are real tags and go on to the base.
    if (row.Kind == VkOwn) {
        switch (row.Code) {
            case TagMoveTo:  // rubyadjust
                // The upper half of the word's low byte holds the adjustment, the lower half the
                // alignment. "line-edge" and "center" together give 0x12 in either order, and
                // values not listed leave the word unchanged but still have it written.
                if (winapi::EqualsNoCaseAscii(value, "line-edge"))
                    rubyWord_ = static_cast<uint16_t>((rubyWord_ & 0x0F) | 0x10);
                ruby_ = true;
                return;
            case TagLineTo:  // rubyalign
                if (winapi::EqualsNoCaseAscii(value, "start"))
                    rubyWord_ = static_cast<uint16_t>((rubyWord_ & 0xF0) | 1);
                else if (winapi::EqualsNoCaseAscii(value, "center"))
                    rubyWord_ = static_cast<uint16_t>((rubyWord_ & 0xF0) | 2);
                ruby_ = true;
                return;
            case TagDrawBox:
                dotsFontId_ = static_cast<uint32_t>(LeadingNumber(value));
                return;
            case TagDrawEllipse:
                dotsFontName_ = winapi::Utf8ToUtf16Le(value);
                return;
            case TagRun:
                // Read as hex with or without a prefix: "2022" and "0x2022" both give 0x2022.
                dotsCode_ = static_cast<uint16_t>(std::strtoul(value.c_str(), nullptr, 16));
                return;
            default:
                return;
        }
    }
    ObjectBuilder::AddTag(row, value, atFront);
}

std::string TextAttrBuilder::Write() {
    if (ruby_) AddChunk(Tag16(TagRubyAlign, rubyWord_), false);
    // A font id alone does not bring out the tag; it takes a font name or a dots code. The operand
    // order is id, name, code.
    if (!dotsFontName_.empty() || dotsCode_ != 0) {
        TagRecord r(TagEmpDotsCode);
        r.Set32(dotsFontId_);
        r.SetRaw(dotsFontName_);
        r.Set16(dotsCode_);
        AddChunk(r.Serialize(), false);
    }
    return ObjectBuilder::Write();
}

// The six numbers are cut to 16 bits and held, since they end up in two joint tags. Other names
// take the usual way through the table.
void ImageBuilder::SetAttribute(const std::string& name, const std::string& value) {
    uint16_t v = static_cast<uint16_t>(LeadingNumber(value));
    if (winapi::EqualsNoCaseAscii(name, "x0"))
        x0_ = v;
    else if (winapi::EqualsNoCaseAscii(name, "y0"))
        y0_ = v;
    else if (winapi::EqualsNoCaseAscii(name, "x1"))
        x1_ = v;
    else if (winapi::EqualsNoCaseAscii(name, "y1"))
        y1_ = v;
    else if (winapi::EqualsNoCaseAscii(name, "xsize"))
        xsize_ = v;
    else if (winapi::EqualsNoCaseAscii(name, "ysize"))
        ysize_ = v;
    else
        ObjectBuilder::SetAttribute(name, value);
}

// Both tags are written even when no coordinate was given. The rectangle takes 8 bytes (x0, y0,
// x1, y1) and the size 4.
std::string ImageBuilder::Write() {
    std::string rect, size;
    for (uint16_t v : {x0_, y0_, x1_, y1_}) lrfcommon::PutU16(rect, v);
    for (uint16_t v : {xsize_, ysize_}) lrfcommon::PutU16(size, v);
    TagRecord r(TagImageRect), s(TagImageSize);
    r.SetRaw(rect);
    s.SetRaw(size);
    AddChunk(r.Serialize(), false);
    AddChunk(s.Serialize(), false);
    return ObjectBuilder::Write();
}

void ImageStreamBuilder::AddTag(const AttributeRow& row, const std::string& value, bool atFront) {
    if (row.Code == OwnCodeC) {
        static const EnumTable pictures = {
            {0x11, "JPEG"}, {0x12, "PNG"}, {0x13, "BMP"}, {0x14, "GIF"}};
        static const EnumTable sounds = {{0x21, "MP3"}, {0x23, "PCM"}, {0x24, "ATRAC"}};
        // The object type picks the list, so "MP3" on an image stream is unknown. An unknown
        // encoding leaves the flags as they are.
        uint32_t flags = EnumValue(Type() == ObjSoundStream ? &sounds : &pictures, value);
        if (flags != 0) SetStreamFlags(static_cast<uint16_t>(flags));
        return;
    }
    if (row.Code == OwnCodeB) {
        std::string bytes;
        if (!ReadReferencedFile(value, bytes)) {
            // The line is looked up from the element that BuildObject stored before it read the
            // attributes. A result of 0 selects the message without a line number.
            const size_t line = LineOf(State().Element);
            FatalError(line == 0 ? Format(Msg::CantOpenStream, {value})
                                 : Format(Msg::CantOpenStreamAt, {value, std::to_string(line)}));
        }
        AddStreamChunk(bytes);
        return;
    }
    ObjectBuilder::AddTag(row, value, atFront);
}

TocBuilder::TocBuilder(uint32_t id) : ObjectBuilder(ObjContents, id, nullptr, &tables::Toc) {
    // Marks the stream as present from the start, so a list without entries is still written, with
    // a count of 0. The setting of 2 keeps the stream plain at any length.
    SetHasStream(true);
    SetStreamFlags(StreamContents);
    SetNoCompress(2);
}

void TocBuilder::AddTag(const AttributeRow& row, const std::string& value, bool /*atFront*/) {
    if (row.Code == OwnCodeC)
        refObj_ = static_cast<uint32_t>(LeadingNumber(value));
    else if (row.Code == OwnCodeB)
        refPage_ = static_cast<uint32_t>(LeadingNumber(value));
}

// Writes one entry from the page and object set by the attributes read before it. Both are reset,
// so an entry that lacks one gets 0 and not the value of its predecessor.
void TocBuilder::ParseContent(std::string_view label) {
    std::string entry;
    lrfcommon::PutU32(entry, refPage_);
    lrfcommon::PutU32(entry, refObj_);
    refPage_ = refObj_ = 0;
    std::string text;
    // A label that is just a line break counts as empty; its entry is still written, with a text
    // length of 0.
    if (!label.empty() && label != "\r\n" && label != "\r" && label != "\n")
        text = winapi::Utf8ToUtf16Le(DecodeEntities(label));
    lrfcommon::PutU16(entry, static_cast<uint32_t>(text.size()));
    entry += text;
    // Offsets count from the first entry. A label of two characters makes an entry of 4 + 4 + 2 +
    // 4 = 14 bytes, so the entries start at 0 and 14.
    offsets_.push_back(total_);
    total_ += static_cast<uint32_t>(entry.size());
    ++count_;
    AddStreamChunk(entry);
}

std::string TocBuilder::Write() {
    std::string head;
    lrfcommon::PutU32(head, count_);
    for (uint32_t o : offsets_) lrfcommon::PutU32(head, o);
    // The count and offsets are known only now and go in front of the entries, 12 bytes for two of
    // them. The base Write must follow, as it takes the stream away.
    StreamBytes().insert(0, head);
    SetHasStream(true);
    return ObjectBuilder::Write();
}

// Expects the name in lower case already. Attributes not listed, such as refimport, keep their
// value as written in the source.
bool IsReferenceName(std::string_view lowerName) {
    static const std::string_view names[] = {
        "pagestyle",   "textstyle",    "blockstyle",  "refstream",    "refobj", "refbgimage",
        "oddheaderid", "evenheaderid", "oddfooterid", "evenfooterid", "refpage"};
    for (std::string_view n : names)
        if (lowerName == n) return true;
    return false;
}

std::string MapReference(const std::string& value) {
    auto& map = State().ObjidMap;
    auto it = map.find(value);
    // The iterator is used right after this, so FatalError must not return.
    if (it == map.end()) FatalError(Format(Msg::UnknownReference, {value}));
    // The first name used for an id is kept; emplace ignores later ones.
    State().References.emplace(static_cast<uint32_t>(LeadingNumber(it->second)), value);
    return it->second;
}

bool ParseAttributes(ObjectBuilder& object, std::string_view tagText) {
    AttributeList pairs;
    if (!ReadAttributePairs(tagText, pairs)) return false;
    for (auto& [name, raw] : pairs) {
        // The object's own name is no tag; its number was given to the builder when it was made.
        if (winapi::EqualsNoCaseAscii(name, "objid")) continue;
        std::string lower = winapi::LowerAscii(name);
        std::string value = DecodeEntities(raw);
        // Takes the text as it stands in the source, before the mapping below replaces the name
        // with a number.
        if (lower == "textstyle") object.RememberTextStyle(raw);
        if (IsReferenceName(lower)) value = MapReference(value);
        object.SetAttribute(lower, value);
    }
    return true;
}

// False for a type without a name or a tag whose attributes can't be read; in both cases nothing
// has been added to the object list.
bool BuildObject(ObjectBuilder& object, std::string_view startTag, std::string_view content) {
    if (ObjectTypeName(object.Type()).empty()) return false;
    State().Element = startTag;
    if (!ParseAttributes(object, startTag)) return false;
    auto& list = State().ObjectList;
    // The record takes its place before the content is parsed, so objects added during that step
    // come behind it. The bytes are filled in at the end through the index, because a growing list
    // would invalidate a reference to the record.
    list.push_back(ObjectRecord{object.Id(), object.Type(), {}});
    size_t index = list.size() - 1;
    if (!content.empty() && content != "\r\n" && content != "\r" && content != "\n")
        object.ParseContent(content);
    State().ObjectList[index].Bytes = object.Write();
    return true;
}

}  // namespace sourcepress
