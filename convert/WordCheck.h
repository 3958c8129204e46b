#pragma once
// The settings dialog's check of the word processor: whether it is there and
// new enough for the features that need it, with the code-page report.
#include <string>

namespace convert {

std::string ReportInstalledCodePages();
// The message of the check (without showing it); `suitable` tells which box
// shows it.
std::string WordCheckMessage(bool& suitable);
void CheckWordVersion();

}  // namespace convert
