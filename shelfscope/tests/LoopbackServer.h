#pragma once
// A server on the loopback interface that the test scripts: each accepted
// connection runs the test's handler on a thread of its own, which reads
// what the connection sent and answers, closes or resets as the case needs.
// Every read is bounded in time, so a connection that stalls fails the test
// instead of hanging it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/testmain/LoopbackListener.h"

namespace shelftest {

class Peer {
  public:
    explicit Peer(int fd) : fd_(fd) {
        timeval bound{10, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    }
    ~Peer() {
        if (fd_ >= 0) close(fd_);
    }

    // Up to and including the blank line that ends a request header.
    std::string ReadRequest() {
        std::string got;
        char c;
        while (got.find("\r\n\r\n") == std::string::npos && got.size() < 1 << 20) {
            if (recv(fd_, &c, 1, 0) != 1) break;
            got += c;
        }
        return got;
    }
    std::string ReadExactly(size_t n) {
        std::string got;
        char c;
        while (got.size() < n && recv(fd_, &c, 1, 0) == 1) got += c;
        return got;
    }
    // Up to and including the next zero byte.
    std::string ReadThroughZero() {
        std::string got;
        char c;
        while (recv(fd_, &c, 1, 0) == 1) {
            got += c;
            if (c == '\0') break;
        }
        return got;
    }
    void Send(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t w = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (w <= 0) return;
            done += static_cast<size_t>(w);
        }
    }
    // Waits until the other side has closed (or reset) the connection.
    void WaitForClose() {
        char c;
        while (recv(fd_, &c, 1, 0) > 0) {
        }
    }
    void Reset() {
        linger hard{1, 0};
        setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

class LoopbackServer {
  public:
    using Handler = std::function<void(Peer&)>;

    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = fctest::ListenOnLoopback(8, port_);
        pipe(stop_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        char one = 1;
        [[maybe_unused]] ssize_t w = write(stop_[1], &one, 1);
        thread_.join();
        for (std::thread& t : peers_) t.join();
        close(listen_);
        close(stop_[0]);
        close(stop_[1]);
    }

    int Port() const { return port_; }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Accepted() const { return accepted_; }

    // What the handlers recorded, in the order of the connections.
    void Record(const std::string& bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        records_.push_back(bytes);
        changed_.notify_all();
    }
    std::vector<std::string> Records() {
        std::lock_guard<std::mutex> lock(mutex_);
        return records_;
    }

  private:
    void Serve() {
        for (;;) {
            pollfd fds[2] = {{listen_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (poll(fds, 2, -1) <= 0) continue;
            if (fds[1].revents != 0) return;
            int fd = accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            ++accepted_;
            // Each connection on its own thread: a download that holds one
            // open must not keep the next from being served.
            peers_.emplace_back([this, fd] {
                Peer peer(fd);
                handler_(peer);
            });
        }
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    int stop_[2] = {-1, -1};
    std::atomic<int> accepted_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> records_;
    std::vector<std::thread> peers_;
    std::thread thread_;
};

}  // namespace shelftest
