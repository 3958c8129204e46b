#pragma once
// Where the web engine keeps what the pages of a program's views store (their
// storage, the sites' security lists) and its caches. Left to itself, the
// engine keeps them under the user's home, in folders named after the
// program; the programs of this suite keep them in their program folder.
#include <string>

namespace webview {

// File-system paths of the engine's data and cache folders.
struct WebsiteFolders {
    std::string Data, Cache;
};

// The folders of a program in its program folder, the folder of its
// executable: "WebEngine/<program>/data" and "WebEngine/<program>/cache",
// <program> the executable's name, so that two programs of one folder keep
// their data apart.
WebsiteFolders ProgramWebsiteFolders(const std::string& fsExecutable);

// Every view of this process made from now on keeps its website data and
// caches in `folders`: each context of the engine made without a data store
// of its own gets one there, the engine's default context among them. Call
// it before the first view is made (the default context is made with it).
// False when the engine is not in the process.
bool KeepWebsiteDataIn(const WebsiteFolders& folders);

}  // namespace webview
