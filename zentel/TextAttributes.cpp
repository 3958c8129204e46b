/*
 * Keeps the values of nested text attributes and looks up the styles they start from. A layer
 * holds one value per attribute, empty where the level sets nothing, so PushLayer and PopLayer
 * keep the stacks in step and an outer value shows through an empty one. The registry fills an
 * entry from a style element, learns its kind through SetKind afterwards, and is searched through
 * an index that is rebuilt on the first search after a change. ResolveTextStyle joins the two by
 * turning a style into a layer.
 */
#include "zentel/TextAttributes.h"

#include "zentel/Log.h"

namespace zentel {
namespace {
// Views of the literals: a comparison looks at the lengths first.
const std::string_view Names[TextAttributeCount] = {
    "baselineskip",    "charspace",   "empdotscode",    "empdotsfontname", "empdotsposition",
    "emplineposition", "emplinetype", "fontfacename",   "fontsize",        "fontweight",
    "fontwidth",       "letterspace", "linecolor",      "linespace",       "textlinewidth",
    "parindent",       "parskip",     "refempdotsfont", "rubyadjust",      "rubyalign",
    "rubyoverhang",    "textbgcolor", "textcolor",      "wordspace"};
}  // namespace

int TextAttributeIndexOf(std::string_view name) {
    for (int i = 0; i < TextAttributeCount; ++i)
        if (name == Names[i]) return i;
    return -1;
}

const char* TextAttributeName(int index) {
    // The views are of literals, so data() ends in a zero byte. The index is not checked and must
    // be 0 to 23.
    return Names[index].data();
}

std::string TextAttributeStacks::TopValue(int i) const {
    return stacks_[i].empty() ? std::string() : stacks_[i].back();
}

const std::string& TextAttributeStacks::EffectiveValue(int i) const {
    // The result refers to this shared empty string or into the stack; in the latter case it must
    // not be kept across a push or pop of that attribute.
    static const std::string none;
    for (auto it = stacks_[i].rbegin(); it != stacks_[i].rend(); ++it)
        if (!it->empty()) return *it;
    return none;
}

void TextAttributeStacks::PushLayer(const TextAttributeValues& record) {
    for (int i = 0; i < TextAttributeCount; ++i) PushValue(i, record[i]);
}
uint32_t TextAttributeStacks::PopLayer() {
    uint32_t set = 0;
    for (int i = 0; i < TextAttributeCount; ++i) {
        if (stacks_[i].empty()) continue;
        // A layer that set just the font size, index 8, gives 0x100.
        if (!stacks_[i].back().empty()) set |= uint32_t{1} << i;
        stacks_[i].pop_back();
    }
    return set;
}
void TextAttributeStacks::TopLayer(TextAttributeValues& record) const {
    for (int i = 0; i < TextAttributeCount; ++i) record[i] = TopValue(i);
}

bool TextStyleRegistry::RegisterStyleAttributes(const xml::SaxAttributes& attributes) {
    if (entries_.size() >= Capacity) {
        LogError(CurrentLine(),
                 "Too many style elements (at most " + std::to_string(Capacity) + ")");
        return false;
    }
    auto entry = std::make_unique<TextAttributeStacks>();
    for (const xml::SaxAttribute& a : attributes) {
        int i = TextAttributeIndexOf(a.localName);
        if (i >= 0) {
            entry->PushValue(i, a.value);
        } else if (a.localName == "linewidth") {
            LogWarning(0, "古いバージョンのコマンドが使われています");
            entry->PushValue(AttrTextLineWidth, a.value);
        } else if (a.localName == "stylelabel") {
            entry->SetLabel(a.value);
        }
    }
    entries_.push_back(std::move(entry));
    indexValid_ = false;
    return true;
}

const TextAttributeStacks* TextStyleRegistry::Find(uint16_t kind, std::string_view label,
                                                   bool anyLabel) const {
    if (!indexValid_) {
        // First entry per kind and label, and per kind alone.
        index_.clear();
        for (const auto& e : entries_) {
            std::string k(1, static_cast<char>('0' + e->Kind()));
            // emplace leaves an existing key alone, so the earliest style wins when a label is
            // repeated.
            index_.emplace(k, e.get());
            index_.emplace(k + '\0' + e->Label(), e.get());
        }
        indexValid_ = true;
    }
    std::string key(1, static_cast<char>('0' + kind));
    // Kind 2 with label "a" gives "2", a zero byte and "a". With an empty label the zero byte
    // still tells the key from that of the kind alone.
    if (!anyLabel) key += '\0' + std::string(label);
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second;
}

const TextAttributeStacks* TextStyleRegistry::FindTextStyle(std::string_view label) const {
    return Find(2, label, false);
}
const TextAttributeStacks* TextStyleRegistry::FindSpanStyle(std::string_view label) const {
    return Find(3, label, false);
}
const TextAttributeStacks* TextStyleRegistry::FindBookStyle() const {
    return Find(1, {}, true);
}

void TextStyleRegistry::ResolveTextStyle(TextAttributeStacks& target,
                                         std::string_view label) const {
    const TextAttributeStacks* t = FindTextStyle(label);
    const TextAttributeStacks* b = FindBookStyle();
    for (int i = 0; i < TextAttributeCount; ++i) {
        // An unknown label still pushes a full layer, empty but for the book style's emphasis and
        // ruby values.
        std::string v = t ? t->TopValue(i) : std::string();
        bool fallback = (i >= AttrEmpDotsCode && i <= AttrEmpLineType) ||
                        (i >= AttrRefEmpDotsFont && i <= AttrRubyOverhang);
        if (fallback && v.empty() && b) v = b->TopValue(i);
        target.PushValue(i, v);
    }
}

}  // namespace zentel
