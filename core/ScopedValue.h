#pragma once
// A value changed for a while and put back when the scope ends, also on an
// early return: a batch that makes a book into its own folder leaves the
// user's setting as it was.
#include <utility>

namespace core {

template <typename T>
class ScopedValue {
  public:
    ScopedValue(T& value, T temporary) : value_(value), saved_(std::move(value)) {
        value_ = std::move(temporary);
    }
    ~ScopedValue() { value_ = std::move(saved_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

  private:
    T& value_;
    T saved_;
};

}  // namespace core
