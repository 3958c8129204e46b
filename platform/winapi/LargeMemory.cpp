#include "platform/winapi/LargeMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace winapi {

void AdviseLargePages(void* data, size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t LargePage = uintptr_t{2} << 20;
    uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + LargePage - 1) & ~(LargePage - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(LargePage - 1);
    // Only a hint: a system that refuses it keeps small pages.
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

void ReserveOnLargePages(std::string& text, size_t size) {
    const size_t before = text.capacity();
    text.reserve(size);
    if (text.capacity() != before) AdviseLargePages(text.data(), text.capacity());
}

void ReleaseReadPages(std::string& text, size_t upTo) {
    static const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto data = reinterpret_cast<uintptr_t>(text.data());
    const uintptr_t begin = (data + page - 1) & ~(page - 1);
    const uintptr_t end = (data + std::min(upTo, text.size())) & ~(page - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

void HandBackFreeMemory() {
    malloc_trim(0);
}

void KeepBookMemoryForReuse() {
    // Blocks up to 32 MB (the allocator's largest threshold) are heap blocks,
    // and freed memory is handed back to the system only past 256 MB.
    constexpr int HeapBlockLimit = 32 << 20;
    constexpr int KeptFreeMemory = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, HeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, KeptFreeMemory);
}

}  // namespace winapi
