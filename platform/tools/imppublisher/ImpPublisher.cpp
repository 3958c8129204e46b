/*
 * Keeps one factory for the whole process and makes publishers through it; a pair lacking its
 * project or builder is answered as empty.
 */
#include "platform/tools/imppublisher/ImpPublisher.h"

#include <utility>

namespace imppub {
namespace {

ImpPublisherFactory& Factory() {
    // Built at the first call, so a component may register even during static initialisation.
    static ImpPublisherFactory factory;
    return factory;
}

}  // namespace

ImpPublisher CreateImpPublisher() {
    if (!Factory()) return {};
    ImpPublisher made = Factory()();
    if (!made.Project || !made.Builder) return {};
    return made;
}

bool ImpPublisherPresent() {
    return static_cast<bool>(Factory());
}

void RegisterImpPublisher(ImpPublisherFactory factory) {
    Factory() = std::move(factory);
}

}  // namespace imppub
