// Text block contents into LRF text streams.
#include <functional>
#include <unordered_map>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/typemill/Characters.h"
#include "lrsconv/typemill/Compiler.h"

namespace typemill {

using namespace lrfcommon;

namespace {

const char16_t CreditLine[] = u"Compiled with Typemill";

// One tag of an encoded tag run: code and the whole tag's bytes.
struct TagSpan {
    // Data points into the bytes that were split and owns nothing, so a span is valid only while
    // that buffer lives and does not move.
    uint16_t Code = 0;
    const uint8_t* Data = nullptr;
    size_t Size = 0;
};

// Splits tag bytes that the attribute encoder wrote.
std::vector<TagSpan> SplitTags(const uint8_t* p, size_t n) {
    // Walks from tag to tag, taking each length from the operand kind. A tag that is cut off ends
    // the walk, and the whole tags before it are returned.
    std::vector<TagSpan> tags;
    size_t i = 0;
    while (i + 2 <= n) {
        uint16_t code = GetU16(p + i);
        TagOperand op = TagOperandOf(code);
        size_t len = 2;
        if (op.Kind == OperandFixed) {
            len += op.Size;
        } else if (op.Kind == OperandBytes && i + 4 <= n) {
            // Two bytes of code, two of length, then the data: a length of 6 makes a tag of 10
            // bytes.
            len += 2 + GetU16(p + i + 2);
        } else if (op.Kind == OperandEmpDots && i + 10 <= n) {
            // The length stands at offset 8, behind the code and six operand bytes, and two more
            // bytes follow the data. A length of 8 gives 2 + 8 + 8 + 2 = 20 bytes.
            len += 8 + GetU16(p + i + 8) + 2;
        } else if (op.Kind != OperandNone) {
            break;
        }
        if (i + len > n) break;
        tags.push_back({code, p + i, len});
        i += len;
    }
    return tags;
}

struct InnerTag {
    bool IsEnd = false, SelfClosing = false, HasAttributes = false;
    std::u16string_view Name;
};

// Takes the tag without its angle brackets: "/P" is an end tag named P, "CR/" a self-closing CR.
// The name is a view into the given text. Blanks after the closing "/" are ignored, and a "=" is
// enough to count as having attributes.
InnerTag ParseInner(std::u16string_view n) {
    InnerTag t;
    if (!n.empty() && n[0] == u'/') {
        t.IsEnd = true;
        n.remove_prefix(1);
    }
    size_t k = 0;
    while (k < n.size() && !IsSpace(n[k]) && n[k] != u'/') ++k;
    t.Name = n.substr(0, k);
    std::u16string_view rest = n.substr(k);
    while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
    t.SelfClosing = !rest.empty() && rest.back() == u'/';
    t.HasAttributes = rest.find(u'=') != std::u16string_view::npos;
    return t;
}

enum FrameKind { FrameP, FrameSpan, FrameEmpLine, FrameKindCount };

// A P, Span or EmpLine start with the attribute tags it set.
struct Frame {
    // The frame owns its tag bytes, because they may have to be written again when a frame inside
    // it closes.
    FrameKind Kind;
    Bytes Tags;
};

// Writes one text as a run of 16-bit characters and tag codes. Open and Close keep the nesting in
// frames_, and Restore undoes what a closed frame had set. The state carries over between tags, so
// each text needs an encoder of its own. The style bytes must stay in place while it is used.
class TextEncoder {
  public:
    TextEncoder(const uint8_t* styleTags, size_t styleSize, Bytes& out, Messages& log)
        : style_(SplitTags(styleTags, styleSize)), out_(out), log_(log) {}

    void Text(std::u16string_view text, bool simple) {
        out_.reserve(out_.size() + text.size() * 2);
        size_t i = 0, n = text.size();
        while (i < n) {
            char16_t c = text[i];
            if (c == u'<') {
                size_t gt = text.find(u'>', i + 1);
                if (gt == std::u16string_view::npos) break;
                std::u16string_view inner = text.substr(i + 1, gt - i - 1);
                i = gt + 1;
                if (simple)
                    SimpleTag(inner);
                else
                    Tag(inner);
                continue;
            }
            // Line ends of the source are layout, not text; a break in the output comes from a CR
            // tag.
            if (c == u'\r' || c == u'\n') {
                ++i;
                continue;
            }
            if (c == u'&') {
                std::u16string decoded;
                size_t p = i;
                // p moves behind the reference only for use on success. If it cannot be decoded,
                // the "&" is written as an ordinary character.
                if (DecodeXmlReferenceAt(text, p, decoded)) {
                    for (char16_t d : decoded) PutU16(out_, d);
                    i = p;
                    continue;
                }
            }
            PutU16(out_, c);
            ++i;
        }
    }

    std::function<std::optional<uint32_t>(const std::u16string&)> FindButton;

  private:
    void Code(uint16_t code) { PutU16(out_, code); }
    void ParagraphStart() {
        Code(TagParagraphStart);
        PutU32(out_, 0);
    }

    Bytes EncodeSpan(std::u16string_view inner) {
        Bytes tags;
        EncodeAttributes(TextTable, tags, inner, log_);
        return tags;
    }

