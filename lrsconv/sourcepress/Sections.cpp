/*
 * Turns the sections of an LRS text into built objects: book attributes, styles, standalone
 * objects, pages with their blocks, buttons and the table of contents. The parsers cut their text
 * with SplitSection and hand attributes and content to a builder. Element ids come from ObjidOf
 * and LookupId, so the numbering must have run before; NewId adds ids for objects that have no
 * objid of their own. Commands are not objects: CommandBuilder packs them into bytes for the
 * stream or an attribute of their owner.
 */
#include "lrsconv/sourcepress/Sections.h"

#include <chrono>
#include <memory>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/sourcepress/Builders.h"
#include "lrsconv/sourcepress/Common.h"
#include "lrsconv/sourcepress/Numbering.h"

namespace sourcepress {

using namespace lrfcommon;

namespace {

// NextId holds the last id given out, not the next free one: with 120 in it the result is 121. It
// must start no lower than the highest numbered objid, or ids would collide.
uint32_t NewId() {
    return ++State().NextId;
}

int32_t KindOf(const std::string& name,
               std::initializer_list<std::pair<const char*, int32_t>> table) {
    for (auto& [n, k] : table)
        if (winapi::EqualsNoCaseAscii(name, n)) return k;
    return 0;
}

// The comparison is exact, so callers pass lower case, the form in which ReadAttributes stores
// names. The first of several equal names counts. An absent one gives 0, which the fixed layouts
// in Bytes then write.
uint32_t ValueOf(const AttributeList& values, std::string_view name,
                 const EnumTable* table = nullptr) {
    for (auto& [n, v] : values) {
        if (n == name) return table ? EnumValue(table, v) : static_cast<uint32_t>(LeadingNumber(v));
    }
    return 0;
}

uint32_t ColourOf(const AttributeList& values, std::string_view name) {
    for (auto& [n, v] : values) {
        if (n != name) continue;
        if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
            // Text order of the colour bytes, as the colour tags keep them.
            uint32_t c = static_cast<uint32_t>(std::strtoul(v.c_str() + 2, nullptr, 16));
            // Reverses the four bytes: 0x11223344 becomes 0x44332211. A value without the 0x
            // prefix skips this and is taken as it stands.
            return ((c >> 24) & 0xFF) | ((c >> 8) & 0xFF00) | ((c << 8) & 0xFF0000) | (c << 24);
        }
        return static_cast<uint32_t>(LeadingNumber(v));
    }
    return 0;
}

}  // namespace

// Accepts a tag body or a whole tag. Values are decoded before MapReference because ids are looked
// up under the decoded objid. Calls add up, since values_ is not cleared.
void CommandBuilder::ReadAttributes(std::string_view tagText) {
    AttributeList pairs;
    ReadAttributePairs(tagText, pairs);
    for (auto& [name, raw] : pairs) {
        std::string lower = winapi::LowerAscii(name);
        std::string value = DecodeEntities(raw);
        if (IsReferenceName(lower)) value = MapReference(value);
        values_.emplace_back(lower, value);
    }
}

