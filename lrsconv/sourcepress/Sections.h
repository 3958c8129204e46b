#pragma once
// The section builders: styles, objects, contents and pages, with the page
// commands and button actions.
#include <cstdint>
#include <string>
#include <string_view>

#include "lrsconv/sourcepress/Patterns.h"

namespace sourcepress {

enum CommandKind : int32_t {
    CkLocate = 32,
    CkBlockSpace = 33,
    CkPageDiv = 34,
    CkRuledLine = 35,
    CkWait = 36,
    CkSoundStop = 37,
    CkPutObj = 39,
    CkJumpTo = 40,
    CkRun = 42,
};

// Encodes one page command or button action from its tag.
class CommandBuilder {
  public:
    explicit CommandBuilder(int32_t kind) : kind_(kind) {}
    void ReadAttributes(std::string_view tagText);
    std::string Bytes() const;

  private:
    int32_t kind_;
    AttributeList values_;  // lowercased names, references mapped
};

void MakeBookAttributes(std::string_view styleText, uint32_t pageTreeId);
bool ParseStyles(std::string_view styleText);
void ParseObjects(std::string_view objectsText);
void MakeToc(uint32_t tocId, std::string_view tocText);
bool MakePages(std::string_view mainText, uint32_t pageTreeId);
void CheckPutObjRefs(std::string_view putObjTag, std::string_view objectsText, uint32_t headerId);
class ObjectBuilder;
uint32_t MakeBlockWrapper(uint32_t elementId, ObjectBuilder* ownerPage, std::string_view tagText);

}  // namespace sourcepress
