/*
 * Wraps blocking IPv4 connects and single sends and receives, and turns socket readiness into
 * notifications for a handler. Watch and Poll fill a queue, and Pump empties it by calling the
 * handler on the thread that runs Pump. A pipe polled beside the sockets lets Wake end a wait
 * early. Sockets are not owned by the notifier: closing them is left to the caller.
 */
#include "platform/net/Sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace net {

uint32_t ResolveIPv4(const std::string& host) {
    in_addr dotted{};
    if (inet_pton(AF_INET, host.c_str(), &dotted) == 1) return dotted.s_addr;
    if (host.empty() || host.find('\0') != std::string::npos) return 0xFFFFFFFFu;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return 0xFFFFFFFFu;
    }
    uint32_t address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return address;
}

Socket ConnectBlocking(uint32_t addressNetworkOrder, uint16_t port) {
    if (addressNetworkOrder == 0xFFFFFFFFu || port == 0) return InvalidSocket;
    Socket s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (s < 0) return InvalidSocket;
    // Zero linger time makes close() reset the connection and drop data not yet sent, instead of
    // finishing it in the background.
    linger hard{1, 0};
    if (setsockopt(s, SOL_SOCKET, SO_LINGER, &hard, sizeof hard) != 0) {
        close(s);
        return InvalidSocket;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = addressNetworkOrder;
    int rc;
    do {
        rc = connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        close(s);
        return InvalidSocket;
    }
    return s;
}

int SendBytes(Socket s, const std::string& bytes) {
    if (bytes.empty()) return 0;
    // May take fewer bytes than given, so the caller must send the rest. MSG_NOSIGNAL turns a
    // vanished peer into -1 instead of a SIGPIPE that would end the process.
    ssize_t sent = send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    return sent < 0 ? -1 : static_cast<int>(sent);
}

int ReceiveBytes(Socket s, char* buffer, int capacity) {
    if (capacity <= 0) return 0;
    ssize_t got = recv(s, buffer, static_cast<size_t>(capacity), MSG_DONTWAIT);
    // Nothing waiting gives 0, as does the peer's orderly end; the close notification is what
    // marks the end.
    if (got < 0) return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    return static_cast<int>(got);
}

void ShutdownBoth(Socket s) {
    if (s >= 0) shutdown(s, SHUT_RDWR);
}

void CloseSocket(Socket s) {
    if (s >= 0) close(s);
}

std::unique_ptr<Notifier> Notifier::Create(Handler handler) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    return std::unique_ptr<Notifier>(new Notifier(std::move(handler), ends[0], ends[1]));
}

Notifier::Notifier(Handler handler, int wakeRead, int wakeWrite)
    : handler_(std::move(handler)), wakeRead_(wakeRead), wakeWrite_(wakeWrite) {}

Notifier::~Notifier() {
    close(wakeRead_);
    close(wakeWrite_);
}

void Notifier::Watch(Socket s) {
    watched_.insert(s);
    // The system reuses descriptor numbers, so a close noted for an earlier socket of the same
    // number must not keep this one out of Poll.
    closeSent_.erase(s);
    queue_.push_back({s, EventWrite});
}

void Notifier::Forget(Socket s) {
    watched_.erase(s);
    closeSent_.erase(s);
    std::erase_if(queue_, [s](const Posted& p) { return p.socket == s; });
}

void Notifier::Wake() {
    char one = 1;
    // If the pipe is full the write fails, but then it is readable already and the wait ends
    // anyway.
    [[maybe_unused]] ssize_t ignored = write(wakeWrite_, &one, 1);
}

// What a readable socket holds: data (read), its end or an error (close).
void Notifier::QueueReadiness(Socket s) {
    for (const Posted& p : queue_) {
        if (p.socket == s) return;
    }
    char peek;
    // Peeking leaves the byte in place, so data the handler does not read is reported again in a
    // later round.
    ssize_t got = recv(s, &peek, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got > 0) {
        queue_.push_back({s, EventRead});
    } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        int32_t error = got == 0 ? 0 : (errno & 0xFFFF);
        // The event sits in the low 16 bits and the error in the high ones: error 104 adds
        // 0x680000, an orderly end adds 0.
        queue_.push_back({s, EventClose | (error << 16)});
        closeSent_.insert(s);
    }
}

void Notifier::Poll(int timeoutMs) {
    std::vector<pollfd> fds{{wakeRead_, POLLIN, 0}};
    for (Socket s : watched_) {
        // An ended socket stays readable, so polling it again would return at once every time.
        if (!closeSent_.count(s)) fds.push_back({s, POLLIN, 0});
    }
    if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
    char drain[64];
    // Ends when the pipe is empty, because its read end does not block.
    while (read(wakeRead_, drain, sizeof drain) > 0) {
    }
    for (size_t i = 1; i < fds.size(); ++i) {
        if (fds[i].revents != 0) QueueReadiness(fds[i].fd);
    }
}

int Notifier::Pump(int timeoutMs) {
    if (queue_.empty()) Poll(timeoutMs);
    // Only what is queued now: handlers may queue more for the next round.
    size_t due = queue_.size();
    int delivered = 0;
    // A handler may call Forget, which shrinks the queue below the count taken, hence the second
    // test.
    for (; due > 0 && !queue_.empty(); --due) {
        Posted p = queue_.front();
        queue_.pop_front();
        if (!watched_.count(p.socket)) continue;
        handler_(p.socket, p.notification);
        ++delivered;
    }
    return delivered;
}

}  // namespace net
