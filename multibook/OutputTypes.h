#pragma once
// The job's output type and book language turned into names, folders, export
// windows and the code page the lists show their text in.
#include <string>
#include <vector>

#include "mainwin/MakerWindows.h"

namespace multibook {

// The ten output type names in the order of the type list.
const std::vector<std::string>& OutputTypeNames();
// The stored output folder of a type; `found` is false (and the result "")
// for a name that matches none exactly.
std::string OutputFolderForType(const std::string& typeName, bool& found);
// Shows the export window of the type; false when the name matches none or
// its window has not registered.
bool ShowOutputSettingsForm(const std::string& typeName);

// The export kind of a type name; false for a name that matches none.
bool OutputKindForType(const std::string& typeName, mainwin::MakerKind& kind);
// The extension its books get ("html0", "rb" ...); "" where it depends on
// the device chosen in its window.
std::string OutputExtensionForType(const std::string& typeName);

// "windows-" and the code page of the program's book language.
std::string GetJobCharsetName();
// The font charset of the lists for a book language: 204 for Russian and
// English, 0 for the others; and the code page their byte strings are shown
// in (1251 or 1252).
int FontCharsetForLanguage(const std::string& language);
int CodePageOfFontCharset(int charset);

}  // namespace multibook
