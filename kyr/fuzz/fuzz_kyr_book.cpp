// Arbitrary bytes as a book file that Kyr opens at its start (.fb2): checked,
// converted into the source view and loaded as the editor loads it; a book
// that loads is saved again in one of the layouts and encodings (the first
// byte chooses).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/FileOperations.h"
#include "kyr/BookFile.h"
#include "kyr/fuzz/KyrFuzzProgram.h"
#include "platform/html/Browser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    kyr::fuzzing::KyrProgram& p = kyr::fuzzing::Program();
    p.Start();
    const std::string book = p.Path("book.fb2");
    core::FileOperation(core::FaDeleteFiles, book);
    core::WriteWholeFile(book, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    html::Browser browser;
    if (!kyr::LoadFb2File(browser, p.Window, book, true)) return 0;
    browser.GetDocument()->SetDesignMode("On");
    kyr::KyrState& k = kyr::Kyr();
    k.Settings.OutputStyle = k.OutputStyleList[data[0] % k.OutputStyleList.size()];
    k.Settings.OutputEncoding = k.EncodingList[(data[0] / 4) % k.EncodingList.size()];
    const std::string saved = p.Path("saved.fb2");
    core::FileOperation(core::FaDeleteFiles, saved);
    kyr::SaveFb2File(browser, p.Window, saved, true, true);
    return 0;
}
