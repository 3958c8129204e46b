#include "core/BookSession.h"

namespace core {
namespace {

BookSession& Standing() {
    static BookSession session;
    return session;
}

BookSession*& Bound() {
    static BookSession* owner = nullptr;
    return owner;
}

}  // namespace

BookSession& Session() {
    BookSession* owner = Bound();
    return owner ? *owner : Standing();
}

void BindSession(BookSession* owner) {
    Bound() = owner;
}

void ResetSession() {
    Session() = BookSession{};
}

}  // namespace core
