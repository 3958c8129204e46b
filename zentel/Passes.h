#pragma once
// The passes of a compile after registration, and what they share.
#include <string>
#include <string_view>
#include <vector>

#include "zentel/LrfFile.h"
#include "zentel/ReferenceTree.h"
#include "zentel/Registry.h"
#include "zentel/TextAttributes.h"

namespace zentel {

// Runs one parse of the source with a handler; logs "ファイルが正しくありません"
// (and the reader's own message) when the parse fails.
bool RunPass(std::string_view source, xml::SaxContentHandler& handler);

// Reference pass: adds the links between objects and checks style labels.
bool RunReferencePass(std::string_view source, StyleLabelList& styleLabels, ReferenceTree& tree);

struct WritingSetup {
    ObjectRegistry* registry = nullptr;
    StyleLabelList* styleLabels = nullptr;
    TextStyleRegistry* textStyles = nullptr;
    ReferenceTree* tree = nullptr;
    const std::vector<RegistryEntry>* anchors = nullptr;  // none when anchors are off
    int32_t textCompression = 1;
    int32_t pcmCompression = 1;
    int32_t bmpCompression = 1;
    BookSettingRecord bookSetting;
};

// Object-writing pass: every element object is appended to `objects`, and
// its registry entry receives its offset and size there.
bool RunWritingPass(std::string_view source, const WritingSetup& setup, std::string& objects);

}  // namespace zentel
