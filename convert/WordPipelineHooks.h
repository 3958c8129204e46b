#pragma once
// Routines of the editing operations that the word-processor HTML pipeline
// calls. The editing operations sit above this folder, so they bind these
// slots at start-up; an empty slot logs one line and its step is skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ServiceSlot.h"

namespace convert {

struct WordPipelineHooks {
    // Every tag whose id a link targets gets an anchor of `anchorTag` before it.
    core::ServiceSlot<void(std::string& html, const std::string& anchorTag, bool quiet, bool exact)>
        ConvertLinkedIdsToAnchors{"WordPipelineHooks.ConvertLinkedIdsToAnchors", "editops"};
    // Every row of a table element as an escaped justified paragraph.
    core::ServiceSlot<void(std::string& table)> TableRowsToEscapedParagraphs{
        "WordPipelineHooks.TableRowsToEscapedParagraphs", "editops"};
    // A picture tag of the processor's HTML rebuilt around its copy in the
    // book folder ("WordFc_" + counter), without angle brackets; "" drops it.
    // `shortForm` keeps only the address.
    core::ServiceSlot<std::string(const std::string& tag, int32_t& counter, bool shortForm)>
        RelocateWordPicture{"WordPipelineHooks.RelocateWordPicture", "editops"};
    // The class names of the style rules that hold the property, from
    // index 1; `spanOnly` keeps "span." rules, `skipKnown` drops `known`.
    core::ServiceSlot<void(const std::string& css, const std::string& property,
                           std::vector<std::string>& names, bool spanOnly, bool skipKnown,
                           const std::vector<std::string>& known)>
        FindCssClassesWithProperty{"WordPipelineHooks.FindCssClassesWithProperty", "editops"};
};

WordPipelineHooks& WordHooks();

}  // namespace convert
