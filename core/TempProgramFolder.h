#pragma once
// A temporary program folder for tests and tools: the core services point at
// it (with the error log started) for as long as the object lives.
#include <string>

#include "core/CoreState.h"
#include "core/Paths.h"
#include "platform/winapi/FileSystem.h"

namespace core {

class TempProgramFolder {
  public:
    TempProgramFolder() {
        fsFolder_ = winapi::MakeTempFolder("fc-prog-");
        ResetCore();
        SetProgramFolder(fsFolder_);
        StartErrorLog();
    }
    ~TempProgramFolder() {
        ResetCore();
        winapi::RemoveTree(fsFolder_);
    }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    // The folder as a file-system path and as a program path.
    const std::string& Fs() const { return fsFolder_; }
    std::string Path() const { return Core().ProgramFolder; }
    // A program path inside the folder.
    std::string operator/(const std::string& name) const { return JoinPath(Path(), name); }

  private:
    std::string fsFolder_;
};

}  // namespace core
