// The table of live connections with the notifier they share, the memory
// and stream deliveries, and the setters that guard their values.
#include <gtest/gtest.h>

#include <memory>

#include "shelfscope/ConnectionHolder.h"
#include "shelfscope/tests/ConnectionKit.h"
#include "shelfscope/tests/LoopbackServer.h"

using shelfscope::DataConnection;
namespace router = shelfscope::router;
using namespace shelftest;

namespace {

// The notifier comes with the first connection, serves the second as the same object, and goes
// with the last. The connection that brought it is destroyed first, which shows that the notifier
// does not hang on that one.
TEST(ConnectionRouter, ConnectionsShareTheNotifierAndTheLastRemovesIt) {
    // A connection left alive by an earlier test in the process would already hold a notifier, so
    // the test stops here in that case.
    ASSERT_EQ(router::LiveCount(), 0);
    auto first = std::make_unique<DataConnection>();
    net::Notifier* shared = router::Notifier();
    ASSERT_NE(shared, nullptr);
    auto second = std::make_unique<DataConnection>();
    EXPECT_EQ(router::Notifier(), shared);
    EXPECT_EQ(router::LiveCount(), 2);
    first.reset();
    EXPECT_EQ(router::Notifier(), shared);
    second.reset();
    EXPECT_EQ(router::Notifier(), nullptr);
    EXPECT_EQ(router::LiveCount(), 0);
}

// The connection in keep stays alive throughout, so the table is not empty when the slot of gone
// is given up and taken again.
TEST(ConnectionRouter, EmptiedSlotsAreReused) {
    auto keep = std::make_unique<DataConnection>();
    auto gone = std::make_unique<DataConnection>();
    int slot = router::FindConnectionIndex(gone.get());
    int slots = router::SlotCount();
    gone.reset();
    EXPECT_EQ(router::FindFreeConnectionSlot(), slot);
    DataConnection next;
    EXPECT_EQ(router::FindConnectionIndex(&next), slot);
    EXPECT_EQ(router::SlotCount(), slots);
    // Neither live connection has opened a socket, and a search for the invalid handle must not
    // take one of them for a match.
    EXPECT_EQ(router::FindConnectionBySocket(net::InvalidSocket), -1);
}

// The hook is armed while no connection lives, since a live one would already hold the notifier
// and nothing would need creating. The listener hears code 2 twice, once from the constructor and
// once from the fetch, and the connection is not entered in the table.
TEST(ConnectionRouter, NoNotifierGivesCode2) {
    ASSERT_EQ(router::LiveCount(), 0);
    router::FailNextNotifierForTest();
    Recorder events;
    DataConnection orphan(&events);
    EXPECT_EQ(router::FindConnectionIndex(&orphan), -1);
    orphan.FetchURLString("http://127.0.0.1:1/t.zip");
    EXPECT_EQ(events.events, (std::vector<std::string>{"failed 2", "failed 2"}));
    EXPECT_EQ(DataConnection::FailureToString(2), "Unable to create a necessary window.");
}

// A server that answers with a 3072-byte body, three packets of 1024 bytes
// for a connection with the default packet size.
LoopbackServer::Handler ThreeChunks(const std::string& body) {
    // The handler runs after this function has returned, so it keeps its own copy of the body. The
    // announced length is fixed, and the callers pass Body(3072) to match it.
    return [body](Peer& peer) {
        peer.ReadRequest();
        peer.Send("HTTP/1.0 200 OK\r\nContent-Length: 3072\r\n\r\n" + body);
    };
}

TEST(ConnectionBuffer, MemoryBufferKeepsTheBodyAndTrimsToIt) {
    std::string body = Body(3072);
    LoopbackServer server(ThreeChunks(body));
    Recorder events;
    DataConnection connection(&events);
    connection.SetDownloadType(1);
    // The single 'u' is a marker: GetBuffer on an empty buffer returns 0 and leaves the caller's
    // vector as it was.
    std::vector<char> bytes{'u'};
    EXPECT_EQ(connection.GetBuffer(bytes), 0);
    EXPECT_EQ(bytes, std::vector<char>{'u'});
    connection.FetchURLString(server.Origin() + "/t.zip");
    ASSERT_TRUE(PumpUntil([&] { return events.Ended(); }));
    EXPECT_EQ(events.Outcome(), "disconnected");
    EXPECT_EQ(connection.GetBufferSize(), 3072);
    EXPECT_EQ(connection.GetBuffer(bytes), 3072);
    EXPECT_EQ(connection.GetBufferCapacity(), 3072);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), body);
    EXPECT_EQ(connection.GetBufferAsString(), body);
    connection.ClearBuffer();
    EXPECT_EQ(connection.GetBufferSize(), 0);
    EXPECT_EQ(connection.GetBufferCapacity(), 1);
}

