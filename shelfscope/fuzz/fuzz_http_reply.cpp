// Arbitrary bytes as a server's reply, handed to the download connection in
// packets as its socket would: the first byte chooses the packet size, the
// second a resume point. Whatever the reply, the body kept is never longer
// than the length the server announced, nothing is kept after the download
// has ended, and it ends at most once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "shelfscope/DataConnection.h"

namespace {

struct Events : shelfscope::ConnectionListener {
    int ends = 0;
    int64_t bytesAfterEnd = 0;
    void Disconnected(int32_t) override { ++ends; }
    void DownloadFailed(int32_t, int32_t) override { ++ends; }
    void BytesReceived(int64_t received, int32_t) override {
        if (ends > 0) bytesAfterEnd = received;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int32_t packet = 1 + data[0];
    const int32_t resumeFrom = data[1] * 16;
    Events events;
    shelfscope::DataConnection c(&events);
    c.SetDownloadType(1);
    // A redirect would connect to the host it names.
    c.SetAutoRedirect(false);
    c.SetUseResume(resumeFrom > 0);
    c.SetResumeFrom(resumeFrom);
    const char* reply = reinterpret_cast<const char*>(data) + 2;
    const auto n = static_cast<int32_t>(size - 2);
    for (int32_t at = 0; at < n; at += packet)
        c.FeedReplyForTest(reply + at, std::min(packet, n - at));
    if (events.ends > 1 || events.bytesAfterEnd != 0) std::abort();
    const int64_t length = c.DownloadLength();
    if (length >= 0 && c.ReceivedBytes() > length) std::abort();
    if (c.GetBufferSize() > c.ReceivedBytes()) std::abort();
    return 0;
}
