#pragma once
// The objects that Sourcepress builds: each an ordered list of encoded tags
// plus an optional stream, made by one class per kind of LRS element.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "lrsconv/sourcepress/TagRecord.h"

namespace sourcepress {

struct EnumEntry {
    uint32_t Value;
    const char* Name;
};
using EnumTable = std::vector<EnumEntry>;
// The value of a name (compared without case); 0 for an absent or empty name.
uint32_t EnumValue(const EnumTable* table, std::string_view name);

enum ValueKind : int32_t {
    VkNone = 0,  // the tag with its zero operand
    VkByte = 1,
    Vk16 = 2,
    Vk32 = 3,
    VkRaw = 4,
    VkOwn = 5,   // encoded by the class itself
    VkText = 6,  // UTF-8 written as UTF-16LE
};

struct AttributeRow {
    uint16_t Code;
    const char* Name;
    int32_t Kind;
    bool IsEnum = false;
    bool IsRef = false;
    const EnumTable* Enum = nullptr;
};
using AttributeTable = std::vector<AttributeRow>;

// Private codes for attributes that a class handles itself.
constexpr uint16_t OwnCodeA = 0xF5FD;
constexpr uint16_t OwnCodeB = 0xF5FE;
constexpr uint16_t OwnCodeC = 0xF5FF;

namespace tables {
extern const AttributeTable Block, Page, PageStyle, TextStyle, Inline, Book, TextBlock, Image,
    ImageStream, SoundStream, Button, Toc, CharButtonRef, BoxLine;
extern const EnumTable LineType;
}  // namespace tables

class ObjectBuilder {
  public:
    // Type 0 makes a scratch object that only encodes tags.
    ObjectBuilder(uint16_t type, uint32_t id, ObjectBuilder* owner, const AttributeTable* table);
    virtual ~ObjectBuilder() = default;
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    // Looks the name up (without case) and adds its tag; unknown names are
    // ignored.
    virtual void SetAttribute(const std::string& name, const std::string& value);
    virtual std::string Write();
    virtual void ParseContent(std::string_view /*content*/) {}
    virtual void RememberTextStyle(const std::string& /*raw*/) {}
    virtual void AddTag(const AttributeRow& row, const std::string& value, bool atFront);

    void AddChunk(std::string bytes, bool atFront);
    void AddStreamChunk(std::string_view bytes);
    // Unique, in the order first added.
    void AddContained(uint32_t id);
    // Also when the id is there already.
    void AppendContained(uint32_t id);

    uint16_t Type() const { return type_; }
    uint32_t Id() const { return id_; }
    ObjectBuilder* Owner() const { return owner_; }
    const std::vector<uint32_t>& Contained() const { return contained_; }
    void SetStreamFlags(uint16_t flags) { streamFlags_ = flags; }
    uint16_t StreamFlags() const { return streamFlags_; }
    void SetHasStream(bool on) { hasStream_ = on; }
    void SetNoCompress(uint8_t value) { noCompress_ = value; }
    void SetOwner(ObjectBuilder* owner) { owner_ = owner; }
    void SetTable(const AttributeTable* table) { table_ = table; }
    std::string& StreamBytes() { return stream_; }

  protected:
    void PackStream();
    const AttributeTable* table_;

  private:
    uint16_t type_;
    uint32_t id_;
    ObjectBuilder* owner_;
    std::vector<std::string> header_;
    std::string stream_;
    bool hasStream_ = false;
    uint16_t streamFlags_ = 0;
    uint8_t noCompress_ = 0;
    std::vector<uint32_t> contained_;
    std::unordered_set<uint32_t> containedSet_;
};

class BlockBuilder : public ObjectBuilder {
  public:
    BlockBuilder(uint16_t type, uint32_t id, ObjectBuilder* owner)
        : ObjectBuilder(type, id, owner, &tables::Block) {}
    void AddTag(const AttributeRow& row, const std::string& value, bool atFront) override;
    std::string Write() override;

