/*
 * Loads a UTF-8 text into a libxml2 tree, optionally validates it against schemas compiled
 * beforehand, and gives the tree back as XML or plain text. SchemaCache::Add compiles a schema and
 * files it under its target namespace; LoadXml parses, picks a schema by the root's namespace,
 * validates and keeps the tree only if no error was recorded. Errors of compiling, parsing and
 * validating go into a local ErrorSink that holds the first one. External files are controlled by
 * swapping libxml2's global entity loader for the length of a parse or a compilation.
 */
#include "platform/xml/XmlDom.h"

#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/schemasInternals.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <filesystem>

namespace xml {
namespace {

// The first error of one parse or compile run.
struct ErrorSink {
    ParseError Error;
    bool Seen = false;
};

void KeepError(ErrorSink& sink, const xmlError* error) {
    // Warnings and whatever follows the first error are dropped, so the sink describes the place
    // where things first went wrong.
    if (sink.Seen || error == nullptr || error->level < XML_ERR_ERROR) return;
    sink.Seen = true;
    sink.Error.ErrorCode = error->code != 0 ? error->code : -1;
    std::string reason = error->message ? error->message : "unknown error";
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    sink.Error.Reason = reason;
    sink.Error.Namespace = error->domain == XML_FROM_NAMESPACE;
    // What the parser finds (not the namespaces) is a text that is no XML.
    sink.Error.NotWellFormed = error->domain == XML_FROM_PARSER;
    sink.Error.Line = error->line;
    sink.Error.LinePos = error->int2;
}

// Schema compiler and validator hand over the sink itself.
void SinkError(void* context, xmlErrorPtr error) {
    KeepError(*static_cast<ErrorSink*>(context), error);
}

// The parser hands over its context; the sink rides in its private field.
void ParserSinkError(void* context, xmlErrorPtr error) {
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    if (parser != nullptr && parser->_private != nullptr)
        KeepError(*static_cast<ErrorSink*>(parser->_private), error);
}

// While a document loads nothing outside it is read.
xmlParserInputPtr RefuseEntity(const char*, const char*, xmlParserCtxtPtr) {
    // Null tells libxml2 that the entity cannot be loaded.
    return nullptr;
}

// While a schema compiles, only files of its own folder are read.
std::filesystem::path& SchemaFolder() {
    // The loader callback has no parameter for data of our own, so the folder is passed through
    // this static. Add sets it, in canonical form, before it compiles.
    static std::filesystem::path folder;
    return folder;
}

xmlParserInputPtr SchemaFolderEntity(const char* url, const char*, xmlParserCtxtPtr context) {
    if (url == nullptr) return nullptr;
    std::string path = url;
    if (path.rfind("file://", 0) == 0) path.erase(0, 7);
    // Resolved locations come escaped ("%20" for a blank).
    if (char* plain = xmlURIUnescapeString(path.c_str(), 0, nullptr)) {
        path = plain;
        xmlFree(plain);
    }
    // Tested after unescaping, so the check sees the same text that would be opened. Any other
    // scheme is refused.
    if (path.find("://") != std::string::npos) return nullptr;
    std::error_code ec;
    // Resolves ".." and links before the folders are compared: with the folder "/s", the path
    // "/s/../x/a.xsd" becomes "/x/a.xsd" and is refused. The parent must be equal, so a file in a
    // subfolder is refused as well.
    const auto file = std::filesystem::weakly_canonical(path, ec);
    if (ec || file.parent_path() != SchemaFolder()) return nullptr;
    return xmlNewInputFromFile(context, file.string().c_str());
}

// The entity loader is a global of libxml2, not a setting of one parse, so the previous one is
// remembered here and put back however the block is left.
class EntityLoaderScope {
  public:
    explicit EntityLoaderScope(xmlExternalEntityLoader loader)
        : previous_(xmlGetExternalEntityLoader()) {
        xmlSetExternalEntityLoader(loader);
    }
    ~EntityLoaderScope() { xmlSetExternalEntityLoader(previous_); }

