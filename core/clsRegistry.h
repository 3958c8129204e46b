#pragma once
// Access to the registry: a root key and a key path, with tests, creation and
// deletion of keys and typed values. Texts are byte strings in the ANSI code
// page. No member lets an error reach the caller.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/winapi/Registry.h"

namespace core {

// A value of the registry as the class hands it out: nothing, a text, the bytes
// of a binary value, or a 32-bit number.
using RegValue = std::variant<std::monostate, std::string, std::vector<uint8_t>, int32_t>;

class clsRegistry {
  public:
    const std::string& ErrorMsg() const { return errorMsg_; }
    winapi::HKEY hkey = 0;
    std::string KeyRoot;
    std::string Subkey;

    bool KeyExists();
    // "0" on success, else the empty text.
    std::string CreateKey(const std::string& subKey);
    std::string CreateKey() { return CreateKey(Subkey); }
    int32_t DeleteKey(const std::string& subKey);
    int32_t DeleteValue(const std::string& valueName);
    std::vector<std::string> EnumRegistryKeys(winapi::HKEY rootKey, const std::string& keyName);
    std::vector<std::pair<std::string, RegValue>> EnumRegistryValues(winapi::HKEY rootKey,
                                                                     const std::string& keyName);
    RegValue GetRegistryValue(const std::string& valueName, const RegValue& defaultValue = {});
    bool SetRegistryValue(const std::string& valueName, const RegValue& value, int32_t valueType);
    // "Error!" (a text) when the computer cannot be reached.
    RegValue ReadRemoteRegistryValue(const std::string& machineName, winapi::HKEY rootKey,
                                     const std::string& valueName,
                                     const std::string* subKey = nullptr);
    bool WriteRemoteRegistryValue(const std::string& machineName, winapi::HKEY rootKey,
                                  const std::string& valueName, const RegValue& value,
                                  int32_t valueType, const std::string* subKey = nullptr);
    static std::string TrimNull(std::string& text);
    static std::string GetCompleteKey(const std::string& key);

  private:
    void SetError(int32_t code);
    std::string CompleteKey() const { return GetCompleteKey(KeyRoot + "\\" + Subkey); }
    std::string errorMsg_;
};

}  // namespace core
