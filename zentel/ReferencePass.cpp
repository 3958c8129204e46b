// The reference pass: links between the objects of the book, and the check
// of every style reference against the style labels.
#include <bit>
#include <cstring>

#include "platform/winapi/UnicodeUnits.h"
#include "zentel/Handlers.h"
#include "zentel/Log.h"
#include "zentel/Passes.h"
#include "zentel/Text.h"

namespace zentel {
namespace {

// Links the objects of the book in the reference tree and, further down, feeds the source to the
// XML reader. RunPass parses once, reading UTF-16LE through Utf16LeInput as UTF-8 and recording
// the events; RunReferencePass replays them into RefTreeHandler. The handler keeps a stack of open
// nodes, levels_, and links whatever an attribute names to the innermost one or to the element's
// own node. A style name without a label, or nesting too deep, ends the pass with a failure.
class RefTreeHandler : public DefaultContentHandler {
  public:
    RefTreeHandler(StyleLabelList& labels, ReferenceTree& tree) : labels_(labels), tree_(tree) {}

    int StartDocument() override {
        inContainer_ = false;
        active_ = true;
        levels_.clear();
        pushed_.clear();
        return 0;
    }

    int StartElement(std::string_view n, std::string_view, const xml::SaxAttributes& a) override {
        line_ = LocatorLine();
        Log().currentLine = line_;
        if (!active_) return 0;
        // Added before Handle, because Push sets the last flag and EndElement removes one for each
        // start.
        pushed_.push_back(false);
        int rc = Handle(n, a);
        return rc;
    }

    int EndElement(std::string_view n, std::string_view) override {
        // While the handler is inactive no flags are added for starts, so none may be removed for
        // ends.
        if (!active_) {
            if (n == "Template") active_ = true;
            return 0;
        }
        if (!pushed_.empty()) {
            // Only an element that opened a level closes one; without this test, the end of a Span
            // would drop the node of its enclosing Text.
            if (pushed_.back() && !levels_.empty()) levels_.pop_back();
            pushed_.pop_back();
        }
        if (n == "Page" || n == "Window" || n == "PopUpWin") inContainer_ = false;
        return 0;
    }

  private:
    // Maximum open levels, as the element stack has always had.
    static constexpr size_t MaxLevels = 254;

    ReferenceNode* Find(const std::string& name) { return tree_.FindNode(name, 0); }
    ReferenceNode* Top() { return levels_.empty() ? nullptr : levels_.back(); }
    void Link(ReferenceNode* from, ReferenceNode* to) {
        // A reference to no known object adds nothing.
        if (from && to) ReferenceTree::AddChildLink(from, to);
    }
    bool Push(ReferenceNode* node) {
        if (levels_.size() >= MaxLevels) {
            LogError(line_, "Elements are nested too deeply (more than " +
                                std::to_string(MaxLevels) + " levels)");
            return false;
        }
        levels_.push_back(node);
        pushed_.back() = true;
        return true;
    }
    // The style's object label, or nullptr after logging the error.
    const std::string* StyleCheck(const std::string& value, uint16_t kind) {
        if (const StyleLabelEntry* e = labels_.Find(value, kind)) return &e->objectLabel;
        // Indexed by kind, so kind must stay below 6; the callers pass 3, 4 or 5.
        static const char* const messages[] = {"",
                                               "",
                                               "",
                                               "Invalid blockstyle name",
                                               "Invalid textstyle name",
                                               "Invalid spanstyle name"};
        LogError(line_, messages[kind]);
        return nullptr;
    }
    void LinkIfGiven(ReferenceNode* from, const xml::SaxAttributes& a, const char* attr) {
        std::string v = AttrOr(a, attr);
        if (!v.empty()) Link(from, Find(v));
    }

