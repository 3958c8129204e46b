#pragma once
// Routines of other folders that the editing operations call. Each folder
// binds its own at start-up; an empty slot logs one line and its caller takes
// the failure path.
#include <string>

#include "core/ServiceSlot.h"

namespace editops {

struct EditopsHooks {
    // The importers: the html0 markup of an FB2 text (fragment flag, no-sections
    // flag).
    core::ServiceSlot<std::string(std::string& fb2, bool fragment, bool noSections)>
        ConvertFb2BodyToHtml0{"EditopsHooks.ConvertFb2BodyToHtml0", "importers"};
    // The VuviderBook export: the first id of the escaped cite markers in a
    // line ("" when the book-for-library option is off or none holds one).
    core::ServiceSlot<std::string(std::string& text, const std::string& startMarker,
                                  const std::string& endMarker, bool binary, bool more)>
        GetFirstCiteId{"EditopsHooks.GetFirstCiteId", "fb2"};
    // The corrector: the floating toolbar's mirror of the symbol panel.
    core::ServiceSlot<void(const std::string& text)> SetCorrectorMirrorText{
        "EditopsHooks.SetCorrectorMirrorText", "corrector"};
    // The second-reader export: true when a text held as UTF-8 bytes shows
    // nothing visible (blanks, tabs, line ends, no-break spaces and, on
    // request, "&nbsp;" removed). Stand-in: the text library's byte test,
    // which misses only the UTF-8 no-break space.
    core::ServiceSlot<bool(const std::string& text, bool removeNbsp, bool removeLineEnds)>
        HasNoVisibleText{"EditopsHooks.HasNoVisibleText", "reader2", &DefaultHasNoVisibleText};

    static bool DefaultHasNoVisibleText(const std::string& text, bool removeNbsp,
                                        bool removeLineEnds);
};

EditopsHooks& Hooks();
void ResetHooks();

// Fills the slots of the lower folders (text library, book document) that
// these routines serve. The program calls it once at start-up.
void RegisterEditopsServices();

}  // namespace editops
