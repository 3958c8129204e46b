/*
 * Holds two process-wide slots, the function that opens files and the one open document. Setting a
 * document destroys the one before, so a pointer from CurrentDocument must not be kept across that
 * call.
 */
#include "leafsprout/PdfDocument.h"

namespace leafsprout {

namespace {
PdfOpener& OpenerSlot() {
    static PdfOpener opener = nullptr;
    return opener;
}
std::unique_ptr<IPdfDocument>& DocumentSlot() {
    static std::unique_ptr<IPdfDocument> document;
    return document;
}
}  // namespace

void SetPdfOpener(PdfOpener opener) {
    OpenerSlot() = opener;
}

std::unique_ptr<IPdfDocument> OpenPdfDocument(const std::string& fsPath) {
    // Null also when no opener has been set yet.
    return OpenerSlot() ? OpenerSlot()(fsPath) : nullptr;
}

IPdfDocument* CurrentDocument() {
    return DocumentSlot().get();
}

void SetCurrentDocument(std::unique_ptr<IPdfDocument> document) {
    DocumentSlot() = std::move(document);
}

}  // namespace leafsprout
