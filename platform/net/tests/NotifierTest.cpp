// The socket layer's notifications, pumped by the test as the message loop
// would: "writable" first, "readable" while data waits, then "closed" with
// the error of a reset; a forgotten socket hears nothing more.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "platform/net/Sockets.h"
#include "platform/testmain/LoopbackListener.h"

namespace {

struct Pair {
    int port = 0;
    int listener = fctest::ListenOnLoopback(1, port);
    net::Socket client = net::InvalidSocket;
    int server = -1;

    // The connect completes against the listener's backlog, so one thread can connect first and
    // accept afterwards without a deadlock.
    Pair() {
        client = net::ConnectBlocking(net::ResolveIPv4("127.0.0.1"), static_cast<uint16_t>(port));
        server = accept(listener, nullptr, nullptr);
    }
    ~Pair() {
        net::CloseSocket(client);
        if (server >= 0) close(server);
        close(listener);
    }
};

// Pumps until `count` notifications have arrived (bounded).
std::vector<int32_t> PumpFor(net::Notifier& n, std::vector<int32_t>& got, size_t count) {
    // The count is the total held in got, including what earlier calls brought, so later steps ask
    // for 3 and then 4. At the deadline the shorter list comes back and the caller's expectation
    // fails instead of hanging.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) n.Pump(50);
    return got;
}

TEST(Notifier, WritableThenReadableThenClosedWithTheResetError) {
    Pair pair;
    ASSERT_NE(pair.client, net::InvalidSocket);
    // Declared before the notifier, whose handler refers to it and to the pair, so both outlive
    // the notifier.
    std::vector<int32_t> got;
    auto notifier = net::Notifier::Create([&](net::Socket s, int32_t event) {
        EXPECT_EQ(s, pair.client);
        got.push_back(event);
        char buffer[4];
        // Reading is what uses up the waiting bytes: "abcd" on the first notification and "ef" on
        // the second, after which nothing is left to announce.
        if (net::EventOf(event) == net::EventRead) net::ReceiveBytes(s, buffer, sizeof buffer);
    });
    ASSERT_TRUE(notifier);
    notifier->Watch(pair.client);
    EXPECT_EQ(PumpFor(*notifier, got, 1), std::vector<int32_t>{net::EventWrite});
    ASSERT_EQ(write(pair.server, "abcdef", 6), 6);
    // Six bytes read four at a time: readable twice, once per waiting rest.
    PumpFor(*notifier, got, 3);
    EXPECT_EQ(got, (std::vector<int32_t>{net::EventWrite, net::EventRead, net::EventRead}));
    // Linger on with zero seconds makes close send a reset instead of an orderly end, so the
    // notification has an error to carry.
    linger hard{1, 0};
    setsockopt(pair.server, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    close(pair.server);
    // Keeps the destructor of Pair from closing the number a second time.
    pair.server = -1;
    PumpFor(*notifier, got, 4);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(net::EventOf(got[3]), net::EventClose);
    EXPECT_NE(net::ErrorOf(got[3]), 0);
}

TEST(Notifier, AForgottenSocketHearsNothing) {
    Pair pair;
    int heard = 0;
    auto notifier = net::Notifier::Create([&](net::Socket, int32_t) { ++heard; });
    notifier->Watch(pair.client);
    notifier->Forget(pair.client);
    EXPECT_FALSE(notifier->Watches(pair.client));
    // Nothing is watched any more, so the wake-up is what ends the wait below before its full
    // second.
    notifier->Wake();
    EXPECT_EQ(notifier->Pump(1000), 0);
    EXPECT_EQ(heard, 0);
}

TEST(Sockets, ResolveAndRefuse) {
    EXPECT_EQ(net::ResolveIPv4("127.0.0.1"), htonl(INADDR_LOOPBACK));
    EXPECT_EQ(net::ResolveIPv4("localhost"), htonl(INADDR_LOOPBACK));
    // The top-level name "invalid" is reserved and never resolves.
    EXPECT_EQ(net::ResolveIPv4("nosuchhost.invalid"), 0xFFFFFFFFu);
    EXPECT_EQ(net::ResolveIPv4(""), 0xFFFFFFFFu);
    // The value of a failed lookup is refused as an address too, so a caller may pass the result
    // of ResolveIPv4 straight on.
    EXPECT_EQ(net::ConnectBlocking(0xFFFFFFFFu, 80), net::InvalidSocket);
}

}  // namespace
