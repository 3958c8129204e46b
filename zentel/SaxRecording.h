#pragma once
// The events of one parse of the book source, kept so that the passes after
// the first replay them instead of parsing the whole source again: the
// handlers receive the same events, texts, attributes and line numbers.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xml/SaxReader.h"

namespace zentel {

class SaxRecording {
  public:
    void Clear();
    // Room for about that many bytes of events, so that a big book's
    // recording is not copied as it grows.
    void Reserve(size_t bytes);

    void StartDocument(int line);
    void EndDocument(int line);
    void StartElement(int line, std::string_view localName, std::string_view qName,
                      const xml::SaxAttributes& attributes);
    void EndElement(int line, std::string_view localName, std::string_view qName);
    void Characters(int line, std::string_view text);
    void IgnorableWhitespace(int line, std::string_view text);
    void ProcessingInstruction(int line, std::string_view target, std::string_view data);

    // Hands the events to the handler in their order, with a locator that
    // gives each event's line; a non-zero answer ends the replay (aborted).
    xml::SaxResult Replay(xml::SaxContentHandler& handler) const;

    // How many end tags with that local name the recording holds.
    size_t EndCount(std::string_view localName) const;

    // An element or attribute name: qualified and local.
    struct Name {
        std::string qName;
        std::string localName;
    };

  private:
    void PutEvent(uint8_t kind, int line);
    void PutNumber(uint64_t value);
    void PutText(std::string_view text);
    uint32_t PutName(std::string_view localName, std::string_view qName);

    // Events: a kind byte, the line's change since the last event, then the
    // event's numbers and texts; names stand as numbers in `names_`.
    std::string data_;
    std::vector<Name> names_;
    std::vector<size_t> endCounts_;  // per name number
    // Names met lately by where their local name's text lies: the reader
    // hands every name from its own table, so that the same place comes back
    // for the same name (the texts are still compared).
    struct PlacedName {
        const char* local = nullptr;
        uint32_t number = 0;
    };
    std::array<PlacedName, 256> placedNames_{};
    std::unordered_map<std::string, uint32_t> nameNumbers_;
    std::string nameKey_;
    int lastLine_ = 0;
};

// A handler that keeps every event in a recording and passes it on.
class RecordingHandler : public xml::SaxContentHandler {
  public:
    RecordingHandler(xml::SaxContentHandler& inner, SaxRecording& recording)
        : inner_(inner), recording_(recording) {}

    void SetDocumentLocator(const xml::SaxLocator* locator) override;
    int StartDocument() override;
    int EndDocument() override;
    int StartElement(std::string_view localName, std::string_view qName,
                     const xml::SaxAttributes& attributes) override;
    int EndElement(std::string_view localName, std::string_view qName) override;
    int Characters(std::string_view text) override;
    int IgnorableWhitespace(std::string_view text) override;
    int ProcessingInstruction(std::string_view target, std::string_view data) override;

  private:
    int Line() const { return locator_ ? locator_->LineNumber() : 0; }

    xml::SaxContentHandler& inner_;
    SaxRecording& recording_;
    const xml::SaxLocator* locator_ = nullptr;
};

}  // namespace zentel
