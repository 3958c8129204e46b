#pragma once
// The attribute state of one text content parse: the tracked attributes of
// the block's text style and the spans that changed them.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace sourcepress {

constexpr size_t TrackedCount = 25;
extern const std::array<const char*, TrackedCount> TrackedNames;

struct TextAttrState {
    std::array<std::string, TrackedCount> Base;
    std::array<std::string, TrackedCount> Current;
    // (lowercase element name, restore text); an empty name marks a used entry.
    std::vector<std::pair<std::string, std::string>> Saved;
};

// Ends the run when the label names no element of the style section.
void InitTextAttrState(TextAttrState& state, const std::string& styleLabel);
void PushSpan(TextAttrState& state, std::string& elementText, const std::string& name);
void PopSpan(TextAttrState& state, std::string& out, const std::string& name);
void RestoreAll(TextAttrState& state, std::string& out);

}  // namespace sourcepress