// Locate and BlockSpace write one tag for each attribute they know, in source order, and so may
// return nothing. PageDiv, RuledLine and PutObj write a fixed run of fields instead, with 0 for an
// absent attribute. JumpTo and Run have no tag in front, since ParseActions passes their bytes on
// as an attribute value.
std::string CommandBuilder::Bytes() const {
    static const EnumTable positions = {
        {1, "bottomleft"}, {2, "bottomright"}, {3, "topright"}, {4, "topleft"}, {5, "base"}};
    static const EnumTable runOptions = {
        {0, "normal"}, {1, "opposite"}, {0x10, "center"}, {0x11, "opposite-center"}};
    std::string out;
    switch (kind_) {
        case CkLocate:
        case CkBlockSpace:
            for (auto& [name, value] : values_) {
                if (name == "pos")
                    out += Tag16(TagLocate, EnumValue(&positions, value));
                else if (name == "xspace")
                    out += Tag16(TagBlockSpaceX, static_cast<uint32_t>(LeadingNumber(value)));
                else if (name == "yspace")
                    out += Tag16(TagBlockSpaceY, static_cast<uint32_t>(LeadingNumber(value)));
            }
            break;
        case CkPageDiv:
            lrfcommon::PutU16(out, TagPageDiv);
            lrfcommon::PutU16(out, ValueOf(values_, "pain"));
            lrfcommon::PutU32(out, ValueOf(values_, "spacesize"));
            lrfcommon::PutU16(out, ValueOf(values_, "linewidth"));
            lrfcommon::PutU32(out, ColourOf(values_, "linecolor"));
            break;
        case CkRuledLine:
            lrfcommon::PutU16(out, TagRuledLine);
            lrfcommon::PutU16(out, ValueOf(values_, "linelength"));
            lrfcommon::PutU16(out, ValueOf(values_, "linetype", &tables::LineType));
            lrfcommon::PutU16(out, ValueOf(values_, "linewidth"));
            lrfcommon::PutU32(out, ColourOf(values_, "linecolor"));
            break;
        case CkWait:
            for (auto& [name, value] : values_)
                out += Tag16(TagWait, static_cast<uint32_t>(LeadingNumber(value)));
            break;
        case CkSoundStop:
            out += Tag(TagSoundStop);
            break;
        case CkPutObj:
            lrfcommon::PutU16(out, TagPutObject);
            lrfcommon::PutU16(out, ValueOf(values_, "x1"));
            lrfcommon::PutU16(out, ValueOf(values_, "y1"));
            lrfcommon::PutU32(out, ValueOf(values_, "refobj"));
            break;
        case CkJumpTo:
            lrfcommon::PutU32(out, ValueOf(values_, "refpage"));
            lrfcommon::PutU32(out, ValueOf(values_, "refobj"));
            break;
        case CkRun:
            // The run option in the first two bytes, the object in the last four.
            lrfcommon::PutU16(out, ValueOf(values_, "runoption", &runOptions));
            lrfcommon::PutU32(out, ValueOf(values_, "refobj"));
            break;
        default:
            break;
    }
    return out;
}

// Uses the first SetDefault tag that has at least one character after its name. The page tree id
// comes from the caller, not from the tag, so it is set before BuildObject reads the tag.
void MakeBookAttributes(std::string_view styleText, uint32_t pageTreeId) {
    Found found = Search("<SetDefault([^>])+>", styleText);
    if (!found.Ok) FatalError(Text(Msg::NoSetDefault));
    uint32_t id = NewId();
    State().BookAttributesId = id;
    TextAttrBuilder book(ObjBookAttributes, id, nullptr, &tables::Book);
    book.SetAttribute("pageTreeId", std::to_string(pageTreeId));
    BuildObject(book, found.Group(0), {});
}

// The text must hold at least one listed tag. Pieces without an objid, which is how end tags
// arrive, are skipped.
bool ParseStyles(std::string_view styleText) {
    SplitResult split = SplitSection("PageStyle|TextStyle|BlockStyle", styleText);
    if (split.Pieces.empty()) FatalError(Text(Msg::NoStyles));
    std::string name;
    for (std::string_view piece : split.Pieces) {
        uint32_t id = ObjidOf(piece);
        if (id == 0) continue;
        std::string current = ElementName(piece);
        if (!current.empty()) name = current;
        std::unique_ptr<ObjectBuilder> object;
        if (winapi::EqualsNoCaseAscii(name, "PageStyle"))
            object = std::make_unique<PageBuilder>(ObjPageStyle, id, nullptr);
        else if (winapi::EqualsNoCaseAscii(name, "TextStyle"))
            object =
                std::make_unique<TextAttrBuilder>(ObjTextStyle, id, nullptr, &tables::TextStyle);
        else if (winapi::EqualsNoCaseAscii(name, "BlockStyle"))
            object = std::make_unique<BlockBuilder>(ObjBlockStyle, id, nullptr);
        else
            FatalError(Text(Msg::UnknownStyleTag));
        // Relies on FatalError not returning for an unknown name, since object would still be null
        // here.
        if (!ParseAttributes(*object, piece)) FatalError(Text(Msg::StyleParseError));
        State().ObjectList.push_back(ObjectRecord{id, object->Type(), {}});
        size_t index = State().ObjectList.size() - 1;
        State().ObjectList[index].Bytes = object->Write();
    }
    return true;
}

