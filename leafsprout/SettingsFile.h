#pragma once
// Leafsprout.ini: one fixed-layout record of raw bytes, little-endian, no
// header. A text is a 16-bit length and its ANSI bytes; a number is 16 bits.
#include <cstdint>
#include <string>

#include "leafsprout/LeafsproutState.h"

namespace leafsprout {

SettingsRecord DefaultSettingsRecord();

// The record's bytes as the file holds them.
std::string EncodeSettingsRecord(const SettingsRecord& record);
// Reads a record over `record`. A file that ends between two fields is no
// failure: the fields behind its end become empty texts and zeros. A text
// that runs past the end means a damaged file: false.
bool DecodeSettingsRecord(const std::string& bytes, SettingsRecord& record);

// Defaults, then (defaultsOnly 0 and the file there) the file over them. An
// unreadable file is reported, deleted, and the defaults stay.
void RestoreSettingsRecord(int16_t defaultsOnly);
void SaveSettingsRecord();

}  // namespace leafsprout
