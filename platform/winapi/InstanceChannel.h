#pragma once
// Where running instances of one program meet: a local socket of this user,
// named after the program. The running instance listens; a new one asks it
// to close and waits for its answer. Both sides check that the other runs as
// the same user, so no instance answers or obeys a stranger.
#include <string>

namespace winapi {

class InstanceChannel {
  public:
    explicit InstanceChannel(std::string name);
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // Starts listening; false when another instance listens already or the
    // socket cannot be made.
    bool Listen();
    bool Listening() const { return listenFd_ >= 0; }
    // Takes one waiting request of a peer of this user without blocking;
    // false when none waits. The answer goes back with Answer.
    bool TakeRequest(std::string& request);
    void Answer(const std::string& reply);
    // Stops listening (a new instance may then listen under the name).
    void Close();

  private:
    std::string name_;
    int listenFd_ = -1;
    int peerFd_ = -1;
};

// Sends `request` to the instance listening under `name` and waits at most
// `waitMs` for its answer; false when none of this user listens or no answer
// came in time.
bool AskRunningInstance(const std::string& name, const std::string& request, int waitMs,
                        std::string& reply);

}  // namespace winapi
