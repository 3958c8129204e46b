/*
 * Keeps a registry-like tree of keys and values in memory and mirrors it to one text file. One
 * process-wide store holds the four root trees, the handle table and the mutex that guards them. A
 * call that works on keys takes the lock, lets Load fill the tree if needed, turns its handle into
 * a key with Resolve and walks the path from there. Calls that change the tree end by writing the
 * whole of it out again. Handles map to raw key pointers, so they have to be dropped before the
 * keys they point to are freed.
 */
#include "platform/winapi/Registry.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "platform/winapi/SafeWrite.h"
#include "platform/winapi/StringKit.h"

namespace winapi {
namespace {

struct Value {
    std::string name;
    uint32_t type = REG_SZ;
    std::vector<uint8_t> data;
};

struct Key {
    std::string name;
    // Held by pointer so that a key keeps its address when this list grows; the handle table
    // relies on that.
    std::vector<std::unique_ptr<Key>> children;
    std::vector<Value> values;
};

// The mutex is not recursive: the public functions take it once, and the helpers below expect it
// held and must not lock it again.
struct Store {
    std::mutex mutex;
    std::string file;
    bool loaded = false;
    // In the order of the HKEY_ root constants, which Resolve uses as an index, and of the root
    // names in Save and Load.
    Key roots[4];
    std::map<HKEY, Key*> handles;
    // Not reset by a reload, so a handle from before it is refused instead of quietly meaning
    // another key.
    HKEY nextHandle = 0x100;
};

Store& S() {
    static Store s;
    return s;
}

// Empty parts are dropped: "\A\\B\" gives "A" and "B", and an empty path gives no parts, which the
// open and create calls take as the starting key itself.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// Finds a direct sub-key, ignoring the case of ASCII letters. A key keeps the spelling it was
// created with: asking for "SOFTWARE" after "Software" returns the existing one. Without `create`,
// a missing name gives null.
Key* Child(Key* key, const std::string& name, bool create) {
    const std::string l = LowerAscii(name);
    for (auto& c : key->children)
        if (LowerAscii(c->name) == l) return c.get();
    if (!create) return nullptr;
    key->children.push_back(std::make_unique<Key>());
    key->children.back()->name = name;
    return key->children.back().get();
}

// Root constants are answered from their offset, so 0x80000002 gives roots[2], and need no table
// entry. Other numbers must have come from NewHandle and still be open; otherwise the result is
// null.
Key* Resolve(HKEY handle) {
    if (handle >= HKEY_CLASSES_ROOT && handle <= HKEY_USERS)
        return &S().roots[handle - HKEY_CLASSES_ROOT];
    auto it = S().handles.find(handle);
    return it == S().handles.end() ? nullptr : it->second;
}

// The pointer leads into the key's value vector and holds only until a value is added or erased.
Value* FindValue(Key* key, const std::string& name) {
    const std::string l = LowerAscii(name);
    for (auto& v : key->values)
        if (LowerAscii(v.name) == l) return &v;
    return nullptr;
}

// The file: one line per key ("K" + path) and per value ("V" + type + name
// + data), names and data written as hexadecimal so that any byte survives.
std::string Hex(const std::string& s) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes from 0x80 up index the digits correctly: 0xE9 gives 14 and 9,
    // written "E9".
    for (unsigned char c : s) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// Two digits make one byte, and a lone last digit is ignored. Text that is not hexadecimal makes
// stoi throw, which Load catches for that line.
std::string Unhex(const std::string& s) {
    std::string out;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        out += static_cast<char>(std::stoi(s.substr(i, 2), nullptr, 16));
    return out;
}

// A key's values come straight after its own line and before its sub-keys, because Load gives each
// value to the key line read last. Paths are written in full from the root name, such as
// "HKLM\Software".
void Write(std::ostream& out, const Key& key, const std::string& path) {
    out << "K " << Hex(path) << "\n";
    for (const auto& v : key.values)
        out << "V " << v.type << " " << Hex(v.name) << " "
            << Hex(std::string(v.data.begin(), v.data.end())) << "\n";
    for (const auto& c : key.children) Write(out, *c, path + "\\" + c->name);
}

void Save() {
    Store& s = S();
    // Without a store file the tree lives in memory only.
    if (s.file.empty()) return;
    std::ostringstream out;
    static const char* rootNames[4] = {"HKCR", "HKCU", "HKLM", "HKU"};
    for (int i = 0; i < 4; ++i) Write(out, s.roots[i], rootNames[i]);
    ReplaceFile(s.file, out.str());
}

// Runs at the start of the calls that need the tree and does nothing once it is loaded.
void Load() {
    Store& s = S();
    if (s.loaded) return;
    // Set before reading, so a missing file simply means an empty store and is not tried again at
    // every call.
    s.loaded = true;
    // Frees every old key, which is why whoever clears `loaded` must clear the handles too.
    for (auto& r : s.roots) r = Key{};
    if (s.file.empty()) return;
    std::ifstream in(s.file, std::ios::binary);
    std::string line;
    Key* current = nullptr;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        try {
            if (tag == "K") {
                std::string hex;
                ls >> hex;
                auto parts = SplitPath(Unhex(hex));
                if (parts.empty()) continue;
                static const char* rootNames[4] = {"HKCR", "HKCU", "HKLM", "HKU"};
                int r = -1;
                for (int i = 0; i < 4; ++i)
                    if (parts[0] == rootNames[i]) r = i;
                if (r < 0) {
                    // Values under an unknown root are dropped rather than added to the key read
                    // before it.
                    current = nullptr;
                    continue;
                }
                current = &s.roots[r];
                // Creates missing ancestors, so a key line does not depend on its parent having
                // its own line.
                for (size_t i = 1; i < parts.size(); ++i) current = Child(current, parts[i], true);
            } else if (tag == "V" && current) {
                Value v;
                std::string name, data;
                ls >> v.type >> name >> data;
                v.name = Unhex(name);
                std::string raw = Unhex(data);
                v.data.assign(raw.begin(), raw.end());
                current->values.push_back(std::move(v));
            }
        } catch (...) {
            // A damaged line is skipped; the rest of the store stays usable.
        }
    }
}

// Each call gives a new number, even for a key that is already open, so every handle is closed on
// its own.
HKEY NewHandle(Key* key) {
    HKEY h = S().nextHandle++;
    S().handles[h] = key;
    return h;
}

}  // namespace

