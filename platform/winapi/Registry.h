#pragma once
// A small registry of our own: a file-backed store of keys and typed values
// with the calls and result codes of the system registry. Key names compare
// case-insensitively, as the registry's do. The store lives in one file (the
// program folder's "Registry.dat"); every change is written back at once.
#include <cstdint>
#include <string>
#include <vector>

namespace winapi {

using HKEY = uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;

// Value types.
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;
inline constexpr uint32_t REG_MULTI_SZ = 7;

// Result codes.
inline constexpr int32_t ERROR_SUCCESS = 0;
inline constexpr int32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr int32_t ERROR_ACCESS_DENIED = 5;
inline constexpr int32_t ERROR_INVALID_HANDLE = 6;
inline constexpr int32_t ERROR_BAD_NETPATH = 53;
inline constexpr int32_t ERROR_INVALID_PARAMETER = 87;
inline constexpr int32_t ERROR_MORE_DATA = 234;
inline constexpr int32_t ERROR_NO_MORE_ITEMS = 259;

// The store file (a file-system path); the next call reads it again.
void SetRegistryStoreFile(const std::string& fsPath);
// Forgets what is in memory, so that the next call reads the file again.
void ReloadRegistryStore();

int32_t RegOpenKeyEx(HKEY root, const std::string& subKey, uint32_t access, HKEY& result);
int32_t RegCreateKeyEx(HKEY root, const std::string& subKey, uint32_t access, HKEY& result);
int32_t RegCloseKey(HKEY key);
// Deletes a key without sub-keys.
int32_t RegDeleteKey(HKEY root, const std::string& subKey);
int32_t RegDeleteValue(HKEY key, const std::string& valueName);
// Name of the sub-key at an index; ERROR_NO_MORE_ITEMS past the last one.
int32_t RegEnumKeyEx(HKEY key, uint32_t index, std::string& name);
// Name, type and data of the value at an index. With a data buffer smaller
// than the data (`dataSize` in: the buffer's size; out: the data's size) the
// result is ERROR_MORE_DATA.
int32_t RegEnumValue(HKEY key, uint32_t index, std::string& name, uint32_t& type,
                     std::vector<uint8_t>& data, uint32_t& dataSize);
int32_t RegQueryValueEx(HKEY key, const std::string& valueName, uint32_t& type,
                        std::vector<uint8_t>& data, uint32_t& dataSize);
int32_t RegSetValueEx(HKEY key, const std::string& valueName, uint32_t type,
                      const std::vector<uint8_t>& data);
// Only this computer's registry exists: any other machine is unreachable.
int32_t RegConnectRegistry(const std::string& machineName, HKEY root, HKEY& result);

// The system's wording of a result code (with its line end), or "".
std::string FormatSystemMessage(int32_t code);
// "%NAME%" replaced by the environment variable's value (unknown names stay).
std::string ExpandEnvironmentStrings(const std::string& text);

}  // namespace winapi
