#pragma once
// The iLiad window's controls as data, named as the window names them
// ("FileTypeL", "MarLeftT", "BoldB"): the settings are read from them and
// shown in them, the file name is built from them, and the window copies them
// to and from its real controls. Tests fill them by hand.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace iliad {

struct IliadControl {
    std::string Text = {};                  // a box's or a list's text
    std::vector<std::string> Entries = {};  // a list's items
    int16_t Value = 0;                      // a check box: 0 or 1
    bool Enabled = true;
};

using IliadControls = std::map<std::string, IliadControl>;

// The lists of the window, in their order.
const std::vector<std::string>& IliadTypeList();
const std::vector<std::string>& IliadPrinterList();
const std::vector<std::string>& IliadFontSizeList();
const std::vector<std::string>& IliadLineHeightList();
const std::vector<std::string>& IliadDashList();
const std::vector<std::string>& IliadCoverSizeList();

// Every control of the window, empty.
IliadControls MakeIliadControls();

// The settings record's fields from the controls, with the fallbacks that
// keep every field valid; with `showCorrections` a replaced value is shown
// (the page size is shown whatever the flag).
void ReadIliadWindowSettings(IliadControls& controls, bool showCorrections);
// The settings shown in the controls (with `useDefaults` first set to their
// defaults); `fontNames` fills the font list. Rebuilds the file name and
// applies the enabling of the output type.
void FillIliadWindowFromSettings(IliadControls& controls, bool useDefaults,
                                 const std::vector<std::string>& fontNames);

// Enables the option controls that the output type uses; `outputType` is
// lower-cased in place.
void EnableIliadControls(IliadControls& controls, std::string& outputType);
// Without "author last name" the other two file-name boxes are unchecked and
// disabled; with it they are enabled. Then the file name is built again.
void ApplyFileNameCheckBoxes(IliadControls& controls);
// The output file name from the author, title and subtitle boxes and the
// file-name check boxes, shown in "FileSavedB"; `latin` 1 transliterates it.
void MakeILiadFileName(IliadControls& controls, int16_t latin);

}  // namespace iliad