// Makes two objects of one element. The block takes the element's objid, so references to the
// element reach the block, and the content gets a fresh id. For element 57 with NextId at 120,
// block 57 links to content 121 and the owner page, if there is one, links to 57. The caller must
// build the content under the returned id, or the block's link leads nowhere.
uint32_t MakeBlockWrapper(uint32_t elementId, ObjectBuilder* ownerPage, std::string_view tagText) {
    uint32_t contentId = NewId();
    BlockBuilder block(ObjBlock, elementId, ownerPage);
    block.AddStreamChunk(Tag32(TagLink, contentId));
    BuildObject(block, tagText, {});
    if (ownerPage) ownerPage->AddStreamChunk(Tag32(TagLink, elementId));
    return contentId;
}

// Notes under headerId the id of the object that a header or footer places, then the ids of its
// text style and block style if it names them. A PutObj without a refobj is left alone; a refobj
// needs both a number and an element inside objectsText.
void CheckPutObjRefs(std::string_view putObjTag, std::string_view objectsText, uint32_t headerId) {
    Found ref = Search("refobj=\"([^\"]+)\"", putObjTag);
    if (!ref.Ok) return;
    std::string raw = ref.Group(1);
    uint32_t objectId = LookupId(DecodeEntities(raw));
    if (objectId == 0) FatalError(Text(Msg::LinkToMissingObject));
    // Searches for the raw value, because the text still holds its entities: "a&amp;b" is searched
    // as written but looked up as "a&b". Escaping keeps a "." in an objid from matching some other
    // character.
    Found element = Search("<[^>]+objid=\"" + EscapeRegex(raw) + "\"[^>]+>", objectsText);
    if (!element.Ok) FatalError(Text(Msg::LinkToMissingObject));
    auto& entry = State().HeaderRefRegistry[headerId];
    entry.push_back(objectId);
    Found textStyle = Search("textstyle=\"([^\"]+)\"", element.Group(0));
    if (textStyle.Ok) {
        uint32_t id = LookupId(DecodeEntities(textStyle.Group(1)));
        if (id == 0) FatalError(Text(Msg::MissingTextStyle));
        entry.push_back(id);
    }
    Found blockStyle = Search("blockstyle=\"([^\"]+)\"", element.Group(0));
    if (blockStyle.Ok) {
        uint32_t id = LookupId(DecodeEntities(blockStyle.Group(1)));
        if (id == 0) FatalError(Text(Msg::MissingBlockStyle));
        entry.push_back(id);
    }
}

namespace {

// A block still open when its section ends lost its end tag: the text
// after its start tag would be dropped, so the source is refused instead.
std::string UnclosedText(std::string_view opened) {
    return Format(Msg::UnclosedBlock,
                  {ElementName(opened), DecodeEntities(AttributeValue(opened, "objid")),
                   std::to_string(LineOf(opened))});
}

void RefuseUnclosed(bool open, std::string_view opened) {
    if (open) FatalError(UnclosedText(opened));
}

// A new object while the last one is open: the structure is broken there,
// and the open one is named.
void RefuseStillOpen(bool open, std::string_view opened) {
    if (open) FatalError(Text(Msg::StructureError) + "\n" + UnclosedText(opened));
}

}  // namespace