    // Sets every attribute of the frame back to the value in force outside
    // it: that of the nearest enclosing frame that set it, else the style's.
    // Each attribute keeps the stack of the frames that set it, so a close
    // costs what the closed frame set, however deep the nesting.
    void Restore(const Frame& frame) {
        for (const TagSpan& t : SplitTags(frame.Tags.data(), frame.Tags.size())) {
            // The frame has already been removed, so frames_.size() is its former index, and the
            // settings at or above it are its own. With a style size of 100, an outer span of 60
            // and an inner one of 80, closing the inner span writes 60 and closing the outer one
            // 100. If neither a frame nor the style has the attribute, nothing is written.
            std::vector<Setting>& set = settings_[t.Code];
            while (!set.empty() && set.back().FrameIndex >= frames_.size()) set.pop_back();
            if (!set.empty()) {
                const Setting& s = set.back();
                PutBytes(out_, frames_[s.FrameIndex].Tags.data() + s.Offset, s.Size);
                continue;
            }
            for (const TagSpan& s : style_) {
                if (s.Code == t.Code) {
                    PutBytes(out_, s.Data, s.Size);
                    break;
                }
            }
        }
    }

    // Closes frames down to the innermost one of this kind; false when there
    // is none open.
    bool Close(FrameKind kind) {
        // Without this test a stray "</Span>" would close all open frames in search of one. When
        // there is one, frames inside it close as well: in "<P><Span></P>" the span is undone
        // first, then the paragraph.
        if (openOfKind_[kind] == 0) return false;
        while (!frames_.empty()) {
            Frame f = std::move(frames_.back());
            frames_.pop_back();
            --openOfKind_[f.Kind];
            Restore(f);
            if (f.Kind == kind) break;
        }
        return true;
    }

    void Open(FrameKind kind, Bytes tags) {
        PutBytes(out_, tags);
        const size_t index = frames_.size();
        for (const TagSpan& t : SplitTags(tags.data(), tags.size()))
            settings_[t.Code].push_back({index, static_cast<size_t>(t.Data - tags.data()), t.Size});
        frames_.push_back({kind, std::move(tags)});
        ++openOfKind_[kind];
    }

    // Looks up the weight in the text style alone; a weight set by a span does not count. Zero
    // means that none was found, and Bold tags are then ignored.
    uint16_t BoldWeight() {
        if (boldWeight_ == 0) {
            for (const TagSpan& s : style_) {
                if (s.Code == TagFontWeight) {
                    boldWeight_ = GetU16(s.Data + 2);
                    break;
                }
            }
        }
        return boldWeight_;
    }

    void Tag(std::u16string_view inner) {
        InnerTag t = ParseInner(inner);
        const std::u16string_view name = t.Name;
        if (name == u"P") {
            if (t.IsEnd) {
                // Attributes are put back before the paragraph end code, the reverse of the start,
                // where they are written before the start code. The end code is written even if no
                // P was open.
                Close(FrameP);
                Code(TagParagraphEnd);
                return;
            }
            Bytes tags = t.HasAttributes ? EncodeSpan(inner) : Bytes{};
            Open(FrameP, std::move(tags));
            ParagraphStart();
            if (t.SelfClosing) {
                Close(FrameP);
                Code(TagParagraphEnd);
            }
        } else if (name == u"Span") {
            if (t.IsEnd) {
                Close(FrameSpan);
                return;
            }
            Open(FrameSpan, t.HasAttributes ? EncodeSpan(inner) : Bytes{});
            if (t.SelfClosing) Close(FrameSpan);
        } else if (name == u"EmpLine") {
            if (t.IsEnd) {
                // Counted apart from the frames: if an enclosing P has already closed the frame,
                // the end code is still written for the start code, and Close then finds nothing
                // to do.
                if (emplines_ == 0) return;
                --emplines_;
                Code(TagEmpLineEnd);
                Close(FrameEmpLine);
                return;
            }
            if (t.SelfClosing) return;
            Open(FrameEmpLine, t.HasAttributes ? EncodeSpan(inner) : Bytes{});
            Code(TagEmpLineStart);
            ++emplines_;
        } else if (name == u"CR") {
            if (!t.IsEnd) Code(TagLineBreak);
        } else if (name == u"Italic" || name == u"Sup" || name == u"Sub") {
            if (t.SelfClosing) return;
            uint16_t start = name == u"Italic" ? TagItalicStart
                             : name == u"Sup"  ? TagSupStart
                                               : TagSubStart;
            // Depends on the end code of each of these three being one above its start code.
            Code(t.IsEnd ? start + 1 : start);
        } else if (name == u"Bold") {
            if (t.SelfClosing || BoldWeight() == 0) return;
            Code(TagFontWeight);
            // Bold is twice the style's weight: 400 becomes 800, and the end tag writes 400 again.
            // BoldWeight() in the test above has already filled boldWeight_.
            PutU16(out_, t.IsEnd ? boldWeight_ : static_cast<uint16_t>(boldWeight_ * 2));
        } else if (name == u"CharButton") {
            // An end code only for a start code that was written.
            if (t.IsEnd) {
                if (buttons_.empty()) return;
                bool written = buttons_.back();
                buttons_.pop_back();
                if (written) Code(TagCharButtonEnd);
                return;
            }
            std::optional<uint32_t> id;
            // If the reference leads to no button, no start code is written, and the false pushed
            // below makes the matching end tag silent too. The text between them stays.
            if (FindButton) id = FindButton(ReadAttributeValue(u"refobj", inner));
            if (id) {
                Code(TagCharButtonStart);
                PutU32(out_, *id);
            }
            if (!t.SelfClosing) buttons_.push_back(id.has_value());
        } else if (name == u"Space") {
            // Written straight to the output without a frame, so nothing is restored afterwards.
            if (!t.IsEnd) EncodeAttributes(TextTable, out_, inner, log_);
        }
    }