  private:
    xmlExternalEntityLoader previous_;
};

// Characters of the UTF-8 text before the 1-based line and column.
int64_t CharacterPosition(std::string_view text, int line, int column) {
    if (line <= 0) return -1;
    int64_t chars = 0;
    int current = 1;
    for (size_t i = 0; i < text.size() && current < line; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++chars;
        if (text[i] == '\n') ++current;
    }
    return chars + (column > 0 ? column - 1 : 0);
}

std::string Text(const xmlChar* value) {
    return value ? reinterpret_cast<const char*>(value) : "";
}

}  // namespace

// Owns the compiled schema and frees it; Namespace is the key that SchemaForRoot compares.
struct CompiledSchema {
    std::string Namespace;
    xmlSchemaPtr Schema = nullptr;
    ~CompiledSchema() {
        if (Schema) xmlSchemaFree(Schema);
    }
};

SchemaCache::SchemaCache() = default;
SchemaCache::~SchemaCache() = default;

bool SchemaCache::Add(const std::string& namespaceUri, const std::string& xsdFsPath) {
    ErrorSink sink;
    std::error_code ec;
    // The canonical path makes its parent comparable with the canonical paths that
    // SchemaFolderEntity computes.
    const auto file = std::filesystem::weakly_canonical(xsdFsPath, ec);
    xmlSchemaPtr schema = nullptr;
    if (!ec && std::filesystem::is_regular_file(file, ec)) {
        // Must be set before compiling starts, because includes and imports are checked against
        // it.
        SchemaFolder() = file.parent_path();
        EntityLoaderScope scope(SchemaFolderEntity);
        // The schema file's own parse errors come through the global channel.
        xmlSetStructuredErrorFunc(&sink, SinkError);
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(file.string().c_str());
        if (parser != nullptr) {
            xmlSchemaSetParserStructuredErrors(parser, SinkError, &sink);
            schema = xmlSchemaParse(parser);
            xmlSchemaFreeParserCtxt(parser);
        }
        // The sink is a local variable, so the global handler must not keep pointing to it after
        // this function.
        xmlSetStructuredErrorFunc(nullptr, nullptr);
    }
    // Takes ownership before the checks below, so that each early return frees the schema.
    auto compiled = std::make_unique<CompiledSchema>();
    compiled->Schema = schema;
    addError_ = {};
    if (schema == nullptr) {
        addError_ = sink.Error;
        // Covers a path that is no regular file and a compiler that gave no reason; in both cases
        // the sink is still empty.
        if (addError_.Reason.empty()) addError_.Reason = "the schema cannot be read: " + xsdFsPath;
        addError_.Reason = "schema " + xsdFsPath + ": " + addError_.Reason;
        if (addError_.ErrorCode == 0) addError_.ErrorCode = -1;
        return false;
    }
    compiled->Namespace = Text(schema->targetNamespace);
    // The comparison is exact. A schema without a target namespace yields "" and can only be added
    // under the empty namespace.
    if (compiled->Namespace != namespaceUri) {
        addError_.ErrorCode = -1;
        addError_.Reason =
            "the schema " + xsdFsPath + " is not for the namespace '" + namespaceUri + "'";
        return false;
    }
    // Order matters: SchemaForRoot takes the first schema with a matching namespace, and
    // ValidateTree falls back on the first one added.
    schemas_.push_back(std::move(compiled));
    return true;
}

// Owns the parsed document. A load that fails drops its local Tree, which frees the document with
// it.
struct XmlDomDocument::Tree {
    xmlDocPtr Doc = nullptr;
    ~Tree() {
        if (Doc) xmlFreeDoc(Doc);
    }
};

XmlDomDocument::XmlDomDocument() = default;
XmlDomDocument::~XmlDomDocument() = default;

namespace {

// Returns the document, which the caller must free, even when an error was recorded; sink.Seen,
// not the pointer, tells whether it can be used. Null with an empty sink is possible, and LoadXml
// handles it.
xmlDocPtr ParseText(std::string_view text, ErrorSink& sink) {
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (context == nullptr) return nullptr;
    context->_private = &sink;
    context->sax->serror = ParserSinkError;
    xmlDocPtr doc;
    {
        EntityLoaderScope scope(RefuseEntity);
        // The text is UTF-8 already: the declaration's encoding is not used.
        doc = xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), nullptr,
                                "UTF-8", XML_PARSE_NONET | XML_PARSE_IGNORE_ENC);
    }
    // A document with a namespace fault still counts as well-formed, so both flags are tested.
    const bool sound = doc != nullptr && context->wellFormed && context->nsWellFormed;
    // Read before the context is freed, because the last error is stored in it.
    if (!sound && !sink.Seen) KeepError(sink, xmlCtxtGetLastError(context));
    xmlFreeParserCtxt(context);
    return doc;
}

