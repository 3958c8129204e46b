/*
 * Keeps one process-wide table of connections and hands every socket notification to the
 * connection that holds the socket. Connections enter the table when built and leave it when
 * destroyed, and the shared notifier lives as long as the table has a member. PumpNotifications is
 * the driving call: it delivers what is ready through SocketNotifyProc, then lets each connection
 * check its own silence.
 */
#include "shelfscope/ConnectionRouter.h"

#include <chrono>
#include <memory>
#include <vector>

#include "shelfscope/DataConnection.h"

namespace shelfscope::router {
namespace {

struct RouterState {
    // A null slot is free; `live` counts the others, so it can be smaller than the table.
    std::vector<DataConnection*> slots;
    int live = 0;
    std::unique_ptr<net::Notifier> notifier;
    bool failNext = false;
};

RouterState& State() {
    static RouterState state;
    return state;
}

void SocketNotifyProc(net::Socket socket, int32_t notification) {
    int slot = FindConnectionBySocket(socket);
    // A notification for a socket that no connection holds any more finds no slot and is dropped.
    if (slot >= 0) State().slots[static_cast<size_t>(slot)]->ProcessMessage(notification);
}

}  // namespace

bool RegisterConnection(DataConnection* connection) {
    RouterState& s = State();
    if (FindConnectionIndex(connection) >= 0) return true;
    if (!s.notifier) {
        if (!s.failNext) s.notifier = net::Notifier::Create(SocketNotifyProc);
        s.failNext = false;
        if (!s.notifier) return false;
    }
    // Reusing a freed slot keeps the other indexes unchanged and the table no longer than the most
    // connections alive at once.
    int free = FindFreeConnectionSlot();
    if (free >= 0) {
        s.slots[static_cast<size_t>(free)] = connection;
    } else {
        s.slots.push_back(connection);
    }
    ++s.live;
    return true;
}

void UnregisterConnection(DataConnection* connection) {
    RouterState& s = State();
    int slot = FindConnectionIndex(connection);
    if (slot < 0) return;
    s.slots[static_cast<size_t>(slot)] = nullptr;
    if (--s.live == 0) s.notifier.reset();
}

int FindConnectionIndex(const DataConnection* connection) {
    const auto& slots = State().slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == connection) return static_cast<int>(i);
    }
    return -1;
}

int FindFreeConnectionSlot() {
    return FindConnectionIndex(nullptr);
}

int FindConnectionBySocket(net::Socket socket) {
    // Without this test a connection that has no socket would match.
    if (socket == net::InvalidSocket) return -1;
    const auto& slots = State().slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] && slots[i]->SocketHandle() == socket) return static_cast<int>(i);
    }
    return -1;
}

int SlotCount() {
    return static_cast<int>(State().slots.size());
}
int LiveCount() {
    return State().live;
}
net::Notifier* Notifier() {
    return State().notifier.get();
}

int PumpNotifications(int timeoutMs) {
    net::Notifier* n = Notifier();
    int delivered = n ? n->Pump(timeoutMs) : 0;
    CheckSilentConnections();
    return delivered;
}

// A failure's listener may start or end other connections: the table is
// read afresh for each slot.
void CheckSilentConnections() {
    const auto now = std::chrono::steady_clock::now();
    for (size_t i = 0; i < State().slots.size(); ++i) {
        if (DataConnection* c = State().slots[i]) c->CheckSilence(now);
    }
}

void FailNextNotifierForTest() {
    State().failNext = true;
}

}  // namespace shelfscope::router
