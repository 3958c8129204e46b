#pragma once
// The table of live connections and the socket layer's notifier that they
// share: the notifier is made with the first connection and goes with the
// last, and each notification reaches the connection whose current socket
// it names. The table refers to connections without owning them.
#include <cstdint>

#include "platform/net/Sockets.h"

namespace shelfscope {

class DataConnection;

namespace router {

// False when the notifier cannot be made; the connection then stays out.
bool RegisterConnection(DataConnection* connection);
void UnregisterConnection(DataConnection* connection);
int FindConnectionIndex(const DataConnection* connection);
int FindFreeConnectionSlot();
int FindConnectionBySocket(net::Socket socket);
int SlotCount();
int LiveCount();

// The shared notifier; null while no connection lives.
net::Notifier* Notifier();
// Delivers the ready notifications (the message loop's share of the work),
// then fails the connections that have been silent for too long.
int PumpNotifications(int timeoutMs);
void CheckSilentConnections();

// Makes the next notifier creation fail, as a system out of handles would.
void FailNextNotifierForTest();

}  // namespace router
}  // namespace shelfscope
