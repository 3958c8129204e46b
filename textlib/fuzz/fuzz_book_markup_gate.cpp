// Arbitrary bytes as a book's markup through the gate that every opening
// crosses: what the view's engine makes of the result holds no script, no
// event handler and no address of another place, and the result passes the
// gate again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "textlib/BookMarkupGate.h"
#include "textlib/tests/GateViolations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string html(reinterpret_cast<const char*>(data), size);
    textlib::CleanBookMarkup(html);
    if (!textlib::testing::GateViolation(html).empty()) std::abort();
    std::string again = html;
    if (textlib::CleanBookMarkup(again).Changed) std::abort();
    return 0;
}
