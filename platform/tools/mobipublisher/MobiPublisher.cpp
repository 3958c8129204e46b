/*
 * Keeps the registered factory in one static that the create, register and query calls share; the
 * suite's own publisher converts its path and hands the work to PublishMobiPackage.
 */
#include "platform/tools/mobipublisher/MobiPublisher.h"

#include <utility>

namespace mobipub {
namespace {

MobiPublisherFactory& Factory() {
    static MobiPublisherFactory factory;
    return factory;
}

class SuitePublisher : public IMobiPublisher {
  public:
    explicit SuitePublisher(FsPathOf fsPathOf) : fsPathOf_(std::move(fsPathOf)) {}
    std::string Publish(const std::string& packagePath, bool) override {
        // Without a converter the path is used as it came.
        return PublishMobiPackage(fsPathOf_ ? fsPathOf_(packagePath) : packagePath);
    }

  private:
    FsPathOf fsPathOf_;
};

}  // namespace

std::unique_ptr<IMobiPublisher> CreateMobiPublisher() {
    // Calling an empty std::function would throw, so it is tested first.
    return Factory() ? Factory()() : nullptr;
}

void RegisterMobiPublisher(MobiPublisherFactory factory) {
    Factory() = std::move(factory);
}

bool MobiPublisherRegistered() {
    return static_cast<bool>(Factory());
}

std::unique_ptr<IMobiPublisher> MakeSuiteMobiPublisher(FsPathOf fsPathOf) {
    return std::make_unique<SuitePublisher>(std::move(fsPathOf));
}

}  // namespace mobipub
