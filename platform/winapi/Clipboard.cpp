/*
 * Routes clipboard access through one process-wide pointer, with an in-memory fallback, and hands
 * out format numbers from a separate locked table.
 */
#include "platform/winapi/Clipboard.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/winapi/SafeWrite.h"

namespace winapi {
namespace {
IClipboard*& Slot() {
    static IClipboard* clipboard = nullptr;
    return clipboard;
}
}  // namespace

IClipboard& Clipboard() {
    static MemoryClipboard memory;
    return Slot() ? *Slot() : memory;
}

bool MemoryClipboard::SaveBitmap(const std::string& fsPath) {
    if (!bitmapFile) return false;
    return ReplaceFile(fsPath, std::string_view(bitmapFile->data(), bitmapFile->size()));
}

// Keeps the bare pointer without owning it, so the object must outlive its use; null brings the
// in-memory clipboard back.
void SetClipboard(IClipboard* clipboard) {
    Slot() = clipboard;
}

uint32_t RegisterClipboardFormat(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, uint32_t> numbers;
    std::lock_guard<std::mutex> lock(mutex);
    if (name.empty()) return 0;
    auto it = numbers.find(name);
    if (it != numbers.end()) return it->second;
    // Registered formats take numbers from 0xC000 on, as the system gives them.
    uint32_t n = 0xC000u + static_cast<uint32_t>(numbers.size());
    // Entries are never removed, so the size taken before this insertion is unused: first name
    // 0xC000, second 0xC001.
    numbers[name] = n;
    return n;
}

}  // namespace winapi