    // Returns 1 after a logged error and 0 otherwise. Where an element is linked to its parent,
    // that comes before Push, since afterwards Top is the element itself. An element without a
    // branch here opens no level and links nothing.
    int Handle(std::string_view n, const xml::SaxAttributes& a) {
        std::string objid = AttrOr(a, "objid");
        if (n == "Page") {
            inContainer_ = true;
            // An unknown objid still opens a level, with a null node, so the page's contents are
            // not linked to something further out.
            if (!Push(Find(objid))) return 1;
            for (const char* attr :
                 {"evenheaderid", "evenfooterid", "oddheaderid", "oddfooterid", "refbgimage"})
                LinkIfGiven(Top(), a, attr);
        } else if (n == "Window" || n == "PopUpWin") {
            inContainer_ = true;
            if (!objid.empty() && !Push(Find(objid))) return 1;
        } else if (n == "Header" || n == "Footer" || n == "Button" || n == "BookStyle") {
            if (!objid.empty() && !Push(Find(objid))) return 1;
        } else if (n == "Sound" || n == "Image" || n == "eSound") {
            if (!objid.empty() && !Push(Find(objid))) return 1;
            LinkIfGiven(Top(), a, "refstream");
        } else if (n == "Canvas" || n == "MiniPage") {
            ReferenceNode* node = Find(objid);
            // Linked to the parent only while a Page, Window or PopUpWin is open; elsewhere the
            // element stands on its own.
            if (inContainer_) Link(Top(), node);
            if (!Push(node)) return 1;
            if (n == "MiniPage") LinkIfGiven(Top(), a, "refbgimage");
        } else if (n == "ButtonBlock") {
            // Two nodes are in play: for objid B1 the parent links to B1_ZTBLOCK, which takes the
            // block style, while B1 becomes the open level and receives the background image and
            // the links of the elements inside.
            ReferenceNode* block = Find(objid + "_ZTBLOCK");
            if (inContainer_) Link(Top(), block);
            if (!Push(Find(objid))) return 1;
            std::string bs = AttrOr(a, "blockstyle");
            if (!bs.empty()) {
                const std::string* s = StyleCheck(bs, 3);
                if (!s) return 1;
                Link(block, Find(*s));
            }
            LinkIfGiven(Top(), a, "refbgimage");
        } else if (n == "ImageBlock") {
            // Unlike in ButtonBlock, the block itself is the open level and takes all the links.
            ReferenceNode* block = Find(objid + "_ZTBLOCK");
            if (inContainer_) Link(Top(), block);
            if (!Push(block)) return 1;
            std::string bs = AttrOr(a, "blockstyle");
            if (!bs.empty()) {
                const std::string* s = StyleCheck(bs, 3);
                if (!s) return 1;
                Link(block, Find(*s));
            }
            LinkIfGiven(block, a, "refbgimage");
            LinkIfGiven(block, a, "refstream");
        } else if (n == "TextBlock" || n == "SimpleTextBlock") {
            // The text style and font belong to the content node, objid, while the parent's link,
            // block style and background go to the block. The block is the open level, so a Span
            // inside links from it.
            ReferenceNode* content = Find(objid);
            std::string ts = AttrOr(a, "textstyle");
            if (!ts.empty()) {
                const std::string* s = StyleCheck(ts, 4);
                if (!s) return 1;
                Link(content, Find(*s));
            }
            LinkIfGiven(content, a, "refempdotsfont");
            ReferenceNode* block = Find(objid + "_ZTBLOCK");
            if (inContainer_) Link(Top(), block);
            if (!Push(block)) return 1;
            std::string bs = AttrOr(a, "blockstyle");
            if (!bs.empty()) {
                const std::string* s = StyleCheck(bs, 3);
                if (!s) return 1;
                Link(block, Find(*s));
            }
            LinkIfGiven(block, a, "refbgimage");
        } else if (n == "Text" || n == "SimpleText") {
            if (!Push(Find(objid))) return 1;
            std::string ts = AttrOr(a, "textstyle");
            if (!ts.empty()) {
                const std::string* s = StyleCheck(ts, 4);
                if (!s) return 1;
                Link(Top(), Find(*s));
            }
            LinkIfGiven(Top(), a, "refempdotsfont");
        } else if (n == "BlockStyle" || n == "PageStyle") {
            LinkIfGiven(Find(objid), a, "refbgimage");
        } else if (n == "TextStyle") {
            LinkIfGiven(Find(objid), a, "refempdotsfont");
        } else if (n == "Span") {
            // The span style is only checked; no link is made for it, but an unknown name ends the
            // pass.
            std::string ss = AttrOr(a, "spanstyle");
            if (!ss.empty() && !StyleCheck(ss, 5)) return 1;
            LinkIfGiven(Top(), a, "refempdotsfont");
        } else if (n == "SetDefault" || n == "EmpDots") {
            LinkIfGiven(Top(), a, "refempdotsfont");
        } else if (n == "PutObj") {
            std::string v = AttrOr(a, "refobj");
            if (!v.empty()) {
                // The block is preferred; an object that has none is linked by its own name.
                ReferenceNode* node = Find(v + "_ZTBLOCK");
                if (!node) node = Find(v);
                Link(Top(), node);
            }
        } else if (n == "MoveObj" || n == "Gaiji" || n == "CharButton" || n == "Plot" ||
                   n == "PlotText" || n == "Run") {
            LinkIfGiven(Top(), a, "refobj");
        } else if (n == "P") {
            LinkIfGiven(Top(), a, "refesound");
        } else if (n == "BaseButton" || n == "FocusinButton" || n == "PushButton" ||
                   n == "UpButton") {
            LinkIfGiven(Top(), a, "refimage");
        } else if (n == "RegistFont") {
            // The node name is the three values joined without a separator, in this order: a.ttf,
            // A and f give __RFONTa.ttfAf.
            Link(Top(), Find("__RFONT" + AttrOr(a, "fontfilename") + AttrOr(a, "fontname") +
                             AttrOr(a, "file")));
        } else if (n == "Objects") {
            // The null node covers any outer level, so objects inside are not linked to it.
            if (!Push(nullptr)) return 1;
        } else if (n == "Template") {
            // Everything inside Template is skipped until its end. Its flag is removed here
            // because EndElement returns early for it.
            active_ = false;
            pushed_.pop_back();
        }
        return 0;
    }

