#pragma once
// Named service slots: the one way a lower folder calls a routine of a higher
// folder. A slot knows its name and the folder that fills it at start-up, and
// every slot is listed in ServiceSlots(), so that one test can walk the
// program's real binding and find the slots that were left empty.
//
// Calling a slot runs its binding; an empty slot runs its stand-in when it was
// declared with one (the declaration says what the stand-in does), and
// otherwise writes one line naming the slot to the error log (when a
// person's action reached it, see PersonAction) and returns the
// caller's failure value (R{} - "", false, 0, nullptr - or the value given to
// CallOr), so that a missing binding is never a silent skip.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace core {

class ServiceSlotBase {
  public:
    const char* Name() const { return name_; }
    // The folder whose start-up binding fills the slot ("mainwin", "convert" ...).
    const char* Folder() const { return folder_; }
    virtual bool IsBound() const = 0;
    virtual bool HasStandIn() const = 0;
    // The stand-in is core::NothingToDo: the caller goes on without the routine.
    bool StandInDoesNothing() const { return standInDoesNothing_; }

  protected:
    ServiceSlotBase(const char* name, const char* folder);
    ServiceSlotBase(const ServiceSlotBase& other);
    // Assignment moves the binding only; a slot keeps its name and place.
    ServiceSlotBase& operator=(const ServiceSlotBase&) { return *this; }
    ~ServiceSlotBase();
    void MarkStandInDoesNothing() { standInDoesNothing_ = true; }
    // The error-log line of a call to an empty slot without stand-in, written
    // once per slot and error log.
    void ReportEmpty() const;

  private:
    const char* name_;
    const char* folder_;
    bool standInDoesNothing_ = false;
    mutable std::string reportedIn_;
};

// Every slot that exists now, in the order of construction.
const std::vector<const ServiceSlotBase*>& ServiceSlots();

// While one lives, a person's action (a command from a menu, the toolbar or
// a key, a click or a key on the book) is being handled: only a call from it
// that reaches an empty slot writes its line to the user's error log. The
// program's own calls (its start-up, its timers) reach the slots that wait
// for folders not built yet; the wiring test lists those.
class PersonAction {
  public:
    PersonAction();
    ~PersonAction();
    PersonAction(const PersonAction&) = delete;
    PersonAction& operator=(const PersonAction&) = delete;
};
bool InPersonAction();

// The stand-in of a slot whose caller goes on without the routine: a call
// does nothing and returns R{} (false, "", 0, nullptr). Such a slot names
// itself, so that the wiring test lists it while the start-up leaves it empty.
struct DoesNothing {};
inline constexpr DoesNothing NothingToDo{};

template <class Signature>
class ServiceSlot;

template <class R, class... Args>
class ServiceSlot<R(Args...)> : public ServiceSlotBase {
  public:
    using Function = std::function<R(Args...)>;

    ServiceSlot(const char* name, const char* folder, Function standIn = {})
        : ServiceSlotBase(name, folder), standIn_(std::move(standIn)) {}
    ServiceSlot(const char* name, const char* folder, DoesNothing)
        : ServiceSlotBase(name, folder), standIn_([](Args...) -> R {
              if constexpr (!std::is_void_v<R>) return R{};
          }) {
        MarkStandInDoesNothing();
    }
    ServiceSlot(const ServiceSlot& other) = default;
    ServiceSlot& operator=(const ServiceSlot& other) {
        bound_ = other.bound_;
        return *this;
    }

    // Binds the slot (an empty function or nullptr empties it).
    template <class F, class = std::enable_if_t<std::is_constructible_v<Function, F> &&
                                                !std::is_same_v<std::decay_t<F>, ServiceSlot>>>
    ServiceSlot& operator=(F&& f) {
        bound_ = Function(std::forward<F>(f));
        return *this;
    }
    void Bind(Function f) { bound_ = std::move(f); }
    void Clear() { bound_ = nullptr; }

    bool IsBound() const override { return static_cast<bool>(bound_); }
    bool HasStandIn() const override { return static_cast<bool>(standIn_); }
    // Bound or with a stand-in: a call does its work.
    bool CanServe() const { return IsBound() || HasStandIn(); }

    R operator()(Args... args) const {
        if (bound_) return bound_(std::forward<Args>(args)...);
        if (standIn_) return standIn_(std::forward<Args>(args)...);
        ReportEmpty();
        if constexpr (!std::is_void_v<R>) return R{};
    }

    // As the call, with the caller's own failure value for an empty slot.
    template <class Failure>
    R CallOr(Failure&& failure, Args... args) const {
        if (bound_) return bound_(std::forward<Args>(args)...);
        if (standIn_) return standIn_(std::forward<Args>(args)...);
        ReportEmpty();
        return R(std::forward<Failure>(failure));
    }

  private:
    Function bound_;
    Function standIn_;
};

// Lists the slots of a hook record as soon as the program starts: the accessor
// of each record calls it from a static initialiser, so that the list is
// complete before anything binds or walks it.
template <class Accessor>
bool ListSlotsAtStart(Accessor accessor) {
    accessor();
    return true;
}

}  // namespace core
