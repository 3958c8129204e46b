#pragma once
// "Fetchmoor.ini": the downloader's settings and its whole job list in one
// fixed-layout binary record (little-endian, no header). The proxy password
// is stored sealed with a key only this user can read.
#include <cstdint>
#include <string>

#include "shelfscope/FetchmoorJobs.h"

namespace shelfscope {

// The record keeps a job's byte count in 32 bits: a larger count is stored
// as this, and a resume then takes the partial file's own size.
inline constexpr int64_t StoredCountCeiling = INT32_MAX;

// The record's bytes for the model, with the password field as given.
std::string EncodeSettingsRecord(const FetchmoorModel& model, const std::string& passwordField);

// Reads a record into the model's settings and jobs as far as it goes; every
// count is bounded by the bytes that remain. True when the whole record was
// read.
bool DecodeSettingsRecord(const std::string& bytes, FetchmoorModel& model);

// The password sealed for this user, and back; a value that does not unseal
// is the password itself (a file written by hand keeps working).
std::string SealPassword(const std::string& password);
std::string UnsealPassword(const std::string& stored);

std::string SettingsFilePath();
bool SaveDownloaderSettings();
// Defaults, then the file. The partial files are deleted only when a whole
// record without a job was read: a damaged file must not cost the user the
// partial downloads of the jobs it no longer shows. A job stored as running
// reads as stopped.
void RestoreDownloaderSettings();

}  // namespace shelfscope
