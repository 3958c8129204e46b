#pragma once
/* The C interface of the compiler library libZentelParser.so. Strings are
   zero-terminated UTF-16; numbers and results are 32-bit signed integers.
   Calling order: MSXML_InitInstance, ZTP_Create, the setters, ZTP_ParseDocument,
   ZTP_GetLrfFileName, ZTP_Release, MSXML_Release. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

/* Receives one log line: the message number set by ZTP_SetMsgID, a first
   parameter of 0 and the text (valid during the call). */
typedef void (*ZTP_MessageProc)(int32_t message, intptr_t wParam, const char16_t* text);

int32_t MSXML_InitInstance(void);
int32_t MSXML_Release(void);
int32_t ZTP_Create(void);
int32_t ZTP_Release(void);
int32_t ZTP_SetXmlFileName(const char16_t* path);
int32_t ZTP_SetLrfFileName(const char16_t* path);
const char16_t* ZTP_GetLrfFileName(void);
int32_t ZTP_SetAnchorFileName(const char16_t* treeFile, const char16_t* pageFile);
int32_t ZTP_SetTextCompressionFlag(int32_t flag);
int32_t ZTP_SetPCMCompressionFlag(int32_t flag);
int32_t ZTP_SetBMPCompressionFlag(int32_t flag);
int32_t ZTP_SetProducerName(const char16_t* name);
/* The message window: here the procedure that receives the log lines. */
int32_t ZTP_SetMsgWnd(ZTP_MessageProc proc);
int32_t ZTP_SetMsgID(int32_t message);
int32_t ZTP_SetOutputFD(int32_t fd);
int32_t ZTP_GetVersion(void);
int32_t ZTP_ParseDocument(const char16_t* path);

#ifdef __cplusplus
}
#endif
