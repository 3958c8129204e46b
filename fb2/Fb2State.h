#pragma once
// The VuviderBook export's program-wide values that are not kept in the
// settings: they live for one program run.
#include <string>

#include "fb2/Fb2Options.h"
#include "fb2/Fb2Page.h"

namespace fb2 {

struct Fb2State {
    // "import id": cleared at every start.
    int ImportId = 0;
    // True while the export window is loaded.
    bool WindowOpen = false;

    // The current book's kept description page (set by CheckForFb2Description).
    std::string DescriptionHtmlPath = {};
    // Where an imported description's cover goes: the book's work folder and
    // "Fb2CoverImp.jpg" (the extension follows the picture); set when the
    // window loads.
    std::string ImportedCoverPath = {};
};

Fb2State& Fb2();
void ResetFb2State();

// The window's option boxes from the settings record and this run's state,
// and back.
OptionBoxes OptionsFromSettings();
void StoreOptions(const OptionBoxes& boxes);

// What the page takes from the open book, with today's date and a new id.
BookFacts GatherBookFacts();

}  // namespace fb2
