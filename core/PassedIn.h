#pragma once
// Interfaces passed in at start-up: the way a lower folder hands a whole job
// to the higher folder that does it. The lower folder declares the interface
// (a class whose virtual functions say what it needs) and a holder of it; the
// folder that does the work implements it in one class, and the start-up
// passes an object of that class in. "Go to implementation" on any of its
// functions then lands on the code that runs.
//
// Every holder is listed in PassedInInterfaces(), so that the wiring test
// can walk the program's real start-up and find one left out. A call through a
// holder that nothing was passed into runs the interface's own bodies: each
// says what the caller gets without the work (most write one line naming the
// call to the error log through NotPassedIn, as an empty service slot does),
// so that a missing implementer is never a silent skip and a test's fake
// overrides only what it needs.
#include <string>
#include <type_traits>
#include <vector>

namespace core {

class PassedInBase {
  public:
    const char* Name() const { return name_; }
    // The folder whose class implements the interface ("mainwin", "readview" ...).
    const char* Folder() const { return folder_; }
    virtual bool IsPassedIn() const = 0;

  protected:
    PassedInBase(const char* name, const char* folder);
    ~PassedInBase();
    PassedInBase(const PassedInBase&) = delete;
    PassedInBase& operator=(const PassedInBase&) = delete;

  private:
    const char* name_;
    const char* folder_;
};

// Every holder that exists now, in the order of construction.
const std::vector<const PassedInBase*>& PassedInInterfaces();

// The error-log line of a call that found nothing passed in ("service not
// bound: <call> (filled by <folder>)"), written once per call and error log
// and only while a person's action is handled (see PersonAction).
void ReportNotPassedIn(const char* call, const char* folder);

// An interface's own body for a call that needs its implementer: reports the
// call and gives the caller's failure value R{} ("", false, 0, nullptr).
template <class R = void>
R NotPassedIn(const char* call, const char* folder) {
    ReportNotPassedIn(call, folder);
    if constexpr (!std::is_void_v<R>) return R{};
}

// The holder of one interface. Its interface class must be constructible: its
// own bodies are what a call gets while nothing is passed in.
template <class Interface>
class PassedIn : public PassedInBase {
  public:
    PassedIn(const char* name, const char* folder) : PassedInBase(name, folder) {}

    // Passes an implementer in (nullptr takes it out again); the caller keeps it alive.
    void Use(Interface* implementer) { implementer_ = implementer; }
    bool IsPassedIn() const override { return implementer_ != nullptr; }
    Interface* Get() const { return implementer_; }

    // The implementer passed in, or the interface's own bodies.
    Interface& operator*() const { return implementer_ ? *implementer_ : own_; }
    Interface* operator->() const { return &**this; }

  private:
    Interface* implementer_ = nullptr;
    mutable Interface own_;
};

// Passes an implementer in for as long as it lives (tests' fakes, windows
// that serve while they are open), then puts back what was there before.
template <class Interface>
class UsingImplementer {
  public:
    UsingImplementer(PassedIn<Interface>& holder, Interface& implementer)
        : holder_(holder), before_(holder.Get()) {
        holder_.Use(&implementer);
    }
    ~UsingImplementer() { holder_.Use(before_); }
    UsingImplementer(const UsingImplementer&) = delete;
    UsingImplementer& operator=(const UsingImplementer&) = delete;

  private:
    PassedIn<Interface>& holder_;
    Interface* before_;
};

}  // namespace core
