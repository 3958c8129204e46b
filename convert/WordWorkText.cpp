/*
 * Keeps the single state object that the pipeline's stages share by reference, and looks
 * paragraphs up in its patterns.
 */
#include "convert/WordWorkText.h"

namespace convert {
namespace {
WordPipelineState State;
}

WordPipelineState& WordPipeline() {
    return State;
}
void ResetWordPipeline() {
    // Assigns in place: references from WordPipeline() stay valid, those into its lists do not.
    State = WordPipelineState{};
}

std::optional<textlib::PatternLine> PatternOfParagraph(const std::string& plain) {
    const auto& patterns = State.Patterns;
    if (patterns.empty()) return std::nullopt;
    const auto kind = patterns.find(textlib::PatternKey(plain));
    if (kind == patterns.end()) return std::nullopt;
    return kind->second;
}

}  // namespace convert