// Writes nothing itself: changes made while no file was set are lost at the next load.
void SetRegistryStoreFile(const std::string& fsPath) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().file = fsPath;
    S().loaded = false;
    S().handles.clear();
}

void ReloadRegistryStore() {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().loaded = false;
    S().handles.clear();
}

// The access argument is ignored. `result` is 0 after any failure.
int32_t RegOpenKeyEx(HKEY root, const std::string& subKey, uint32_t, HKEY& result) {
    std::lock_guard<std::mutex> lock(S().mutex);
    Load();
    result = 0;
    Key* key = Resolve(root);
    if (!key) return ERROR_INVALID_HANDLE;
    for (const auto& part : SplitPath(subKey)) {
        key = Child(key, part, false);
        if (!key) return ERROR_FILE_NOT_FOUND;
    }
    result = NewHandle(key);
    return ERROR_SUCCESS;
}

// Creates every missing key along the path and succeeds just the same when the key already exists;
// the store is written in both cases.
int32_t RegCreateKeyEx(HKEY root, const std::string& subKey, uint32_t, HKEY& result) {
    std::lock_guard<std::mutex> lock(S().mutex);
    Load();
    result = 0;
    Key* key = Resolve(root);
    if (!key) return ERROR_INVALID_HANDLE;
    for (const auto& part : SplitPath(subKey)) key = Child(key, part, true);
    result = NewHandle(key);
    Save();
    return ERROR_SUCCESS;
}