// Builds the objects that stand outside pages. Names match whole, so PushButton and its like do
// not split a Button and stay in its content. One object at a time can be open: a built start tag
// opens it, and the next listed tag without an objid, normally its end tag, closes it. Another
// objid before that ends the run.
void ParseObjects(std::string_view objectsText) {
    if (objectsText.empty()) return;
    SplitResult split = SplitSection(
        "TextBlock|SimpleTextBlock|ImageStream|Button|Header|Footer|Import", objectsText);
    bool open = false;
    std::string_view opened;
    for (std::string_view piece : split.Pieces) {
        TagParts tag = ParseTag(piece, true);
        if (!tag.Ok) continue;
        int32_t kind = KindOf(ElementName(piece), {{"TextBlock", 10},
                                                   {"SimpleTextBlock", 29},
                                                   {"ImageBlock", 12},
                                                   {"SoundStream", 23},
                                                   {"ImageStream", 17},
                                                   {"Import", 18},
                                                   {"Header", 3},
                                                   {"Footer", 4},
                                                   {"Button", 19}});
        uint32_t id = ObjidOf(tag.Body);
        if (id == 0) {
            open = false;
            continue;
        }
        RefuseStillOpen(open, opened);
        std::unique_ptr<ObjectBuilder> object;
        std::string_view content = tag.Rest;
        switch (kind) {
            case 10:
            case 29: {
                uint32_t textId = MakeBlockWrapper(id, nullptr, tag.Body);
                object = std::make_unique<TextBuilder>(static_cast<uint16_t>(kind), textId);
                break;
            }
            case 3:
            case 4: {
                auto block =
                    std::make_unique<BlockBuilder>(static_cast<uint16_t>(kind), id, nullptr);
                // PutObj is not a listed tag, so it stays in the content. The whole objects text
                // goes along to the check because the placed object may stand after this header.
                for (const std::string& putObj : Grep("<PutObj[^>]+>", content)) {
                    CheckPutObjRefs(putObj, objectsText, id);
                    CommandBuilder command(CkPutObj);
                    command.ReadAttributes(putObj);
                    block->AddStreamChunk(command.Bytes());
                }
                // The PutObj tags are already in the stream; with the content emptied, BuildObject
                // has just the attributes left to read.
                content = {};
                object = std::move(block);
                break;
            }
            case 17:
            case 23:
                object = std::make_unique<ImageStreamBuilder>(static_cast<uint16_t>(kind), id);
                break;
            case 19:
                object = std::make_unique<ButtonBuilder>(id);
                break;
            default:
                continue;
        }
        // A tag closed by "/>" has no end tag to wait for, so it does not count as open.
        if (BuildObject(*object, tag.Body, content) && !tag.IsEmpty) {
            open = true;
            opened = piece;
        }
    }
    RefuseUnclosed(open, opened);
}

// Fills the page's stream in document order: a command as its own bytes, a block as a link added
// by MakeBlockWrapper. The Page tag at the front of the content is not listed here and forms no
// piece.
void PageBuilder::ParseContent(std::string_view content) {
    SplitResult split = SplitSection(
        "Locate|BlockSpace|PageDiv|RuledLine|Wait|SoundStop|TextBlock|SimpleTextBlock|ImageBlock",
        content);
    bool open = false;
    std::string_view opened;
    for (std::string_view piece : split.Pieces) {
        TagParts tag = ParseTag(piece, true);
        if (!tag.Ok) continue;
        int32_t kind = KindOf(ElementName(piece), {{"TextBlock", 10},
                                                   {"SimpleTextBlock", 29},
                                                   {"ImageBlock", 12},
                                                   {"Sound", 22},
                                                   {"Locate", CkLocate},
                                                   {"BlockSpace", CkBlockSpace},
                                                   {"PageDiv", CkPageDiv},
                                                   {"RuledLine", CkRuledLine},
                                                   {"Wait", CkWait},
                                                   {"SoundStop", CkSoundStop}});
        // Objects and commands share one range of numbers, so the command kinds must lie above 31.
        // A command leaves open as it is, neither opening nor closing a block.
        if (kind > 31) {
            CommandBuilder command(kind);
            command.ReadAttributes(tag.Body);
            std::string bytes = command.Bytes();
            if (!bytes.empty()) AddStreamChunk(bytes);
            continue;
        }
        if (kind == 0) continue;
        uint32_t id = ObjidOf(tag.Body);
        if (id == 0) {
            open = false;
            continue;
        }
        RefuseStillOpen(open, opened);
        if (kind == 22) continue;
        uint32_t contentId = MakeBlockWrapper(id, this, tag.Body);
        std::unique_ptr<ObjectBuilder> object;
        if (kind == 12)
            object = std::make_unique<ImageBuilder>(contentId);
        else
            object = std::make_unique<TextBuilder>(static_cast<uint16_t>(kind), contentId);
        if (BuildObject(*object, tag.Body, tag.Rest) && !tag.IsEmpty) {
            open = true;
            opened = piece;
        }
    }
    RefuseUnclosed(open, opened);
}

