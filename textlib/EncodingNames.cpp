/*
 * Keeps one fixed table that pairs the name shown for an encoding with its charset name.
 */
#include "textlib/EncodingNames.h"

namespace textlib {

const std::vector<EncodingEntry>& EncodingTable() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference and to the literals it points at.
    static const std::vector<EncodingEntry> table = {
        {"Western Europian (Windows)", "windows-1252"},
        {"Western Europian (ISO)", "iso-8859-1"},
        {"Central Europian (Windows)", "windows-1250"},
        {"Central Europian (ISO)", "iso-8859-2"},
        {"Central Europian (DOS)", "ibm852"},
        {"Cyrillic (Windows)", "windows-1251"},
        {"Cyrillic (KOI8-R)", "koi8-r"},
        {"Cyrillic (KOI8-U)", "koi8-u"},
        {"Cyrillic (ISO)", "iso-8859-5"},
        {"Cyrillic (DOS)", "cp866"},
        {"Baltic (Windows)", "windows-1257"},
        {"Baltic (ISO)", "iso-8859-4"},
        {"Unicode (UTF-8)", "utf-8"},
    };
    return table;
}

}  // namespace textlib
