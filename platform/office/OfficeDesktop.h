#pragma once
// OpenDozevi's desktop as the iLiad roads reach it through its automation
// bridge: a document loaded from a file URL with its load properties,
// refreshed, its page count read, stored through an export filter and
// closed, and the desktop told to end. Here the suite stands in: a hidden
// document is converted headless when it is stored ("HTML (StarWriter)" in,
// the store filter out), a visible one is opened in the suite's own window,
// which belongs to the user from then on. A call that fails answers false
// (a page count -1).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace office {

// A property record: its name and its value as text ("true", "false", a
// filter name).
struct PropertyValue {
    std::string Name;
    std::string Value;
};

class DesktopDocument {
  public:
    virtual ~DesktopDocument() = default;
    virtual bool Refresh() = 0;
    virtual int32_t PageCount() = 0;
    virtual bool StoreToUrl(const std::string& url, const std::vector<PropertyValue>& props) = 0;
    virtual bool Close(bool deliverOwnership) = 0;
};

class Desktop {
  public:
    virtual ~Desktop() = default;
    // Null when the document cannot be loaded.
    virtual std::unique_ptr<DesktopDocument> LoadComponentFromUrl(
        const std::string& url, const std::string& targetFrame, int32_t searchFlags,
        const std::vector<PropertyValue>& props) = 0;
    virtual bool Terminate() = 0;
};

class DesktopMaker {
  public:
    virtual ~DesktopMaker() = default;
    virtual std::unique_ptr<Desktop> Make(const std::string& workFolder) = 0;
};

// The service manager and its desktop; null when the suite is missing.
// `workFolder` (a file-system path) keeps the runs' profiles and output.
std::unique_ptr<Desktop> CreateDesktop(const std::string& workFolder);
// Replaces the maker (nullptr: the installed suite again).
void SetDesktopMaker(DesktopMaker* maker);

// The file-system path of a file URL ("file:///tmp/a%20b.htm", "file:///C|/x");
// "" for any other URL.
std::string FileUrlToFsPath(const std::string& url);

}  // namespace office
