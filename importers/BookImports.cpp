/*
 * Gives the book opening one interface to the converters, whatever the format of the file.
 * ImporterFor maps an extension to an importer held by the service, and that importer's Import
 * calls its converter and packs the returned working path into a core::ImportOutcome. The wrappers
 * differ in what else they fill in: a failure flag, a damage note or the taken-as-is mark.
 * ForgetLastImport resets what PlainTextImport() holds about a text import.
 */
#include "importers/BookImports.h"

#include "importers/CutShortInput.h"
#include "importers/Fb2Import.h"
#include "importers/KmlImport.h"
#include "importers/LitImport.h"
#include "importers/PalmImport.h"
#include "importers/PdfImport.h"
#include "importers/RbImport.h"
#include "importers/TcrImport.h"
#include "importers/TxtConversion.h"
#include "importers/TxtImport.h"
#include "importers/WordDocumentImport.h"
#include "importers/XmlImport.h"

namespace importers {

namespace {

// For converters that return just a path; the other fields keep the defaults of ImportOutcome, so
// a caller may still set Damage afterwards.
core::ImportOutcome Made(std::string working) {
    core::ImportOutcome outcome;
    outcome.WorkingPath = std::move(working);
    return outcome;
}

// The outcome of an importer that tells its own failure.
core::ImportOutcome Reported(std::string (*convert)(core::BookSession&, const std::string&, bool&),
                             core::BookSession& book, const std::string& inputPath) {
    core::ImportOutcome outcome;
    // The converter sets ReportedFailure through the reference while it returns the path, so both
    // answers land in one outcome.
    outcome.WorkingPath = convert(book, inputPath, outcome.ReportedFailure);
    return outcome;
}

}  // namespace

core::ImportOutcome TextImporter::Import(core::BookSession& book, std::string& inputPath) {
    TxtImportRequest request;
    request.SourcePath = inputPath;
    request.InputExtension = "txt";
    request.Book = &book;
    return Made(ConvertTxtToHtml0(request));
}

core::ImportOutcome Fb2Importer::Import(core::BookSession& book, std::string& inputPath) {
    core::ImportOutcome outcome = Made(ConvertFb2ToHtml0(book, inputPath));
    // CutShortNote opens the source itself and does not look at the conversion: a file that was
    // cut keeps its WorkingPath and gets the note beside it.
    outcome.Damage = CutShortNote(inputPath);
    return outcome;
}

core::ImportOutcome XmlImporter::Import(core::BookSession& book, std::string& inputPath) {
    core::ImportOutcome outcome = Made(ConvertXmlToHtml0(book, inputPath));
    outcome.Damage = CutShortNote(inputPath);
    return outcome;
}

core::ImportOutcome RtfImporter::Import(core::BookSession& book, std::string& inputPath) {
    return Made(ConvertRtfToHtml0(book, inputPath));
}

core::ImportOutcome DocImporter::Import(core::BookSession& book, std::string& inputPath) {
    return Made(ConvertDocToHtml0(book, inputPath));
}

core::ImportOutcome HtmlPageImporter::Import(core::BookSession& book, std::string& inputPath) {
    core::ImportOutcome outcome;
    outcome.WorkingPath = ConvertHtmlToHtml0(book, inputPath, outcome.TakenAsIs);
    return outcome;
}

core::ImportOutcome PdfImporter::Import(core::BookSession& book, std::string& inputPath) {
    return Reported(&ConvertPdfToHtml0, book, inputPath);
}

core::ImportOutcome TcrImporter::Import(core::BookSession& book, std::string& inputPath) {
    return Reported(&ConvertTcrToHtml0, book, inputPath);
}

core::ImportOutcome PalmImporter::Import(core::BookSession& book, std::string& inputPath) {
    core::ImportOutcome outcome;
    // The damage pointer is a fourth argument, so this converter does not fit the function type
    // that Reported takes and is called directly.
    outcome.WorkingPath =
        ConvertPalmToHtml0(book, inputPath, outcome.ReportedFailure, &outcome.Damage);
    return outcome;
}

core::ImportOutcome KmlImporter::Import(core::BookSession& book, std::string& inputPath) {
    core::ImportOutcome outcome;
    outcome.WorkingPath =
        ConvertKmlToHtml0(book, inputPath, outcome.ReportedFailure, &outcome.Damage);
    return outcome;
}

core::ImportOutcome LitImporter::Import(core::BookSession& book, std::string& inputPath) {
    return Reported(&ConvertLitToHtml0, book, inputPath);
}

core::ImportOutcome RbImporter::Import(core::BookSession& book, std::string& inputPath) {
    return Reported(&ConvertRbToHtml0, book, inputPath);
}

// The comparison is exact: "FB2" or ".fb2" gives nullptr, so the extension must come in lower case
// and without its dot. The pointer leads to a member of this object; it stays valid as long as the
// service lives and must not be deleted.
core::IBookImporter* BookImports::ImporterFor(const std::string& extension) {
    if (extension == "txt") return &text_;
    if (extension == "fb2") return &fb2_;
    if (extension == "xml") return &xml_;
    if (extension == "rtf") return &rtf_;
    if (extension == "doc") return &doc_;
    if (extension == "htm" || extension == "html" || extension == "shtml") return &html_;
    if (extension == "pdf") return &pdf_;
    if (extension == "tcr") return &tcr_;
    if (extension == "pdb" || extension == "prc") return &palm_;
    if (extension == "kml") return &kml_;
    if (extension == "lit") return &lit_;
    if (extension == "rb") return &rb_;
    return nullptr;
}

// Both values outlive a single import, so they are cleared lest a later book be described by those
// of an earlier text.
void BookImports::ForgetLastImport() {
    PlainTextImport().ParagraphMode.clear();
    PlainTextImport().ConversionTimeMs = 0;
}

}  // namespace importers
