#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/winapi/LargeMemory.h"

using namespace winapi;

// Letting go of the read part of a buffer keeps every byte from the cut on,
// wherever the cut falls against the pages, and the buffer's size.
TEST(LargeMemory, ReleasedReadPartKeepsWhatIsStillToBeRead) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::string pattern(3 << 20, '\0');
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>('a' + i % 23);
    for (const size_t cut : {size_t{0}, size_t{7}, page - 1, page, page + 1, size_t{1} << 20,
                             (size_t{3} << 20) - 1, size_t{3} << 20, size_t{5} << 20}) {
        std::string text = pattern;
        ReleaseReadPages(text, cut);
        ASSERT_EQ(text.size(), pattern.size()) << "cut at " << cut;
        const size_t from = std::min(cut, pattern.size());
        EXPECT_TRUE(text.compare(from, std::string::npos, pattern, from) == 0) << "cut at " << cut;
    }
}
