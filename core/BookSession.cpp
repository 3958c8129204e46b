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

SessionInUse::SessionInUse(BookSession& session) : before_(Bound()) {
    Bound() = &session;
}

SessionInUse::~SessionInUse() {
    Bound() = before_;
}

}  // namespace core
