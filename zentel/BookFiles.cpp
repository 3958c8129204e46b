#include "zentel/BookFiles.h"

#include <filesystem>

namespace zentel {
namespace fs = std::filesystem;

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
}  // namespace

void SetBookFolder(std::string folder) {
    Folder() = std::move(folder);
}
const std::string& BookFolder() {
    return Folder();
}

bool ResolveBookFile(std::string_view name, std::string& fsPath) {
    fsPath.clear();
    std::string text(name);
    for (char& c : text)
        if (c == '\\') c = '/';
    if (text.empty()) return false;
    std::error_code ec;
    fs::path base = Folder().empty() ? fs::current_path(ec) : fs::path(Folder());
    base = fs::weakly_canonical(base, ec);
    fs::path candidate = fs::path(text);
    if (candidate.is_relative()) candidate = base / candidate;
    candidate = fs::weakly_canonical(candidate, ec);
    if (ec) return false;
    // Inside the tree: the base is a prefix of the candidate, component-wise.
    auto b = base.begin(), c = candidate.begin();
    for (; b != base.end(); ++b, ++c) {
        if (b->empty()) continue;
        if (c == candidate.end() || *b != *c) return false;
    }
    fsPath = candidate.string();
    return true;
}

bool ReadFileBytes(const std::string& fsPath, std::string& bytes, uint64_t limit,
                   std::string* message) {
    bytes.clear();
    std::error_code ec;
    if (!fs::is_regular_file(fsPath, ec)) return false;
    std::string reason;
    bool ok = winapi::ReadInputFile(fsPath, limit, bytes, reason);
    if (message) *message = reason;
    return ok;
}

}  // namespace zentel
