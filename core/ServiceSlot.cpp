/*
 * Keeps one program-wide list of live slots, which constructors join and destructors leave, and a
 * depth counter of person's actions that decides whether a call to an empty slot is logged.
 */
#include "core/ServiceSlot.h"

#include <algorithm>

#include "core/CoreState.h"

namespace core {
namespace {

std::vector<const ServiceSlotBase*>& SlotList() {
    static std::vector<const ServiceSlotBase*> list;
    return list;
}

// A counter rather than a flag, so the end of a nested action leaves the outer one in force.
int& PersonActionDepth() {
    static int depth = 0;
    return depth;
}

}  // namespace

PersonAction::PersonAction() {
    ++PersonActionDepth();
}
PersonAction::~PersonAction() {
    --PersonActionDepth();
}
bool InPersonAction() {
    return PersonActionDepth() > 0;
}

const std::vector<const ServiceSlotBase*>& ServiceSlots() {
    return SlotList();
}

ServiceSlotBase::ServiceSlotBase(const char* name, const char* folder)
    : name_(name), folder_(folder) {
    SlotList().push_back(this);
}

ServiceSlotBase::ServiceSlotBase(const ServiceSlotBase& other)
    : name_(other.name_), folder_(other.folder_), standInDoesNothing_(other.standInDoesNothing_) {
    SlotList().push_back(this);
}

ServiceSlotBase::~ServiceSlotBase() {
    auto& list = SlotList();
    const auto it = std::find(list.rbegin(), list.rend(), this);
    // Erase needs a forward iterator, and base() points one past the found element, so the reverse
    // iterator is advanced first.
    if (it != list.rend()) list.erase(std::next(it).base());
}

void ServiceSlotBase::ReportEmpty() const {
    if (!InPersonAction()) return;
    const std::string& log = Core().ErrorLogFile;
    if (!log.empty() && reportedIn_ == log) return;
    reportedIn_ = log;
    WriteErrorLog(std::string("service not bound: ") + name_ + " (filled by " + folder_ + ")");
}

}  // namespace core