TEST(ConnectionBuffer, StreamHandsEachChunkToTheListener) {
    std::string body = Body(3072);
    LoopbackServer server(ThreeChunks(body));
    Recorder events;
    DataConnection connection(&events);
    connection.SetDownloadType(2);
    connection.FetchURLString(server.Origin() + "/t.zip");
    ASSERT_TRUE(PumpUntil([&] { return events.Ended(); }));
    EXPECT_EQ(events.streamed, body);
    // With type 2 the connection keeps nothing: the chunks went to the listener, while the
    // received count still rose to 3072.
    EXPECT_EQ(connection.GetBufferSize(), 0);
    EXPECT_EQ(connection.ReceivedBytes(), 3072);
}

// No file name is given, so the connection makes one itself: eight characters and .tmp. The file
// outlasts the download, so the test removes it.
TEST(ConnectionBuffer, TempFileIsFreshInTheTemporaryFolder) {
    LoopbackServer server([](Peer& peer) {
        peer.ReadRequest();
        peer.Send("HTTP/1.0 200 OK\r\n\r\nbody");
    });
    Recorder events;
    DataConnection connection(&events);
    connection.FetchURLString(server.Origin() + "/t.zip");
    ASSERT_TRUE(PumpUntil([&] { return events.Ended(); }));
    std::filesystem::path made = connection.Filename();
    EXPECT_EQ(made.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_EQ(made.extension(), ".tmp");
    EXPECT_EQ(made.stem().string().size(), 8u);
    EXPECT_EQ(ReadFile(made), "body");
    std::filesystem::remove(made);
}

TEST(ConnectionProperties, SettersGuardTheirValues) {
    DataConnection c;
    c.SetPacketSize(0);
    EXPECT_EQ(c.PacketSize(), 1024);
    c.SetPacketSize(-3);
    EXPECT_EQ(c.PacketSize(), 1024);
    // 1 << 30 is 1073741824 and is cut down to the maximum, while 0 and -3 both end at 1024.
    c.SetPacketSize(1 << 30);
    EXPECT_EQ(c.PacketSize(), shelfscope::MaxPacketSize);
    c.SetResumeFrom(-5);
    EXPECT_EQ(c.ResumeFrom(), 0);
    c.SetMaxDownload(100);
    EXPECT_EQ(c.ReceivedBytes(), 0);
}

TEST(ConnectionProperties, FailureTexts) {
    EXPECT_EQ(DataConnection::FailureToString(3), "Unable to send data to the host or proxy");
    EXPECT_EQ(DataConnection::FailureToString(10),
              "The user/password combination was not accepted by the proxy.");
    EXPECT_EQ(DataConnection::FailureToString(12),
              "The host or proxy has sent nothing for too long.");
    EXPECT_EQ(DataConnection::FailureToString(19), "Unknown Error!");
    EXPECT_EQ(DataConnection::FailureToString(-1), "Unknown Error!");
}

// The text is cut in place at the first CR LF; a lone LF does not end a line. Without a CR LF the
// whole rest is returned and the argument is left empty.
TEST(ConnectionProperties, TakeFirstLine) {
    std::string text = "one\r\ntwo\nthree";
    EXPECT_EQ(shelfscope::TakeFirstLine(text), "one");
    EXPECT_EQ(text, "two\nthree");
    EXPECT_EQ(shelfscope::TakeFirstLine(text), "two\nthree");
    EXPECT_EQ(text, "");
}

}  // namespace

namespace {

// Writes the events as text in the order they come, so that one comparison checks order, index and
// id together. The byte lines leave the id out.
struct ArrayEvents : shelfscope::IndexedConnectionListener {
    std::vector<std::string> seen;
    void Connected(int index, int32_t id) override {
        seen.push_back("connected " + std::to_string(index) + " " + std::to_string(id));
    }
    void Disconnected(int index, int32_t id) override {
        seen.push_back("disconnected " + std::to_string(index) + " " + std::to_string(id));
    }
    void BytesReceived(int index, int64_t received, int32_t) override {
        seen.push_back("bytes " + std::to_string(index) + " " + std::to_string(received));
    }
};

TEST(ConnectionHolder, PassesEventsOnWithItsIndex) {
    LoopbackServer server([](Peer& peer) {
        peer.ReadRequest();
        peer.Send("HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nbody");
    });
    ArrayEvents events;
    shelfscope::ConnectionHolder holder(3, &events);
    EXPECT_EQ(holder.Connection(), nullptr);
    // The second Replace happens while the first connection is still held. A live count of 1 shows
    // that the old one is gone by then, and the new one needs its id and type set afresh.
    for (int32_t id : {7, 8}) {
        DataConnection& c = holder.Replace();
        EXPECT_EQ(router::LiveCount(), 1);
        c.SetID(id);
        c.SetDownloadType(1);
        c.FetchURLString(server.Origin() + "/t.zip");
        // Waits for an entry that starts with 'd', which of the recorded texts is just
        // "disconnected". The "--" added after each round keeps the second wait from being met by
        // the first round's last entry.
        ASSERT_TRUE(
            PumpUntil([&] { return !events.seen.empty() && events.seen.back()[0] == 'd'; }));
        events.seen.push_back("--");
    }
    EXPECT_EQ(events.seen,
              (std::vector<std::string>{"connected 3 7", "bytes 3 4", "disconnected 3 7", "--",
                                        "connected 3 8", "bytes 3 4", "disconnected 3 8", "--"}));
}

}  // namespace
