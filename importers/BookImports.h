#pragma once
// The import service of the program: one importer per format family, chosen
// by the input's extension. The program passes it to the book opening at
// start-up.
#include <string>

#include "core/BookImport.h"

namespace importers {

// Plain text (txt).
class TextImporter : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override;
};

// VuviderBook (fb2) and the XML books (xml).
class Fb2Importer : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override;
};
class XmlImporter : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override;
};

// The word processor's documents (rtf, doc) and web pages (htm, html,
// shtml), which may be taken as they are.
class RtfImporter : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override;
};
class DocImporter : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override;
};
class HtmlPageImporter : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override;
};

// The reading devices' books; each tells its own failure.
class PdfImporter : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override;
};
class TcrImporter : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override;
};
class PalmImporter : public core::IBookImporter {  // pdb, prc
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override;
};
class KmlImporter : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override;
};
class LitImporter : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override;
};
class RbImporter : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override;
};

// The families by extension.
class BookImports : public core::IImportService {
  public:
    core::IBookImporter* ImporterFor(const std::string& extension) override;
    void ForgetLastImport() override;

  private:
    TextImporter text_;
    Fb2Importer fb2_;
    XmlImporter xml_;
    RtfImporter rtf_;
    DocImporter doc_;
    HtmlPageImporter html_;
    PdfImporter pdf_;
    TcrImporter tcr_;
    PalmImporter palm_;
    KmlImporter kml_;
    LitImporter lit_;
    RbImporter rb_;
};

}  // namespace importers
