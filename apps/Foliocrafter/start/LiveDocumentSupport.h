#pragma once
// What the live book document's commands need of the windows above them: the
// find window, the section navigator, the section menus, the reading
// position bookmark, the corrector's page-break command and the saved flag.
#include "bookdoc/LiveDocument.h"

namespace mainwin {

class LiveDocumentSupport final : public bookdoc::ILiveDocumentWindows {
  public:
    bool FindWindowOpen() override;
    bool SectionNavigatorOpen() override;
    void MakeSectionsTree() override;
    void EnableSectionMenus() override;
    void SetTempBookmark(bool& flag) override;
    void StartTempBookmarkTimer() override;
    void RemoveAllPageBreaks() override;
    void SetBookSavedFlag(bool saved) override;
};

}  // namespace mainwin
