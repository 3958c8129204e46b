#pragma once
// Routines of higher folders that the whole-text transforms of this folder
// use; each slot has a stand-in that does the job simply until its folder
// binds it.
#include <string>

#include "core/ServiceSlot.h"

namespace editops {

struct EditopsHooks {
    // True when a text held as UTF-8 bytes shows nothing visible (blanks, tabs,
    // line ends, no-break spaces and, on request, "&nbsp;" removed). Stand-in:
    // the text library's byte test, which misses only the UTF-8 no-break space.
    core::ServiceSlot<bool(const std::string& text, bool removeNbsp, bool removeLineEnds)>
        HasNoVisibleText{"EditopsHooks.HasNoVisibleText", "reader2", &DefaultHasNoVisibleText};

    static bool DefaultHasNoVisibleText(const std::string& text, bool removeNbsp,
                                        bool removeLineEnds);
};

EditopsHooks& EditHooks();
void ResetEditHooks();

}  // namespace editops
