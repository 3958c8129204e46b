/*
 * Supplies the bodies the interface has when no implementer overrides them: each reports its own
 * name and "editops" through the core and leaves the caller's strings, counter and list as they
 * were. The one holder sits inside WordPipelineEditing, which both callers and the listing at
 * program start go through.
 */
#include "convert/WordPipelineHooks.h"

#include "core/ServiceSlot.h"

namespace convert {

void IWordPipelineEditing::ConvertLinkedIdsToAnchors(std::string&, const std::string&, bool, bool) {
    core::NotPassedIn("IWordPipelineEditing.ConvertLinkedIdsToAnchors", "editops");
}

void IWordPipelineEditing::TableRowsToEscapedParagraphs(std::string&) {
    core::NotPassedIn("IWordPipelineEditing.TableRowsToEscapedParagraphs", "editops");
}

std::string IWordPipelineEditing::RelocateWordPicture(const std::string&, int32_t&, bool) {
    return core::NotPassedIn<std::string>("IWordPipelineEditing.RelocateWordPicture", "editops");
}

void IWordPipelineEditing::FindCssClassesWithProperty(const std::string&, const std::string&,
                                                      std::vector<std::string>&, bool, bool,
                                                      const std::vector<std::string>&) {
    core::NotPassedIn("IWordPipelineEditing.FindCssClassesWithProperty", "editops");
}

core::PassedIn<IWordPipelineEditing>& WordPipelineEditing() {
    // Built on the first call, so the listing below can reach it during static initialisation,
    // whatever order the source files start in.
    static core::PassedIn<IWordPipelineEditing> holder{"IWordPipelineEditing", "editops"};
    return holder;
}

namespace {
// Lists the interface at program start.
[[maybe_unused]] const bool WordEditingListed = core::ListSlotsAtStart(&WordPipelineEditing);
}  // namespace

}  // namespace convert