const CompiledSchema* SchemaForRoot(const SchemaCache& cache, xmlNodePtr root) {
    // A root without a namespace gives "", which matches a schema that has no target namespace.
    const std::string ns = root && root->ns ? Text(root->ns->href) : "";
    for (const auto& schema : cache.Schemas())
        if (schema->Namespace == ns) return schema.get();
    return nullptr;
}

// The schema's one global element, "" when it has none or several.
std::string OnlyGlobalElement(xmlSchemaPtr schema) {
    // With a single entry the scan below runs once, so the name is unambiguous: one global element
    // "book" gives "book", two give "".
    if (schema->elemDecl == nullptr || xmlHashSize(schema->elemDecl) != 1) return "";
    std::string name;
    xmlHashScan(
        schema->elemDecl,
        [](void*, void* data, const xmlChar* key) { *static_cast<std::string*>(data) = Text(key); },
        &name);
    return name;
}

// While it lives, the tree's root stands in the schema's namespace under the
// schema's root name (when the schema has none of the root's name); the
// tree is given back as it was afterwards. Line numbers are the nodes' own,
// so errors keep their places.
class RootAsSchema {
  public:
    RootAsSchema(xmlNodePtr root, const CompiledSchema& schema, bool map) : root_(root) {
        // The names are recorded before anything is changed, so the match shows the document's own
        // root beside the schema's.
        match_.Name = Text(root->name);
        match_.Namespace = root->ns ? Text(root->ns->href) : "";
        match_.SchemaNamespace = schema.Namespace;
        match_.SchemaName = match_.Name;
        match_.Checked = true;
        // Without mapping the tree stays untouched and the destructor finds nothing to undo.
        if (!map) return;
        if (match_.Namespace != schema.Namespace) MoveNamespace(root);
        const xmlChar* name = root->name;
        // A root name the schema knows is kept. If it is unknown and the schema has several global
        // elements, it is kept too, and the validator reports it.
        if (xmlHashLookup(schema.Schema->elemDecl, name) == nullptr) {
            const std::string only = OnlyGlobalElement(schema.Schema);
            if (!only.empty()) {
                oldName_ = match_.Name;
                xmlNodeSetName(root, reinterpret_cast<const xmlChar*>(only.c_str()));
                match_.SchemaName = only;
            }
        }
    }
    ~RootAsSchema() {
        if (!oldName_.empty())
            xmlNodeSetName(root_, reinterpret_cast<const xmlChar*>(oldName_.c_str()));
        for (auto& [ns, href] : renamed_) {
            // libxml2 frees the URI of each declaration separately, so each one gets its own copy,
            // here and in MoveNamespace.
            xmlFree(const_cast<xmlChar*>(ns->href));
            ns->href = xmlStrdup(reinterpret_cast<const xmlChar*>(href.c_str()));
        }
        // These elements point to the added declaration, so they must let go of it before it is
        // freed.
        for (xmlNodePtr n : unqualified_) n->ns = nullptr;
        if (added_) {
            // The declaration was put at the head of the list, so its successor becomes the head
            // again.
            root_->nsDef = added_->next;
            xmlFreeNs(added_);
        }
    }
    // A copy would undo the changes a second time and free the added declaration twice.
    RootAsSchema(const RootAsSchema&) = delete;
    RootAsSchema& operator=(const RootAsSchema&) = delete;
    const RootMatch& Match() const { return match_; }

