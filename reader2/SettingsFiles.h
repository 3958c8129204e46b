#pragma once
// Named sets of the Kavo Reader export's options and text styles, kept in
// ".rst" files: a signature, then the option and the style record in their
// stored form.
#include <string>

namespace reader2 {

inline constexpr const char* SettingsSignature = "Foliocrafter: KavoReader Settings";

// The chosen path with its extension replaced by ".rst".
std::string SettingsFilePath(const std::string& chosen);
// The live records behind the signature; false when the file cannot be written.
bool WriteSettingsFile(const std::string& path);
// Replaces the live records by the file's. False, with the records as they
// were, for a missing file (no message), a wrong signature or a file that
// ends inside a record (with the message for the user).
bool LoadSettingsFile(const std::string& path, std::string& message);
// The live records become the defaults.
void UseDefaultSettings();
// The window's caption naming the settings (a file name without folder and
// extension, or "Default").
std::string SettingsCaption(const std::string& name);

}  // namespace reader2
