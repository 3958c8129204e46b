/*
 * Runs libxml2's SAX2 parser over a document and passes its events to a SaxContentHandler. The
 * entry points differ in where the bytes come from, and unless the input is refused beforehand
 * they end in Session::Run, which installs static callbacks and gives libxml2 the session as user
 * data. A callback turns the C arguments into string views, calls the handler and gives its result
 * to Check, where the first non-zero one stops the parser. Errors arrive separately in OnError,
 * and Run combines both outcomes into the SaxResult.
 */
#include "platform/xml/SaxReader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>

#include "platform/winapi/InputLimits.h"

namespace xml {
namespace {

// A string_view cannot be built from a null pointer, and libxml2 passes null for an absent part
// such as the data of a processing instruction; it becomes an empty view.
std::string_view View(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// State of a single parse. It is also the locator the handler receives, so a handler must not use
// that pointer after the parse function has returned: the session is a local variable there.
class Session : public SaxLocator {
  public:
    explicit Session(SaxContentHandler& handler) : handler_(handler) {}

    // Gives 0 outside a parse, since Run sets the context before parsing and clears it after
    // freeing it.
    int LineNumber() const override { return ctxt_ ? xmlSAX2GetLineNumber(ctxt_) : 0; }

    // Parses from the context made for the input, which the session owns.
    SaxResult Run(xmlParserCtxtPtr ctxt, SaxEncoding encoding) {
        SaxResult result;
        ctxt_ = ctxt;
        if (!ctxt_) {
            result.message = "cannot create the XML reader";
            return result;
        }
        // The table lives on this stack frame. Zeroing leaves the unset callbacks null, so those
        // events are not reported, and the SAX2 magic number is what makes libxml2 use the
        // namespace-aware element callbacks and serror.
        xmlSAXHandler sax;
        std::memset(&sax, 0, sizeof sax);
        sax.initialized = XML_SAX2_MAGIC;
        sax.setDocumentLocator = &Session::OnLocator;
        sax.startDocument = &Session::OnStartDocument;
        sax.endDocument = &Session::OnEndDocument;
        sax.startElementNs = &Session::OnStartElement;
        sax.endElementNs = &Session::OnEndElement;
        sax.characters = &Session::OnCharacters;
        // CDATA sections reach the handler as ordinary characters, so it cannot tell them from
        // other text.
        sax.cdataBlock = &Session::OnCharacters;
        sax.ignorableWhitespace = &Session::OnIgnorable;
        sax.processingInstruction = &Session::OnPi;
        sax.serror = &Session::OnError;
        // The context comes with a handler table of its own, which would leak once the pointer is
        // replaced. The shared default table is static and must not be freed.
        if (ctxt_->sax && ctxt_->sax != reinterpret_cast<xmlSAXHandler*>(&xmlDefaultSAXHandler))
            xmlFree(ctxt_->sax);
        ctxt_->sax = &sax;
        ctxt_->userData = this;
        // Predefined entities and character references are substituted; no
        // DTD is loaded and nothing is fetched from the network. Big books
        // pass the parser's default limits (10,000,000 bytes of lookup, 256
        // levels of nesting): the readers' own size limit bounds the input.
        int options = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_HUGE;
        // A copy converted to UTF-8 keeps the declaration of its original.
        if (encoding == SaxEncoding::Utf8) options |= XML_PARSE_IGNORE_ENC;
        xmlCtxtUseOptions(ctxt_, options);
        ctxt_->userData = this;
        xmlParseDocument(ctxt_);
        // All three tests count: a namespace error such as an undeclared prefix reaches error_
        // while wellFormed stays set, and a stop asked for by the handler need not leave any
        // message.
        result.ok = ctxt_->wellFormed && !aborted_ && error_.empty();
        result.aborted = aborted_;
        result.message = error_;
        result.line = errorLine_;
        // xmlFreeParserCtxt frees the table it finds in the context, and this one is on the stack,
        // so the pointer has to be cleared first.
        ctxt_->sax = nullptr;
        // The document the parser made to keep declared entities in.
        if (ctxt_->myDoc) {
            // Freeing the context does not free its document, so this has to come before
            // xmlFreeParserCtxt.
            xmlFreeDoc(ctxt_->myDoc);
            ctxt_->myDoc = nullptr;
        }
        xmlFreeParserCtxt(ctxt_);
        ctxt_ = nullptr;
        return result;
    }

  private:
    // Callbacks get the user data, which is this session.
    static Session* S(void* ctx) { return static_cast<Session*>(ctx); }

    // Takes the result of a handler call. The first non-zero one marks the parse as aborted;
    // libxml2 may still deliver a callback while it unwinds, such as the end of the document,
    // which is why the event callbacks test Stopped first.
    void Check(int rc) {
        if (rc != 0 && !aborted_) {
            aborted_ = true;
            xmlStopParser(ctxt_);
        }
    }
    bool Stopped() const { return aborted_; }

    // libxml2's own locator is ignored; the handler gets the session, which answers LineNumber
    // from the running context.
    static void OnLocator(void* ctx, xmlSAXLocatorPtr) {
        Session* s = S(ctx);
        s->handler_.SetDocumentLocator(s);
    }
    static void OnStartDocument(void* ctx) {
        Session* s = S(ctx);
        if (!s->Stopped()) s->Check(s->handler_.StartDocument());
    }
    static void OnEndDocument(void* ctx) {
        Session* s = S(ctx);
        // A handler may take EndDocument as the sign of a complete document, so it is withheld
        // after an error as well as after a stop.
        if (!s->Stopped() && s->error_.empty()) s->Check(s->handler_.EndDocument());
    }
    static void OnStartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                               const xmlChar* /*uri*/, int /*nbNamespaces*/,
                               const xmlChar** /*namespaces*/, int nbAttributes,
                               int /*nbDefaulted*/, const xmlChar** attributes) {
        Session* s = S(ctx);
        if (s->Stopped()) return;
        // One list for every element, whose strings keep their room: a big
        // book has millions of start tags.
        SaxAttributes& attrs = s->attributes_;
        // Every slot that remains is overwritten below, so nothing of the previous element shows
        // through. The handler must copy what it wants to keep, because the next start tag reuses
        // the list.
        attrs.resize(static_cast<size_t>(nbAttributes));
        for (int i = 0; i < nbAttributes; ++i) {
            // libxml2 passes five pointers for an attribute: local name, prefix, namespace URI,
            // start of the value and end of the value. Attribute 2 therefore starts at index 10.
            const xmlChar** a = attributes + i * 5;
            SaxAttribute& attr = attrs[static_cast<size_t>(i)];
            attr.localName.assign(View(a[0]));
            QName(a[1], a[0], attr.qName);
            // The value is not null-terminated, so its length is the distance between the two
            // pointers.
            attr.value.assign(reinterpret_cast<const char*>(a[3]), a[4] - a[3]);
        }
        s->Check(
            s->handler_.StartElement(View(localname), s->ElementQName(prefix, localname), attrs));
    }
    static void OnEndElement(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                             const xmlChar* /*uri*/) {
        Session* s = S(ctx);
        if (s->Stopped()) return;
        s->Check(s->handler_.EndElement(View(localname), s->ElementQName(prefix, localname)));
    }
    // The text is not null-terminated, hence the length. libxml2 may split one run of text over
    // several calls, so a handler has to join the pieces itself.
    static void OnCharacters(void* ctx, const xmlChar* ch, int len) {
        Session* s = S(ctx);
        if (s->Stopped()) return;
        s->Check(s->handler_.Characters(std::string_view(reinterpret_cast<const char*>(ch), len)));
    }
    static void OnIgnorable(void* ctx, const xmlChar* ch, int len) {
        Session* s = S(ctx);
        if (s->Stopped()) return;
        s->Check(s->handler_.IgnorableWhitespace(
            std::string_view(reinterpret_cast<const char*>(ch), len)));
    }
    static void OnPi(void* ctx, const xmlChar* target, const xmlChar* data) {
        Session* s = S(ctx);
        if (s->Stopped()) return;
        s->Check(s->handler_.ProcessingInstruction(View(target), View(data)));
    }
    // Drops warnings and keeps the first error, as later ones are often its consequences. It does
    // not stop the parser itself; a kept error makes Run report failure.
    static void OnError(void* ctx, xmlError* error) {
        Session* s = S(ctx);
        if (!error || error->level < XML_ERR_ERROR) return;
        if (s->error_.empty()) {
            s->error_ = error->message ? error->message : "XML error";
            // libxml2 ends its messages with a line break, which is cut off so that the text fits
            // on one line.
            while (!s->error_.empty() && (s->error_.back() == '\n' || s->error_.back() == '\r'))
                s->error_.pop_back();
            s->errorLine_ = error->line;
        }
    }
    // Builds the name in a string of the caller's, whose capacity is reused: prefix "l" and local
    // name "href" give "l:href", a null prefix gives "href".
    static void QName(const xmlChar* prefix, const xmlChar* local, std::string& q) {
        q.clear();
        if (prefix) {
            q.assign(View(prefix));
            q += ':';
        }
        q += View(local);
    }
    // An element's qualified name: its local name itself when it has no prefix.
    std::string_view ElementQName(const xmlChar* prefix, const xmlChar* local) {
        if (!prefix) return View(local);
        // The view returned points into qName_ and holds until the next prefixed element
        // overwrites it.
        QName(prefix, local, qName_);
        return qName_;
    }

    SaxContentHandler& handler_;
    xmlParserCtxtPtr ctxt_ = nullptr;
    bool aborted_ = false;
    std::string error_;
    int errorLine_ = 0;
    SaxAttributes attributes_;
    std::string qName_;
};

}  // namespace

SaxResult ParseSaxMemory(std::string_view data, SaxContentHandler& handler, SaxEncoding encoding) {
    // libxml2 takes the size as an int, so a longer text could not be described to it. The handler
    // sees no event in this case.
    if (data.size() > static_cast<size_t>(INT32_MAX)) {
        SaxResult result;
        result.message = "document too large";
        return result;
    }
    Session session(handler);
    return session.Run(xmlCreateMemoryParserCtxt(data.data(), static_cast<int>(data.size())),
                       encoding);
}

namespace {

// Adapts libxml2's C read callback to SaxInput; the pointer is the one given as context when the
// parser was created.
int ReadPiece(void* input, char* buffer, int size) {
    return static_cast<SaxInput*>(input)->Read(buffer, size);
}

}  // namespace

SaxResult ParseSaxInput(SaxInput& input, SaxContentHandler& handler, SaxEncoding encoding) {
    Session session(handler);
    // No close callback is given, so the input stays the caller's and has to live until this
    // returns. The encoding is left for the parser to find.
    return session.Run(xmlCreateIOParserCtxt(nullptr, nullptr, &ReadPiece, nullptr, &input,
                                             XML_CHAR_ENCODING_NONE),
                       encoding);
}

SaxResult ParseSaxFile(const std::string& fsPath, SaxContentHandler& handler) {
    std::string data, message;
    if (!winapi::ReadInputFile(fsPath, winapi::MaxBookSourceBytes, data, message)) {
        SaxResult r;
        r.message = message;
        return r;
    }
    return ParseSaxMemory(data, handler);
}

}  // namespace xml
