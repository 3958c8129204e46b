/*
 * Packs the events of a parse into one byte string and plays them back to a handler.
 * RecordingHandler sits between the reader and the real handler: it gives each event to
 * SaxRecording's writers first, then to the inner handler, whose answer goes back to the reader.
 * Replay walks the bytes with RecordingCursor and ReplayEvent, which read the fields in exactly
 * the order the writers put them, so both sides must change together. Names stand as numbers and
 * lines as differences, so the bytes make sense only when read from the front.
 */
#include "zentel/SaxRecording.h"

#include "platform/winapi/LargeMemory.h"

namespace zentel {
namespace {

enum EventKind : uint8_t {
    EventStartDocument,
    EventEndDocument,
    EventStartElement,
    EventEndElement,
    EventCharacters,
    EventIgnorable,
    EventInstruction,
};

class ReplayLocator : public xml::SaxLocator {
  public:
    int LineNumber() const override { return line; }
    int line = 0;
};

// Reads the recording front to back.
class RecordingCursor {
  public:
    RecordingCursor(std::string_view data, const std::vector<SaxRecording::Name>& names)
        : data_(data), names_(names) {}
    bool AtEnd() const { return at_ >= data_.size(); }
    uint8_t Byte() { return static_cast<uint8_t>(data_[at_++]); }
    // Seven bits a byte, lowest first, with the top bit set while more follow: 0xAC 0x02 gives 44
    // + (2 << 7) = 300.
    uint64_t Number() {
        uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = Byte();
            value |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (b < 0x80) return value;
        }
    }
    // Undoes the folding done in PutEvent: even numbers are steps forward, odd ones steps back, so
    // 10 gives 5 and 3 gives -2.
    int LineChange() {
        uint64_t z = Number();
        return static_cast<int>(static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1));
    }
    std::string_view Text() {
        size_t size = static_cast<size_t>(Number());
        std::string_view text = data_.substr(at_, size);
        at_ += size;
        return text;
    }
    const SaxRecording::Name& Name() { return names_[static_cast<size_t>(Number())]; }

  private:
    std::string_view data_;
    const std::vector<SaxRecording::Name>& names_;
    size_t at_ = 0;
};

// The attributes of one start tag, in a list whose strings keep their room
// from one element to the next.
void ReadAttributes(RecordingCursor& cursor, xml::SaxAttributes& attributes) {
    size_t count = static_cast<size_t>(cursor.Number());
    attributes.resize(count);
    for (xml::SaxAttribute& a : attributes) {
        const SaxRecording::Name& name = cursor.Name();
        a.qName.assign(name.qName);
        a.localName.assign(name.localName);
        a.value.assign(cursor.Text());
    }
}

int ReplayEvent(RecordingCursor& cursor, uint8_t kind, xml::SaxContentHandler& handler,
                xml::SaxAttributes& attributes) {
    switch (kind) {
        case EventStartDocument:
            return handler.StartDocument();
        case EventEndDocument:
            return handler.EndDocument();
        case EventStartElement: {
            const SaxRecording::Name& name = cursor.Name();
            ReadAttributes(cursor, attributes);
            return handler.StartElement(name.localName, name.qName, attributes);
        }
        case EventEndElement: {
            const SaxRecording::Name& name = cursor.Name();
            return handler.EndElement(name.localName, name.qName);
        }
        case EventCharacters:
            return handler.Characters(cursor.Text());
        case EventIgnorable:
            return handler.IgnorableWhitespace(cursor.Text());
        case EventInstruction: {
            // The target is read in a statement of its own because C++ leaves the order of
            // evaluating arguments open; two reads inside the call could swap target and data.
            std::string_view target = cursor.Text();
            return handler.ProcessingInstruction(target, cursor.Text());
        }
        // The length of an unknown kind is not known either, so the next event could not be found;
        // the non-zero answer ends the replay.
        default:
            return 1;
    }
}

}  // namespace

void SaxRecording::Reserve(size_t bytes) {
    data_.reserve(bytes);
    // Only after the reserve does data() point at the buffer that will be filled.
    winapi::AdviseLargePages(data_.data(), data_.capacity());
}

void SaxRecording::Clear() {
    data_.clear();
    names_.clear();
    placedNames_.fill(PlacedName{});
    endCounts_.clear();
    nameNumbers_.clear();
    // Replay counts lines from 0, so the first change recorded must start from 0 too.
    lastLine_ = 0;
}

