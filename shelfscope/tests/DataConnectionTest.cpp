// The download connection against HTTP servers the tests start on the
// loopback interface: the request it sends, how it takes each kind of reply,
// redirects, unusable URLs and the user's abort.
#include <gtest/gtest.h>

#include <memory>

#include "shelfscope/tests/ConnectionKit.h"
#include "shelfscope/tests/LoopbackServer.h"

using shelfscope::DataConnection;
using namespace shelftest;

namespace {

// Builds the request byte for byte, so the order of the headers is part of what is tested. The
// extra text goes between Host and the two cache headers and must bring its own CR LF, as in
// "Range: bytes=120000-\r\n".
std::string ExpectedRequest(const std::string& target, const std::string& host,
                            const std::string& extra, bool noCache = true) {
    std::string r = "GET " + target + " HTTP/1.0\r\nAccept: */*\r\nUser-Agent: Fetchmoor/1.0\r\n";
    r += "Host: " + host + "\r\n" + extra;
    if (noCache) r += "Pragma: no-cache\r\nCache-Control: no-cache\r\n";
    return r + "\r\n";
}

// A server that records each request and answers it with a short file.
LoopbackServer::Handler RecordAndAnswer(LoopbackServer*& self) {
    // The pointer is captured by reference because the handler is made before the server it will
    // record to. The caller must set it once the server exists and before a request comes in, and
    // the pointer variable must outlive the server.
    return [&self](Peer& peer) {
        self->Record(peer.ReadRequest());
        peer.Send("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok");
    };
}

// The order of the members matters: the connection takes the address of events, and target is made
// from folder. Since members are destroyed in reverse, the connection goes before the recorder it
// reports to and before the folder it writes in.
struct Download {
    Recorder events;
    DataConnection connection{&events};
    ScratchFolder folder;
    std::string target = folder.File("book.part");