  private:
    void MoveNamespace(xmlNodePtr root) {
        const auto* to = reinterpret_cast<const xmlChar*>(match_.SchemaNamespace.c_str());
        if (root->ns == nullptr) {
            // Elements in no namespace: a default declaration of the schema's.
            added_ = xmlNewNs(nullptr, to, nullptr);
            added_->next = root->nsDef;
            // Placing it at the head makes it easy to unlink later; the declarations already there
            // follow it.
            root->nsDef = added_;
            Qualify(root);
            return;
        }
        const std::string from = match_.Namespace;
        // Elements and attributes share the declaration they point to, so changing its URI moves
        // them all at once. The whole tree is searched because the same namespace may be declared
        // again further down under another prefix; declarations of other namespaces stay.
        for (xmlNodePtr n = root; n; n = Next(n))
            for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next)
                if (Text(ns->href) == from) {
                    renamed_.emplace_back(ns, from);
                    xmlFree(const_cast<xmlChar*>(ns->href));
                    ns->href = xmlStrdup(to);
                }
    }
    // Gives the added declaration to every element without a namespace and remembers each for the
    // destructor. Attributes are left alone, since a default namespace does not apply to them in
    // XML.
    void Qualify(xmlNodePtr root) {
        for (xmlNodePtr n = root; n; n = Next(n))
            if (n->ns == nullptr) {
                n->ns = added_;
                unqualified_.push_back(n);
            }
    }
    // The next element in document order below the root; null at the end.
    xmlNodePtr Next(xmlNodePtr n) const {
        // Goes down to the first child element, otherwise climbs until an ancestor has a later
        // sibling. For a root with children a and b, and c inside a, the order is root, a, c, b.
        // Climbing ends at root_, so nothing beside the root is visited.
        for (xmlNodePtr c = n->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) return c;
        for (; n && n != root_; n = n->parent)
            for (xmlNodePtr s = n->next; s; s = s->next)
                if (s->type == XML_ELEMENT_NODE) return s;
        return nullptr;
    }

    xmlNodePtr root_;
    RootMatch match_;
    // Empty means that the root was not renamed.
    std::string oldName_;
    // The declarations whose URI was replaced, each with its former URI.
    std::vector<std::pair<xmlNsPtr, std::string>> renamed_;
    std::vector<xmlNodePtr> unqualified_;
    xmlNsPtr added_ = nullptr;
};

void ValidateTree(xmlDocPtr doc, const SchemaCache& cache, bool anyRoot, ErrorSink& sink,
                  RootMatch& match) {
    xmlNodePtr root = xmlDocGetRootElement(doc);
    const CompiledSchema* schema = SchemaForRoot(cache, root);
    // Mapping also applies when a schema was found by namespace, because the root's name may still
    // differ from the schema's.
    const bool map = anyRoot && root != nullptr && !cache.Schemas().empty();
    if (schema == nullptr && map) schema = cache.Schemas().front().get();
    // Without a schema for the root the load fails; the document is not let through unvalidated.
    if (schema == nullptr) {
        sink.Seen = true;
        sink.Error.ErrorCode = -1;
        sink.Error.Reason = "The root element has no schema for its namespace";
        sink.Error.Line = root ? static_cast<int>(xmlGetLineNo(root)) : 0;
        return;
    }
    // Has to live until validation is over. Its destructor restores the tree when this function
    // returns, so LoadXml keeps the document under its own names.
    RootAsSchema asSchema(root, *schema, map);
    match = asSchema.Match();
    xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(schema->Schema);
    if (valid == nullptr) return;
    xmlSchemaSetValidStructuredErrors(valid, SinkError, &sink);
    const int result = xmlSchemaValidateDoc(valid, doc);
    xmlSchemaFreeValidCtxt(valid);
    if (result != 0 && !sink.Seen) {
        sink.Seen = true;
        sink.Error.ErrorCode = result;
        sink.Error.Reason = "the document is not valid";
    }
}

}  // namespace

