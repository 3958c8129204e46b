#pragma once
// The document of the XML engine as Kyr uses it: a text loaded from memory
// (already UTF-8, whatever its declaration says), checked against the
// schemas of a schema cache, with the first error's code, place and reason.
// Nothing is fetched from the network, no external entity and no DTD is
// loaded.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xml {

struct ParseError {
    int ErrorCode = 0;           // 0 when there is no error
    int64_t FilePos = -1;        // characters of the given text before the error; -1 when unknown
    int Line = 0;                // 1-based; 0 when unknown
    int LinePos = 0;             // 1-based column; 0 when unknown
    std::string Reason;          // the engine's message, one line; names as "{namespace}name"
    bool Namespace = false;      // an error of the namespaces (an undeclared prefix ...)
    bool NotWellFormed = false;  // the text is not well-formed XML
};

// The root of a validated document beside the schema's root it was checked as.
struct RootMatch {
    std::string Name, Namespace;              // the document's (local name, URI)
    std::string SchemaName, SchemaNamespace;  // the schema's root it was validated as
    bool Checked = false;                     // the tree was validated
    bool Differs() const { return Name != SchemaName || Namespace != SchemaNamespace; }
};

struct CompiledSchema;

// Schemas by target namespace. A schema's includes and imports are read only
// from its own folder.
class SchemaCache {
  public:
    SchemaCache();
    ~SchemaCache();
    SchemaCache(const SchemaCache&) = delete;
    SchemaCache& operator=(const SchemaCache&) = delete;
    // Compiles the schema file (a file-system path) for the namespace; false,
    // with the reason in AddError(), when it cannot be read or compiled or
    // its target namespace is another one.
    bool Add(const std::string& namespaceUri, const std::string& xsdFsPath);
    const ParseError& AddError() const { return addError_; }
    const std::vector<std::unique_ptr<CompiledSchema>>& Schemas() const { return schemas_; }

  private:
    std::vector<std::unique_ptr<CompiledSchema>> schemas_;
    ParseError addError_;
};

class XmlDomDocument {
  public:
    XmlDomDocument();
    ~XmlDomDocument();
    XmlDomDocument(const XmlDomDocument&) = delete;
    XmlDomDocument& operator=(const XmlDomDocument&) = delete;
    // Validation on load against these schemas (null: well-formedness and
    // namespaces only). The cache must outlive the loads.
    void SetSchemas(const SchemaCache* schemas) { schemas_ = schemas; }
    // A root in a namespace no schema is for (or named otherwise than the
    // schema's one root element) is validated as that schema's root: the
    // structure is checked, whatever the document's namespace.
    void SetAnyRootNamespace(bool any) { anyRoot_ = any; }
    // After a load with schemas: the root and what it was validated as.
    const RootMatch& Root() const { return root_; }
    // True when the text is well-formed, its prefixes declared and, with
    // schemas, valid; the error otherwise.
    bool LoadXml(std::string_view utf8Text);
    const ParseError& GetParseError() const { return error_; }
    // The text content of the whole document (UTF-8); "" when none is loaded.
    std::string TextContent() const;
    // The document in the engine's "xml" form: the declaration first (when
    // the text had one), every element whose content is elements alone
    // broken into a line per start and end tag, one TAB per level from the
    // root at 0, CR LF between lines (none after the last); an element holding text on one line;
    // attribute values in double quotes; character references as the
    // characters, "<", ">" and "&" of text escaped. White space between
    // elements is not kept. "" when no document is loaded. An element whose
    // local name is one of `oneLine` also stays on one line, as it holds when
    // its content is in-line elements alone (a paragraph of a book).
    std::string XmlForm(const std::vector<std::string>& oneLine = {}) const;

  private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
    const SchemaCache* schemas_ = nullptr;
    bool hadDeclaration_ = false;
    bool anyRoot_ = false;
    RootMatch root_;
    ParseError error_;
};

}  // namespace xml
