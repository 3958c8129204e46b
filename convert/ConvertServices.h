#pragma once
// Routines of higher folders that the conversion routines call.
#include <string>

#include "core/PassedIn.h"

namespace core {
struct BookSession;
}

namespace convert {

// The plain-text engine's plain form: the book under its own name in the work
// folder, or, with ExplicitOutput, at OutputPath.
struct TxtEngineRequest {
    // The session of the book being converted, whose folder and pictures the
    // engine works with: every request names one.
    core::BookSession* Book = nullptr;
    std::string SourcePath;
    bool ExplicitOutput = false;
    std::string OutputPath;
    // The lit mode: the joined pages of a lit book, whose kept markup goes
    // to the markup-preserving engine with the option text.
    std::string PassOption = {};
    bool LitSource = false;
    // The source gives each paragraph as one line (the office suite's text,
    // a document's own text): no line is joined to the next.
    bool LinesAreParagraphs = false;
    // The source is words alone (a document's own text): a bracket in it is
    // the text's, never markup.
    bool TextIsWords = false;
};

// The conversion routines' steps that higher folders do (the plain-text
// engine and the kept description of the importers, the style-sheet check of
// the editing operations, the picture maker); the start-up passes their
// implementer in.
class IConversionSteps {
  public:
    virtual ~IConversionSteps() = default;
    // The html0 book's path, or "" when the conversion failed.
    virtual std::string ConvertTxtToHtml0(const TxtEngineRequest& request);
    // Rewrites a page's style-sheet links to the sheets found.
    virtual void CheckCssFilesOfHtml(const std::string& path);
    // Puts the book's kept description in; with `markCentred` its centred
    // lines start with character 29.
    virtual void InsertFb2Description(std::string& html, bool markCentred);
    // The picture written as PNG at the size given (its own size when a side
    // is 5 pixels or less); true when written.
    virtual bool ConvertPictureToSizedPng(const std::string& source, const std::string& target,
                                          float width, float height);
};
core::PassedIn<IConversionSteps>& ConversionSteps();

}  // namespace convert