    StyleLabelList& labels_;
    ReferenceTree& tree_;
    int line_ = 0;
    bool inContainer_ = false;
    bool active_ = true;
    std::vector<ReferenceNode*> levels_;
    std::vector<bool> pushed_;  // per open element: whether it opened a level
};

}  // namespace

namespace {

// Accepts the byte-order mark FF FE, or the opening of an XML declaration as 3C 00 3F 00. The mark
// is not cut off, so the reader gets it too, as EF BB BF.
bool IsUtf16Le(std::string_view bytes) {
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return true;
    return bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("<\0?\0", 4);
}

// Whether one of the four UTF-16LE units at `at` is a surrogate (D800-DFFF):
// each unit's top five bits against 11011, all four lanes at once.
bool HasSurrogate(const char* at) {
    uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    constexpr uint64_t TopBits = 0xF800F800F800F800ULL;
    constexpr uint64_t Surrogate = 0xD800D800D800D800ULL;
    constexpr uint64_t Ones = 0x0001000100010001ULL;
    constexpr uint64_t Highs = 0x8000800080008000ULL;
    const uint64_t x = (word & TopBits) ^ Surrogate;  // a lane is 0 where it is one
    // Subtracting 1 from a zero lane sets its top bit. D83D gives lane 0, then FFFF, and is found;
    // 0041 gives D800, then D7FF, and is not. A borrow can disturb only lanes above a zero one,
    // when the answer is already true.
    return ((x - Ones) & ~x & Highs) != 0;
}

// True when the UTF-16LE bytes are whole units and every surrogate stands
// in a pair.
bool Utf16LeWellFormed(std::string_view bytes) {
    if (bytes.size() % 2 != 0) return false;
    const size_t units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        // Four units at a time while none of them is a surrogate: the whole
        // book passes here before the parse.
        while (i + 4 <= units && !HasSurrogate(bytes.data() + 2 * i)) i += 4;
        if (i >= units) break;
        // Handles one unit, when a surrogate is among the next four or fewer than four remain; the
        // fast loop then tries again.
        uint32_t u = GetU16(bytes, 2 * i);
        if (!winapi::IsSurrogate(u)) continue;
        // A high surrogate at the very end gets 0 as its partner, which is no low surrogate, so
        // the text is refused.
        uint32_t low = i + 1 < units ? GetU16(bytes, 2 * (i + 1)) : 0;
        if (!winapi::IsHighSurrogate(u) || !winapi::IsLowSurrogate(low)) return false;
        ++i;
    }
    return true;
}

// A well-formed UTF-16LE source handed to the reader as UTF-8, a piece at a
// time.
class Utf16LeInput : public xml::SaxInput {
  public:
    explicit Utf16LeInput(std::string_view bytes) : bytes_(bytes) {}

