#include "platform/tools/mobipublisher/MobiPublisher.h"

#include <utility>

namespace mobipub {
namespace {

MobiPublisherFactory& Factory() {
    static MobiPublisherFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<IMobiPublisher> CreateMobiPublisher() {
    return Factory() ? Factory()() : nullptr;
}

void RegisterMobiPublisher(MobiPublisherFactory factory) {
    Factory() = std::move(factory);
}

}  // namespace mobipub
