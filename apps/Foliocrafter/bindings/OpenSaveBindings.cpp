// The roads of a book into and out of the program: the opening's steps, the
// import service, the conversion pipeline and the soft-hyphen pass.
#include "apps/Foliocrafter/bindings/BindingGroups.h"
#include "apps/Foliocrafter/bindings/BookdocServices.h"
#include "apps/Foliocrafter/bindings/ConversionSteps.h"
#include "apps/Foliocrafter/bindings/LitPageConversion.h"
#include "apps/Foliocrafter/bindings/ProgramCloseWork.h"
#include "apps/Foliocrafter/bindings/ProgramOpeningWork.h"
#include "apps/Foliocrafter/bindings/ProgramSaveAsWork.h"
#include "apps/Foliocrafter/bindings/WindowEventWork.h"
#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/LiveDocument.h"
#include "cleaner/CleanerWindow.h"
#include "convert/ConvertServices.h"
#include "convert/HtmlTextExtraction.h"
#include "convert/LitPages.h"
#include "convert/SpellCheck.h"
#include "convert/TextExport.h"
#include "convert/WordCheck.h"
#include "convert/WordPipeline.h"
#include "convert/WordProcessorWork.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/Instances.h"
#include "core/MsgBox.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/TextServices.h"
#include "editops/SelectionHtml.h"
#include "editops/StyleSheetCheck.h"
#include "editops/TocBlock.h"
#include "editops/Transforms.h"
#include "editops/WorkForLowerFolders.h"
#include "hyphen/SoftHyphenPass.h"
#include "importers/BookImports.h"
#include "importers/Fb2Kept.h"
#include "importers/ImportersHooks.h"
#include "importers/MarkedTxtImport.h"
#include "importers/TxtConversion.h"
#include "importers/TxtImport.h"
#include "mainwin/FileDialogs.h"
#include "mainwin/MainState.h"
#include "mainwin/OpenBook.h"
#include "mainwin/SaveBook.h"
#include "mainwin/ShutDown.h"
#include "mainwin/WindowEvents.h"

namespace mainwin {

// The slots are given addresses, so the bound objects must outlive every later use. Function
// statics do: they are built on the first call and stay until the program ends. A second call
// binds the same objects again.
void BindOpenSteps() {
    static ProgramOpeningWork openingWork;
    OpeningWork().Use(&openingWork);
    static ProgramWindowEventWork windowEventWork;
    WindowEventWork().Use(&windowEventWork);
}

// The soft-hyphen pass for the own book file, save-as and the reader mode.
void BindHyphenation() {
    static ProgramSaveAsWork saveAsWork;
    SaveAsWork().Use(&saveAsWork);
}

// Fills four slots that belong to four different namespaces: convert, bookdoc, mainwin and core.
// This is how a lower folder reaches work done above it without including its headers.
void BindConvert() {
    static ConversionSteps steps;
    // The prefix tells the two apart: plain ConversionSteps is the class built above,
    // convert::ConversionSteps() gives the slot it goes into. The Html0Queries pair below follows
    // the same pattern.
    convert::ConversionSteps().Use(&steps);
    static Html0Queries html0Queries;
    bookdoc::Html0Queries().Use(&html0Queries);
    static ProgramCloseWork closeWork;
    CloseWork().Use(&closeWork);
    static convert::WordProcessorWork wordProcessor;
    // The slot is core's but the object is convert's, so code that knows only core can still ask
    // for word processor work.
    core::WordProcessorWork().Use(&wordProcessor);
}

void BindImporterHooks() {
    static editops::ImportTextEditing editing;
    importers::ImportTextEditing().Use(&editing);
    // Here too the plain name is this folder's class, while importers::LitPageConversion() is the
    // slot that takes it.
    static LitPageConversion lit;
    importers::LitPageConversion().Use(&lit);
}

// The import service of the book opening, and the markup-keeping engine of
// its plain-text import.
void BindImporters() {
    // The text editing and lit page hooks are filled before the import service is handed over, so
    // the service is not reachable through this binding until its helpers are in place.
    BindImporterHooks();
    static importers::MarkupKeepingEngine markedEngine;
    importers::MarkedTextEngine().Use(&markedEngine);
    static importers::BookImports imports;
    UseImportService(&imports);
}

}  // namespace mainwin
