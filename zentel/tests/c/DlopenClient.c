/* An outside converter written in C: loads the library with dlopen and
   drives its interface. */
#include "DlopenClient.h"

#include <dlfcn.h>
#include <string.h>

/* The callback receives no pointer of the caller's, so it finds its report here. RunClient sets
   this before registering OnLine, and only one run can be active at a time. */
static struct ClientReport* current;

/* Appends the text to the log as ASCII, with '?' for each other UTF-16 unit, so a surrogate pair
   becomes two. */
static void OnLine(int32_t message, intptr_t wParam, const char16_t* text) {
    (void)wParam;
    size_t used = strlen(current->log);
    current->lines++;
    current->lastMessage = message;
    for (; *text && used + 2 < sizeof current->log; ++text)
        current->log[used++] = *text < 0x80 ? (char)*text : '?';
    current->log[used++] = '\n';
    current->log[used] = 0;
}

/* Expands to two statements and relies on a local lib and a matching fn_ pointer, so it cannot be
   the body of an if without braces. */
#define LOAD(name)                                        \
    fn_##name = (__typeof__(fn_##name))dlsym(lib, #name); \
    if (!fn_##name) return 0

/* Returns 1 once the whole session has run, whatever the single calls returned; those results are
   in the report. */
int RunClient(const char* libPath, const char16_t* source, const char16_t* missing,
              struct ClientReport* r) {
    int32_t (*fn_MSXML_InitInstance)(void);
    int32_t (*fn_MSXML_Release)(void);
    int32_t (*fn_ZTP_Create)(void);
    int32_t (*fn_ZTP_Release)(void);
    int32_t (*fn_ZTP_SetXmlFileName)(const char16_t*);
    const char16_t* (*fn_ZTP_GetLrfFileName)(void);
    int32_t (*fn_ZTP_SetTextCompressionFlag)(int32_t);
    int32_t (*fn_ZTP_SetMsgWnd)(ZTP_MessageProc);
    int32_t (*fn_ZTP_SetMsgID)(int32_t);
    int32_t (*fn_ZTP_GetVersion)(void);
    int32_t (*fn_ZTP_ParseDocument)(const char16_t*);
    void* lib;
    const char16_t* out;
    size_t i;

    /* OnLine finds the end of the log with strlen, so the buffer must start out zeroed. */
    memset(r, 0, sizeof *r);
    current = r;
    lib = dlopen(libPath, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return 0;
    LOAD(MSXML_InitInstance);
    LOAD(MSXML_Release);
    LOAD(ZTP_Create);
    LOAD(ZTP_Release);
    LOAD(ZTP_SetXmlFileName);
    LOAD(ZTP_GetLrfFileName);
    LOAD(ZTP_SetTextCompressionFlag);
    LOAD(ZTP_SetMsgWnd);
    LOAD(ZTP_SetMsgID);
    LOAD(ZTP_GetVersion);
    LOAD(ZTP_ParseDocument);
    r->loaded = 1;

    r->versionBefore = fn_ZTP_GetVersion();
    fn_MSXML_InitInstance();
    fn_ZTP_SetMsgWnd(OnLine);
    fn_ZTP_SetMsgID(0x401); /* lost: creation resets the message number */
    fn_ZTP_Create();
    r->missingResult = fn_ZTP_SetXmlFileName(missing);
    /* Keeps the number of lines that arrived before a message number was set again. */
    r->linesBeforeId = r->lines;
    fn_ZTP_SetMsgID(0x402);
    out = fn_ZTP_GetLrfFileName();
    r->nameBeforeParse = out && out[0] == 0;
    r->flagFirst = fn_ZTP_SetTextCompressionFlag(5);
    r->flagSecond = fn_ZTP_SetTextCompressionFlag(0); /* the parse sets it to 1 anyway */
    r->setResult = fn_ZTP_SetXmlFileName(source);
    r->parseResult = fn_ZTP_ParseDocument(u"ignored.lrs");
    out = fn_ZTP_GetLrfFileName();
    /* Stops at 511 characters; the zeroed buffer supplies the terminator. */
    for (i = 0; out && out[i] && i + 1 < sizeof r->outputName; ++i)
        r->outputName[i] = out[i] < 0x80 ? (char)out[i] : '?';
    r->versionAfter = fn_ZTP_GetVersion();
    fn_ZTP_Release();
    fn_MSXML_Release();
    dlclose(lib);
    return 1;
}
