#include "platform/winapi/InstanceChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <utility>

namespace winapi {

namespace {

// An abstract socket address (no file to leave behind or to be replaced by
// another user), made per user.
socklen_t AddressOf(const std::string& name, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const std::string id = "fc-instance-" + std::to_string(getuid()) + "-" + name;
    const size_t n = std::min(id.size(), sizeof addr.sun_path - 2);
    std::memcpy(addr.sun_path + 1, id.data(), n);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

bool PeerIsThisUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

// Waits until the descriptor is readable or the time is over.
bool WaitReadable(int fd, int waitMs) {
    pollfd p{fd, POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return false;
        const int r = poll(&p, 1, static_cast<int>(left));
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
}

// One short message: read what has come (a request or an answer is a line).
bool ReadMessage(int fd, int waitMs, std::string& text) {
    text.clear();
    char buf[256];
    while (text.find('\n') == std::string::npos) {
        if (!WaitReadable(fd, waitMs)) return false;
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return !text.empty();
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > 4096) return false;
    }
    text.erase(text.find('\n'));
    return true;
}

bool WriteMessage(int fd, const std::string& text) {
    const std::string line = text + "\n";
    return send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
}

}  // namespace

InstanceChannel::InstanceChannel(std::string name) : name_(std::move(name)) {}

InstanceChannel::~InstanceChannel() {
    Close();
}

bool InstanceChannel::Listen() {
    if (listenFd_ >= 0) return true;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    sockaddr_un addr;
    const socklen_t len = AddressOf(name_, addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return false;
    }
    listenFd_ = fd;
    return true;
}

bool InstanceChannel::TakeRequest(std::string& request) {
    if (listenFd_ < 0) return false;
    for (;;) {
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return false;
        if (PeerIsThisUser(fd) && ReadMessage(fd, 2000, request)) {
            if (peerFd_ >= 0) close(peerFd_);
            peerFd_ = fd;
            return true;
        }
        close(fd);
    }
}

void InstanceChannel::Answer(const std::string& reply) {
    if (peerFd_ < 0) return;
    WriteMessage(peerFd_, reply);
    close(peerFd_);
    peerFd_ = -1;
}

void InstanceChannel::Close() {
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
}

bool AskRunningInstance(const std::string& name, const std::string& request, int waitMs,
                        std::string& reply) {
    reply.clear();
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un addr;
    const socklen_t len = AddressOf(name, addr);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
                    PeerIsThisUser(fd) && WriteMessage(fd, request) &&
                    ReadMessage(fd, waitMs, reply);
    close(fd);
    return ok;
}

}  // namespace winapi