// Writes the page tree first and the pages after it. The tree needs no more than the page ids,
// which a first pass collects from the numbering. The pieces are views, so mainText must stay in
// place until the last page is written.
bool MakePages(std::string_view mainText, uint32_t pageTreeId) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    auto lastProgress = start;
    ObjectBuilder tree(ObjPageTree, pageTreeId, nullptr, nullptr);
    SplitResult split = SplitSection("Page", mainText);
    if (split.Pieces.empty()) FatalError(Text(Msg::NoPages));
    std::vector<std::pair<std::string_view, uint32_t>> pages;
    for (std::string_view piece : split.Pieces) {
        uint32_t id = ObjidOf(piece);
        if (id != 0) pages.emplace_back(piece, id);
    }
    std::string ids;
    for (auto& page : pages) lrfcommon::PutU32(ids, page.second);
    TagRecord list(TagPageList);
    list.SetRaw(ids);
    tree.AddChunk(list.Serialize(), false);
    State().ObjectList.push_back(ObjectRecord{pageTreeId, ObjPageTree, {}});
    State().ObjectList.back().Bytes = tree.Write();

    uint32_t k = 0;
    const std::string total = std::to_string(pages.size());
    for (auto& [piece, id] : pages) {
        ++k;
        auto now = Clock::now();
        // Prints at most one progress line a second. The steady clock does not jump when the
        // system time is changed.
        if (now - lastProgress > std::chrono::milliseconds(1000)) {
            Print(Format(Msg::ParsingPage, {std::to_string(k), total}));
            lastProgress = now;
        }
        // The page owns itself: its references and its blocks enter its list
        // (its own id does not).
        PageBuilder self(ObjPage, id, nullptr);
        self.SetOwner(&self);
        if (!ParseAttributes(self, piece)) break;
        State().ObjectList.push_back(ObjectRecord{id, ObjPage, {}});
        // An index rather than a reference: blocks are built between here and the filling of
        // Bytes, and the list may grow meanwhile.
        size_t index = State().ObjectList.size() - 1;
        self.SetHasStream(true);
        self.SetStreamFlags(0);
        self.SetNoCompress(0);
        // Must come before the two tags below, because Contained() is complete once the content
        // has been parsed.
        self.ParseContent(piece);
        std::string treeId;
        lrfcommon::PutU32(treeId, pageTreeId);
        self.AddTag(AttributeRow{TagParentPageTree, "parentPageTree", VkRaw}, treeId, true);
        std::string contained;
        for (uint32_t c : self.Contained()) lrfcommon::PutU32(contained, c);
        self.AddTag(AttributeRow{TagObjectList, "", VkRaw}, contained, true);
        State().ObjectList[index].Bytes = self.Write();
    }
    Print("\n");
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
    Print(Format(Msg::TotalTime, {std::to_string(seconds)}));
    return true;
}

