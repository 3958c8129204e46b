#pragma once
// A folder's table of messages keyed by an enum: each key has its English and
// its Russian wording (UTF-8), and the interface language picks one. "%1" and
// "%2" in a wording stand for the values the message names.
#include <cstddef>
#include <string>

#include "core/InterfaceLanguage.h"

namespace core {

template <class Id>
struct MessagePair {
    Id Key;
    const char* English;
    const char* Russian;
};

// The wording of `id` in the given language; "" for a key the table leaves out.
template <class Id, std::size_t N>
std::string PairTextIn(const MessagePair<Id> (&table)[N], Id id, bool russian) {
    for (const MessagePair<Id>& p : table)
        if (p.Key == id) return russian ? p.Russian : p.English;
    return "";
}

// The wording with "%1" and "%2" replaced in one pass, so that a value that
// itself holds "%2" stays as it is.
std::string FillInValues(const std::string& wording, const std::string& first,
                         const std::string& second);

// The wording of `id` in the interface language, the values put in.
template <class Id, std::size_t N>
std::string PairText(const MessagePair<Id> (&table)[N], Id id, const std::string& first = "",
                     const std::string& second = "") {
    return FillInValues(PairTextIn(table, id, UseRussian()), first, second);
}

}  // namespace core
