#pragma once
// Writing a finished book file: the bytes go to a new file beside the target,
// which is renamed over the target only when every byte is written, so that
// a failed compile or write leaves an earlier book exactly as it was.
#include <string>
#include <string_view>

namespace lrfcommon {

// A book file on its way: the file beside the target is made at once (so a
// folder that takes no new file is known before any work is done), receives
// the bytes at Commit, and is removed when the object goes uncommitted.
class PendingBookFile {
  public:
    explicit PendingBookFile(std::string target);
    ~PendingBookFile();
    PendingBookFile(const PendingBookFile&) = delete;
    PendingBookFile& operator=(const PendingBookFile&) = delete;

    // False when the file beside the target could not be made.
    bool Opened() const { return fd_ >= 0; }
    // Writes the bytes and renames the file over the target; false (the
    // target untouched) when any step fails.
    bool Commit(std::string_view bytes);

  private:
    void Discard();

    std::string target_;
    std::string temp_;
    int fd_ = -1;
};

// The one-call form: true when the target holds exactly `bytes`.
bool WriteBookFile(const std::string& target, std::string_view bytes);

}  // namespace lrfcommon
