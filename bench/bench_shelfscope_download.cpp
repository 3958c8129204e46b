// A download from a server on the loopback interface into a file: 2 MB
// against 20 MB. The figure is the connection's own work (the notifications,
// the receive loop and the writes, on this thread); the growth table should
// show about 10x, and bytes per second gives the throughput.
#include <benchmark/benchmark.h>

#include <string>

#include "Growth.h"
#include "shelfscope/tests/ConnectionKit.h"
#include "shelfscope/tests/LoopbackServer.h"

namespace {

void BM_DownloadToFile(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const std::string body = shelftest::Body(static_cast<size_t>(mb) << 20);
    const std::string header =
        "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    shelftest::LoopbackServer server([&](shelftest::Peer& peer) {
        peer.ReadRequest();
        peer.Send(header + body);
    });
    shelftest::ScratchFolder folder;
    for (auto _ : state) {
        shelftest::Recorder events;
        shelfscope::DataConnection connection(&events);
        connection.SetUseTempFile(false);
        connection.SetFilename(folder.File("book.zip"));
        {
            growth::Timer timer("DownloadToFile", mb);
            connection.FetchURLString(server.Origin() + "/book.zip");
            if (!shelftest::PumpUntil([&] { return events.Ended(); })) {
                state.SkipWithError("the download did not end");
            }
        }
        if (events.Outcome() != "disconnected") state.SkipWithError("the download failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(body.size()));
}

}  // namespace

BENCHMARK(BM_DownloadToFile)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

GROWTH_BENCHMARK_MAIN()
