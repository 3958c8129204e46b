#pragma once
// The import service: what the book opening asks of the folders that turn a
// book of another format into the program's own. The opening chooses the
// importer by the input's extension; the program passes the service in once
// at start-up.
#include <string>

namespace core {

struct BookSession;

// What one import gives back to the opening.
struct ImportOutcome {
    // The working book (an html0 file, or a page taken as it is); "" when
    // none was made.
    std::string WorkingPath;
    // The importer told the user why it failed: the opening ends without a
    // second message.
    bool ReportedFailure = false;
    // An HTML page kept as it is instead of converted.
    bool TakenAsIs = false;
    // What the importer found wrong with the input when it made the book of
    // what it could read (a file cut short); "" for a whole input.
    std::string Damage = {};
};

// The importer of one format family.
class IBookImporter {
  public:
    virtual ~IBookImporter() = default;
    // Converts the input (its path may be replaced, e.g. by an unpacked copy)
    // into the book folder of the session being opened.
    virtual ImportOutcome Import(BookSession& book, std::string& inputPath) = 0;
};

// The importers of the formats other folders convert, by extension.
class IImportService {
  public:
    virtual ~IImportService() = default;
    // The importer of the lower-case extension; nullptr when none takes it.
    virtual IBookImporter* ImporterFor(const std::string& extension) = 0;
    // Forgets how the previous import formatted its book, so that the book
    // information does not show it for the next one.
    virtual void ForgetLastImport() = 0;
};

}  // namespace core
