#pragma once
// A listener on the loopback interface at a port of the system's choosing,
// which answers nobody: a connection waits in its queue, so that a test sees
// whether anything came at all without serving it.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace fctest {

// A stream socket (of `type`, SOCK_NONBLOCK added for one that never waits)
// listening on the loopback interface at a port of the system's choosing,
// whose number goes to `port`.
inline int ListenOnLoopback(int backlog, int& port, int type = SOCK_STREAM) {
    const int fd = socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd, backlog);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

class LoopbackListener {
  public:
    LoopbackListener() { fd_ = ListenOnLoopback(64, port_, SOCK_STREAM | SOCK_NONBLOCK); }
    ~LoopbackListener() { close(fd_); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // True when a connection came since the last call.
    bool Reached() const {
        const int client = accept(fd_, nullptr, nullptr);
        if (client >= 0) close(client);
        return client >= 0;
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace fctest
