// lrs2lrf input.lrs [output.lrf]: compiles an LRS book source into an LRF
// book through libZentelParser.so, which lies in this program's folder.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/winapi/CodePages.h"
#include "zentel/ZentelParser.h"

namespace {

// The library's name functions take UTF-16, while the command line is read here as UTF-8.
std::u16string Wide(const std::string& utf8) {
    return winapi::MultiByteToWideChar(winapi::Utf8CodePage, utf8);
}

// The cast cannot check that F matches the exported function, so each signature below has to agree
// with the library. A missing name gives null, which main tests for all nine together.
template <typename F>
F Symbol(void* lib, const char* name) {
    return reinterpret_cast<F>(dlsym(lib, name));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: lrs2lrf input.lrs [output.lrf]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // The link names the running program itself, whatever the current folder or argv[0] is.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path libPath = exe.parent_path() / "libZentelParser.so";
    // RTLD_NOW resolves the library's functions here, so an unmet dependency shows as a load error
    // and not in the middle of a book.
    void* lib = dlopen(libPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "lrs2lrf: cannot load %s: %s\n", libPath.c_str(), dlerror());
        return 2;
    }
    auto init = Symbol<int32_t (*)()>(lib, "MSXML_InitInstance");
    auto release = Symbol<int32_t (*)()>(lib, "MSXML_Release");
    auto create = Symbol<int32_t (*)()>(lib, "ZTP_Create");
    auto destroy = Symbol<int32_t (*)()>(lib, "ZTP_Release");
    auto setXml = Symbol<int32_t (*)(const char16_t*)>(lib, "ZTP_SetXmlFileName");
    auto setLrf = Symbol<int32_t (*)(const char16_t*)>(lib, "ZTP_SetLrfFileName");
    auto setFd = Symbol<int32_t (*)(int32_t)>(lib, "ZTP_SetOutputFD");
    auto setProducer = Symbol<int32_t (*)(const char16_t*)>(lib, "ZTP_SetProducerName");
    auto parse = Symbol<int32_t (*)(const char16_t*)>(lib, "ZTP_ParseDocument");
    if (!init || !release || !create || !destroy || !setXml || !setLrf || !setFd || !setProducer ||
        !parse) {
        std::fprintf(stderr, "lrs2lrf: %s lacks its interface\n", libPath.c_str());
        dlclose(lib);
        return 2;
    }
    // The library makes the source's folder current, so both names go in
    // absolute.
    std::u16string input = Wide(fs::absolute(argv[1], ec).string());
    std::u16string output;
    if (argc == 3) output = Wide(fs::absolute(argv[2], ec).string());

    init();
    // A book that fails to compile exits with 1; a wrong command line or an unusable library exits
    // with 2.
    int rc = 1;
    if (create() == 1) {
        setFd(STDOUT_FILENO);
        setProducer(u"lrs2lrf");
        if (!output.empty()) setLrf(output.c_str());
        // The two results are judged differently: setXml succeeds with zero or more, parse with
        // exactly 1.
        if (setXml(input.c_str()) >= 0 && parse(input.c_str()) == 1) rc = 0;
        // destroy answers a successful create only, while release answers init on both paths.
        // dlclose comes last because the function pointers lead into the library.
        destroy();
    }
    release();
    dlclose(lib);
    return rc;
}
