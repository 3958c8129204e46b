#pragma once
// The peak memory of one command: the process's resident high-water mark is
// set back to what it holds now (after the allocator has handed back what it
// keeps free), and what the mark rose to while the command ran is its peak.
// Take it in a run of its own (PeakOf), not in a timed one.
// Linux only (/proc/self/clear_refs and /proc/self/status).
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace peakmemory {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when unknown.
inline size_t StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const size_t length = std::strlen(field);
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::strtoull(line.c_str() + length + 1, nullptr, 10) * 1024;
    return 0;
}

// Hands back what the allocator keeps free and sets the process's resident
// high-water mark ("VmHWM") back to what it holds now.
inline void ResetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

class Watch {
  public:
    Watch() {
        ResetPeak();
        base_ = StatusBytes("VmRSS");
    }
    // How far the resident memory rose above its start, in bytes.
    size_t PeakBytes() const {
        const size_t peak = StatusBytes("VmHWM");
        return peak > base_ ? peak - base_ : 0;
    }

  private:
    size_t base_ = 0;
};

// The peak of one run of `command`, in a pass of its own beside the timed
// ones: the watch first hands the allocator's free memory back, and a
// command timed after that pays for taking the memory again (a fifth more
// time on a compile that allocates much).
template <class Command>
size_t PeakOf(Command&& command) {
    const Watch watch;
    command();
    return watch.PeakBytes();
}

}  // namespace peakmemory
