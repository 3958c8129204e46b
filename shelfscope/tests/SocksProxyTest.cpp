// The SOCKS4, SOCKS4a and SOCKS5 handshakes against fake proxies on the
// loopback interface: each records the bytes it received before the HTTP
// request and answers as the case says; a proxy that grants the connection
// then answers the request itself.
#include <gtest/gtest.h>

#include "shelfscope/tests/ConnectionKit.h"
#include "shelfscope/tests/LoopbackServer.h"

using shelfscope::DataConnection;
using namespace shelftest;

namespace {

// The defaults describe a SOCKS5 proxy that asks for no password and grants the connection, so a
// case changes just the answer it is about.
struct ProxyAnswers {
    int version = 5;
    // In SOCKS4, 90 grants the request and 91 refuses it.
    char socks4Reply = 90;
    // 0 is no authentication, 2 is user name and password, and 0xFF means that no offered method
    // is accepted.
    char method = 0;  // the SOCKS5 method the proxy picks
    char authStatus = 0;
    char connectStatus = 0;
};

// This adds the second record of a connection; the handshake is the first. The test relies on that
// order when it reads Records()[0] and Records()[1].
void AnswerHttp(Peer& peer, LoopbackServer& self) {
    self.Record(peer.ReadRequest());
    peer.Send("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok");
}

void ServeSocks4(Peer& peer, LoopbackServer& self, const ProxyAnswers& a) {
    // Version, command, two port bytes and four address bytes have a fixed length; the user name
    // after them ends with a zero byte.
    std::string got = peer.ReadExactly(8);
    got += peer.ReadThroughZero();
    // An address 0.0.0.x with x not zero marks SOCKS4a, where a host name follows the user name.
    // 0, 0, 0, 1 leads to the second read; after 127, 0, 0, 1 that read would wait for bytes that
    // do not come.
    if (got.size() >= 8 && got.compare(4, 3, std::string(3, '\0')) == 0 && got[7] != 0) {
        got += peer.ReadThroughZero();
    }
    self.Record(got);
    peer.Send(std::string{0, a.socks4Reply, 0, 0, 0, 0, 0, 0});
    if (a.socks4Reply == 90) {
        AnswerHttp(peer, self);
    } else {
        // The client is left to close first, so its failure comes from the refusal it read and not
        // from a dropped connection.
        peer.WaitForClose();
    }
}

// The SOCKS5 handshake; false when the proxy refused a step. What it
// received is recorded before the answer that ends the handshake, so the
// test finds it once the connection has ended.
bool Socks5Handshake(Peer& peer, LoopbackServer& self, const ProxyAnswers& a) {
    std::string got = peer.ReadExactly(2);
    // The second byte counts the offered methods: 5, 2, 2, 0 offers the two methods 2 and 0. The
    // cast keeps a length above 127 from turning negative where char is signed.
    got += peer.ReadExactly(static_cast<unsigned char>(got[1]));
    if (a.method == '\xFF') {
        self.Record(got);
        peer.Send(std::string{5, a.method});
        return false;
    }
    peer.Send(std::string{5, a.method});
    if (a.method == 2) {
        std::string auth = peer.ReadExactly(2);
        // The extra byte is the password's length, which auth.back() then supplies. For 1, 4,
        // "fred", 6, "secret" the reads take 2, 5 and 6 bytes.
        auth += peer.ReadExactly(static_cast<unsigned char>(auth[1]) + 1u);
        auth += peer.ReadExactly(static_cast<unsigned char>(auth.back()));
        got += auth;
        // Recorded here just for a refusal; otherwise the bytes go into the single record made
        // after the connect request. A record in both places would shift the HTTP request away
        // from index 1.
        if (a.authStatus != 0) self.Record(got);
        peer.Send(std::string{1, a.authStatus});
        if (a.authStatus != 0) return false;
    }
    std::string connect = peer.ReadExactly(4);
    // Address type 3 is a name: a length byte, the name and two port bytes, so 13 for
    // "books.example" is followed by 15 bytes. The other type used here is IPv4, four address
    // bytes and the port.
    if (connect.size() == 4 && connect[3] == 3) {
        connect += peer.ReadExactly(1);
        connect += peer.ReadExactly(static_cast<unsigned char>(connect.back()) + 2u);
    } else {
        connect += peer.ReadExactly(6);
    }
    got += connect;
    self.Record(got);
    peer.Send(std::string{5, a.connectStatus, 0, 1, 0, 0, 0, 0, 0, 0});
    return a.connectStatus == 0;
}

void ServeSocks5(Peer& peer, LoopbackServer& self, const ProxyAnswers& a) {
    if (Socks5Handshake(peer, self, a)) {
        AnswerHttp(peer, self);
    } else {
        peer.WaitForClose();
    }
}

// Handshakes contain zero bytes, at which a string built from a plain literal would end. Taking
// int lets values such as 255 be listed without a narrowing error.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// proxyType 2 is SOCKS4 and 3 is SOCKS5. authentication is the setting before the transfer,
// authenticationAfter what the connection reports once the proxy has picked a method.
struct SocksCase {
    const char* name;
    int proxyType;
    std::string host;
    bool remoteDns;
    int32_t authentication;
    ProxyAnswers answers;
    std::string handshake;  // what the proxy received
    std::string outcome;
    int32_t authenticationAfter = -1;  // -1: not checked
};

TEST(SocksProxy, HandshakeBytesAndAnswers) {
    ProxyAnswers v4;
    v4.version = 4;
    ProxyAnswers v4Refused = v4;
    v4Refused.socks4Reply = 91;
    ProxyAnswers v5;
    ProxyAnswers v5Auth;
    v5Auth.method = 2;
    ProxyAnswers v5NoMethod;
    v5NoMethod.method = '\xFF';
    ProxyAnswers v5BadPassword = v5Auth;
    v5BadPassword.authStatus = 1;
    ProxyAnswers v5ConnectRefused;
    v5ConnectRefused.connectStatus = 5;
    std::string fredSecret = Bytes({1, 4}) + "fred" + Bytes({6}) + "secret";
    // The last two bytes are the port, high byte first: 0x1F * 256 + 0x90 = 8080, the port in the
    // fetched address.
    std::string toBooks = Bytes({5, 1, 0, 3, 13}) + "books.example" + Bytes({0x1F, 0x90});
    std::string toLoopback = Bytes({5, 1, 0, 1, 127, 0, 0, 1, 0x1F, 0x90});
    std::vector<SocksCase> cases = {
        {"SOCKS4, host unresolved", 2, "nosuchhost.invalid", false, 0, v4,
         Bytes({4, 1, 0x1F, 0x90, 255, 255, 255, 255}) + "fred" + Bytes({0}), "disconnected"},
        {"SOCKS4, host by address", 2, "127.0.0.1", false, 0, v4,
         Bytes({4, 1, 0x1F, 0x90, 127, 0, 0, 1}) + "fred" + Bytes({0}), "disconnected"},
        {"SOCKS4a", 2, "books.example", true, 0, v4,
         Bytes({4, 1, 0x1F, 0x90, 0, 0, 0, 1}) + "fred" + Bytes({0}) + "books.example" + Bytes({0}),
         "disconnected"},
        {"SOCKS4 refused", 2, "127.0.0.1", false, 0, v4Refused,
         Bytes({4, 1, 0x1F, 0x90, 127, 0, 0, 1}) + "fred" + Bytes({0}), "failed 8"},
        {"SOCKS5 without authentication, connect by name", 3, "books.example", true, 0, v5,
         Bytes({5, 1, 0}) + toBooks, "disconnected", 0},
        {"SOCKS5 user and password, connect by address", 3, "127.0.0.1", false, 2, v5Auth,
         Bytes({5, 2, 2, 0}) + fredSecret + toLoopback, "disconnected", 2},
        {"SOCKS5 proxy picks no authentication", 3, "127.0.0.1", false, 2, v5,
         Bytes({5, 2, 2, 0}) + toLoopback, "disconnected", 0},
        {"SOCKS5 accepts no method", 3, "127.0.0.1", false, 0, v5NoMethod, Bytes({5, 1, 0}),
         "failed 9"},
        {"SOCKS5 refuses the password", 3, "127.0.0.1", false, 2, v5BadPassword,
         Bytes({5, 2, 2, 0}) + fredSecret, "failed 10"},
        {"SOCKS5 refuses the connect", 3, "127.0.0.1", false, 0, v5ConnectRefused,
         Bytes({5, 1, 0}) + toLoopback, "failed 8"},
    };
    for (const SocksCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler needs the server, which does not exist until its constructor has returned.
        // The pointer is set before FetchURLString makes the first connection, so no handler sees
        // it null.
        LoopbackServer* self = nullptr;
        LoopbackServer proxy([&](Peer& peer) {
            if (c.answers.version == 4) {
                ServeSocks4(peer, *self, c.answers);
            } else {
                ServeSocks5(peer, *self, c.answers);
            }
        });
        self = &proxy;
        Recorder events;
        ScratchFolder folder;
        // Declared after the recorder and the proxy, the connection is destroyed before both: it
        // holds a pointer to the recorder, and the proxy's destructor waits for its handler
        // threads.
        DataConnection connection(&events);
        connection.SetUseTempFile(false);
        connection.SetFilename(folder.File("t.zip"));
        connection.SetProxyType(c.proxyType);
        connection.SetProxyHostname("127.0.0.1");
        connection.SetProxyPort(proxy.Port());
        connection.SetProxyUseRemoteDNS(c.remoteDns);
        connection.SetProxyAuthentication(c.authentication);
        connection.SetProxyUsername("fred");
        connection.SetProxyPassword("secret");
        connection.FetchURLString("http://" + c.host + ":8080/t.zip");
        ASSERT_TRUE(PumpUntil([&] { return events.Ended(); }));
        EXPECT_EQ(events.Outcome(), c.outcome);
        ASSERT_GE(proxy.Records().size(), 1u);
        EXPECT_EQ(proxy.Records()[0], c.handshake);
        if (c.outcome == "disconnected") {
            ASSERT_EQ(proxy.Records().size(), 2u);
            // The tunnel reaches the origin server: it is asked for the path.
            EXPECT_EQ(proxy.Records()[1].rfind("GET /t.zip HTTP/1.0\r\n", 0), 0u);
            EXPECT_EQ(ReadFile(folder.File("t.zip")), "ok");
        }
        if (c.authenticationAfter >= 0) {
            EXPECT_EQ(connection.ProxyAuthentication(), c.authenticationAfter);
        }
    }
}

TEST(SocksProxy, AProxyThatCannotBeReachedGivesCode7) {
    Recorder events;
    DataConnection connection(&events);
    connection.SetDownloadType(1);
    connection.SetProxyType(3);
    connection.SetProxyHostname("nosuchproxy.invalid");
    connection.SetProxyPort(1080);
    connection.FetchURLString("http://books.example/t.zip");
    // No events are pumped here: the failure must already be reported when FetchURLString returns,
    // and exactly once.
    EXPECT_EQ(events.events, (std::vector<std::string>{"failed 7"}));
}

}  // namespace
