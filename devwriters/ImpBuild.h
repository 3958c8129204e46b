#pragma once
// The build behind "make book" of the IMP window and the page-image IMP
// builder: the prepared HTML goes into a publisher project, the builder
// compiles it into the .imp book while its events show the progress, and the
// result is checked, reported and cleaned up after.
#include <cstdint>
#include <string>

#include "devwriters/ImpBook.h"

namespace devwriters {

// What the publisher's project is given.
struct ImpProjectValues {
    std::string SourceFile, Language, Title, Author, Genre, Identifier, OutputFile, OutputFolder;
    int32_t Device = 0;
};

// The progress and last message of one build; the events of the builder land
// here.
struct ImpBuildEvents {
    float SourceSize = 0;
    std::string LastPublisherMessage;
    // The IMP window switches to "writing" from 100 %; the page-image builder
    // shows the percentage alone.
    bool ShowWriting = true;
    void OnParserFeedback(int32_t position) const;
    void OnError(const std::string& text) { LastPublisherMessage = text; }
};

// Fills a fresh project, attaches it and builds. False when no publisher
// component is present. With `resetAfter` the project is reset once more after
// the build (the page-image books).
bool RunImpPublisher(const ImpProjectValues& values, ImpBuildEvents& events, bool resetAfter);

// An old book at the output path is moved aside for the build and comes back
// when no new book is made, so a failed build loses nothing.
class KeptBook {
  public:
    explicit KeptBook(std::string outputPath);
    ~KeptBook();
    KeptBook(const KeptBook&) = delete;
    KeptBook& operator=(const KeptBook&) = delete;
    // True when a non-empty book stands at the output path; an empty one is
    // removed and the old book put back.
    bool Finish();

  private:
    std::string path_, aside_;
    bool finished_ = false;
};

// What a finished IMP build tells the window.
struct ImpMakeResult {
    bool Ran = false;   // false when another export was running
    bool Made = false;  // a book stands at the output path
    std::string Label;  // the state label's new caption
    std::string LastPublisherMessage;
};

// "make book" of the IMP window.
ImpMakeResult ImpMakeBook(const ImpOptions& options);

// The message of a build that made no book.
std::string ImpFailureMessage();

}  // namespace devwriters