void SaxRecording::PutNumber(uint64_t value) {
    while (value >= 0x80) {
        data_.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    data_.push_back(static_cast<char>(value));
}

void SaxRecording::PutEvent(uint8_t kind, int line) {
    data_.push_back(static_cast<char>(kind));
    int64_t change = static_cast<int64_t>(line) - lastLine_;
    lastLine_ = line;
    PutNumber(static_cast<uint64_t>((change << 1) ^ (change >> 63)));
}

void SaxRecording::PutText(std::string_view text) {
    PutNumber(text.size());
    data_.append(text);
}

// Writes the number of a name and returns it, adding the name if it is new. The slot picked by the
// address is tried first and saves building the key for the map. The size check keeps an unused
// slot, whose number is 0, from reading an empty table.
uint32_t SaxRecording::PutName(std::string_view localName, std::string_view qName) {
    PlacedName& placed =
        placedNames_[(reinterpret_cast<uintptr_t>(localName.data()) >> 3) % placedNames_.size()];
    if (placed.local == localName.data() && placed.number < names_.size()) {
        const Name& known = names_[placed.number];
        if (known.localName == localName && known.qName == qName) {
            PutNumber(placed.number);
            return placed.number;
        }
    }
    // The zero byte keeps pairs apart that would otherwise join alike, such as "ab" with "c" and
    // "a" with "bc".
    nameKey_.assign(qName);
    nameKey_.push_back('\0');
    nameKey_.append(localName);
    // The number offered is the index the name will get in names_, so names_ and endCounts_ must
    // grow together.
    auto [it, added] = nameNumbers_.try_emplace(nameKey_, static_cast<uint32_t>(names_.size()));
    if (added) {
        names_.push_back(Name{std::string(qName), std::string(localName)});
        endCounts_.push_back(0);
    }
    placed = PlacedName{localName.data(), it->second};
    PutNumber(it->second);
    return it->second;
}

void SaxRecording::StartDocument(int line) {
    PutEvent(EventStartDocument, line);
}

void SaxRecording::EndDocument(int line) {
    PutEvent(EventEndDocument, line);
}

void SaxRecording::StartElement(int line, std::string_view localName, std::string_view qName,
                                const xml::SaxAttributes& attributes) {
    PutEvent(EventStartElement, line);
    PutName(localName, qName);
    PutNumber(attributes.size());
    for (const xml::SaxAttribute& a : attributes) {
        PutName(a.localName, a.qName);
        PutText(a.value);
    }
}

void SaxRecording::EndElement(int line, std::string_view localName, std::string_view qName) {
    PutEvent(EventEndElement, line);
    // PutName runs before the subscript, so the count of a name first met here already exists.
    ++endCounts_[PutName(localName, qName)];
}

// Adds over the whole table, since one local name may stand under several qualified names, each
// with its own number.
size_t SaxRecording::EndCount(std::string_view localName) const {
    size_t count = 0;
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i].localName == localName) count += endCounts_[i];
    return count;
}

void SaxRecording::Characters(int line, std::string_view text) {
    PutEvent(EventCharacters, line);
    PutText(text);
}

void SaxRecording::IgnorableWhitespace(int line, std::string_view text) {
    PutEvent(EventIgnorable, line);
    PutText(text);
}

void SaxRecording::ProcessingInstruction(int line, std::string_view target, std::string_view data) {
    PutEvent(EventInstruction, line);
    PutText(target);
    PutText(data);
}

xml::SaxResult SaxRecording::Replay(xml::SaxContentHandler& handler) const {
    ReplayLocator locator;
    handler.SetDocumentLocator(&locator);
    xml::SaxAttributes attributes;
    RecordingCursor cursor(data_, names_);
    xml::SaxResult result;
    while (!cursor.AtEnd()) {
        uint8_t kind = cursor.Byte();
        // The line moves before the event goes out, so a handler that asks the locator gets the
        // line of the current event.
        locator.line += cursor.LineChange();
        if (ReplayEvent(cursor, kind, handler, attributes) != 0) {
            result.aborted = true;
            return result;
        }
    }
    // An empty recording also ends here and counts as a full replay.
    result.ok = true;
    return result;
}

void RecordingHandler::SetDocumentLocator(const xml::SaxLocator* locator) {
    locator_ = locator;
    inner_.SetDocumentLocator(locator);
}

int RecordingHandler::StartDocument() {
    recording_.StartDocument(Line());
    return inner_.StartDocument();
}

int RecordingHandler::EndDocument() {
    recording_.EndDocument(Line());
    return inner_.EndDocument();
}

int RecordingHandler::StartElement(std::string_view localName, std::string_view qName,
                                   const xml::SaxAttributes& attributes) {
    recording_.StartElement(Line(), localName, qName, attributes);
    return inner_.StartElement(localName, qName, attributes);
}

int RecordingHandler::EndElement(std::string_view localName, std::string_view qName) {
    recording_.EndElement(Line(), localName, qName);
    return inner_.EndElement(localName, qName);
}

int RecordingHandler::Characters(std::string_view text) {
    recording_.Characters(Line(), text);
    return inner_.Characters(text);
}

int RecordingHandler::IgnorableWhitespace(std::string_view text) {
    recording_.IgnorableWhitespace(Line(), text);
    return inner_.IgnorableWhitespace(text);
}

int RecordingHandler::ProcessingInstruction(std::string_view target, std::string_view data) {
    recording_.ProcessingInstruction(Line(), target, data);
    return inner_.ProcessingInstruction(target, data);
}

}  // namespace zentel
