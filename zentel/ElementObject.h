#pragma once
// The element objects of the object-writing pass: each LRS element that
// becomes an LRF object is handled by one object, which sees every start and
// end tag while it is open and collects its attribute tags and its stream in
// memory until it is written.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xml/SaxReader.h"
#include "zentel/LrfFile.h"
#include "zentel/ReferenceTree.h"
#include "zentel/Registry.h"
#include "zentel/Text.h"
#include "zentel/TextAttributes.h"

namespace zentel {

// What a start-tag handler receives: the element's name and its attributes.
struct Element {
    std::string_view name;
    const xml::SaxAttributes* attributes = nullptr;
    size_t Count() const { return attributes ? attributes->size() : 0; }
};

// Shared items of one object-writing pass.
struct WritingContext {
    ObjectRegistry* registry = nullptr;
    StyleLabelList* styleLabels = nullptr;
    TextStyleRegistry* textStyles = nullptr;
    ReferenceTree* tree = nullptr;
    const std::vector<RegistryEntry>* anchors = nullptr;
    std::unordered_map<std::string, uint32_t> anchorIds;  // first entry per name
    std::string pending;  // character data since the last object start
    int32_t textCompression = 1;
    int32_t pcmCompression = 1;
    int32_t bmpCompression = 1;
    BookSettingRecord bookSetting;
    uint32_t currentPageTreeId = 0;
};

class Object {
  public:
    virtual ~Object() = default;
    virtual int EndCommand(std::string_view /*name*/) { return 0; }
    virtual int StartCommand(const Element& /*e*/) { return 0; }
    // Appends the framed object to the object data; 0, or -1 on failure.
    virtual int WriteObject(std::string& objects);

    void Open(WritingContext& context, RegistryEntry& entry, uint16_t type);
    uint16_t Type() const { return type_; }
    RegistryEntry* Entry() const { return entry_; }
    uint16_t StreamFlags() const { return streamFlags_; }
    void SetStreamFlags(uint16_t flags) { streamFlags_ = flags; }
    const std::string& InfoBytes() const { return info_; }
    const std::string& StreamBytes() const { return stream_; }

  protected:
    // Value parsers and lookups shared by the element classes.
    static const std::string* FindAttribute(const Element& e, std::string_view name);
    uint32_t ParseColour(std::string_view text);
    uint16_t ParseLineType(std::string_view text);
    uint16_t ParseLineTypeNoNone(std::string_view text);
    uint16_t ParseArrowType(std::string_view text);
    RegistryEntry* FindObjectByName(std::string_view name);
    uint32_t FindStyleId(std::string_view name);
    RegistryEntry* ResolveNamedObject(std::string_view styleLabel);
    uint16_t LineWidthToDots(uint16_t points) const;

    // One attribute of the shared setter table as a tag into `out`;
    // `textLineWidth` selects the text form of linewidth. Unknown names
    // write nothing.
    int SetCommonAttribute(std::string& out, std::string_view name, const std::string& value,
                           bool textLineWidth);
    // The end of the stream: its flags in the head, the end tag in the
    // stream.
    void EndStream(uint16_t flags);
    // The pending text as bare UTF-16LE into `out`, then emptied.
    void WriteText(std::string& out);
    static void WriteTagString(std::string& out, std::string_view text);
    int Line() const;
    // The code of a keyword value by its table; an unknown value logs the
    // warning and gives the fallback.
    uint16_t KeywordOrDefault(std::string_view text, std::initializer_list<KeywordValue> table,
                              uint16_t fallback, const char* warning) const;

    WritingContext* context_ = nullptr;
    RegistryEntry* entry_ = nullptr;
    uint16_t type_ = 0;
    uint16_t streamFlags_ = 0;
    bool alwaysStream_ = false;  // a stream object writes even an empty stream
    std::string info_;           // from the TagObjectStart head on
    std::string stream_;         // from TagStreamStart on
};

// Always writes its stream part, also an empty one.
class StreamObject : public Object {
  public:
    StreamObject() { alwaysStream_ = true; }
};

// The element class for an object type; a plain Object (after a warning)
// for types without one.
std::unique_ptr<Object> MakeElementObject(uint16_t type);

// Factories of the element classes, one per family.
std::unique_ptr<Object> MakeStyleObject(uint16_t type);
std::unique_ptr<Object> MakePageObject(uint16_t type);
std::unique_ptr<Object> MakeBlockObject(uint16_t type);
std::unique_ptr<Object> MakeTextObject(uint16_t type);
std::unique_ptr<Object> MakeMediaObject(uint16_t type);
std::unique_ptr<Object> MakeFrameObject(uint16_t type);

}  // namespace zentel
