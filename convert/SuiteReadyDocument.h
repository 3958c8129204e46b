#pragma once
// A document from outside made ready for the office suite: nothing in it may
// make the suite read a file beyond the document's folder or fetch anything.
// A page loses what would load from another place (textlib's
// RemoveOutsideLoads); a rich-text document its outside fields and its
// PostScript and PDF pictures (textlib's RtfOutsideContent). The pictures
// left out are told to the book's session.
#include <string>
#include <vector>

namespace convert {

// While it lives, Path() is the document's ready form for the suite: a
// rich-text file's (told by its content) in a copy in the work folder, so
// that the person's document is never changed; a page's (HTML by its
// content) in the page itself, whose style-sheet links are rewritten for
// the suite too when it is named as none of doc, rtf and txt; its end puts
// the page back as it was, from its copy "$$$_" + its name beside it, and
// removes the copy. A document that needs none of this is not touched.
class SuiteReadyDocument {
  public:
    explicit SuiteReadyDocument(const std::string& documentPath);
    ~SuiteReadyDocument();
    const std::string& Path() const { return copy_.empty() ? path_ : copy_; }
    // A rich-text file whose ready form still holds pictures.
    bool HoldsPictures() const { return !shown_.empty(); }
    // The ready form of a rich-text file without any of its pictures, each
    // told as left out: for a suite that refused the document with them, so
    // that a picture never costs the book. False when there is none to leave out.
    bool LeaveOutPictures();
    // The pictures the suite wrote for the document into the page at
    // htmlPath are known to the book's session by the names a person knows
    // them by ("picture 3", the document's third), should the import leave
    // one out.
    void NameWrittenPictures(const std::string& htmlPath) const;
    SuiteReadyDocument(const SuiteReadyDocument&) = delete;
    SuiteReadyDocument& operator=(const SuiteReadyDocument&) = delete;

  private:
    std::string path_;
    std::string copy_;
    std::string backup_;
    // The numbers (among the document's pictures) of the pictures of a
    // rich-text file that its ready form holds, in their order.
    std::vector<int> shown_;
    void KeepShownPictures(const std::string& original, const std::vector<int>& leftOut);
};

}  // namespace convert
