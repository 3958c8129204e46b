#pragma once
// The registration pass: registers every object of the book under its type
// and name, collects style labels, text styles and the reference tree's
// nodes, and builds the document information and the header block.
#include <string>
#include <string_view>
#include <vector>

#include "zentel/Handlers.h"
#include "zentel/LrfFile.h"
#include "zentel/ReferenceTree.h"
#include "zentel/Registry.h"
#include "zentel/SaxRecording.h"
#include "zentel/TextAttributes.h"

namespace zentel {

// Character data kept in blocks: the whole text of a book may pass through
// it between two clearings, and appending never moves what is kept.
class TextCollector {
  public:
    void Append(std::string_view text);
    void Clear() { blocks_.clear(); }
    std::string Text() const;

  private:
    // Small for the book information; the rest of a book's text takes large
    // blocks.
    static constexpr size_t FirstBlockSize = size_t{1} << 12;
    static constexpr size_t BlockSize = size_t{4} << 20;
    std::vector<std::string> blocks_;
};

class RegistrationHandler : public DefaultContentHandler {
  public:
    RegistrationHandler(ObjectRegistry& registry, StyleLabelList& styleLabels, ReferenceTree& tree,
                        TextStyleRegistry& textStyles, std::string producerName,
                        std::string defaultThumbnail);

    int StartDocument() override;
    int EndDocument() override;
    int StartElement(std::string_view localName, std::string_view qName,
                     const xml::SaxAttributes& attributes) override;
    int EndElement(std::string_view localName, std::string_view qName) override;
    int Characters(std::string_view text) override;

    // The pass is to replay these events: the character data after the last
    // end tag that reads it is not kept (the main text of a book).
    void PrepareFor(const SaxRecording& events);

    const BookSettingRecord& BookSetting() const { return setting_; }
    // The header block, once the pass has succeeded.
    const std::string& HeaderBlock() const { return header_; }
    // The document information as written (UTF-16LE).
    const std::string& DocInfo() const { return docInfo_; }
    const std::string& ThumbnailPath() const { return thumbnailPath_; }

  private:
    int HandleStart(std::string_view name, const xml::SaxAttributes& attrs);
    int HandleEnd(std::string_view name);
    // Whether an end tag of that name reads the collected character data.
    static bool ReadsText(std::string_view name);
    int RegisterObject(std::string_view element, const xml::SaxAttributes& attrs, uint16_t type);
    int RegisterTwoObjects(std::string_view element, const xml::SaxAttributes& attrs,
                           uint16_t contentType);
    int RegisterStyle(std::string_view element, const xml::SaxAttributes& attrs, uint16_t type,
                      uint16_t labelKind, uint16_t textKind);
    int PageTree(std::string name);

    // Document information.
    void WriteDocText(std::string_view text);
    void WriteDocLine(std::string_view text);
    void WriteEscaped(std::string_view text);
    int ReadingStart(std::string_view element, const xml::SaxAttributes& attrs, bool lineEnd,
                     bool spaceBeforeClose);
    void LengthCheck(std::string_view element, std::string_view text, size_t limit);
    void EndWithBuffer(std::string_view element);
    int BookIdEnd();
    int BookSettingStart(const xml::SaxAttributes& attrs);

    ObjectRegistry& registry_;
    StyleLabelList& styleLabels_;
    ReferenceTree& tree_;
    TextStyleRegistry& textStyles_;
    std::string producer_;
    std::string defaultThumbnail_;

    int line_ = 0;
    bool enabled_ = true;
    int failureSum_ = 0;
    long pageTreeIndex_ = -1;  // entry whose value counts pages
    long tocIndex_ = -1;
    int soloNumber_ = 0;
    uint16_t buttonStates_ = 0;
    bool docClosed_ = false;

    TextCollector buffer_;  // character data, UTF-8, line feeds as CR LF
    static constexpr size_t Unknown = static_cast<size_t>(-1);
    size_t textReadersLeft_ = Unknown;  // end tags still to come that read buffer_
    std::string docInfo_;               // UTF-16LE
    std::string thumbnailName_;
    std::string thumbnailPath_;
    BookSettingRecord setting_;
    std::string header_;
};

}  // namespace zentel
