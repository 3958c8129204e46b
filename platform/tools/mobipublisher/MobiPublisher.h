#pragma once
// The MobiPocket publisher component as the exports see it: one object per
// run, whose publish call compiles the package at the given path and returns
// when it has finished, leaving the book as "<package name>.prc" beside the
// package. CreateMobiPublisher answers null until a component is registered,
// and the caller then reports the book as not made.
#include <functional>
#include <memory>
#include <string>

namespace mobipub {

class IMobiPublisher {
  public:
    virtual ~IMobiPublisher() = default;
    // The package's full path; the flag is passed as true. The text the
    // component returns is not relied on.
    virtual std::string Publish(const std::string& packagePath, bool flag) = 0;
};

using MobiPublisherFactory = std::function<std::unique_ptr<IMobiPublisher>()>;

std::unique_ptr<IMobiPublisher> CreateMobiPublisher();
// Puts a component in place (null: none again).
void RegisterMobiPublisher(MobiPublisherFactory factory);

}  // namespace mobipub
