/*
 * Keeps a list of the holders alive now, which each holder joins in its constructor and leaves in
 * its destructor, and logs calls that reached an empty one.
 */
#include "core/PassedIn.h"

#include <algorithm>
#include <set>

#include "core/CoreState.h"
#include "core/ServiceSlot.h"

namespace core {
namespace {

// A function-local static exists from the first holder's construction on, whichever source file's
// statics start first.
std::vector<const PassedInBase*>& HolderList() {
    static std::vector<const PassedInBase*> list;
    return list;
}

}  // namespace

const std::vector<const PassedInBase*>& PassedInInterfaces() {
    return HolderList();
}

PassedInBase::PassedInBase(const char* name, const char* folder) : name_(name), folder_(folder) {
    HolderList().push_back(this);
}

// The search runs from the newest entry; next(it).base() turns the reverse iterator into a forward
// one to the same element.
PassedInBase::~PassedInBase() {
    auto& list = HolderList();
    const auto it = std::find(list.rbegin(), list.rend(), this);
    if (it != list.rend()) list.erase(std::next(it).base());
}

void ReportNotPassedIn(const char* call, const char* folder) {
    if (!InPersonAction()) return;
    const std::string& log = Core().ErrorLogFile;
    if (log.empty()) return;
    static std::set<std::string> reported;
    // Only a call that passed both checks above is remembered, so one made without a log file can
    // still be reported later.
    if (!reported.insert(log + '\n' + call).second) return;
    WriteErrorLog(std::string("service not bound: ") + call + " (filled by " + folder + ")");
}

}  // namespace core
