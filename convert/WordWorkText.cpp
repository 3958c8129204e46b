#include "convert/WordWorkText.h"

namespace convert {
namespace {
WordPipelineState State;
}

WordPipelineState& WordPipeline() {
    return State;
}
void ResetWordPipeline() {
    State = WordPipelineState{};
}

}  // namespace convert