namespace {

// The text ends in the middle of a character's bytes: it was cut short.
bool EndsInsideCharacter(std::string_view utf8Text) {
    size_t lead = utf8Text.size();
    // Steps back over at most four continuation bytes to find the byte that starts the last
    // character.
    while (lead > 0 && utf8Text.size() - lead < 4 &&
           (static_cast<unsigned char>(utf8Text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0) return false;
    const auto first = static_cast<unsigned char>(utf8Text[lead - 1]);
    // The leading byte tells the length. A text ending in E2 82 has two bytes of a character that
    // needs three, so the result is true; with E2 82 AC it is complete and the result is false.
    const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return utf8Text.size() - (lead - 1) < length;
}

}  // namespace

bool XmlDomDocument::LoadXml(std::string_view utf8Text) {
    // Cleared first, so that a failed load leaves no earlier document, error or root match behind.
    tree_.reset();
    error_ = {};
    root_ = {};
    // Skips blanks and the bytes of a byte-order mark. When nothing else is there, the npos test
    // keeps substr from throwing.
    const size_t first = utf8Text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    hadDeclaration_ = first != std::string_view::npos && utf8Text.substr(first, 5) == "<?xml";
    ErrorSink sink;
    auto tree = std::make_unique<Tree>();
    tree->Doc = ParseText(utf8Text, sink);
    // The parser produced nothing and gave no reason, for instance because no context could be
    // created.
    if (!sink.Seen && tree->Doc == nullptr) {
        sink.Seen = true;
        sink.Error = {-1, -1, 0, 0, "the document cannot be read"};
        sink.Error.NotWellFormed = true;
    }
    // Without schemas the text only has to be well-formed, with its namespaces in order.
    if (!sink.Seen && schemas_ != nullptr && !schemas_->Schemas().empty())
        ValidateTree(tree->Doc, *schemas_, anyRoot_, sink, root_);
    if (sink.Seen) {
        error_ = sink.Error;
        // The parser tells a text that ends inside a character as its own
        // fault.
        if (error_.ErrorCode == XML_ERR_INTERNAL_ERROR && EndsInsideCharacter(utf8Text))
            error_.Reason = "Premature end of data: the text ends inside a character";
        if (error_.ErrorCode == 0) error_.ErrorCode = -1;
        // An error without a line, such as the general ones set here, gets the position -1.
        error_.FilePos = CharacterPosition(utf8Text, error_.Line, error_.LinePos);
        return false;
    }
    tree_ = std::move(tree);
    return true;
}

// Written in XmlForm.cpp.
std::string XmlFormOfTree(const xmlDoc* doc, bool withDeclaration,
                          const std::vector<std::string>& oneLine);

std::string XmlDomDocument::XmlForm(const std::vector<std::string>& oneLine) const {
    // Empty until a load has succeeded. The declaration is written only if the loaded text began
    // with one.
    if (!tree_ || !tree_->Doc) return "";
    return XmlFormOfTree(tree_->Doc, hadDeclaration_, oneLine);
}

std::string XmlDomDocument::TextContent() const {
    if (!tree_ || !tree_->Doc) return "";
    // libxml2 returns a newly allocated string, which is copied and then freed here. The cast is
    // the usual one: a document starts with the same fields as a node.
    xmlChar* content = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(tree_->Doc));
    std::string text = Text(content);
    xmlFree(content);
    return text;
}

}  // namespace xml
