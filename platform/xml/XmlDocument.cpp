/*
 * Checks that a document is well-formed and, when a schema path is given, valid, and reports the
 * first error with its position. CheckXmlDocument pulls the text through a streaming reader that
 * validates as it goes, while ParseXmlDocument builds a tree and validates it afterwards. In both,
 * libxml2's error callbacks fill one FirstError on the caller's stack, and a failure without any
 * message gets a general one. The line and column found are then turned into a character offset by
 * a second pass over the text.
 */
#include "platform/xml/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace xml {
namespace {

// Seen, not the error code, tells that a fault was recorded; once it is set, KeepFirstError leaves
// Error alone.
struct FirstError {
    XmlParseError Error;
    bool Seen = false;
};

void KeepFirstError(void* context, xmlErrorPtr error) {
    auto* first = static_cast<FirstError*>(context);
    if (first->Seen || error == nullptr || error->level < XML_ERR_ERROR) return;
    first->Seen = true;
    // Code 0 means success to the callers, so an error that carries no number becomes -1.
    first->Error.ErrorCode = error->code != 0 ? error->code : -1;
    std::string reason = error->message ? error->message : "unknown error";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    first->Error.Reason = reason;
    first->Error.Line = error->line;
    // libxml2 passes the column of a parser error in int2.
    first->Error.Column = error->int2;
    // Namespace and schema errors come from other domains, so they leave this false.
    first->Error.NotWellFormed = error->domain == XML_FROM_PARSER;
}

// The parser's first error, which names where the text goes wrong (its
// last one names only the root the text ends in); nothing is printed.
void KeepFirstParserError(void* context, xmlErrorPtr error) {
    // The callback receives the parser context, not the FirstError, which is why ParseXmlDocument
    // puts its address in the private field.
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    if (parser != nullptr && parser->_private != nullptr) KeepFirstError(parser->_private, error);
}

bool IsUtf16Le(std::string_view data) {
    return data.size() >= 2 && static_cast<uint8_t>(data[0]) == 0xFF &&
           static_cast<uint8_t>(data[1]) == 0xFE;
}

// Characters before the 1-based line and column, counted in the document's
// own units: UTF-16 code units, or UTF-8 characters.
int64_t CharacterOffset(std::string_view data, int line, int column) {
    if (line <= 0) return -1;
    bool utf16 = IsUtf16Le(data);
    size_t step = utf16 ? 2 : 1;
    size_t start = utf16 ? 2 : 0;
    int64_t chars = 0;
    int currentLine = 1;
    for (size_t i = start; i + step - 1 < data.size() && currentLine < line; i += step) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character: C3 A9 counts once, for C3.
        bool continuation = !utf16 && (static_cast<uint8_t>(data[i]) & 0xC0) == 0x80;
        if (!continuation) ++chars;
        // In UTF-16 the high byte must be zero too, since U+010A also has the low byte 0A. The
        // loop's bound keeps data[i + 1] inside the text.
        if (data[i] == '\n' && (!utf16 || data[i + 1] == '\0')) ++currentLine;
    }
    return chars + (column > 0 ? column - 1 : 0);
}

// One deleter with an overload for each libxml2 type, so that Owned picks the matching free
// function.
struct SchemaDeleter {
    void operator()(xmlSchemaParserCtxt* p) const { xmlSchemaFreeParserCtxt(p); }
    void operator()(xmlSchema* p) const { xmlSchemaFree(p); }
    void operator()(xmlSchemaValidCtxt* p) const { xmlSchemaFreeValidCtxt(p); }
    void operator()(xmlDoc* p) const { xmlFreeDoc(p); }
};

template <class T>
using Owned = std::unique_ptr<T, SchemaDeleter>;

// The compiled schema, or null with the fault told.
Owned<xmlSchema> CompileSchema(const std::string& schemaFsPath, FirstError& first) {
    Owned<xmlSchemaParserCtxt> parser(xmlSchemaNewParserCtxt(schemaFsPath.c_str()));
    Owned<xmlSchema> schema;
    if (parser) {
        xmlSchemaSetParserStructuredErrors(parser.get(), KeepFirstError, &first);
        schema.reset(xmlSchemaParse(parser.get()));
    }
    if (!schema) {
        // A message libxml2 has already given is more exact and is kept; the general one covers a
        // failure nobody explained.
        if (!first.Seen) first.Error.Reason = "the schema cannot be read: " + schemaFsPath;
        first.Seen = true;
        // The fault lies in the schema, so the document is not called malformed even if the error
        // came from the XML parser.
        first.Error.NotWellFormed = false;
        if (first.Error.ErrorCode == 0) first.Error.ErrorCode = -1;
    }
    return schema;
}

