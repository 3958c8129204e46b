#pragma once
// The attribute state of one text content parse: the tracked attributes of
// the block's text style and the spans that changed them.
#include <array>
#include <string>
#include <unordered_map>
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
    // Element name -> the positions in Saved of its unused entries, the most
    // recent last, so that a close finds its entry without a scan.
    std::unordered_map<std::string, std::vector<size_t>> Open;
};

// Ends the run when the label names no element of the style section.
void InitTextAttrState(TextAttrState& state, const std::string& styleLabel);
void PushSpan(TextAttrState& state, std::string& elementText, const std::string& name);
void PopSpan(TextAttrState& state, std::string& out, const std::string& name);
void RestoreAll(TextAttrState& state, std::string& out);

}  // namespace sourcepress
