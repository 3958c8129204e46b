#pragma once
// What the About window shows: the maker's addresses, the day the program
// was last updated (the program file's last write, a UTC day) and its logo.
#include <string>

namespace navhelp {

// The maker's addresses; the download page opens with "check for updates".
struct AboutState {
    std::string MakerMail = "foliocrafter@foliocrafter.example";
    std::string MakerSite = "http://www.foliocrafter.example";
    std::string DownloadPage = "http://www.foliocrafter.example/download.htm";
};
AboutState& About();
void ResetAbout();

// The program file in the program folder.
std::string ProgramFilePath();
std::string AboutLogoPath();
// "last update: " and the UTC day of the file's last write in the system's
// short-date form, trimmed; the day is left out when the file is missing.
std::string AboutUpdateLine(const std::string& programFile);

}  // namespace navhelp