bool Validate(xmlDoc* doc, const std::string& schemaFsPath, FirstError& first) {
    Owned<xmlSchema> schema = CompileSchema(schemaFsPath, first);
    if (!schema) return false;
    // Declared after the schema it refers to, so it is destroyed before it.
    Owned<xmlSchemaValidCtxt> valid(xmlSchemaNewValidCtxt(schema.get()));
    xmlSchemaSetValidStructuredErrors(valid.get(), KeepFirstError, &first);
    int result = xmlSchemaValidateDoc(valid.get(), doc);
    // The validator returns 0 for a valid document, a positive number for an invalid one and -1
    // for an internal failure; the last two must end up with a recorded error even if no callback
    // came.
    if (result != 0 && !first.Seen) {
        first.Seen = true;
        first.Error.ErrorCode = result;
        first.Error.Reason = "the document is not valid";
    }
    return result == 0;
}

struct ReaderDeleter {
    void operator()(xmlTextReader* p) const { xmlFreeTextReader(p); }
};

}  // namespace

XmlParseError CheckXmlDocument(std::string_view data, const std::string& schemaFsPath) {
    FirstError first;
    // Declared before the reader, which uses it while validating, so that it outlives the reader.
    Owned<xmlSchema> schema;
    if (!schemaFsPath.empty()) {
        schema = CompileSchema(schemaFsPath, first);
        if (!schema) return first.Error;
    }
    std::unique_ptr<xmlTextReader, ReaderDeleter> reader(
        xmlReaderForMemory(data.data(), static_cast<int>(data.size()), nullptr, nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR));
    if (!reader) return {false, -1, "out of memory", 0, 0, -1};
    xmlTextReaderSetStructuredErrorHandler(reader.get(), KeepFirstError, &first);
    // libxml2 accepts a schema only before the first read.
    if (schema && xmlTextReaderSetSchema(reader.get(), schema.get()) != 0 && !first.Seen)
        first = {{false, -1, "the schema cannot be used", 0, 0, -1}, true};
    int read = 1;
    // Reading drives both parsing and validation: 1 means another node, 0 the end, -1 a failure.
    // The loop has no body because only the callback's finding matters, and it ends at the first
    // error without reading the rest.
    while (!first.Seen && (read = xmlTextReaderRead(reader.get())) == 1) {
    }
    if (!first.Seen && read < 0)
        first = {{false, -1, "the document cannot be read", 0, 0, -1, true}, true};
    // Asked after the last node, when the verdict covers the whole document.
    if (!first.Seen && schema && xmlTextReaderIsValid(reader.get()) != 1)
        first = {{false, -1, "the document is not valid", 0, 0, -1}, true};
    XmlParseError result = first.Error;
    result.Ok = !first.Seen;
    if (!result.Ok) result.CharOffset = CharacterOffset(data, result.Line, result.Column);
    return result;
}

XmlParseError ParseXmlDocument(std::string_view data, const std::string& schemaFsPath) {
    FirstError first;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (context == nullptr) return {false, -1, "out of memory", 0, 0, -1};
    // Has to be set before parsing, as the error callback finds its target through it.
    context->_private = &first;
    context->sax->serror = KeepFirstParserError;
    Owned<xmlDoc> doc(xmlCtxtReadMemory(context, data.data(), static_cast<int>(data.size()),
                                        nullptr, nullptr,
                                        XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR));
    // Must run before the context is freed, since the last error is stored there. When the
    // callback has already recorded one, this changes nothing.
    if (doc == nullptr || !context->wellFormed)
        KeepFirstError(&first, xmlCtxtGetLastError(context));  // when none was told
    xmlFreeParserCtxt(context);
    bool ok = doc != nullptr && !first.Seen;
    // Only a well-formed document is validated, so a parser error is never replaced by a schema
    // error.
    if (ok && !schemaFsPath.empty()) ok = Validate(doc.get(), schemaFsPath, first);
    XmlParseError result = first.Error;
    result.Ok = ok;
    if (!ok && result.ErrorCode == 0) {
        result.ErrorCode = -1;
        result.Reason = "the document cannot be read";
    }
    if (!ok) result.CharOffset = CharacterOffset(data, result.Line, result.Column);
    return result;
}

}  // namespace xml
