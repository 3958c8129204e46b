#pragma once
// The fonts of the Kavo Reader book: the reader's own faces, the element
// fonts that travel with the book as TrueType files registered in its style
// section, and the user's list of external fonts kept in
// ReaderExternalFonts.dat.
#include <string>
#include <vector>

namespace reader2 {

bool IsReaderBuiltInFont(const std::string& name);
// The RegistFont element of a font face.
std::string RegistFontTag(const std::string& name);

// One element font from its list's text into the record field. With
// `registerFont` a font that is not the reader's own is written into the
// work folder and registered once; without it, it only has to be usable.
// Otherwise the default goes into the field and the list's text.
void ReadFontChoice(std::string& field, std::string& listText, bool registerFont,
                    const std::string& defaultFont);

// The fonts an element's list offers: the reader's own four, then, with
// external fonts on, the external ones whose whole file can be read, in
// alphabetical order. A font file's answer is kept by its path and time, so
// a refill reads no file twice.
std::vector<std::string> ElementFontEntries(const std::vector<std::string>& external,
                                            bool externalOn);

void WriteDefaultExternalFontList();
// The names of the list file (trimmed, empty ones left out); with `create`
// a missing file is first written with the defaults.
std::vector<std::string> LoadExternalFontList(bool create);
// Writes the names (trimmed, empty ones left out, with `test` only usable
// fonts) separated by CR; nothing to keep deletes the file.
void SaveExternalFontList(const std::vector<std::string>& names, bool test);

}  // namespace reader2
