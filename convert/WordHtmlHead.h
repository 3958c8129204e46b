#pragma once
// The style analysis of the processor's HTML, run before its head is thrown
// away: which paragraph classes are headings, which span classes are bold or
// italic, and the author and title the document stored as properties. The
// results go to the shared values of the pipeline (WordPipeline()).
#include <cstdint>
#include <string>
#include <vector>

namespace convert {

// The highest index a heading class may be stored at.
inline constexpr int32_t MaxHeadingClassIndex = 50;

void AnalyseWordHtmlHead(const std::string& html);

// Centred classes of the LIT style sheet (LitCssText) appended to the
// heading classes; `count` is the last index used.
void CollectCentredLitCssClasses(int32_t& count);

// The class of every rule of the processor's style sheet (a selector line,
// then a line of a tab and "{") that holds the property, appended to the
// heading classes while `count` is at most `maxIndex`.
void AddWordStyleClassesWithProperty(const std::string& css, int32_t& count, int32_t maxIndex,
                                     const std::string& property, bool skipKnown,
                                     const std::vector<std::string>& known);

}  // namespace convert
