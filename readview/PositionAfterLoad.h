#pragma once
// After a load the view starts where reading stopped (the stored share of
// the document height) or at its top; either way the scroll bar, the scroll
// type, the Scroll button, the position values and the page numbers follow
// the new document.
namespace readview {

void RestoreReadingPosition();
void ResetScrollToTop(bool forceEngineScroll);

}  // namespace readview
