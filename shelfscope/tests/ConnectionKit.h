#pragma once
// What the connection tests share: a listener that records the events, a
// loop that pumps notifications until an event arrives (bounded, never a
// fixed wait) and a scratch folder.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "shelfscope/ConnectionRouter.h"
#include "shelfscope/DataConnection.h"

namespace shelftest {

struct Recorder : shelfscope::ConnectionListener {
    std::vector<std::string> events;
    std::vector<int32_t> failures;
    int disconnected = 0;
    int64_t lastReceived = -1;
    std::string streamed;
    std::function<void()> onBytes;

    void Connected(int32_t) override { events.push_back("connected"); }
    void Disconnected(int32_t) override {
        events.push_back("disconnected");
        ++disconnected;
    }
    void DownloadFailed(int32_t code, int32_t) override {
        events.push_back("failed " + std::to_string(code));
        failures.push_back(code);
    }
    void BytesReceived(int64_t received, int32_t) override {
        lastReceived = received;
        if (onBytes) onBytes();
    }
    void StreamBytes(int32_t n, const char* bytes, int32_t) override {
        streamed.append(bytes, static_cast<size_t>(n));
    }
    bool Ended() const { return disconnected > 0 || !failures.empty(); }
    // The final outcome: "disconnected" or "failed N".
    std::string Outcome() const { return Ended() ? events.back() : "running"; }
};

// Pumps the shared notifier until `done` holds; false after a generous bound.
inline bool PumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        shelfscope::router::PumpNotifications(50);
    }
    return true;
}

struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "shelfXXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::string File(const std::string& leaf) const { return (path / leaf).string(); }
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A body of `n` bytes that shows where each byte came from.
inline std::string Body(size_t n, char first = 'a') {
    std::string body(n, ' ');
    for (size_t i = 0; i < n; ++i) body[i] = static_cast<char>(first + i % 26);
    return body;
}

}  // namespace shelftest