// Turns the states of a button into attributes set in source order: doBaseButton, doStartActions,
// the actions, then EndActions and EndBaseButton at the end tag. Rest reaches up to the next state
// tag, so ParseActions sees the actions of one state.
void ButtonBuilder::ParseContent(std::string_view content) {
    SplitResult split = SplitSection("BaseButton|FocusinButton|PushButton|UpButton", content);
    uint16_t flags = 0;
    bool any = false;
    for (std::string_view piece : split.Pieces) {
        TagParts tag = ParseTag(piece, true);
        if (!tag.Ok) continue;
        std::string name = ElementName(piece);
        // The end names stand in the table because they do not follow from the state:
        // FocusinButton closes with EndFocusButton.
        static const std::pair<const char*, std::pair<const char*, uint16_t>> states[] = {
            {"BaseButton", {"EndBaseButton", 0x01}},
            {"FocusinButton", {"EndFocusButton", 0x04}},
            {"PushButton", {"EndPushButton", 0x10}},
            {"UpButton", {"EndUpButton", 0x40}},
        };
        for (auto& [state, info] : states) {
            if (!winapi::EqualsNoCaseAscii(name, state)) continue;
            any = true;
            if (tag.IsEnd) {
                SetAttribute("EndActions", "");
                SetAttribute(info.first, "");
            } else {
                SetAttribute(std::string("do") + state, "");
                // One bit for each state: BaseButton and PushButton together give 0x01 | 0x10 =
                // 0x11.
                flags = static_cast<uint16_t>(flags | info.second);
                SetAttribute("doStartActions", "");
                ParseActions(tag.Rest);
            }
            break;
        }
    }
    if (any) {
        std::string bytes;
        lrfcommon::PutU16(bytes, flags);
        AddTag(AttributeRow{TagButtonFlags, "buttonFlags", VkRaw}, bytes, true);
    }
}

// SendMessage is listed so that the last branch meets and refuses it; left out of the list, it
// would pass unnoticed. End tags are skipped, as they add no action.
void ButtonBuilder::ParseActions(std::string_view text) {
    SplitResult split = SplitSection("JumpTo|CloseWindow|SendMessage|SoundStop|Run", text);
    for (std::string_view piece : split.Pieces) {
        TagParts tag = ParseTag(piece, true);
        if (!tag.Ok || tag.IsEnd) continue;
        std::string name = ElementName(piece);
        if (winapi::EqualsNoCaseAscii(name, "CloseWindow") ||
            winapi::EqualsNoCaseAscii(name, "SoundStop")) {
            SetAttribute(name, "");
        } else if (winapi::EqualsNoCaseAscii(name, "JumpTo") ||
                   winapi::EqualsNoCaseAscii(name, "Run")) {
            bool jump = winapi::EqualsNoCaseAscii(name, "JumpTo");
            CommandBuilder command(jump ? CkJumpTo : CkRun);
            command.ReadAttributes(tag.Body);
            SetAttribute(jump ? "JumpTo" : "Run", command.Bytes());
        } else {
            FatalError(Text(Msg::SendMessageButton));
        }
    }
}

// One builder gathers the labels, so the attributes of a label must be read directly before its
// text.
void MakeToc(uint32_t tocId, std::string_view tocText) {
    TocBuilder toc(tocId);
    SplitResult split = SplitSection("TocLabel", tocText);
    for (std::string_view piece : split.Pieces) {
        // Unlike in the other parsers, a line feed right after the tag stays in the text passed
        // on.
        TagParts tag = ParseTag(piece, false);
        if (!tag.Ok || tag.IsEnd || tag.IsEmpty) continue;
        ParseAttributes(toc, tag.Body);
        toc.ParseContent(tag.Rest);
    }
    State().ObjectList.push_back(ObjectRecord{tocId, ObjContents, {}});
    size_t index = State().ObjectList.size() - 1;
    State().ObjectList[index].Bytes = toc.Write();
    State().TocId = tocId;
}

}  // namespace sourcepress
