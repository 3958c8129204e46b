// The exported C interface. No exception leaves the library.
#include <libxml/parser.h>

#include <string>

#include "zentel/BookParser.h"
#include "zentel/Log.h"
#include "zentel/Text.h"
#include "zentel/ZentelParser.h"

using namespace zentel;

namespace {
// A null pointer becomes an empty string, so the setters take null as an empty name. Other text
// must end in a zero unit, because the view finds its length by scanning for one.
std::string Arg(const char16_t* text) {
    if (!text) return {};
    std::u16string_view v(text);
    return ToUtf8(v);
}
BookParser* P() {
    return Zentel().parser.get();
}
}  // namespace

extern "C" {

int32_t MSXML_InitInstance(void) {
    xmlInitParser();
    return 1;
}

int32_t MSXML_Release(void) {
    return 1;
}

// When creation throws, the reset leaves no parser behind, so later calls find P() null and give
// their no-parser result.
int32_t ZTP_Create(void) {
    try {
        return CreateParser() ? 1 : 0;
    } catch (...) {
        Zentel().parser.reset();
        return 0;
    }
}

int32_t ZTP_Release(void) {
    ReleaseParser();
    return 1;
}

int32_t ZTP_SetXmlFileName(const char16_t* path) {
    try {
        if (!P()) return -1;
        return SetXmlFileName(*P(), Arg(path));
    } catch (...) {
        return -1;
    }
}

int32_t ZTP_SetLrfFileName(const char16_t* path) {
    if (P()) P()->outputName = Arg(path);
    return 0;
}

// The pointer leads into outputNameWide, so it holds until the next call here rewrites that string
// or the parser goes away.
const char16_t* ZTP_GetLrfFileName(void) {
    static const char16_t empty[1] = {0};
    if (!P()) return empty;
    P()->outputNameWide = ToUtf16(P()->outputName);
    return P()->outputNameWide.c_str();
}

int32_t ZTP_SetAnchorFileName(const char16_t* treeFile, const char16_t* pageFile) {
    if (P()) {
        P()->treeAnchorFile = Arg(treeFile);
        P()->pageAnchorFile = Arg(pageFile);
    }
    return 0;
}

// The member pointer picks the flag. The answer is the flag's earlier value, and also 0 when there
// is no parser.
static int32_t Swap(int32_t BookParser::*field, int32_t flag) {
    if (!P()) return 0;
    int32_t previous = P()->*field;
    P()->*field = flag;
    return previous;
}

int32_t ZTP_SetTextCompressionFlag(int32_t flag) {
    return Swap(&BookParser::textCompression, flag);
}
int32_t ZTP_SetPCMCompressionFlag(int32_t flag) {
    return Swap(&BookParser::pcmCompression, flag);
}
int32_t ZTP_SetBMPCompressionFlag(int32_t flag) {
    return Swap(&BookParser::bmpCompression, flag);
}

int32_t ZTP_SetProducerName(const char16_t* name) {
    if (P()) P()->producerName = Arg(name);
    return 0;
}

// Kept in the log and not in the parser, so it is accepted while no parser exists.
int32_t ZTP_SetMsgWnd(ZTP_MessageProc proc) {
    Log().messageProc = proc;
    return 0;
}

int32_t ZTP_SetMsgID(int32_t message) {
    Log().messageId = message;
    return 0;
}

int32_t ZTP_SetOutputFD(int32_t fd) {
    Log().outputFd = fd;
    return 0;
}

int32_t ZTP_GetVersion(void) {
    return 1000;
}

// An exception becomes result 0 with two log lines, the second being the line that the tests look
// for after a failed compile.
int32_t ZTP_ParseDocument(const char16_t* path) {
    try {
        if (!P()) return 0;
        return ParseDocument(*P(), Arg(path));
    } catch (...) {
        LogError(0, "Internal error");
        LogLine("強制終了");
        return 0;
    }
}

}  // extern "C"
