#include "core/clsRegistry.h"

#include <cstring>

namespace core {
namespace {

using namespace winapi;

constexpr uint32_t KeyRead = 0x20019;
constexpr uint32_t KeyWrite = 0x20006;
constexpr uint32_t KeyAllAccess = 0xF003F;

std::string DataText(const std::vector<uint8_t>& data, size_t size) {
    std::string s(data.begin(),
                  data.begin() + static_cast<std::ptrdiff_t>(std::min(size, data.size())));
    return s;
}

// The text of a REG_SZ: the data without its terminating character.
std::string SzText(const std::vector<uint8_t>& data, uint32_t size) {
    std::string s = DataText(data, size);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

std::string HexPairs(const std::vector<uint8_t>& data, uint32_t size) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    for (uint32_t i = 0; i < size && i < data.size(); ++i) {
        if (i) out += ' ';
        out += d[data[i] >> 4];
        out += d[data[i] & 15];
    }
    return out;
}

int32_t Dword(const std::vector<uint8_t>& data) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4 && i < data.size(); ++i)
        v |= static_cast<uint32_t>(data[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

// Reads a value with a starting buffer and one retry at the reported size.
int32_t QueryValueWithRetry(HKEY key, const std::string& name, uint32_t& type,
                            std::vector<uint8_t>& data, uint32_t& size, uint32_t buffer,
                            int32_t* secondResult = nullptr) {
    size = buffer;
    int32_t r = RegQueryValueEx(key, name, type, data, size);
    if (r == ERROR_MORE_DATA) {
        r = RegQueryValueEx(key, name, type, data, size);
        if (secondResult) *secondResult = r;
    }
    return r;
}

RegValue Convert(uint32_t type, const std::vector<uint8_t>& data, uint32_t size, bool forGet) {
    switch (type) {
        case REG_SZ:
            if (forGet && size == 0) return {};
            return SzText(data, size);
        case REG_EXPAND_SZ:
            if (forGet && size == 0) return {};
            return ExpandEnvironmentStrings(SzText(data, size));
        case REG_BINARY:
            if (forGet)
                return std::vector<uint8_t>(data.begin(),
                                            data.begin() + std::min<size_t>(size, data.size()));
            return HexPairs(data, size);
        case REG_DWORD:
            return Dword(data);
        case REG_MULTI_SZ: {
            std::string s = DataText(data, size >= 2 ? size - 2 : 0);
            if (forGet) {
                if (s.empty() || s[0] == '\0') return {};
                return s;
            }
            for (char& c : s)
                if (c == '\0') c = ',';
            return s;
        }
        default:
            return forGet ? RegValue{} : RegValue{std::string()};
    }
}

bool Bytes(const RegValue& value, int32_t type, std::vector<uint8_t>& out) {
    switch (type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
        case REG_MULTI_SZ: {
            std::string s;
            if (auto p = std::get_if<std::string>(&value))
                s = *p;
            else if (auto i = std::get_if<int32_t>(&value))
                s = std::to_string(*i);
            out.assign(s.begin(), s.end());
            return true;
        }
        case REG_BINARY:
            if (auto p = std::get_if<std::vector<uint8_t>>(&value)) {
                out = *p;
                return true;
            }
            if (auto s = std::get_if<std::string>(&value)) {
                out.assign(s->begin(), s->end());
                return true;
            }
            return false;
        case REG_DWORD: {
            uint32_t v = 0;
            if (auto i = std::get_if<int32_t>(&value))
                v = static_cast<uint32_t>(*i);
            else if (auto s = std::get_if<std::string>(&value))
                v = static_cast<uint32_t>(std::strtoll(s->c_str(), nullptr, 10));
            out = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                   static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

void clsRegistry::SetError(int32_t code) {
    std::string text = FormatSystemMessage(code);
    errorMsg_ = text.size() > 63 ? "" : text;
}

bool clsRegistry::KeyExists() {
    HKEY key = 0;
    if (RegOpenKeyEx(hkey, CompleteKey(), KeyRead, key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

std::string clsRegistry::CreateKey(const std::string& subKey) {
    const std::string path = KeyRoot.empty() ? subKey : KeyRoot + "\\" + subKey;
    HKEY key = 0;
    int32_t r = RegCreateKeyEx(hkey, path, KeyAllAccess, key);
    SetError(r);
    if (r != ERROR_SUCCESS) return "";
    RegCloseKey(key);
    return "0";
}

int32_t clsRegistry::DeleteKey(const std::string& subKey) {
    SetError(RegDeleteKey(hkey, KeyRoot + "\\" + subKey));
    return 0;
}

int32_t clsRegistry::DeleteValue(const std::string& valueName) {
    HKEY key = 0;
    int32_t r = RegOpenKeyEx(hkey, CompleteKey(), KeyAllAccess, key);
    SetError(r);
    if (r != ERROR_SUCCESS) return r;
    r = RegDeleteValue(key, valueName);
    RegCloseKey(key);
    return r;
}

std::vector<std::string> clsRegistry::EnumRegistryKeys(HKEY rootKey, const std::string& keyName) {
    std::vector<std::string> names;
    HKEY key = rootKey;
    if (!keyName.empty() && RegOpenKeyEx(rootKey, keyName, KeyRead, key) != ERROR_SUCCESS)
        return names;
    for (uint32_t i = 0;; ++i) {
        std::string name;
        if (RegEnumKeyEx(key, i, name) != ERROR_SUCCESS) break;
        names.push_back(name);
    }
    if (key != rootKey) RegCloseKey(key);
    return names;
}

std::vector<std::pair<std::string, RegValue>> clsRegistry::EnumRegistryValues(
    HKEY rootKey, const std::string& keyName) {
    std::vector<std::pair<std::string, RegValue>> values;
    HKEY key = rootKey;
    if (!keyName.empty() && RegOpenKeyEx(rootKey, keyName, KeyRead, key) != ERROR_SUCCESS)
        return values;
    for (uint32_t i = 0;; ++i) {
        std::string name;
        uint32_t type = 0, size = 4096;
        std::vector<uint8_t> data;
        int32_t r = RegEnumValue(key, i, name, type, data, size);
        if (r == ERROR_MORE_DATA) r = RegEnumValue(key, i, name, type, data, size);
        if (r != ERROR_SUCCESS) break;
        values.emplace_back(name, Convert(type, data, size, false));
    }
    if (key != rootKey) RegCloseKey(key);
    return values;
}

RegValue clsRegistry::GetRegistryValue(const std::string& valueName, const RegValue& defaultValue) {
    HKEY key = 0;
    if (RegOpenKeyEx(hkey, CompleteKey(), KeyRead, key) != ERROR_SUCCESS) return defaultValue;
    uint32_t type = 0, size = 0;
    std::vector<uint8_t> data;
    int32_t r = QueryValueWithRetry(key, valueName, type, data, size, 1024);
    RegCloseKey(key);
    if (r != ERROR_SUCCESS) return defaultValue;
    RegValue v = Convert(type, data, size, true);
    if (std::holds_alternative<std::monostate>(v)) return defaultValue;
    return v;
}

bool clsRegistry::SetRegistryValue(const std::string& valueName, const RegValue& value,
                                   int32_t valueType) {
    HKEY key = 0;
    if (RegOpenKeyEx(hkey, CompleteKey(), KeyWrite, key) != ERROR_SUCCESS) return false;
    std::vector<uint8_t> data;
    bool ok = false;
    if (Bytes(value, valueType, data)) {
        int32_t r = RegSetValueEx(key, valueName, static_cast<uint32_t>(valueType), data);
        SetError(r);
        ok = r == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return ok;
}

RegValue clsRegistry::ReadRemoteRegistryValue(const std::string& machineName, HKEY rootKey,
                                              const std::string& valueName,
                                              const std::string* subKey) {
    HKEY remote = 0;
    if (RegConnectRegistry(machineName, rootKey, remote) != ERROR_SUCCESS)
        return std::string("Error!");
    HKEY key = 0;
    if (RegOpenKeyEx(remote, subKey ? *subKey : CompleteKey(), KeyAllAccess, key) != ERROR_SUCCESS)
        return {};
    uint32_t type = 0, size = 0;
    std::vector<uint8_t> data;
    int32_t second = -1;
    int32_t r = QueryValueWithRetry(key, valueName, type, data, size, 1024, &second);
    if (second != -1) SetError(second);
    RegCloseKey(key);
    if (r != ERROR_SUCCESS) return {};
    return Convert(type, data, size, true);
}

bool clsRegistry::WriteRemoteRegistryValue(const std::string& machineName, HKEY rootKey,
                                           const std::string& valueName, const RegValue& value,
                                           int32_t valueType, const std::string* subKey) {
    HKEY remote = 0;
    if (RegConnectRegistry(machineName, rootKey, remote) != ERROR_SUCCESS) return false;
    HKEY key = 0;
    RegOpenKeyEx(remote, subKey ? *subKey : CompleteKey(), KeyAllAccess, key);
    std::vector<uint8_t> data;
    bool ok = false;
    if (Bytes(value, valueType, data)) {
        int32_t r = RegSetValueEx(key, valueName, static_cast<uint32_t>(valueType), data);
        SetError(r);
        ok = r == ERROR_SUCCESS;
    }
    if (key) RegCloseKey(key);
    return ok;
}

std::string clsRegistry::TrimNull(std::string& text) {
    size_t p = text.find('\0');
    if (p != std::string::npos) text.resize(p);
    return text;
}

std::string clsRegistry::GetCompleteKey(const std::string& key) {
    std::string k = key;
    while (!k.empty() && k.back() == '\\') k.pop_back();
    return k;
}

}  // namespace core
