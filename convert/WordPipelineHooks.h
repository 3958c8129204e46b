#pragma once
// Routines of the editing operations that the word-processor HTML pipeline
// calls. The editing operations sit above this folder, so the start-up passes
// their implementer in; without it each call logs one line and its step is
// skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "core/PassedIn.h"

namespace convert {

class IWordPipelineEditing {
  public:
    virtual ~IWordPipelineEditing() = default;
    // Every tag whose id a link targets gets an anchor of `anchorTag` before it.
    virtual void ConvertLinkedIdsToAnchors(std::string& html, const std::string& anchorTag,
                                           bool quiet, bool exact);
    // Every row of a table element as an escaped justified paragraph.
    virtual void TableRowsToEscapedParagraphs(std::string& table);
    // A picture tag of the processor's HTML rebuilt around its copy in the
    // book folder ("WordFc_" + counter), without angle brackets; "" drops it.
    // `shortForm` keeps only the address.
    virtual std::string RelocateWordPicture(const std::string& tag, int32_t& counter,
                                            bool shortForm);
    // The class names of the style rules that hold the property, from
    // index 1; `spanOnly` keeps "span." rules, `skipKnown` drops `known`.
    virtual void FindCssClassesWithProperty(const std::string& css, const std::string& property,
                                            std::vector<std::string>& names, bool spanOnly,
                                            bool skipKnown, const std::vector<std::string>& known);
};

core::PassedIn<IWordPipelineEditing>& WordPipelineEditing();

}  // namespace convert
