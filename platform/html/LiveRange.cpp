/*
 * Keeps, per document, a list of pointers to its live ranges, so that one NoteEdit call after a
 * text edit shifts both ends of each. Construction and assignment list a range under its document;
 * destruction removes it. A range without a document is not listed.
 */
#include "platform/html/LiveRange.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace html {

namespace {

// Live ranges by document; the layer runs on one thread.
std::unordered_map<const Document*, std::vector<LiveRange*>>& Registry() {
    static std::unordered_map<const Document*, std::vector<LiveRange*>> registry;
    return registry;
}

}  // namespace

// For the edit [10, 14) -> [10, 11), point 10 stays, 12 goes to 10 and 20 becomes 17.
int ShiftedPoint(int point, int start, int oldEnd, int newEnd) {
    if (point <= start) return point;
    if (point < oldEnd) return start;
    // Collapsed blanks can put newEnd before start: with [10, 14) -> [10, 9), point 14 gives 9,
    // raised to 10.
    return std::max(start, point + (newEnd - oldEnd));
}

LiveRange::LiveRange() = default;

LiveRange::LiveRange(const TextRange& r) : TextRange(r) {
    Register();
}

LiveRange::LiveRange(const LiveRange& r) : TextRange(r) {
    Register();
}

LiveRange& LiveRange::operator=(const TextRange& r) {
    // Must precede the assignment's Register, which overwrites registeredDoc_, the key to the old
    // list.
    Unregister();
    TextRange::operator=(r);
    Register();
    return *this;
}

LiveRange& LiveRange::operator=(const LiveRange& r) {
    return *this = static_cast<const TextRange&>(r);
}

LiveRange::~LiveRange() {
    Unregister();
}

void LiveRange::Register() {
    registeredDoc_ = Doc();
    if (registeredDoc_ != nullptr) Registry()[registeredDoc_].push_back(this);
}

void LiveRange::Unregister() {
    if (registeredDoc_ == nullptr) return;
    auto it = Registry().find(registeredDoc_);
    if (it != Registry().end()) {
        std::erase(it->second, this);
        // Dropping the empty list keeps no key for a document without live ranges.
        if (it->second.empty()) Registry().erase(it);
    }
    registeredDoc_ = nullptr;
}

void LiveRange::NoteEdit(const Document* doc, int start, int oldEnd, int newEnd) {
    auto it = Registry().find(doc);
    if (it == Registry().end()) return;
    for (LiveRange* r : it->second) {
        // The stored points, not the clamped ones: the document's length has
        // already changed.
        r->start_ = ShiftedPoint(r->start_, start, oldEnd, newEnd);
        r->end_ = ShiftedPoint(r->end_, start, oldEnd, newEnd);
    }
}

int LiveRange::CountOn(const Document* doc) {
    auto it = Registry().find(doc);
    return it == Registry().end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace html
