// Kyr's save of the edited view in "tags tree" layout and its validation
// against the schema, on 1 and 5 MB books: the growth printed at the end
// should stay near 5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/Growth.h"
#include "bench/KyrBooks.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "kyr/BookFile.h"
#include "kyr/KyrSettings.h"
#include "kyr/Validation.h"
#include "platform/html/Browser.h"

namespace {

// Only the last message is kept, so that the validation benchmark can put it in its label after
// the loop; the other calls do nothing.
struct QuietWindow : kyr::EditorWindow {
    std::string Message;
    void SetStatusPanel(int, const std::string&) override {}
    void SetMessage(const std::string& text) override { Message = text; }
    void SetCaption(const std::string&) override {}
    void PopUpEditorMenu(const kyr::PopupItems&) override {}
};

// Members are destroyed in reverse order after the destructor body, so Kyr is reset while the
// window, the browser and the temporary folder still exist, and the folder goes last.
struct LoadedBook {
    core::TempProgramFolder program;
    html::Browser browser;
    QuietWindow window;
    explicit LoadedBook(int mb) {
        kyrbooks::StartKyr(program.Path());
        // Read only after StartKyr has been given the temporary program folder.
        const auto schemas = core::ToFsPath(kyr::Kyr().SchemasFolder);
        const std::filesystem::path shipped =
            std::filesystem::path(FC_SOURCE_DIR) / "resources" / "Kyr Dozevi" / "Schemas";
        // The iterator lists the top level of the shipped folder only. A schema of the same name
        // already in the target is replaced; without that option copy_file would throw.
        for (const auto& e : std::filesystem::directory_iterator(shipped))
            std::filesystem::copy_file(e.path(), schemas / e.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        // A book the schema accepts, so that the whole book is checked.
        std::string book = kyrbooks::MakeBook(mb);
        core::ReplaceAll(book, "<genre>prose</genre>", "<genre>sf_history</genre>");
        core::ReplaceAll(book, "<last-name></last-name>", "<last-name>B</last-name>");
        const std::string path = core::JoinPath(program.Path(), "book.fb2");
        core::WriteWholeFile(path, book);
        kyr::LoadFb2File(browser, window, path, false);
        browser.GetDocument()->SetDesignMode("On");
    }
    ~LoadedBook() { kyr::ResetKyr(); }
};

void BM_KyrSaveTagsTree(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    LoadedBook book(mb);
    // Set once the constructor has started Kyr and loaded the book, so these two choices apply to
    // the saves and not to the load.
    kyr::Kyr().Settings.OutputStyle = "tags tree";
    kyr::Kyr().Settings.OutputEncoding = "original";
    const std::string out = core::JoinPath(book.program.Path(), "out.fb2");
    for (auto _ : state) {
        growth::Timer timer("save tags tree", mb);
        // Both runs save to the same path, so the label below is the size of the last result.
        // Loading the book stays outside the loop and is not timed.
        kyr::SaveFb2File(book.browser, book.window, out, true, true);
    }
    state.SetLabel(std::to_string(core::ReadWholeFile(out).size()) + " bytes");
}

void BM_KyrValidateSchema(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    LoadedBook book(mb);
    kyr::Kyr().Settings.ValidationMode = "schema";
    for (auto _ : state) {
        growth::Timer timer("validate against schema", mb);
        kyr::ValidateFb2Document(book.browser, book.window, nullptr);
    }
    // At most the first 60 bytes of the last message; a shorter one is taken whole, and an empty
    // one gives an empty label.
    state.SetLabel(book.window.Message.substr(0, 60));
}

}  // namespace

BENCHMARK(BM_KyrSaveTagsTree)->Arg(1)->Arg(5)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KyrValidateSchema)->Arg(1)->Arg(5)->Iterations(2)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
