#pragma once
// Blocking TCP sockets over IPv4 with readiness notifications, standing in for
// the socket layer that posts its events to a window. Every call is made on
// the UI thread; notifications are delivered by Notifier::Pump, which the
// program's message loop (or a headless test) calls.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace net {

using Socket = int;
inline constexpr Socket InvalidSocket = -1;

// The notification events, in the low 16 bits of a notification; the high 16
// bits carry the error code of a close.
inline constexpr int32_t EventRead = 1;
inline constexpr int32_t EventWrite = 2;
inline constexpr int32_t EventClose = 32;

inline int32_t EventOf(int32_t notification) {
    return notification & 0xFFFF;
}
inline int32_t ErrorOf(int32_t notification) {
    return (notification >> 16) & 0xFFFF;
}

// An IPv4 address in network order: dotted text directly, else the first
// IPv4 address of the name. 0xFFFFFFFF when the name does not resolve.
uint32_t ResolveIPv4(const std::string& host);

// A connected stream socket with a hard close (closing resets the connection
// at once), or InvalidSocket. The connect blocks.
Socket ConnectBlocking(uint32_t addressNetworkOrder, uint16_t port);

// One send of every byte; the bytes sent or -1.
int SendBytes(Socket s, const std::string& bytes);
// One receive of up to `capacity` bytes without waiting: the count, 0 when
// nothing is there or the peer closed, -1 on an error.
int ReceiveBytes(Socket s, char* buffer, int capacity);
void ShutdownBoth(Socket s);
void CloseSocket(Socket s);

// The hidden window of the socket layer: sockets watched by it have their
// readiness delivered, one notification at a time, to its handler.
class Notifier {
  public:
    using Handler = std::function<void(Socket, int32_t notification)>;

    // Null when the notifier cannot be made (no wake-up channel).
    static std::unique_ptr<Notifier> Create(Handler handler);
    ~Notifier();
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    // Starts notifications of a connected socket; the first is "writable".
    void Watch(Socket s);
    // Stops them and drops those still queued (the number may be reused).
    void Forget(Socket s);
    bool Watches(Socket s) const { return watched_.count(s) != 0; }

    // Waits at most `timeoutMs` for readiness, then delivers what is ready.
    // Returns the number of notifications delivered.
    int Pump(int timeoutMs);
    // Makes a waiting Pump return (from any thread).
    void Wake();

  private:
    Notifier(Handler handler, int wakeRead, int wakeWrite);
    void Poll(int timeoutMs);
    void QueueReadiness(Socket s);

    struct Posted {
        Socket socket;
        int32_t notification;
    };
    Handler handler_;
    int wakeRead_;
    int wakeWrite_;
    std::set<Socket> watched_;
    std::set<Socket> closeSent_;
    std::deque<Posted> queue_;
};

}  // namespace net
