#pragma once
// No exception leaves this layer: an entry point that fails (memory, or a
// fault of its own) reports failure instead.
#include <exception>

namespace html {

template <class F>
bool Guarded(F&& f) {
    try {
        return f();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace html
