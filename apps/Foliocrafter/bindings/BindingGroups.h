#pragma once
// The groups of the start-up wiring, each in the file named above it;
// BindSuiteServices (ServiceBindings.cpp) runs them in its order. Private to
// the bindings.
namespace mainwin {

// OpenSaveBindings.cpp
void BindOpenSteps();
void BindHyphenation();
void BindConvert();
void BindImporterHooks();
void BindImporters();

// EditingBindings.cpp
void RegisterUpperFolderCommands();
void BindMenuStates();
void BindCleaner();
void BindPictures();
void BindCorrector();

// ExportBindings.cpp
void BindLrfExport();
void BindLrfBookServices();
void BindLrsBookWriters();
void BindMobiPublisher();
void BindBatchEntries();

}  // namespace mainwin
