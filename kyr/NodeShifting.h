#pragma once
// Shifting node lines of the source view one step (NodeShift pixels) to the
// right or the left: their DIV start tags' margins rewritten in one pass.
#include <optional>
#include <string>

#include "platform/html/Dom.h"

namespace kyr {

// The markup with every node start tag moved one step; nothing when a left
// shift of a single node cannot move it. Tags that read the same move alike.
std::optional<std::string> ShiftNodeMarkup(const std::string& markup, bool right, int16_t step,
                                           bool singleNode);
void ShiftNodesRight(html::Document& doc);
void ShiftNodesLeft(html::Document& doc);

}  // namespace kyr
