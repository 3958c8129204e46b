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
// Hands the whole pages of text[0, upTo) back to the system, so that a
// one-way pass over a book it then drops holds only what it has yet to read.
// Those pages read as zeros afterwards: only a pass that never looks back
// may call it.
void ReleaseReadPages(std::string& text, size_t upTo);
// Hands the free memory the allocator keeps back to the system: before a
// buffer bigger than any freed one, the copies freed so far would otherwise
// stay beside it.
void HandBackFreeMemory();
// Called once at a program's start: book-sized blocks come from the heap and
// stay there when freed, so that the next whole-book pass reuses pages that
// are already touched instead of mapping and faulting in fresh ones.
void KeepBookMemoryForReuse();

}  // namespace winapi