    // A named file in the scratch folder replaces the temporary one, so the tests know where to
    // look for the body.
    Download() {
        connection.SetUseTempFile(false);
        connection.SetFilename(target);
    }
    void Run(const std::string& url) {
        connection.FetchURLString(url);
        // A fatal failure in here leaves Run but not the test that called it, so the caller's own
        // checks still follow.
        ASSERT_TRUE(PumpUntil([this] { return events.Ended(); })) << "no end of the download";
    }
};

// Compares the whole request with the expected bytes. The server's answer is the same 200 in each
// row, even for the resume, because this test looks at the request and not at what becomes of the
// file.
TEST(DataConnectionRequest, BytesOnTheWire) {
    struct Case {
        const char* name;
        std::function<void(DataConnection&, int port)> setUp;
        std::string url;
        // A function rather than a text, because the port is not known until the row's server has
        // started.
        std::function<std::string(int port)> expected;
    };
    auto local = [](int port) { return "127.0.0.1:" + std::to_string(port); };
    std::vector<Case> cases = {
        // The origin server is asked for the path; only a proxy takes the
        // whole address.
        {"direct, a port other than 80 in Host", [](DataConnection&, int) {}, "/books/tale.zip",
         [&](int port) { return ExpectedRequest("/books/tale.zip", local(port), ""); }},
        {"query kept, fragment left out", [](DataConnection&, int) {}, "/get?id=5#top",
         [&](int port) { return ExpectedRequest("/get?id=5", local(port), ""); }},
        {"blanks escaped", [](DataConnection&, int) {}, "/my book.zip",
         [&](int port) { return ExpectedRequest("/my%20book.zip", local(port), ""); }},
        {"resume",
         [](DataConnection& c, int) {
             // The offset has an effect together with the switch, so both are set; the row then
             // expects exactly one Range header with an open end.
             c.SetUseResume(true);
             c.SetResumeFrom(120000);
         },
         "/tale.zip",
         [&](int port) {
             return ExpectedRequest("/tale.zip", local(port), "Range: bytes=120000-\r\n");
         }},
        {"cache allowed", [](DataConnection& c, int) { c.SetAllowCache(true); }, "/tale.zip",
         [&](int port) { return ExpectedRequest("/tale.zip", local(port), "", false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer* self = nullptr;
        LoopbackServer server(RecordAndAnswer(self));
        self = &server;
        Download d;
        c.setUp(d.connection, server.Port());
        // The offset of 120000 needs a target file of that many bytes to continue. In the other
        // rows the file does not exist beforehand.
        if (d.connection.UseResume()) WriteFile(d.target, std::string(120000, 'x'));
        d.Run(server.Origin() + c.url);
        ASSERT_EQ(server.Records().size(), 1u);
        EXPECT_EQ(server.Records()[0], c.expected(server.Port()));
    }
}

// The loopback server plays the proxy, and the connection goes to it although the URL names
// another host. The request line keeps the URL as it was typed, while the Host header and
// Hostname() have the name in lower case.
TEST(DataConnectionRequest, HttpProxyGetsTheAbsoluteUrlAndKeepAlive) {
    LoopbackServer* self = nullptr;
    LoopbackServer proxy(RecordAndAnswer(self));
    self = &proxy;
    Download d;
    d.connection.SetProxyType(1);
    d.connection.SetProxyHostname("127.0.0.1");
    d.connection.SetProxyPort(proxy.Port());
    d.Run("http://Books.Example:8080/Tale.zip");
    EXPECT_EQ(d.events.Outcome(), "disconnected");
    ASSERT_EQ(proxy.Records().size(), 1u);
    EXPECT_EQ(proxy.Records()[0],
              ExpectedRequest("http://Books.Example:8080/Tale.zip", "books.example:8080",
                              "Proxy-Connection: Keep-Alive\r\n"));
    EXPECT_EQ(d.connection.Hostname(), "books.example");
    // The port is the one from the URL, not the proxy's.
    EXPECT_EQ(d.connection.Port(), 8080);
    EXPECT_EQ(ReadFile(d.target), "ok");
}

// The request is built without a connection, which lets port 80 be tested without a server on it.
// The host is set by hand because no fetch takes the address apart here. An address with a query
// but no path still gets a slash: "?q=1" becomes "/?q=1".
TEST(DataConnectionRequest, HostLeavesOutPort80AndAnAddressWithoutPathAsksForTheRoot) {
    DataConnection c;
    c.SetHostname("example.org");
    c.SetURL("http://example.org/a.zip");
    EXPECT_EQ(c.BuildHttpRequest(), ExpectedRequest("/a.zip", "example.org", ""));
    c.SetURL("http://example.org");
    EXPECT_EQ(c.BuildHttpRequest(), ExpectedRequest("/", "example.org", ""));
    c.SetURL("http://example.org?q=1");
    EXPECT_EQ(c.BuildHttpRequest(), ExpectedRequest("/?q=1", "example.org", ""));
}

// The rows fill these fields by position, so a new field belongs at the end with a default, or the
// values in the rows shift.
struct ReplyCase {
    const char* name;
    std::string reply;
    std::string outcome;
    std::string file;  // the target file afterwards
    // What DownloadLength() gives afterwards. It stays -1 without a Content-Length, and for a
    // resume it counts the bytes before the offset too: 120000 + 50 = 120050.
    int32_t length = -1;
    // 0 when the header never ended, 999 when the status line has no second blank after the
    // number.
    int32_t httpReply = 200;
    int32_t received = -1;    // the last BytesReceived; -1 when none came
    std::string before = {};  // the target file before, kept for a resume
    // Above zero it also turns resuming on.
    int32_t resumeFrom = 0;
    int32_t maxDownload = -1;
    int32_t packetSize = 1024;
    bool reset = false;  // the server resets the connection instead of closing it
};

// Each line in headers needs its own CR LF; the one added here is the blank line that ends the
// header. With an empty argument the body follows straight after the status line and that blank
// line.
std::string Ok(const std::string& headers) {
    return "HTTP/1.0 200 OK\r\n" + headers + "\r\n";
}

TEST(DataConnectionReply, Table) {
    std::string x120k(120000, 'x');
    // Some rows turn on fine points. A 200 in answer to a range request drops the 300 old bytes,
    // so the file holds just the new 20. A length of "many" reads as 0, so the first body byte is
    // already too much and gives code 16. A length of -5 is kept as it stands, the body is
    // written, and the download ends with code 0. The body of a 404 is not written.
    std::vector<ReplyCase> cases = {
        {"200 with length", Ok("Content-Length: 10\r\n") + Body(10), "disconnected", Body(10), 10,
         200, 10},
        {"200 without length", Ok("Server: t\r\n") + Body(3000), "disconnected", Body(3000), -1,
         200, 3000},
        {"206 from 120000", "HTTP/1.0 206 Partial Content\r\nContent-Length: 50\r\n\r\n" + Body(50),
         "disconnected", x120k + Body(50), 120050, 206, 120050, x120k, 120000},
        {"200 to a range request truncates", Ok("Content-Length: 20\r\n") + Body(20),
         "disconnected", Body(20), 20, 200, 20, std::string(300, 'x'), 100},
        {"404", "HTTP/1.0 404 Not Found\r\nContent-Length: 5\r\n\r\nnope!", "failed 4", "", 5, 404},
        {"status without a second blank", "HTTP/1.0 200\r\nContent-Length: 2\r\n\r\nok", "failed 4",
         "", 2, 999},
        {"header split over packets", Ok("Content-Length: 40\r\nServer: split\r\n") + Body(40),
         "disconnected", Body(40), 40, 200, 40, "", 0, -1, 16},
        {"body in the packet that ends the header", Ok("Content-Length: 100\r\n") + Body(100),
         "disconnected", Body(100), 100, 200, 100},
        {"early close", Ok("Content-Length: 1000\r\n") + Body(500), "failed 0", Body(500), 1000,
         200, 500},
        {"close before the header ended", "HTTP/1.0 200 OK\r\nContent-", "failed 0", "", -1, 0},
        {"LF-only header", "HTTP/1.0 200 OK\nContent-Length: 5\n\nhello", "failed 0", "", -1, 0},
        {"1 MB header without its end", "HTTP/1.0 200 OK\r\nX-Filler: " + std::string(1 << 20, 'f'),
         "failed 13", "", -1, 0},
        {"negative length", Ok("Content-Length: -5\r\n") + Body(10), "failed 0", Body(10), -5, 200,
         10},
        {"text length, then a body", Ok("Content-Length: many\r\n") + Body(10), "failed 16", "", 0,
         200},
        {"more than the announced length", Ok("Content-Length: 1500\r\n") + Body(3000), "failed 16",
         "", 1500, 200, -2},
        {"MaxDownload 100 with a 1024-byte chunk", Ok("Content-Length: 3072\r\n") + Body(3072),
         "disconnected", Body(100), 3072, 200, 100, "", 0, 100},
        {"reset without a length", Ok("") + Body(100), "failed 0", "", -1, 200, -2, "", 0, -1, 1024,
         true},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server([&c](Peer& peer) {
            peer.ReadRequest();
            peer.Send(c.reply);
            if (c.reset) peer.Reset();
        });
        Download d;
        // A row without earlier content starts with no target file at all.
        if (!c.before.empty()) WriteFile(d.target, c.before);
        d.connection.SetUseResume(c.resumeFrom > 0);
        d.connection.SetResumeFrom(c.resumeFrom);
        // With a limit of 100 and a chunk of up to 1024 bytes, the chunk is cut: the file and the
        // count end at 100, and the download ends as a success although 3072 bytes were announced.
        d.connection.SetMaxDownload(c.maxDownload);
        // At 16 bytes a packet the header and even single header lines are spread over several
        // reads, so the parser has to join them.
        d.connection.SetPacketSize(c.packetSize);
        d.Run(server.Origin() + "/book.zip");
        EXPECT_EQ(d.events.Outcome(), c.outcome);
        // Exactly one end per download: either one failure or one disconnect, not both.
        EXPECT_EQ(d.events.failures.size() + static_cast<size_t>(d.events.disconnected), 1u);
        // A value of -2 leaves the file and the count unchecked. How much was delivered before the
        // failure depends on how the bytes fell into packets, and a reset can discard bytes still
        // on their way.
        if (c.received != -2) {
            EXPECT_EQ(ReadFile(d.target), c.file);
            EXPECT_EQ(d.events.lastReceived, c.received);
        }
        EXPECT_EQ(d.connection.DownloadLength(), c.length);
        EXPECT_EQ(d.connection.HTTPReply(), c.httpReply);
        EXPECT_FALSE(d.connection.IsConnected());
    }
}

// The reply has no length and the server holds the connection open, so the end must come from the
// status itself and not from the server closing.
TEST(DataConnectionReply, AFailedReplyEndsOnceWithoutDisconnected) {
    LoopbackServer server([](Peer& peer) {
        peer.ReadRequest();
        peer.Send("HTTP/1.0 404 Not Found\r\n\r\n");
        peer.WaitForClose();
    });
    Download d;
    d.Run(server.Origin() + "/missing.zip");
    // The failure closed the socket: nothing of it reaches the connection.
    EXPECT_EQ(d.events.events, (std::vector<std::string>{"connected", "failed 4"}));
    EXPECT_EQ(d.connection.SocketHandle(), net::InvalidSocket);
}

// --- redirects ----------------------------------------------------------------

TEST(DataConnectionRedirect, RelativePathAndAnotherHost) {
    LoopbackServer* second = nullptr;
    // Each handler records through a pointer that is set once its server exists, as in
    // RecordAndAnswer.
    LoopbackServer target([&second](Peer& peer) {
        second->Record(peer.ReadRequest());
        peer.Send(Ok("Content-Length: 6\r\n") + "moved!");
    });
    second = &target;
    LoopbackServer* first = nullptr;
    // Counts the requests to the first server: request 0 is sent to a relative address, the next
    // one to the other server. It is declared before that server because the handler refers to it.
    std::atomic<int> hop{0};
    LoopbackServer origin([&](Peer& peer) {
        first->Record(peer.ReadRequest());
        if (hop++ == 0) {
            // The blanks around the address must be dropped, and the relative path is taken from
            // the folder of the current one: /books/tale.zip leads to /books/other/tale.zip.
            peer.Send("HTTP/1.0 302 Found\r\nLocation:  other/tale.zip \r\n\r\n");
        } else {
            std::string there = "http://localhost:" + std::to_string(target.Port()) + "/x.zip";
            peer.Send("HTTP/1.0 301 Moved\r\nLocation: " + there + "\r\n\r\n");
        }
    });
    first = &origin;
    Download d;
    d.Run(origin.Origin() + "/books/tale.zip");
    // Three connections were made, but the listener hears of one connect and one end.
    EXPECT_EQ(d.events.events, (std::vector<std::string>{"connected", "disconnected"}));
    EXPECT_EQ(ReadFile(d.target), "moved!");
    ASSERT_EQ(origin.Records().size(), 2u);
    std::string host = "127.0.0.1:" + std::to_string(origin.Port());
    EXPECT_EQ(origin.Records()[1], ExpectedRequest("/books/other/tale.zip", host, ""));
    ASSERT_EQ(target.Records().size(), 1u);
    std::string there = "localhost:" + std::to_string(target.Port());
    EXPECT_EQ(target.Records()[0], ExpectedRequest("/x.zip", there, ""));
}

TEST(DataConnectionRedirect, RefusedRedirectsFailWithTheirCode) {
    struct Case {
        const char* name;
        std::vector<std::string> replies;  // one per connection, the last repeated
        bool autoRedirect;
        // Tells a redirect refused at once from one that was followed first. In the loop /a leads
        // to /b and /b back to /a: two connections, and the third is not made because /a was asked
        // before.
        int connections;  // the connections the download made
        std::string failure = "failed 4";
    };
    // In the second row the first reply's Location must be forgotten; otherwise the second reply,
    // which has none, would be followed to /b again.
    std::vector<Case> cases = {
        {"302 without Location", {"HTTP/1.0 302 Found\r\n\r\n"}, true, 1},
        {"Location only on the earlier reply",
         {"HTTP/1.0 302 Found\r\nLocation: /b\r\n\r\n", "HTTP/1.0 302 Found\r\n\r\n"},
         true,
         2},
        {"AutoRedirect off", {"HTTP/1.0 301 Moved\r\nLocation: /b\r\n\r\n"}, false, 1},
        {"a loop between two addresses",
         {"HTTP/1.0 302 Found\r\nLocation: /b\r\n\r\n",
          "HTTP/1.0 302 Found\r\nLocation: /a\r\n\r\n"},
         true,
         2,
         "failed 14"},
        {"an address that redirects to itself",
         {"HTTP/1.0 302 Found\r\nLocation: /a\r\n\r\n"},
         true,
         1,
         "failed 14"},
        {"file scheme", {"HTTP/1.0 302 Found\r\nLocation: file:///etc/passwd\r\n\r\n"}, true, 1},
        {"ftp scheme", {"HTTP/1.0 302 Found\r\nLocation: ftp://127.0.0.1/x\r\n\r\n"}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<size_t> served{0};
        LoopbackServer server([&](Peer& peer) {
            peer.ReadRequest();
            // The index stops at the last reply: with two replies the requests get 0, 1, 1 and so
            // on.
            peer.Send(c.replies[std::min(served++, c.replies.size() - 1)]);
            peer.WaitForClose();
        });
        Download d;
        d.connection.SetAutoRedirect(c.autoRedirect);
        d.Run(server.Origin() + "/a");
        EXPECT_EQ(d.events.events, (std::vector<std::string>{"connected", c.failure}));
        EXPECT_EQ(server.Accepted(), c.connections);
    }
}

// --- URLs and the user's abort ------------------------------------------------

TEST(DataConnectionUrl, UnusableUrlsGiveCode11AndNothingElse) {
    // Rejected for a missing or different scheme, a port of 0, with letters or above 65535, an
    // empty host, or a control character. A CR LF in the address would otherwise put a line of its
    // own into the request header.
    const char* urls[] = {
        "books.example/tale.zip",
        "ftp://books.example/tale.zip",
        "https://books.example/x",
        "http://books.example:0/x",
        "http://books.example:ab/x",
        "http://books.example:70000/x",
        "http:///tale.zip",
        "http://:8080/tale.zip",
        "http://books.example/a\r\nX-Injected: 1",
        "http://books.example/a\nb",
        "http://books.example/a\tb",
        "http://books.example/a\x7f",
    };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        Download d;
        // There is no pumping here: the failure is reported before the call returns.
        d.connection.FetchURLString(url);
        EXPECT_EQ(d.events.events, (std::vector<std::string>{"failed 11"}));
        EXPECT_FALSE(d.connection.IsConnected());
        EXPECT_FALSE(std::filesystem::exists(d.target));
    }
    EXPECT_EQ(DataConnection::FailureToString(11), "Unknown Error!");
}

// Names under .invalid are reserved and do not resolve, so the fetch fails with code 5 inside the
// call. The host and port are set before the lookup and can be read after it fails. The host is in
// lower case, the URL keeps its capitals.
TEST(DataConnectionUrl, CapitalsAndAPortSetTheParts) {
    Download d;
    d.connection.FetchURLString("HTTP://NoSuchHost.Invalid:8080/Tale.ZIP");
    EXPECT_EQ(d.connection.Hostname(), "nosuchhost.invalid");
    EXPECT_EQ(d.connection.Port(), 8080);
    EXPECT_EQ(d.connection.URL(), "HTTP://NoSuchHost.Invalid:8080/Tale.ZIP");
    EXPECT_EQ(d.events.events, (std::vector<std::string>{"failed 5"}));
}

// With 1000 bytes sent the whole announced body is there, with 10 it is not; the user's abort
// gives code 1 in both. The bytes already received stay in the file.
TEST(DataConnectionAbort, DisconnectGivesCode1EvenAfterTheLastByte) {
    for (int32_t sent : {10, 1000}) {
        SCOPED_TRACE(sent);
        LoopbackServer server([sent](Peer& peer) {
            peer.ReadRequest();
            peer.Send(Ok("Content-Length: 1000\r\n") + Body(static_cast<size_t>(sent)));
            // Keeps the server from closing, which would end the download before the abort.
            peer.WaitForClose();
        });
        Download d;
        d.connection.FetchURLString(server.Origin() + "/tale.zip");
        ASSERT_TRUE(PumpUntil([&] { return d.events.lastReceived == sent; }));
        d.connection.Disconnect();
        EXPECT_EQ(d.events.events, (std::vector<std::string>{"connected", "failed 1"}));
        EXPECT_FALSE(d.connection.IsConnected());
        EXPECT_EQ(ReadFile(d.target), Body(static_cast<size_t>(sent)));
        // A second call finds nothing connected and reports nothing.
        d.connection.Disconnect();
        EXPECT_EQ(d.events.events.size(), 2u);
    }
}

// The abort comes while the connection is still delivering a chunk, with more of the 5000 bytes to
// follow. The connection has to come back from the callback and report the end a single time.
TEST(DataConnectionAbort, DisconnectFromInsideAnEvent) {
    LoopbackServer server([](Peer& peer) {
        peer.ReadRequest();
        peer.Send(Ok("Content-Length: 100000\r\n") + Body(5000));
        peer.WaitForClose();
    });
    Download d;
    d.events.onBytes = [&d] { d.connection.Disconnect(); };
    d.Run(server.Origin() + "/tale.zip");
    EXPECT_EQ(d.events.events, (std::vector<std::string>{"connected", "failed 1"}));
}

TEST(DataConnectionAbort, DisconnectWhenNotConnectedDoesNothing) {
    Download d;
    d.connection.Disconnect();
    EXPECT_TRUE(d.events.events.empty());
}

}  // namespace
