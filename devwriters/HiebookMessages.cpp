#include "devwriters/HiebookMessages.h"

#include "core/InterfaceLanguage.h"

namespace devwriters {

std::string HiebookText(HiebookMsg which) {
    const std::string crlf = "\r\n";
    const std::string page = HiDownloaderPage;
    switch (which) {
        case HiebookMsg::BuildFailed:
            return core::Msg("failed to make Hiebook file", "Hiebook файл не создан");
        case HiebookMsg::DownloaderNotFoundAsk:
            return core::Msg("HiDownloader.exe not found" + crlf + "Do you want to look for if?",
                             "HiDownloader.exe не найден" + crlf + "Будем искать?");
        case HiebookMsg::DownloaderNotFound:
            return core::Msg(
                "HiDownloader.exe not found" + crlf + "download it for free from" + crlf + page,
                "HiDownloader.exe не найден" + crlf + "программу можно скачать с" + crlf + page);
        case HiebookMsg::DownloadHint:
            return core::Msg("download it for free from" + crlf + page,
                             "программу можно скачать с" + crlf + page);
    }
    return "";
}

}  // namespace devwriters
