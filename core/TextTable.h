#pragma once
// A folder's table of texts keyed by an enum: the key is checked when the
// code compiles, the text is written once.
#include <cstddef>

namespace core {

template <class Id>
struct TextEntry {
    Id Key;
    const char* Text;
};

// The text of `id`; "" for a key the table leaves out.
template <class Id, std::size_t N>
constexpr const char* TextOf(const TextEntry<Id> (&table)[N], Id id) {
    for (const TextEntry<Id>& e : table)
        if (e.Key == id) return e.Text;
    return "";
}

}  // namespace core