    // Returns the bytes written, 0 at the end, and goes on from at_ at the next call. A character
    // is written whole or left for the next call, so size must be at least 4 for anything to be
    // written.
    int Read(char* buffer, int size) override {
        const auto* const base = reinterpret_cast<const unsigned char*>(bytes_.data());
        const unsigned char* in = base + at_;
        const unsigned char* const inEnd = base + (bytes_.size() & ~size_t{1});
        char* out = buffer;
        char* const end = buffer + size;
        // Room for the longest form (four bytes) before each character.
        while (in < inEnd && end - out >= 4) {
            // Four ASCII characters at a time where they come together.
            if (inEnd - in >= 8 && FourAscii(in, out)) {
                in += 8;
                out += 4;
                continue;
            }
            uint32_t cp = in[0] | (uint32_t{in[1]} << 8);
            in += 2;
            if (cp < 0x80) {
                *out++ = static_cast<char>(cp);
                continue;
            }
            // The source is well formed: a high surrogate has its low half.
            if (winapi::IsHighSurrogate(cp)) {
                // D83D and DE00 combine to U+1F600, which takes four bytes, the room checked
                // above.
                cp = winapi::CombineSurrogates(cp, in[0] | (uint32_t{in[1]} << 8));
                in += 2;
            }
            out += winapi::WriteUtf8(out, cp);
        }
        at_ = static_cast<size_t>(in - base);
        return static_cast<int>(out - buffer);
    }

  private:
    // Writes the four UTF-16LE units at `in` to `out` when all are ASCII.
    static bool FourAscii(const unsigned char* in, char* out) {
        uint64_t word = 0;
        std::memcpy(&word, in, sizeof word);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        if ((word & 0xFF80FF80FF80FF80ULL) != 0) return false;
        for (int k = 0; k < 4; ++k) out[k] = static_cast<char>(word >> (16 * k));
        return true;
    }

    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

BookSource PrepareSource(std::string_view fileBytes) {
    BookSource source;
    if (IsUtf16Le(fileBytes) && Utf16LeWellFormed(fileBytes)) {
        source.utf16 = fileBytes;
        // The reader will see converted bytes, so it must not detect the encoding itself. The
        // other branch leaves Detect.
        source.encoding = xml::SaxEncoding::Utf8;
    } else {
        source.bytes.assign(fileBytes);
    }
    return source;
}

namespace {

// Logs the reader's message only when the reader itself failed; a pass ended by the handler gets
// just the general line. A line of 0 is not printed.
bool PassSucceeded(const xml::SaxResult& result) {
    if (result.ok) return true;
    LogLine("ファイルが正しくありません");
    if (!result.aborted && !result.message.empty())
        LogLine("XML: " + result.message +
                (result.line ? " [line: " + std::to_string(result.line) + "]" : ""));
    return false;
}

}  // namespace

bool RunPass(const BookSource& source, xml::SaxContentHandler& handler, SaxRecording& events) {
    events.Clear();
    // Room that only the pages in use take: texts and values as UTF-8 (up
    // to three bytes for a UTF-16 unit), and the events' own few bytes in
    // place of the markup.
    size_t size = source.utf16.empty() ? source.bytes.size() : source.utf16.size() / 2 * 3;
    // A UTF-16LE source of 2000 bytes has 1000 units, so size is 3000 and 4500 bytes are reserved.
    events.Reserve(size + size / 2);
    RecordingHandler recorder(handler, events);
    xml::SaxResult result;
    if (!source.utf16.empty()) {
        Utf16LeInput input(source.utf16);
        result = xml::ParseSaxInput(input, recorder, source.encoding);
    } else {
        result = xml::ParseSaxMemory(source.bytes, recorder, source.encoding);
    }
    bool ok = PassSucceeded(result);
    // Half-recorded events must not be replayed by a later pass.
    if (!ok) events.Clear();
    return ok;
}

bool RunPass(const SaxRecording& events, xml::SaxContentHandler& handler) {
    return PassSucceeded(events.Replay(handler));
}

bool RunReferencePass(const SaxRecording& events, StyleLabelList& styleLabels,
                      ReferenceTree& tree) {
    // Links made before a failure stay in the tree, as nothing here undoes them.
    RefTreeHandler handler(styleLabels, tree);
    return RunPass(events, handler);
}

}  // namespace zentel
