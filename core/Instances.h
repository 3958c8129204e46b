#pragma once
// The instance counter: the file ProgInstances.dat in the program folder holds
// two lines, the instances opened since the first of the running ones started
// and the instances running now. The first instance clears the shared work
// folder Temp; every instance works in Temp\tmp<opened>.
//
// Running instances are counted by live holders, not only by the number in
// the file: every instance holds a lock on a file of its own in the program
// folder, and a process that ends, however it ends, drops its lock. So an
// instance that crashed is not counted and the true last instance still sees
// itself as the last one. All updates run under one lock on
// ProgInstances.lock, so that instances starting together do not interleave.
#include <cstdint>
#include <string>

namespace core {

class InstanceCounter {
  public:
    InstanceCounter() = default;
    ~InstanceCounter();
    InstanceCounter(const InstanceCounter&) = delete;
    InstanceCounter& operator=(const InstanceCounter&) = delete;

    std::string ProgInstancesFile;
    int16_t InstancesOpened = 0;
    int16_t InstancesRunning = 0;

    // "ini" (first instance), "increase" (a further one), "decrease"
    // (shutdown). Other verbs only set ProgInstancesFile. Failures are ignored.
    void Update(const std::string& verb);
    // True when an instance other than this one holds its lock.
    bool AnotherInstanceRunning();
    // The start-up step: "increase" when another instance runs, else "ini",
    // decided and done under one lock. Returns the verb it used.
    std::string Start();
    // Drops this instance's lock without touching the counter file, as a
    // process that ends without its shutdown does.
    void Abandon();
    // Drops the lock and removes this instance's lock file.
    void Release() { ReleaseHolderLock(); }
    bool Holding() const { return holderFd_ >= 0; }

  private:
    void UpdateLocked(const std::string& verb);
    int CountOtherLiveHolders();
    void TakeHolderLock();
    void ReleaseHolderLock();
    void ReadFile();
    void WriteFile();

    int holderFd_ = -1;
    std::string holderPath_;  // file-system path
};

// The program's own counter.
InstanceCounter& Instances();
void ResetInstances();

// Shorthand for Instances().Update(verb).
void UpdateProgInstances(const std::string& verb);

// The work folder of this instance: program folder + "\Temp\tmp" + opened.
std::string InstanceWorkFolder();

}  // namespace core