  private:
    uint16_t bgMode_ = 0;
    uint32_t bgId_ = 0;
    bool bgImage_ = false;
    uint32_t streamRef_ = 0;
    bool bgcolorGiven_ = false;
};

class PageBuilder : public ObjectBuilder {
  public:
    PageBuilder(uint16_t type, uint32_t id, ObjectBuilder* owner)
        : ObjectBuilder(type, id, owner,
                        type == lrfcommon::ObjPageStyle ? &tables::PageStyle : &tables::Page) {}
    void AddTag(const AttributeRow& row, const std::string& value, bool atFront) override;
    std::string Write() override;
    void ParseContent(std::string_view content) override;

  private:
    uint16_t bgMode_ = 0;
    uint32_t bgId_ = 0;
    bool bgImage_ = false;
};

class TextAttrBuilder : public ObjectBuilder {
  public:
    TextAttrBuilder(uint16_t type, uint32_t id, ObjectBuilder* owner, const AttributeTable* table)
        : ObjectBuilder(type, id, owner, table) {}
    void AddTag(const AttributeRow& row, const std::string& value, bool atFront) override;
    std::string Write() override;

  private:
    uint16_t rubyWord_ = 1;
    bool ruby_ = false;
    uint32_t dotsFontId_ = 0;
    std::string dotsFontName_;
    uint16_t dotsCode_ = 0;
};

class TextBuilder : public ObjectBuilder {
  public:
    TextBuilder(uint16_t type, uint32_t id)
        : ObjectBuilder(type, id, nullptr, &tables::TextBlock) {}
    void ParseContent(std::string_view content) override;
    void RememberTextStyle(const std::string& raw) override { textStyle_ = raw; }
    // Text as it stands in the LRS: references decoded, then UTF-16LE.
    void AppendText(std::string_view text);

  private:
    std::string textStyle_;
};

class ImageBuilder : public ObjectBuilder {
  public:
    explicit ImageBuilder(uint32_t id)
        : ObjectBuilder(lrfcommon::ObjImage, id, nullptr, &tables::Image) {}
    void SetAttribute(const std::string& name, const std::string& value) override;
    std::string Write() override;

  private:
    uint16_t x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, xsize_ = 0, ysize_ = 0;
};

class ImageStreamBuilder : public ObjectBuilder {
  public:
    ImageStreamBuilder(uint16_t type, uint32_t id)
        : ObjectBuilder(
              type, id, nullptr,
              type == lrfcommon::ObjSoundStream ? &tables::SoundStream : &tables::ImageStream) {}
    void AddTag(const AttributeRow& row, const std::string& value, bool atFront) override;
};

class ButtonBuilder : public ObjectBuilder {
  public:
    explicit ButtonBuilder(uint32_t id)
        : ObjectBuilder(lrfcommon::ObjButton, id, nullptr, &tables::Button) {}
    void ParseContent(std::string_view content) override;

  private:
    void ParseActions(std::string_view text);
};

class TocBuilder : public ObjectBuilder {
  public:
    explicit TocBuilder(uint32_t id);
    void AddTag(const AttributeRow& row, const std::string& value, bool atFront) override;
    void ParseContent(std::string_view label) override;
    std::string Write() override;

  private:
    uint32_t refPage_ = 0, refObj_ = 0;
    uint32_t count_ = 0;
    uint32_t total_ = 0;
    std::vector<uint32_t> offsets_;
};

// Reads the attributes of a tag into the object: objid is skipped, names are
// lowercased, reference values are mapped to object ids. False when the tag
// has no attributes part.
bool ParseAttributes(ObjectBuilder& object, std::string_view tagText);
bool IsReferenceName(std::string_view lowerName);
// The mapped id of a reference value; ends the run when it is not known.
std::string MapReference(const std::string& value);

// Appends a record for the object, reads its start tag and content and stores
// its bytes. False (nothing recorded) for a type without a name or a start tag
// without attributes.
bool BuildObject(ObjectBuilder& object, std::string_view startTag, std::string_view content);

}  // namespace sourcepress
