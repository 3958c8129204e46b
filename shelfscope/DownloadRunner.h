#pragma once
// The connection side of the download manager: each running job has its own
// connection in a slot of the window's connection array, and the
// connection's events move the job through its statuses, progress and row
// colour. The window shows the rows through a JobRows listener.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shelfscope/ConnectionHolder.h"
#include "shelfscope/FetchmoorJobs.h"

namespace shelfscope {

enum class RowColour { Active, Finished, Failed };

// What a row shows beside the job's own fields.
struct RowLook {
    std::string progress;
    std::string sizeCell;
    RowColour colour = RowColour::Active;
};

class JobRows {
  public:
    virtual ~JobRows() = default;
    virtual void RowChanged(int32_t jobIndex) = 0;
    // A connection has been started: its notifications must be delivered
    // from now on, whichever command started it.
    virtual void ConnectionStarted() {}
};

class DownloadRunner : private IndexedConnectionListener {
  public:
    explicit DownloadRunner(JobRows* rows = nullptr);
    ~DownloadRunner() override;

    // Adds the dropped text as a job and starts it; the new job index or 0.
    int32_t AddAndStart(const std::string& text);
    void AssignConnection();
    void RestartJob(int32_t job, const std::string& mode);

    // The toolbar commands on the selected jobs.
    void Restart(const std::vector<int32_t>& jobs);
    void Stop(const std::vector<int32_t>& jobs);
    void Delete(const std::vector<int32_t>& jobs);
    // The window closes: every running job stops without a sound.
    void CloseAll();

    int16_t GetFreeConnectionSlot() const;
    int32_t FindJobByConnection(int slot) const;
    DataConnection* ConnectionOf(int32_t job);
    const RowLook& Look(int32_t job);
    void SetColour(int32_t job, RowColour colour);
    const std::string& SuppressMarker() const { return suppressMarker_; }
    bool Closing() const { return closing_; }

    // Releases the connections that ended (they cannot go inside their own
    // events) and delivers the socket notifications that are ready.
    int Pump(int timeoutMs);

    std::function<void(const std::string& path)> playSound;
    // What every new connection is bounded by: the silence it may keep and
    // the room it leaves on the disk.
    int32_t silenceLimitMs = DefaultSilenceLimitMs;
    int64_t diskMargin = DefaultDiskMargin;

  private:
    void Connected(int index, int32_t id) override;
    void Disconnected(int index, int32_t id) override;
    void DownloadFailed(int index, int32_t code, int32_t id) override;
    void BytesReceived(int index, int64_t received, int32_t id) override;

    DataConnection& StartOn(int32_t job);
    void SetConnectionProxy(DataConnection& c) const;
    void Retire(int slot);
    void FinishFile(int32_t job);
    void DropPartialFile(int32_t job, int32_t code);
    void Show(int32_t job, bool now = true);
    void Sound(const char* leaf);

    JobRows* rows_;
    std::vector<std::unique_ptr<ConnectionHolder>> slots_;
    std::vector<std::unique_ptr<DataConnection>> retired_;
    std::vector<RowLook> looks_;
    std::string suppressMarker_;
    bool closing_ = false;
    std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace shelfscope
