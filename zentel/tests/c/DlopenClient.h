/*
 * Declares a C entry point that runs one session against a dynamically loaded library, and the
 * report that carries what it observed back to C or C++ callers.
 */
#pragma once
#include "zentel/ZentelParser.h"

#ifdef __cplusplus
extern "C" {
#endif

struct ClientReport {
    int loaded;
    int versionBefore;
    int versionAfter;
    int missingResult;
    int linesBeforeId;
    int nameBeforeParse;
    int flagFirst;
    int flagSecond;
    int setResult;
    int parseResult;
    int lines;
    int lastMessage;
    char outputName[512];
    char log[16384];
};

int RunClient(const char* libPath, const char16_t* source, const char16_t* missing,
              struct ClientReport* report);

#ifdef __cplusplus
}
#endif
