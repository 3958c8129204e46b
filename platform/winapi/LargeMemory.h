#pragma once
// Book-sized buffers and the memory system: on a virtual machine each first
// touch of a small page is a costly trap, and a whole-book pass touches
// thousands of them. Asking for large pages on such a buffer turns them into
// a few hundred; where the system has no large pages nothing changes.
#include <cstddef>
#include <string>

namespace winapi {

// Advises large pages for the whole large-page-aligned part of the range
// (call it before the buffer is first written).
void AdviseLargePages(void* data, size_t size);
// Room for `size` characters in a string that is about to be filled, on large
// pages where the room is fresh memory.
void ReserveOnLargePages(std::string& text, size_t size);
// Called once at a program's start: book-sized blocks come from the heap and
// stay there when freed, so that the next whole-book pass reuses pages that
// are already touched instead of mapping and faulting in fresh ones.
void KeepBookMemoryForReuse();

}  // namespace winapi
