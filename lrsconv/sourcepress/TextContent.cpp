// The content of a text block: paragraphs, inline spans and the attribute
// changes that spans make, undone again when they end.
#include "lrsconv/sourcepress/TextContent.h"

#include <array>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/sourcepress/Builders.h"
#include "lrsconv/sourcepress/Common.h"
#include "lrsconv/sourcepress/Patterns.h"

namespace sourcepress {

// The position of a name here is its index in Base, Current and the cached style values, and
// RestoreAll writes attributes in this order. Names must be lowercase, because TrackedIndex
// compares them exactly with lowercased input.
const std::array<const char*, TrackedCount> TrackedNames = {
    "columnsep",       "rubyalign",       "rubyadjust",   "rubyoverhang",  "empdotsposition",
    "empdotscode",     "emplineposition", "charspace",    "textlinewidth", "align",
    "linecolor",       "column",          "fontsize",     "fontwidth",     "fontescapement",
    "fontorientation", "fontweight",      "fontfacename", "textcolor",     "wordspace",
    "letterspace",     "baselineskip",    "linespace",    "parindent",     "parskip"};

namespace {

// Returns -1 for a name that isn't tracked. PushSpan uses the result for "fontweight" without a
// check, so that name has to stay in the list.
int TrackedIndex(std::string_view lowerName) {
    // Views made once: a comparison looks at the lengths first.
    static const auto names = [] {
        std::array<std::string_view, TrackedCount> views;
        for (size_t i = 0; i < TrackedCount; ++i) views[i] = TrackedNames[i];
        return views;
    }();
    for (size_t i = 0; i < names.size(); ++i)
        if (lowerName == names[i]) return static_cast<int>(i);
    return -1;
}

// The tracked attributes of an element text, as (index, raw value) pairs.
std::vector<std::pair<int, std::string>> TrackedPairs(std::string_view elementText) {
    std::vector<std::pair<int, std::string>> out;
    AttributeList pairs;
    ReadAttributePairs(elementText, pairs);
    for (auto& [name, value] : pairs) {
        if (winapi::EqualsNoCaseAscii(name, "objid")) continue;
        int index = TrackedIndex(winapi::LowerAscii(name));
        if (index >= 0) out.emplace_back(index, value);
    }
    return out;
}

struct InlineSpan {
    std::string_view Name;
    uint16_t Start;
    uint16_t End;
};

// These elements become a plain start or end tag. They change no tracked attribute, so
// ParseContent writes them without PushSpan or PopSpan. Names are lowercase to match the lowered
// element name.
const InlineSpan InlineSpans[] = {
    {"italic", lrfcommon::TagItalicStart, lrfcommon::TagItalicEnd},
    {"yoko", lrfcommon::TagYokoStart, lrfcommon::TagYokoEnd},
    {"tate", lrfcommon::TagTateStart, lrfcommon::TagTateEnd},
    {"nekase", lrfcommon::TagNekaseStart, lrfcommon::TagNekaseEnd},
    {"rubi", lrfcommon::TagRubiStart, lrfcommon::TagRubiEnd},
    {"oyamoji", lrfcommon::TagOyamojiStart, lrfcommon::TagOyamojiEnd},
    {"rubimoji", lrfcommon::TagRubimojiStart, lrfcommon::TagRubimojiEnd},
    {"sup", lrfcommon::TagSupStart, lrfcommon::TagSupEnd},
    {"sub", lrfcommon::TagSubStart, lrfcommon::TagSubEnd},
    {"nobr", lrfcommon::TagNoBrStart, lrfcommon::TagNoBrEnd},
    {"empdots", lrfcommon::TagEmpDotsStart, lrfcommon::TagEmpDotsEnd},
    // A line break is one tag: it opens and closes at once.
    {"cr", lrfcommon::TagLineBreak, lrfcommon::TagLineBreak},
};

// Elements at which the content is split. Each name needs an entry in InlineSpans or a branch in
// ParseContent; an element without either would write no tag, and just the text after it would be
// kept.
const char* const SplitList =
    "Italic|Yoko|Tate|Nekase|Rubi|Oyamoji|Rubimoji|Sup|Sub|NoBR|EmpDots|CR|Bold||"
    "Span|CharButton|P|EmpLine|Box";

}  // namespace

// The style search runs once per label, and later blocks with the same label take the values from
// the cache. The label is escaped so that a dot or bracket in it matches only itself.
void InitTextAttrState(TextAttrState& state, const std::string& styleLabel) {
    auto& cache = State().StyleValues;
    auto it = cache.find(styleLabel);
    if (it == cache.end()) {
        if (styleLabel.empty()) FatalError(Text(Msg::UnknownStyle));
        Found found =
            Search("<[^>]+stylelabel=\"" + EscapeRegex(styleLabel) + "\"[^>]+>", State().StyleText);
        if (!found.Ok) FatalError(Text(Msg::UnknownStyle));
        // An attribute that the style doesn't give stays an empty string, which PushSpan reads as
        // no weight in force.
        std::vector<std::string> values(TrackedCount);
        for (auto& [index, value] : TrackedPairs(found.Group(0)))
            values[static_cast<size_t>(index)] = value;
        it = cache.emplace(styleLabel, std::move(values)).first;
    }
    // Base and Current start out equal, so RestoreAll has nothing to write until a span changes a
    // value.
    for (size_t i = 0; i < TrackedCount; ++i) state.Base[i] = state.Current[i] = it->second[i];
    state.Saved.clear();
    state.Open.clear();
}

// Records what a start tag changes, so that PopSpan can undo it. With fontsize 100 in force, a
// span that sets 120 saves a Span text with fontsize 100 and makes 120 current. elementText may be
// replaced, and the caller must encode the replaced text.
void PushSpan(TextAttrState& state, std::string& elementText, const std::string& name) {
    if (name == "bold") {
        // Twice the weight in force; without a weight bold changes nothing.
        const std::string& weight = state.Current[static_cast<size_t>(TrackedIndex("fontweight"))];
        // With a weight of 400 in force, the element becomes a span with fontweight 800, which the
        // loop below then handles like a written one.
        elementText = weight.empty() ? "<span>"
                                     : "<span fontweight=\"" +
                                           std::to_string(2 * LeadingNumber(weight)) + "\">";
    }
    std::string restore;
    for (auto& [index, value] : TrackedPairs(elementText)) {
        std::string& current = state.Current[static_cast<size_t>(index)];
        restore +=
            std::string(" ") + TrackedNames[static_cast<size_t>(index)] + "=\"" + current + "\"";
        current = value;
    }
    if (!restore.empty()) restore = "<Span " + restore + ">";
    // The position is taken before the entry is added, so it is the index of the new entry. An
    // entry is made even when nothing tracked changes, as otherwise the close of this element
    // would undo an outer one of the same name.
    state.Open[name].push_back(state.Saved.size());
    state.Saved.emplace_back(name, restore);
}

void PopSpan(TextAttrState& state, std::string& out, const std::string& name) {
    // The end of a paragraph goes back to the block's style in one step and forgets the spans
    // still open. A close that comes later for one of them finds no entry and changes nothing.
    if (name == "p") {
        RestoreAll(state, out);
        state.Saved.clear();
        state.Open.clear();
        return;
    }
    // The most recent unused entry of this name.
    auto open = state.Open.find(name);
    // A close without an open leaves out as the caller passed it.
    if (open == state.Open.end() || open->second.empty()) return;
    auto& entry = state.Saved[open->second.back()];
    open->second.pop_back();
    out = entry.second;
    for (auto& [index, value] : TrackedPairs(out))
        state.Current[static_cast<size_t>(index)] = value;
    // Spans may close out of order. If a span at position 0 closes before a charbutton at position
    // 1, its entry stays as a used one, so that the position held in Open for the charbutton
    // remains right; when the charbutton closes, both are dropped.
    entry.first.clear();
    // Used entries at the end can never be found again: dropping them keeps
    // nested spans from piling up.
    while (!state.Saved.empty() && state.Saved.back().first.empty()) state.Saved.pop_back();
}

// Writes just the attributes that differ from the style: a base fontsize of 100 and a current one
// of 120 give a Span text with fontsize 100. It is empty when nothing differs. Current equals Base
// afterwards.
void RestoreAll(TextAttrState& state, std::string& out) {
    out.clear();
    for (size_t i = 0; i < TrackedCount; ++i) {
        if (state.Current[i] == state.Base[i]) continue;
        out += std::string(" ") + TrackedNames[i] + "=\"" + state.Base[i] + "\"";
        state.Current[i] = state.Base[i];
    }
    if (!out.empty()) out = "<Span " + out + " >";
}

void TextBuilder::AppendText(std::string_view text) {
    // A line break standing alone between two tags is layout of the source, not book text.
    if (text.empty() || text == "\r\n" || text == "\r" || text == "\n") return;
    // A "<" here began no tag that the split could read (an unterminated
    // one, or a sign not written as a reference): it is not reading text.
    if (size_t lt = text.find('<'); lt != std::string_view::npos)
        FatalError(Format(Msg::BareLessThan, {std::to_string(LineOf(text.substr(lt)))}));
    // Text without references goes to the stream as it stands, uncopied.
    std::string decoded;
    // view may point into decoded, so decoded is declared outside the condition and lives as long
    // as view does.
    std::string_view view = text;
    if (text.find('&') != std::string_view::npos) view = decoded = DecodeEntities(text);
    // One line break at the start is dropped, so a line feed followed by Hello gives Hello. The
    // length is tested after decoding, and text under three bytes is kept whole.
    if (view.size() >= 3) {
        if (view[0] == '\n')
            view.remove_prefix(1);
        else if (view[0] == '\r')
            view.remove_prefix(2);
    }
    // The text goes straight into the stream bytes and not through AddStreamChunk, so the stream
    // is marked as present here.
    SetHasStream(true);
    winapi::AppendUtf8AsUtf16Le(StreamBytes(), view);
}

// Turns the content into stream chunks in source order: for each piece first the tag, then the
// text up to the next tag. The attribute state starts from the block's text style on each call.
// Empty content returns before the style is looked up, so its label isn't checked.
void TextBuilder::ParseContent(std::string_view content) {
    if (content.empty()) return;
    TextAttrState state;
    InitTextAttrState(state, textStyle_);
    SplitResult split = SplitSection(SplitList, content);
    if (split.Pieces.empty()) {
        AppendText(content);
        return;
    }
    // Text in front of the first tag and after the last one is book text too.
    AppendText(content.substr(0, split.FirstTag));
    for (size_t i = 0; i < split.Pieces.size(); ++i) {
        std::string_view piece = split.Pieces[i];
        TagParts tag = ParseTag(piece, false);
        // The text after the last tag is taken from the content itself, starting where that tag
        // ends.
        std::string_view rest =
            i + 1 == split.Pieces.size() ? content.substr(split.LastTagEnd) : tag.Rest;
        if (!tag.Ok) {
            AppendText(rest);
            continue;
        }
        const std::string lowerName = winapi::LowerAscii(ElementName(piece));
        // Compared as a view: lengths first, as most names differ in length.
        const std::string_view name = lowerName;
        bool handled = false;
        for (const InlineSpan& span : InlineSpans) {
            if (name == span.Name) {
                AddStreamChunk(Tag(tag.IsEnd ? span.End : span.Start));
                handled = true;
                break;
            }
        }
        if (!handled && (name == "p" || name == "span" || name == "empline" || name == "box" ||
                         name == "charbutton" || name == "bold")) {
            // PushSpan may replace h, as it does for bold, and PopSpan puts the restoring Span
            // text in it. Either way h then holds the attributes to encode, so a start and an end
            // take the same path below.
            std::string h = "<" + std::string(tag.Body) + ">";
            if (tag.IsEnd)
                PopSpan(state, h, lowerName);
            else
                PushSpan(state, h, lowerName);
            // Made with type 0 and id 0, the builder writes bare tags without an object around
            // them, as the stream needs.
            TextAttrBuilder scratch(0, 0, nullptr, &tables::Inline);
            ParseAttributes(scratch, h);
            if (name == "p") {
                scratch.SetAttribute(tag.IsEnd ? "EndParagraph" : "BeginParagraph", "");
            } else if (name == "empline") {
                scratch.SetAttribute(tag.IsEnd ? "EndEmpLine" : "BeginEmpLine", "");
            } else if (name == "charbutton") {
                if (tag.IsEnd) {
                    scratch.SetAttribute("EndCharButton", "");
                } else {
                    // A start tag is read twice: above against the Inline table for text
                    // attributes, and here against the table of the button's own ones. Box does
                    // the same with BoxLine.
                    scratch.SetTable(&tables::CharButtonRef);
                    ParseAttributes(scratch, "<" + std::string(tag.Body) + ">");
                }
            } else if (name == "box") {
                if (tag.IsEnd) {
                    scratch.SetAttribute("EndBox", "");
                } else {
                    scratch.SetTable(&tables::BoxLine);
                    ParseAttributes(scratch, "<" + std::string(tag.Body) + ">");
                }
            }
            std::string bytes = scratch.Write();
            // A span that changes nothing the table knows gives no bytes, and then no chunk is
            // added.
            if (!bytes.empty()) AddStreamChunk(bytes);
            // An element closed in its own tag has no end tag to come, so its end is written here,
            // followed by the attributes it changed. Without the PopSpan its entry would stay open
            // and be taken by the next close of that name.
            if (tag.IsEmpty) {
                if (name == "p")
                    AddStreamChunk(Tag(lrfcommon::TagParagraphEnd));
                else if (name == "charbutton")
                    AddStreamChunk(Tag(lrfcommon::TagCharButtonEnd));
                else if (name == "box")
                    AddStreamChunk(Tag(lrfcommon::TagBoxEnd));
                else if (name == "empline")
                    AddStreamChunk(Tag(lrfcommon::TagEmpLineEnd));
                std::string r;
                PopSpan(state, r, lowerName);
                if (!r.empty()) {
                    TextAttrBuilder restore(0, 0, nullptr, &tables::Inline);
                    ParseAttributes(restore, r);
                    std::string restoreBytes = restore.Write();
                    if (!restoreBytes.empty()) AddStreamChunk(restoreBytes);
                }
            }
        }
        AppendText(rest);
    }
}

}  // namespace sourcepress
