#pragma once
// Text attributes inherited through nesting (one stack per attribute, one
// layer per open level) and the registry of book, text and span styles.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xml/SaxReader.h"

namespace zentel {

inline constexpr int TextAttributeCount = 24;
enum TextAttributeIndex {
    AttrBaselineSkip = 0,
    AttrCharSpace,
    AttrEmpDotsCode,
    AttrEmpDotsFontName,
    AttrEmpDotsPosition,
    AttrEmpLinePosition,
    AttrEmpLineType,
    AttrFontFaceName,
    AttrFontSize,
    AttrFontWeight,
    AttrFontWidth,
    AttrLetterSpace,
    AttrLineColor,
    AttrLineSpace,
    AttrTextLineWidth,
    AttrParIndent,
    AttrParSkip,
    AttrRefEmpDotsFont,
    AttrRubyAdjust,
    AttrRubyAlign,
    AttrRubyOverhang,
    AttrTextBgColor,
    AttrTextColor,
    AttrWordSpace
};

// The index of a text attribute name ("linewidth" is not one), or -1.
int TextAttributeIndexOf(std::string_view name);
const char* TextAttributeName(int index);

using TextAttributeValues = std::array<std::string, TextAttributeCount>;

class TextAttributeStacks {
  public:
    void PushValue(int i, const std::string& value) { stacks_[i].push_back(value); }
    std::string TopValue(int i) const;
    // The innermost value that is not empty, or "".
    const std::string& EffectiveValue(int i) const;

    void PushLayer(const TextAttributeValues& record);
    // Pops one layer: bit i set when the popped value of attribute i was not
    // empty.
    uint32_t PopLayer();
    void TopLayer(TextAttributeValues& record) const;

    const std::string& Label() const { return label_; }
    void SetLabel(std::string label) { label_ = std::move(label); }
    uint16_t Kind() const { return kind_; }
    void SetKind(uint16_t kind) { kind_ = kind; }

  private:
    std::array<std::vector<std::string>, TextAttributeCount> stacks_;
    std::string label_;
    uint16_t kind_ = 0;
};

class TextStyleRegistry {
  public:
    static constexpr size_t Capacity = 4096;

    // Adds an entry filled from a style element's attributes; false (with a
    // logged error, nothing added) when the table is full.
    bool RegisterStyleAttributes(const xml::SaxAttributes& attributes);
    TextAttributeStacks* CurrentEntry() {
        return entries_.empty() ? nullptr : entries_.back().get();
    }
    void SetKind(TextAttributeStacks* entry, uint16_t kind) {
        if (entry) entry->SetKind(kind);
        indexValid_ = false;
    }
    const TextAttributeStacks* FindTextStyle(std::string_view label) const;
    const TextAttributeStacks* FindSpanStyle(std::string_view label) const;
    const TextAttributeStacks* FindBookStyle() const;
    // Pushes one layer onto the target: the text style's values, with the
    // book style's for the emphasis and ruby attributes it leaves empty.
    void ResolveTextStyle(TextAttributeStacks& target, std::string_view label) const;
    size_t Count() const { return entries_.size(); }
    void ReleaseAll() {
        entries_.clear();
        indexValid_ = false;
    }

  private:
    const TextAttributeStacks* Find(uint16_t kind, std::string_view label, bool anyLabel) const;
    std::vector<std::unique_ptr<TextAttributeStacks>> entries_;
    mutable std::unordered_map<std::string, const TextAttributeStacks*> index_;
    mutable bool indexValid_ = false;
};

}  // namespace zentel
