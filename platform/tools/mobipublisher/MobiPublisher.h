#pragma once
// The MobiPocket publisher component as the exports see it: one object per
// run, whose publish call compiles the package at the given path and returns
// when it has finished, leaving the book as "<package name>.prc" beside the
// package. CreateMobiPublisher answers null until a component is registered,
// and the caller then reports the book as not made; the program's start-up
// registers the suite's own publisher (MakeSuiteMobiPublisher) unless another
// one is in place.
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
bool MobiPublisherRegistered();

// Turns the exports' program path into a file-system path.
using FsPathOf = std::function<std::string(const std::string& programPath)>;

// The suite's own publisher: it compiles the OEB package into a MobiPocket
// book (text, links, pictures, page breaks, the metadata of the package, the
// database name field left zero-filled). Its publish call answers "" when the
// book was written, else why not (and writes nothing).
std::unique_ptr<IMobiPublisher> MakeSuiteMobiPublisher(FsPathOf fsPathOf);

// The same work on a package named by its file-system path.
std::string PublishMobiPackage(const std::string& packageFsPath);

}  // namespace mobipub