    // Handles just P and CR; other tags are dropped while their text stays. The paragraph's length
    // is not known at its start, so a zero is written there and filled in at the end tag.
    void SimpleTag(std::u16string_view inner) {
        InnerTag t = ParseInner(inner);
        if (t.Name == u"P" && !t.IsEnd && !t.SelfClosing) {
            ParagraphStart();
            Code(TagParagraphLength);
            placeholder_ = out_.size();
            PutU16(out_, 0);
        } else if (t.Name == u"P" && t.IsEnd) {
            Code(TagParagraphEnd);
            if (placeholder_ != SIZE_MAX && out_.size() > placeholder_ + 2) {
                // Counts the bytes between the length field and the end code just written. In a
                // first paragraph "Hi", the field is at 8 and the output is 16 bytes long after
                // the end code: (16 - 2) - (8 + 2) = 4, two characters of two bytes.
                size_t between = (out_.size() - 2) - (placeholder_ + 2);
                SetU16(out_, placeholder_, static_cast<uint16_t>(between));
            }
            placeholder_ = SIZE_MAX;
        } else if (t.Name == u"P" && t.SelfClosing) {
            ParagraphStart();
            Code(TagParagraphEnd);
        } else if (t.Name == u"CR" && !t.IsEnd) {
            Code(TagLineBreak);
        }
    }

    std::vector<TagSpan> style_;
    Bytes& out_;
    Messages& log_;
    std::vector<Frame> frames_;
    // Where an open frame set an attribute: the frame and the tag's bytes in it.
    struct Setting {
        size_t FrameIndex, Offset, Size;
    };
    // One stack per tag code, in order of nesting, so the last entry belongs to the innermost open
    // frame that set it.
    std::unordered_map<uint16_t, std::vector<Setting>> settings_;
    size_t openOfKind_[FrameKindCount] = {};
    std::vector<bool> buttons_;
    int emplines_ = 0;
    uint16_t boldWeight_ = 0;
    size_t placeholder_ = SIZE_MAX;
};

}  // namespace

// Returns a copy, as the credit line may be added to the last placed text. The addition is markup
// that the encoder reads like the rest; the simple form has no Span or Italic, because SimpleTag
// would drop them.
std::u16string Compiler::TextContent(size_t textIndex, bool simple) const {
    const TextRecord& t = texts_[simple ? 1 : 0][textIndex];
    std::u16string text(
        std::u16string_view(textStore_).substr(t.Text.Start, t.Text.End - t.Text.Start));
    if (lastTextKind_ == (simple ? ElSimpleTextBlock : ElTextBlock) &&
        lastTextIndex_ == textIndex) {
        if (simple)
            text += std::u16string(u"<CR/><CR/><P>") + CreditLine + u"</P>";
        else
            text +=
                std::u16string(u"<CR/><CR/><P><Span fontsize=\"60\" fontwidth=\"-10\"><Italic>") +
                CreditLine + u"</Italic></Span></P>";
    }
    return text;
}

Bytes Compiler::EncodeTextStream(size_t textIndex, bool simple) {
    const TextRecord& t = texts_[simple ? 1 : 0][textIndex];
    const uint8_t* styleTags = nullptr;
    size_t styleSize = 0;
    // A negative index means that the text has no style; the encoder then starts with an empty
    // list and has no values to fall back on.
    if (t.TextStyleIndex >= 0) {
        const Range& r = textStyles_[static_cast<size_t>(t.TextStyleIndex)].Tags;
        // Points into tagBytes_, which therefore must not grow until encoding is done. The encoder
        // writes to its own buffers and to out.
        styleTags = tagBytes_.data() + r.Start;
        styleSize = r.End - r.Start;
    }
    Bytes out;
    TextEncoder encoder(styleTags, styleSize, out, Log);
    // Must be set before Text runs, since Tag writes no button codes without it. It yields the
    // button's Id, not its index in buttons_.
    encoder.FindButton = [this](const std::u16string& name) -> std::optional<uint32_t> {
        auto b = buttonsByObjId_.Find(name);
        if (!b) return std::nullopt;
        return buttons_[*b].Id;
    };
    encoder.Text(TextContent(textIndex, simple), simple);
    return out;
}

}  // namespace typemill
