#include "core/Instances.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "platform/winapi/FileSystem.h"

namespace core {

namespace {

constexpr const char* CounterName = "ProgInstances.dat";
constexpr const char* GuardName = "ProgInstances.lock";
constexpr const char* HolderPrefix = "ProgInstances.";
constexpr const char* HolderSuffix = ".run";

std::atomic<int> holderSequence{0};

std::string FsProgramFolder() {
    std::string fs = ToFsPath(Core().ProgramFolder);
    if (!fs.empty() && fs.back() != '/') fs += '/';
    return fs;
}

// A number as the counter file holds it, blanks around it allowed; 0 when
// the line holds none.
int16_t ParseCount(const std::string& line) {
    size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos) return 0;
    char* end = nullptr;
    long v = std::strtol(line.c_str() + b, &end, 10);
    if (end == line.c_str() + b) return 0;
    if (v < INT16_MIN || v > INT16_MAX) return 0;
    return static_cast<int16_t>(v);
}

class GuardLock {
  public:
    explicit GuardLock(const std::string& fsPath) {
        fd_ = open(fsPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ >= 0)
            while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~GuardLock() {
        if (fd_ >= 0) close(fd_);
    }

  private:
    int fd_ = -1;
};

}  // namespace

InstanceCounter::~InstanceCounter() {
    ReleaseHolderLock();
}

void InstanceCounter::TakeHolderLock() {
    if (holderFd_ >= 0) return;
    const std::string folder = FsProgramFolder();
    const std::string path = folder + HolderPrefix + std::to_string(getpid()) + "-" +
                             std::to_string(holderSequence.fetch_add(1)) + HolderSuffix;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return;
    }
    holderFd_ = fd;
    holderPath_ = path;
}

void InstanceCounter::ReleaseHolderLock() {
    if (holderFd_ < 0) return;
    unlink(holderPath_.c_str());
    close(holderFd_);
    holderFd_ = -1;
    holderPath_.clear();
}

void InstanceCounter::Abandon() {
    if (holderFd_ < 0) return;
    // The file stays behind, unlocked, as after a crash.
    close(holderFd_);
    holderFd_ = -1;
    holderPath_.clear();
}

int InstanceCounter::CountOtherLiveHolders() {
    const std::string folder = FsProgramFolder();
    int live = 0;
    for (const auto& e :
         winapi::FindEntries(folder, std::string(HolderPrefix) + "*" + HolderSuffix)) {
        if (e.attributes & winapi::AttrDirectory) continue;
        const std::string path = folder + e.name;
        if (path == holderPath_) continue;
        int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Nobody holds it: left behind by an instance that ended abruptly.
            unlink(path.c_str());
        } else {
            ++live;
        }
        close(fd);
    }
    return live;
}

void InstanceCounter::ReadFile() {
    InstancesOpened = 0;
    InstancesRunning = 0;
    const std::string text = ReadWholeFile(ProgInstancesFile);
    size_t p = text.find('\n');
    if (text.empty()) return;
    std::string first = text.substr(0, p == std::string::npos ? std::string::npos : p);
    std::string second = p == std::string::npos ? "" : text.substr(p + 1);
    size_t q = second.find('\n');
    if (q != std::string::npos) second.resize(q);
    for (std::string* s : {&first, &second})
        while (!s->empty() && (s->back() == '\r')) s->pop_back();
    InstancesOpened = ParseCount(first);
    InstancesRunning = ParseCount(second);
}

void InstanceCounter::WriteFile() {
    WriteWholeFile(ProgInstancesFile, std::to_string(InstancesOpened) + "\r\n" +
                                          std::to_string(InstancesRunning) + "\r\n");
}

void InstanceCounter::UpdateLocked(const std::string& verb) {
    if (verb == "ini") {
        FileOperation(FaDeleteFiles, ProgInstancesFile);
        const std::string temp = JoinPath(Core().ProgramFolder, "Temp");
        if (FolderExists(temp)) FileOperation(FaDeleteFolderTree, temp);
        MakeDir(temp);
        CountOtherLiveHolders();  // clears what crashed instances left
        TakeHolderLock();
        InstancesOpened = 1;
        InstancesRunning = 1;
        WriteFile();
    } else if (verb == "increase") {
        ReadFile();
        InstancesOpened = static_cast<int16_t>(InstancesOpened + 1);
        // The live count, so that instances that crashed are not counted.
        InstancesRunning = static_cast<int16_t>(CountOtherLiveHolders() + 1);
        TakeHolderLock();
        WriteFile();
    } else if (verb == "decrease") {
        ReadFile();
        ReleaseHolderLock();
        InstancesRunning = static_cast<int16_t>(CountOtherLiveHolders());
        FileOperation(FaDeleteFiles, ProgInstancesFile);
        if (InstancesRunning > 0) WriteFile();
    }
}

void InstanceCounter::Update(const std::string& verb) {
    ProgInstancesFile = JoinPath(Core().ProgramFolder, CounterName);
    if (verb != "ini" && verb != "increase" && verb != "decrease") return;
    GuardLock guard(FsProgramFolder() + GuardName);
    UpdateLocked(verb);
}

bool InstanceCounter::AnotherInstanceRunning() {
    GuardLock guard(FsProgramFolder() + GuardName);
    return CountOtherLiveHolders() > 0;
}

std::string InstanceCounter::Start() {
    ProgInstancesFile = JoinPath(Core().ProgramFolder, CounterName);
    GuardLock guard(FsProgramFolder() + GuardName);
    const std::string verb = CountOtherLiveHolders() > 0 ? "increase" : "ini";
    UpdateLocked(verb);
    return verb;
}

InstanceCounter& Instances() {
    static InstanceCounter counter;
    return counter;
}

void ResetInstances() {
    InstanceCounter& c = Instances();
    c.Release();
    c.ProgInstancesFile.clear();
    c.InstancesOpened = 0;
    c.InstancesRunning = 0;
}

void UpdateProgInstances(const std::string& verb) {
    Instances().Update(verb);
}

std::string InstanceWorkFolder() {
    return JoinPath(JoinPath(Core().ProgramFolder, "Temp"),
                    "tmp" + std::to_string(Instances().InstancesOpened));
}

}  // namespace core
