#pragma once
// Whole-text edits that other subsystems run on their own copy of a book.

namespace editops {}  // namespace editops
