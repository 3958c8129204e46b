#pragma once
// Small system services: the system's major version, library self-
// registration, the colour type of a PNG file and the font charset test.
#include <cstdint>
#include <string>

namespace core {

// The major version of the running system as the callers compare it with 5:
// this port always reports a current system.
int16_t GetWindowsMajorVersion();

// The image layer is linked into the program and needs no registration; the
// call does nothing and returns normally.
void RegisterComServer(int32_t windowHandle, const std::string& libraryPath, bool registerServer);

// The PNG colour type (0..6) of the file, or -1. With checkName the file must
// exist and have the extension "png" (any case).
int16_t GetPngColorType(const std::string& path, bool checkName);

// True when a font of exactly that name exists and covers the charset.
bool IsCharsetValid(const std::string& fontName, int16_t charset);

}  // namespace core
