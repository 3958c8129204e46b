// Arbitrary bytes as an LRS file opened in the LRS editor: read, checked as
// well-formed XML and written back, as the editor's document path does.
#include "apps/Foliocrafter/fuzz/FuzzProgram.h"
#include "lrf/LrsEditor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = mainwin::fuzzing::Program().PutInput("book.lrs", data, size);
    const lrf::LrsLoadResult loaded = lrf::LoadLrsFile(path);
    if (loaded.Outcome != lrf::LrsLoadOutcome::Loaded) return 0;
    lrf::ValidateLrsText(loaded.Text, false, "");
    lrf::LrsCaretPanelText(loaded.Text, static_cast<int64_t>(loaded.Text.size() / 2), 0, true);
    if (lrf::DecodeLrsFileBytes(lrf::EncodeLrsFileBytes(loaded.Text)).Text != loaded.Text)
        __builtin_trap();
    return 0;
}
