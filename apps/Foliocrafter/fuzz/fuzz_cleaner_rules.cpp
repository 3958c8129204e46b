// Arbitrary bytes as a Book Cleaner rule file, read into the rule set.
#include "apps/Foliocrafter/fuzz/FuzzProgram.h"
#include "cleaner/RuleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = mainwin::fuzzing::Program().PutInput("rules.bcf", data, size);
    cleaner::ResetRuleSet();
    cleaner::LoadCleanUpFile(true, path);
    cleaner::LoadCleanUpFile(false, path);
    return 0;
}
