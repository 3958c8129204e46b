#pragma once
// The passes of a compile after registration, and what they share.
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/SaxReader.h"
#include "zentel/LrfFile.h"
#include "zentel/ReferenceTree.h"
#include "zentel/Registry.h"
#include "zentel/SaxRecording.h"
#include "zentel/TextAttributes.h"

namespace zentel {

// The book source as the first pass reads it. A UTF-16LE source is read in
// place and converted to UTF-8 piece by piece as the reader asks for it, so
// that no whole copy of a big book is made.
struct BookSource {
    std::string_view utf16;  // the UTF-16LE source, when it is one
    std::string bytes;       // any other source, as it is
    xml::SaxEncoding encoding = xml::SaxEncoding::Detect;
};

// The source from the file's bytes: a UTF-16LE source (by its byte-order mark
// or its first characters) is kept as a view of `fileBytes`, which must then
// outlive the source; any other, and a UTF-16 source with a lone surrogate
// (which the reader then reports), is copied as it is.
BookSource PrepareSource(std::string_view fileBytes);

// Runs the one parse of the source with a handler, keeping its events for the
// later passes; logs "ファイルが正しくありません" (and the reader's own
// message) when the parse fails.
bool RunPass(const BookSource& source, xml::SaxContentHandler& handler, SaxRecording& events);
// A later pass: the recorded events to a handler; logs as above when the
// handler ends it.
bool RunPass(const SaxRecording& events, xml::SaxContentHandler& handler);

// Reference pass: adds the links between objects and checks style labels.
bool RunReferencePass(const SaxRecording& events, StyleLabelList& styleLabels, ReferenceTree& tree);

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
bool RunWritingPass(const SaxRecording& events, const WritingSetup& setup, std::string& objects);

}  // namespace zentel