int32_t RegCloseKey(HKEY key) {
    std::lock_guard<std::mutex> lock(S().mutex);
    // Needs no Load: whenever the tree is to be read again, the table has already been emptied.
    return S().handles.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Only the last part of the path is deleted, along with its values; the parts before it must
// exist.
int32_t RegDeleteKey(HKEY root, const std::string& subKey) {
    std::lock_guard<std::mutex> lock(S().mutex);
    Load();
    Key* parent = Resolve(root);
    if (!parent) return ERROR_INVALID_HANDLE;
    auto parts = SplitPath(subKey);
    // An empty path names no child, so a key cannot be deleted through its own handle, nor a root
    // at all.
    if (parts.empty()) return ERROR_INVALID_PARAMETER;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        parent = Child(parent, parts[i], false);
        if (!parent) return ERROR_FILE_NOT_FOUND;
    }
    const std::string l = LowerAscii(parts.back());
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
        if (LowerAscii((*it)->name) != l) continue;
        if (!(*it)->children.empty()) return ERROR_ACCESS_DENIED;
        Key* gone = it->get();
        // Other handles may still be open on this key; they go first, since erasing the child
        // frees it and would leave them dangling.
        for (auto h = S().handles.begin(); h != S().handles.end();)
            h = h->second == gone ? S().handles.erase(h) : std::next(h);
        parent->children.erase(it);
        Save();
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

int32_t RegDeleteValue(HKEY handle, const std::string& valueName) {
    std::lock_guard<std::mutex> lock(S().mutex);
    Load();
    Key* key = Resolve(handle);
    if (!key) return ERROR_INVALID_HANDLE;
    const std::string l = LowerAscii(valueName);
    for (auto it = key->values.begin(); it != key->values.end(); ++it) {
        if (LowerAscii(it->name) != l) continue;
        // Later values move down one index, so a caller deleting while enumerating should ask for
        // the same index again.
        key->values.erase(it);
        Save();
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

int32_t RegEnumKeyEx(HKEY handle, uint32_t index, std::string& name) {
    std::lock_guard<std::mutex> lock(S().mutex);
    Load();
    Key* key = Resolve(handle);
    if (!key) return ERROR_INVALID_HANDLE;
    // Indexes follow the order in the list: keys from the file first, then new ones as they were
    // created.
    if (index >= key->children.size()) return ERROR_NO_MORE_ITEMS;
    name = key->children[index]->name;
    return ERROR_SUCCESS;
}

int32_t RegEnumValue(HKEY handle, uint32_t index, std::string& name, uint32_t& type,
                     std::vector<uint8_t>& data, uint32_t& dataSize) {
    std::lock_guard<std::mutex> lock(S().mutex);
    Load();
    Key* key = Resolve(handle);
    if (!key) return ERROR_INVALID_HANDLE;
    if (index >= key->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& v = key->values[index];
    name = v.name;
    type = v.type;
    // `dataSize` is the limit the caller states, whatever `data` holds. For 10 bytes and a limit
    // of 4, it becomes 10 and `data` stays untouched, while name and type are already filled in,
    // so the caller can retry with 10.
    if (v.data.size() > dataSize) {
        dataSize = static_cast<uint32_t>(v.data.size());
        return ERROR_MORE_DATA;
    }
    data = v.data;
    dataSize = static_cast<uint32_t>(v.data.size());
    return ERROR_SUCCESS;
}

// Same size protocol as RegEnumValue, but by name; when the value is not found, no output is
// changed.
int32_t RegQueryValueEx(HKEY handle, const std::string& valueName, uint32_t& type,
                        std::vector<uint8_t>& data, uint32_t& dataSize) {
    std::lock_guard<std::mutex> lock(S().mutex);
    Load();
    Key* key = Resolve(handle);
    if (!key) return ERROR_INVALID_HANDLE;
    Value* v = FindValue(key, valueName);
    if (!v) return ERROR_FILE_NOT_FOUND;
    type = v->type;
    if (v->data.size() > dataSize) {
        dataSize = static_cast<uint32_t>(v->data.size());
        return ERROR_MORE_DATA;
    }
    data = v->data;
    dataSize = static_cast<uint32_t>(v->data.size());
    return ERROR_SUCCESS;
}

// Replaces type and data of an existing value, which keeps its old spelling, or appends a new one.
// The data is stored as given, without checking it against the type.
int32_t RegSetValueEx(HKEY handle, const std::string& valueName, uint32_t type,
                      const std::vector<uint8_t>& data) {
    std::lock_guard<std::mutex> lock(S().mutex);
    Load();
    Key* key = Resolve(handle);
    if (!key) return ERROR_INVALID_HANDLE;
    Value* v = FindValue(key, valueName);
    if (!v) {
        key->values.push_back(Value{valueName, type, {}});
        // Taken after the append, which may have moved the whole vector.
        v = &key->values.back();
    }
    v->type = type;
    v->data = data;
    Save();
    return ERROR_SUCCESS;
}

// Touches no store state and so takes no lock. The root is handed back unchecked, and a bad one is
// refused when a later call resolves it.
int32_t RegConnectRegistry(const std::string& machineName, HKEY root, HKEY& result) {
    result = 0;
    if (!machineName.empty() && machineName != "." && LowerAscii(machineName) != "localhost")
        return ERROR_BAD_NETPATH;
    result = root;
    return ERROR_SUCCESS;
}

std::string FormatSystemMessage(int32_t code) {
    // Covers each result code that Registry.h defines; a new one needs its own case to get a text.
    switch (code) {
        case ERROR_SUCCESS:
            return "The operation completed successfully.\r\n";
        case ERROR_FILE_NOT_FOUND:
            return "The system cannot find the file specified.\r\n";
        case ERROR_ACCESS_DENIED:
            return "Access is denied.\r\n";
        case ERROR_INVALID_HANDLE:
            return "The handle is invalid.\r\n";
        case ERROR_BAD_NETPATH:
            return "The network path was not found.\r\n";
        case ERROR_INVALID_PARAMETER:
            return "The parameter is incorrect.\r\n";
        case ERROR_MORE_DATA:
            return "More data is available.\r\n";
        case ERROR_NO_MORE_ITEMS:
            return "No more data is available.\r\n";
        default:
            return "";
    }
}

// Inserted values are not expanded again.
std::string ExpandEnvironmentStrings(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '%') {
            size_t end = text.find('%', i + 1);
            // "%%" encloses no name, so both signs are kept.
            if (end != std::string::npos && end > i + 1) {
                std::string name = text.substr(i + 1, end - i - 1);
                if (const char* v = std::getenv(name.c_str())) {
                    out += v;
                    i = end + 1;
                    continue;
                }
            }
        }
        // After an unknown name only its first "%" is copied, so its closing sign can open the
        // next name: with "no" unset and HOME as "/h", "%no%HOME%" becomes "%no/h".
        out += text[i++];
    }
    return out;
}

}  // namespace winapi
