/*
 * Downloads one http address at a time over a socket, directly or through an HTTP, SOCKS4 or
 * SOCKS5 proxy, into a file, a memory buffer or the listener. FetchURL connects and returns; the
 * rest is driven by notifications in ProcessMessage, where a write event sends the next message, a
 * read event takes a proxy answer or reply bytes, and a close event settles the result. Reply
 * bytes pass from the header parser to the storing step, and a redirect starts FetchURL again from
 * inside that path. Callers up the stack therefore compare the socket they began with to the
 * current one before going on.
 */
#include "shelfscope/DataConnection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/winapi/CodePages.h"
#include "shelfscope/ConnectionRouter.h"

namespace shelfscope {
namespace {

constexpr char UserAgent[] = "Fetchmoor/1.0";

std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // The cast matters where char is signed: bytes of UTF-8 letters would be negative there
        // and count as control characters.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// A blank inside the address would split the request line, so "a b" goes out as "a%20b". Other
// characters, existing escapes included, stay as they are.
std::string EscapeBlanks(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

// The whole number at the start of the text (blanks and a sign allowed),
// clamped to `limit`; 0 when there is none.
int64_t LeadingNumber(const std::string& text, int64_t limit = INT32_MAX) {
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Clamping at each digit keeps a long run of digits from overflowing: with the default
        // limit "99999999999" gives 2147483647.
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), limit);
    }
    return negative ? -value : value;
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The request target an origin server takes: the path and query of an
// absolute address ("/" when it has none); a target without a scheme as it is.
std::string OriginForm(const std::string& url) {
    // The fragment is not sent to a server; without a '#' the whole text is kept.
    std::string target = url.substr(0, url.find('#'));
    size_t sep = LowerAscii(target).find("://");
    if (sep == std::string::npos) return target.empty() ? "/" : target;
    size_t pathStart = target.find_first_of("/?", sep + 3);
    if (pathStart == std::string::npos) return "/";
    std::string path = target.substr(pathStart);
    return path[0] == '?' ? "/" + path : path;
}

// The bytes the file system lets this process write beside `fd`; a very
// large number when it cannot tell.
int64_t FreeBytesBeside(int fd) {
    struct statvfs fs {};
    if (fd < 0 || fstatvfs(fd, &fs) != 0) return INT64_MAX;
    // The block count is in units of f_frsize, so the product is in bytes.
    return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
}

char RandomNameChar(std::mt19937& random) {
    std::uniform_int_distribution<int> third(0, 2);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> letter(0, 25);
    if (third(random) == 0) return static_cast<char>('0' + digit(random));
    char c = static_cast<char>('A' + letter(random));
    return third(random) % 2 == 0 ? static_cast<char>(c - 'A' + 'a') : c;
}

// A fresh file in the temporary folder, created here so that nobody else can
// slip in between choosing the name and opening it.
int CreateTempFile(std::string& name) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) return -1;
    // Seeded once per process, so later names continue one sequence instead of starting it again.
    static std::mt19937 random(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string leaf;
        for (int i = 0; i < 8; ++i) leaf += RandomNameChar(random);
        std::string path = (folder / (leaf + ".tmp")).string();
        // O_EXCL makes the call fail when the name exists, even as a symbolic link, and the mode
        // leaves the file to its owner alone.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            name = path;
            return fd;
        }
        // Only a name already taken is worth another try; other errors, such as a folder that
        // cannot be written, end the search.
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// High byte first, as the SOCKS messages want it: port 8080 is 0x1F90 and gives the bytes 1F 90.
std::string BigEndianPort(int32_t port) {
    return {static_cast<char>((port >> 8) & 0xFF), static_cast<char>(port & 0xFF)};
}

// The number is already in network order in memory, so its bytes are copied as they lie; shifting
// them out would reverse them on a little-endian machine.
std::string AddressBytes(uint32_t networkOrder) {
    std::string out(4, '\0');
    std::memcpy(out.data(), &networkOrder, 4);
    return out;
}

}  // namespace

// Cuts the line and its line end off `text`. Without a line end the whole text is the line and
// `text` becomes empty, so a loop that runs until the text is empty comes to an end.
std::string TakeFirstLine(std::string& text) {
    size_t end = text.find("\r\n");
    if (end == std::string::npos) {
        std::string all;
        all.swap(text);
        return all;
    }
    std::string line = text.substr(0, end);
    text.erase(0, end + 2);
    return line;
}

DataConnection::DataConnection(ConnectionListener* listener) : listener_(listener) {
    registered_ = router::RegisterConnection(this);
    // This event comes from inside the constructor, so the listener may hear it before its owner
    // has stored the connection; ConnectionHolder::Connection() is still null then.
    if (!registered_) Raise(FailNoNotifier);
}

DataConnection::~DataConnection() {
    // The socket goes before the unregistering, because the last connection to leave takes the
    // notifier with it, and the notifier should forget the socket first.
    DropSocket();
    CloseTarget();
    ClearBuffer();
    if (registered_) router::UnregisterConnection(this);
}

void DataConnection::SetPacketSize(int32_t v) {
    // Zero and negative sizes leave the old one in place, since the receive steps allocate and
    // read packets of this size.
    if (v > 0) packetSize_ = std::min(v, MaxPacketSize);
}

// A negative cap means no cap; otherwise the count shown never exceeds it.
int64_t DataConnection::ReceivedBytes() const {
    return maxDownload_ >= 0 ? std::min(receivedCount_, maxDownload_) : receivedCount_;
}

// What this download itself brought, without the part kept from before: resumed at 1000 with 1500
// counted, it gives 500.
int64_t DataConnection::RealReceivedBytes() const {
    return useResume_ ? ReceivedBytes() - resumeFrom_ : ReceivedBytes();
}

int32_t DataConnection::GetBuffer(std::vector<char>& bytes) {
    // With nothing stored, `bytes` is left as the caller passed it.
    if (bufferUsed_ <= 0) return 0;
    // Growth leaves spare room behind the used bytes, which must not be handed out; the next
    // packet makes room again.
    buffer_.resize(static_cast<size_t>(bufferUsed_));
    buffer_.shrink_to_fit();
    bytes.assign(buffer_.begin(), buffer_.end());
    return bufferUsed_;
}

std::string DataConnection::GetBufferAsString() const {
    return winapi::AnsiToUtf8(std::string_view(buffer_.data(), static_cast<size_t>(bufferUsed_)));
}

void DataConnection::ClearBuffer() {
    // One byte stays allocated even when the buffer is empty; `bufferUsed_` alone tells how much
    // is data.
    buffer_.assign(1, '\0');
    buffer_.shrink_to_fit();
    bufferUsed_ = 0;
}

std::string DataConnection::FailureToString(int32_t code) {
    switch (code) {
        case FailClosedEarly:
            return "The connection with the proxy or host has been closed, before downloading "
                   "the entire file.";
        case FailUserAbort:
            return "The download has been aborted by the user.";
        case FailNoNotifier:
            return "Unable to create a necessary window.";
        case FailSend:
            return "Unable to send data to the host or proxy";
        case FailReply:
            return "The server didn't reply with a 200 or 206 reply code.";
        case FailConnectHost:
            return "Unable to connect to the host.";
        case FailCreateFile:
            return "Unable to create the file, specified in the Filename property.";
        case FailProxy:
            return "Unable to connect to the proxy or unable to send data to it.";
        case FailConnectRefused:
            return "The connection request has failed or the proxy server has rejected it.";
        case FailAuthMethod:
            return "The selected authentication method was not accepted by the proxy.";
        case FailAuthRefused:
            return "The user/password combination was not accepted by the proxy.";
        case FailTimedOut:
            return "The host or proxy has sent nothing for too long.";
        case FailHeaderTooLong:
            return "The reply header of the server is too long.";
        case FailRedirectLoop:
            return "The server redirects the download in a loop.";
        case FailTooManyRedirects:
            return "The server redirects the download too many times.";
        case FailLongerThanAnnounced:
            return "The server sent more than the length it announced.";
        case FailDiskFull:
            return "The disk has no room for the file.";
        case FailFileTooLarge:
            return "The file is too large to be downloaded.";
        default:
            return "Unknown Error!";
    }
}

// --- URLs ---------------------------------------------------------------

// An absolute http URL split into host and port. The URL is refused when it
// holds control characters (they would end the request line early and let
// the text inject headers), names no host, or a port outside 1..65535.
bool DataConnection::ParseHttpUrl(const std::string& url, UrlParts& parts) {
    if (HasControlCharacter(url)) return false;
    std::string lower = LowerAscii(url);
    size_t sep = lower.find("://");
    if (sep == std::string::npos || lower.substr(0, sep) != "http") return false;
    size_t hostStart = sep + 3;
    size_t slash = lower.find('/', hostStart);
    // The host comes from the lowered copy because host names ignore case, while the path keeps
    // the case of `url`. Lowering does not change lengths, so positions fit both texts.
    std::string host =
        lower.substr(hostStart, slash == std::string::npos ? std::string::npos : slash - hostStart);
    int64_t port = 80;
    size_t colon = host.find(':');
    if (colon != std::string::npos) {
        std::string digits = host.substr(colon + 1);
        port = 0;
        for (size_t i = 0; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i) {
            // The cap stops overflow and still lies above 65535, so an endless number is refused
            // below. "host:" without digits leaves 0 and is refused too.
            port = std::min<int64_t>(port * 10 + (digits[i] - '0'), 100000);
        }
        if (port <= 0 || port > 65535) return false;
        host.erase(colon);
    }
    if (host.empty() || host.size() > 255) return false;
    parts.host = host;
    parts.port = static_cast<int32_t>(port);
    parts.url = EscapeBlanks(url);
    return true;
}

// A Location value taken against the current URL: absolute http, without a
// scheme ("//host/path"), from the root ("/path") or beside the current path.
bool DataConnection::ResolveRedirect(const std::string& location, UrlParts& parts) const {
    if (HasControlCharacter(location)) return false;
    std::string target = location.substr(0, location.find('#'));
    std::string lower = LowerAscii(target);
    size_t sep = lower.find("://");
    size_t firstSlash = lower.find('/');
    if (sep != std::string::npos && (firstSlash == std::string::npos || sep < firstSlash)) {
        return ParseHttpUrl(target, parts);
    }
    // This test must come before the one for a single slash, which would take the host name for a
    // path.
    if (target.rfind("//", 0) == 0) return ParseHttpUrl("http:" + target, parts);
    std::string origin = "http://" + hostname_;
    if (port_ != 80) origin += ":" + std::to_string(port_);
    if (!target.empty() && target[0] == '/') return ParseHttpUrl(origin + target, parts);
    std::string path = url_;
    size_t urlSep = path.find("://");
    if (urlSep != std::string::npos) {
        size_t pathStart = path.find('/', urlSep + 3);
        path = pathStart == std::string::npos ? "/" : path.substr(pathStart);
    }
    // The query goes first, since a slash inside it would pass for the last one of the path. From
    // "/a/b?x=/c" remains "/a/b", then "/a/", and "d.zip" resolves to "/a/d.zip".
    path = path.substr(0, path.find('?'));
    size_t lastSlash = path.rfind('/');
    path = lastSlash == std::string::npos ? "/" : path.substr(0, lastSlash + 1);
    return ParseHttpUrl(origin + path + target, parts);
}

void DataConnection::FetchURLString(const std::string& url) {
    UrlParts parts;
    if (!ParseHttpUrl(url, parts)) {
        // A refused address leaves the current address and a running download untouched.
        Raise(FailBadUrl);
        return;
    }
    url_ = parts.url;
    hostname_ = parts.host;
    port_ = parts.port;
    FetchURL();
}

// --- start ---------------------------------------------------------------

void DataConnection::ResetForFetch() {
    // Runs for each redirect hop too, so whatever must survive a hop is kept by the test of
    // `redirectPending_` at the end. A length of -1 means that none was announced.
    closed_ = false;
    closeError_ = false;
    receivingShut_ = false;
    headerPending_ = true;
    headerText_.clear();
    handshakeDone_ = false;
    receivedCount_ = 0;
    downloadLength_ = -1;
    socks5Step_ = 0;
    httpReply_ = 0;
    userAbort_ = false;
    failed_ = false;
    ClearBuffer();
    // Resuming from 0 is a whole download, which needs no Range header and may empty the file.
    if (resumeFrom_ == 0) useResume_ = false;
    if (!redirectPending_) {
        redirectsFollowed_ = 0;
        redirectsSeen_.clear();
    }
}

bool DataConnection::OpenTarget() {
    // Closes a file left from an earlier download, whose descriptor would otherwise leak.
    CloseTarget();
    if (useTempFile_) {
        // The chosen path replaces `filename_`, which is how the caller learns it.
        file_ = CreateTempFile(filename_);
        return file_ >= 0;
    }
    // A resumed download must keep the bytes it has, so the file is not emptied here;
    // ApplyFullReply does so if the server sends the whole file after all.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (useResume_ ? 0 : O_TRUNC);
    file_ = open(filename_.c_str(), flags, 0644);
    return file_ >= 0;
}

void DataConnection::CloseTarget() {
    if (file_ >= 0) close(file_);
    file_ = -1;
}

void DataConnection::FetchURL() {
    ResetForFetch();
    if (!registered_) {
        Raise(FailNoNotifier);
        return;
    }
    // A redirect hop writes into the file the first hop opened. Opening again would create a
    // second temporary file. Other download types have no file.
    if (downloadType_ == 0 && !redirectPending_ && !OpenTarget()) {
        Raise(FailCreateFile);
        return;
    }
    bool direct = proxyType_ == 0;
    const std::string& host = direct ? hostname_ : proxyHostname_;
    int32_t port = direct ? port_ : proxyPort_;
    // The old socket stays open until the new one exists, so the system cannot give both the same
    // number. The checks in ReceiveHttp, TakeHeaderBytes and CloseStep rely on the difference to
    // notice a replaced socket.
    net::Socket old = socket_;
    socket_ = net::InvalidSocket;
    if (port > 0 && port < 65535) {
        socket_ = net::ConnectBlocking(net::ResolveIPv4(host), static_cast<uint16_t>(port));
    }
    if (old != net::InvalidSocket) {
        router::Notifier()->Forget(old);
        net::CloseSocket(old);
    }
    if (socket_ == net::InvalidSocket) {
        connected_ = false;
        Raise(direct ? FailConnectHost : FailProxy);
        return;
    }
    // Nothing is sent yet: the first message goes out when the write event reaches SendStep.
    router::Notifier()->Watch(socket_);
    connected_ = true;
    Heard();
    // The listener hears of one connection per download, however many redirects follow.
    if (!redirectPending_ && listener_) listener_->Connected(id_);
}

// --- send step ---------------------------------------------------------------

std::string DataConnection::BuildHttpRequest() const {
    std::string host = hostname_;
    if (port_ != 80) host += ":" + std::to_string(port_);
    // An HTTP proxy needs the full address to find the host. A SOCKS proxy only passes bytes
    // through, so the server behind it gets the path form, as in a direct connection.
    const std::string target = proxyType_ == 1 ? url_ : OriginForm(url_);
    // A server does not answer version 1.0 with a chunked body, which matters because the storing
    // step writes the body bytes just as they come.
    std::string r = "GET " + target + " HTTP/1.0\r\n";
    r += "Accept: */*\r\n";
    r += std::string("User-Agent: ") + UserAgent + "\r\n";
    r += "Host: " + host + "\r\n";
    // The range is open at its end: from 1000 on it reads "bytes=1000-".
    if (useResume_) r += "Range: bytes=" + std::to_string(resumeFrom_) + "-\r\n";
    if (proxyType_ == 1) r += "Proxy-Connection: Keep-Alive\r\n";
    if (!allowCache_) r += "Pragma: no-cache\r\nCache-Control: no-cache\r\n";
    r += "\r\n";
    return r;
}

std::string DataConnection::Socks4Request() const {
    // The braces list the bytes themselves, version 4 and command 1 (connect); round brackets
    // would make four copies of the second.
    std::string r{4, 1};
    r += BigEndianPort(port_);
    if (proxyUseRemoteDNS_) {
        r += std::string{0, 0, 0, 1};
    } else {
        r += AddressBytes(net::ResolveIPv4(hostname_));
    }
    // A zero byte ends the user name in this message, so a name holding one is cut there; its rest
    // would be read as the next field.
    r += proxyUsername_.substr(0, proxyUsername_.find('\0'));
    r += '\0';
    if (proxyUseRemoteDNS_) {
        r += hostname_;
        r += '\0';
    }
    return r;
}

// The SOCKS5 message due at the current step; empty when none is (the
// proxy chose a method this side cannot speak) or when a field is too long
// for its one-byte length.
std::string DataConnection::Socks5Message() const {
    int32_t a = proxyAuthentication_;
    if (socks5Step_ == 0) {
        if (a == 0) return std::string{5, 1, 0};
        // Offers two methods, the one set and "no authentication" (0); the proxy picks, and
        // ReceiveHandshake stores its choice.
        return std::string{5, 2, static_cast<char>(a), 0};
    }
    if (socks5Step_ == 1 && a == 2) {
        if (proxyUsername_.size() > 255 || proxyPassword_.size() > 255) return "";
        // Version 1 of the login, then each field behind its length: "bob" and "pw" go out as 1,
        // 3, "bob", 2, "pw".
        return std::string{1} + static_cast<char>(proxyUsername_.size()) + proxyUsername_ +
               static_cast<char>(proxyPassword_.size()) + proxyPassword_;
    }
    // The connect request is due right after the method choice when no login is wanted, otherwise
    // one step later.
    if ((socks5Step_ == 1 && a == 0) || (socks5Step_ == 2 && a == 2)) {
        std::string r{5, 1, 0};
        if (proxyUseRemoteDNS_) {
            if (hostname_.size() > 255) return "";
            // Address type 3 is a host name with its length in front, type 1 below is four bytes
            // of IPv4.
            r += '\3';
            r += static_cast<char>(hostname_.size());
            r += hostname_;
        } else {
            r += '\1';
            r += AddressBytes(net::ResolveIPv4(hostname_));
        }
        return r + BigEndianPort(port_);
    }
    return "";
}

bool DataConnection::SendProxyMessage(const std::string& bytes) {
    // No message due counts as success.
    if (bytes.empty()) return true;
    if (net::SendBytes(socket_, bytes) == -1) {
        FailAndClose(FailProxy);
        return false;
    }
    return true;
}

// Called by the write event and again after each accepted proxy answer. Once the handshake is
// done, the last branch sends the HTTP request through the same socket.
void DataConnection::SendStep() {
    if (proxyType_ == 2 && !handshakeDone_) {
        SendProxyMessage(Socks4Request());
    } else if (proxyType_ == 3 && !handshakeDone_) {
        // Socks5Message answers an overlong field with an empty text, which SendProxyMessage takes
        // for nothing to send; without this test the proxy would be left waiting.
        bool tooLong = (socks5Step_ == 1 && proxyAuthentication_ == 2 &&
                        (proxyUsername_.size() > 255 || proxyPassword_.size() > 255)) ||
                       (proxyUseRemoteDNS_ && hostname_.size() > 255);
        if (tooLong) {
            FailAndClose(FailProxy);
            return;
        }
        SendProxyMessage(Socks5Message());
    } else if (net::SendBytes(socket_, BuildHttpRequest()) == -1) {
        FailAndClose(FailSend);
    }
}

// --- receive step ---------------------------------------------------------

void DataConnection::ProcessMessage(int32_t notification) {
    switch (net::EventOf(notification)) {
        case net::EventClose:
            // Noted before CloseStep, which judges a body of unknown length by it.
            if (net::ErrorOf(notification) != 0) closeError_ = true;
            CloseStep();
            break;
        case net::EventWrite:
            SendStep();
            break;
        case net::EventRead:
            if (socket_ == net::InvalidSocket) break;
            if ((proxyType_ == 2 || proxyType_ == 3) && !handshakeDone_) {
                ReceiveHandshake();
            } else {
                ReceiveHttp(true);
            }
            break;
        default:
            break;
    }
}

void DataConnection::ReceiveStep() {
    if (socket_ == net::InvalidSocket) return;
    if ((proxyType_ == 2 || proxyType_ == 3) && !handshakeDone_) {
        ReceiveHandshake();
    } else {
        ReceiveHttp(false);
    }
}

// One proxy reply; only its second byte counts. A reply too short to have
// one counts as a refusal.
void DataConnection::ReceiveHandshake() {
    std::vector<char> packet(static_cast<size_t>(packetSize_));
    int n = net::ReceiveBytes(socket_, packet.data(), packetSize_);
    if (n <= 0) return;
    Heard();
    int answer = n >= 2 ? static_cast<unsigned char>(packet[1]) : 0xFF;
    int32_t a = proxyAuthentication_;
    if (proxyType_ == 2) {
        // 90 is the SOCKS4 code for a granted request.
        if (answer != 90) return FailAndClose(FailConnectRefused);
        handshakeDone_ = true;
    } else if (socks5Step_ == 0) {
        if (answer == 0xFF) return FailAndClose(FailAuthMethod);
        // From here on the proxy's choice steers the handshake: offered 2 and 0, an answer of 0
        // skips the login.
        proxyAuthentication_ = answer;
        socks5Step_ = 1;
    } else if (socks5Step_ == 1 && a == 2) {
        if (answer != 0) return FailAndClose(FailAuthRefused);
        socks5Step_ = 2;
    } else if ((socks5Step_ == 1 && a == 0) || (socks5Step_ == 2 && a == 2)) {
        if (answer != 0) return FailAndClose(FailConnectRefused);
        handshakeDone_ = true;
        ++socks5Step_;
    } else {
        ++socks5Step_;
    }
    // Sends the next handshake message, or the HTTP request when the handshake has just ended.
    SendStep();
}

// Reads while full packets come; a notification's read is bounded so that
// a fast server cannot hold the window (the socket stays readable), while
// the close step reads all that is left.
void DataConnection::ReceiveHttp(bool bounded) {
    std::vector<char> packet(static_cast<size_t>(packetSize_));
    int64_t taken = 0;
    for (;;) {
        // Kept for the comparison after TakeHttpBytes, which may reconnect or close. Members are
        // read there as well, so a listener must not destroy the connection from inside an event.
        net::Socket s = socket_;
        int n = net::ReceiveBytes(s, packet.data(), packetSize_);
        if (n <= 0) return;
        Heard();
        TakeHttpBytes(packet.data(), n);
        // A redirect, a failure or the download cap may have ended this socket.
        if (socket_ != s || closed_ || !connected_) return;
        // A packet that is not full means that nothing more is waiting now.
        if (n != packetSize_) return;
        taken += n;
        if (bounded && taken >= MaxBytesPerNotification) return;
    }
}

void DataConnection::TakeHttpBytes(const char* bytes, int n) {
    // Bytes that still arrive after a failure or the close are ignored.
    if (failed_ || closed_) return;
    if (headerPending_) {
        TakeHeaderBytes(bytes, n);
    } else {
        StoreReceivedData(bytes, n);
    }
}

void DataConnection::FeedReplyForTest(const char* bytes, int32_t n) {
    if (n > 0) TakeHttpBytes(bytes, n);
}

// Adds a packet to the header; at its end parses it and stores the body
// bytes that came with it. False when the step must end.
bool DataConnection::TakeHeaderBytes(const char* bytes, int n) {
    // The blank line may be split between packets, such as "\r\n\r" and then "\n", so the search
    // steps back three bytes; earlier ones were searched already.
    size_t searchFrom = headerText_.size() >= 3 ? headerText_.size() - 3 : 0;
    headerText_.append(bytes, static_cast<size_t>(n));
    size_t end = headerText_.find("\r\n\r\n", searchFrom);
    if (end == std::string::npos || end + 4 > static_cast<size_t>(MaxHeaderBytes)) {
        if (headerText_.size() > static_cast<size_t>(MaxHeaderBytes)) {
            FailAndClose(FailHeaderTooLong);
            return false;
        }
        return true;
    }
    std::string body = headerText_.substr(end + 4);
    headerText_.resize(end + 4);
    // Cleared before the parsing, because a redirect found there resets the state for the next hop
    // and sets this flag again; clearing it afterwards would store the next header as file data.
    headerPending_ = false;
    net::Socket s = socket_;
    ParseReplyHeader();
    // After a redirect or failure the body bytes that came with this header belong to no file and
    // are dropped.
    if (redirectPending_ || socket_ != s || closed_ || failed_) return false;
    if (!body.empty()) StoreReceivedData(body.data(), static_cast<int32_t>(body.size()));
    return true;
}

void DataConnection::ParseReplyHeader() {
    // The hop has its reply now; FollowOrFail sets the mark again if this reply redirects once
    // more.
    redirectPending_ = false;
    redirectTarget_.clear();
    // TakeFirstLine eats its text, so a copy is taken apart and `headerText_` stays whole.
    std::string text = headerText_;
    std::string status = TakeFirstLine(text);
    while (!text.empty()) {
        std::string line = TakeFirstLine(text);
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = LowerAscii(line.substr(0, colon));
        if (name == "content-length") {
            // 15 is the length of "content-length:" and 9 below that of "location:". When a header
            // is repeated, the last one counts.
            downloadLength_ = LeadingNumber(line.size() > 15 ? line.substr(15) : "", MaxBodyLength);
        } else if (name == "location") {
            redirectTarget_ = Trimmed(line.size() > 9 ? line.substr(9) : "");
        }
    }
    size_t first = status.find(' ');
    size_t second = first == std::string::npos ? first : status.find(' ', first + 1);
    // The code must stand between two blanks and not be empty: in "HTTP/1.0 200 OK" they are at 8
    // and 12, which gives "200".
    if (second == std::string::npos || second < first + 2) {
        httpReply_ = 999;
        return FailAndClose(FailReply);
    }
    httpReply_ = static_cast<int32_t>(LeadingNumber(status.substr(first + 1, second - first - 1)));
    if (httpReply_ == 206) {
        ApplyResumeReply();
    } else if (httpReply_ == 200) {
        if (!ApplyFullReply()) return;
    } else {
        return FollowOrFail();
    }
    // A failure in ApplyResumeReply has closed the file already, so this test does not report a
    // second one.
    if (!closed_ && file_ >= 0 && !RoomForAnnounced()) FailAndClose(FailDiskFull);
}

// A file whose announced rest would leave less than the margin free is not
// begun.
bool DataConnection::RoomForAnnounced() {
    if (downloadType_ != 0 || downloadLength_ <= 0) return true;
    // The count already holds the resumed part: of 5000 bytes resumed at 2000, room for 3000 is
    // needed.
    return RoomFor(downloadLength_ - receivedCount_);
}

bool DataConnection::RoomFor(int64_t bytes) {
    int64_t free = FreeBytesBeside(file_);
    // Free space that cannot be told does not stop a download. With 100 free and a margin of 30,
    // up to 70 bytes fit.
    return free == INT64_MAX || free - diskMargin_ >= bytes;
}

// The rest of a file from ResumeFrom on. When the target file is shorter
// than that, the rest has nowhere to go: the download fails.
void DataConnection::ApplyResumeReply() {
    if (useResume_ && downloadLength_ != -1) {
        // Compared by subtraction, since the sum itself might overflow.
        if (downloadLength_ > MaxBodyLength - resumeFrom_) return FailAndClose(FailReply);
        // The reply announces only the rest; the sum is the length of the whole file, as the count
        // below also starts at the resume point: 500 more from 1000 on make 1500.
        downloadLength_ += resumeFrom_;
    }
    receivedCount_ = resumeFrom_;
    if (downloadType_ != 0 || file_ < 0) return;
    struct stat st {};
    if (fstat(file_, &st) != 0 || st.st_size < resumeFrom_) return FailAndClose(FailReply);
    // The file was opened at its start, so without this step the rest would overwrite the kept
    // bytes.
    lseek(file_, resumeFrom_, SEEK_SET);
}

// The whole file: whatever a range request had kept goes, so a shorter
// answer cannot leave old bytes behind it.
bool DataConnection::ApplyFullReply() {
    // RealReceivedBytes must no longer subtract the resume point, because the count starts from 0.
    useResume_ = false;
    if (downloadType_ != 0 || file_ < 0) return true;
    if (ftruncate(file_, 0) != 0 || lseek(file_, 0, SEEK_SET) != 0) {
        FailAndClose(FailCreateFile);
        return false;
    }
    return true;
}

void DataConnection::FollowOrFail() {
    bool redirect =
        autoRedirect_ && (httpReply_ == 301 || httpReply_ == 302) && !redirectTarget_.empty();
    UrlParts next;
    if (!redirect || !ResolveRedirect(redirectTarget_, next)) return FailAndClose(FailReply);
    // An address asked for before comes back again and again: a loop.
    redirectsSeen_.push_back("http://" + hostname_ + ":" + std::to_string(port_) + url_);
    const std::string nextKey = "http://" + next.host + ":" + std::to_string(next.port) + next.url;
    if (std::find(redirectsSeen_.begin(), redirectsSeen_.end(), nextKey) != redirectsSeen_.end()) {
        return FailAndClose(FailRedirectLoop);
    }
    if (redirectsFollowed_ >= MaxRedirects) return FailAndClose(FailTooManyRedirects);
    ++redirectsFollowed_;
    // Must be set before FetchURL, which by this mark keeps the redirect history and the open file
    // and does not report Connected again.
    redirectPending_ = true;
    hostname_ = next.host;
    port_ = next.port;
    url_ = next.url;
    FetchURL();
}

// --- storing --------------------------------------------------------------

void DataConnection::StoreReceivedData(const char* bytes, int32_t n) {
    if (maxDownload_ >= 0 && ReceivedBytes() + n >= maxDownload_) {
        // Cuts the packet to what the cap leaves: at 900 of 1000 a packet of 200 stores 100. The
        // connection is closed by the next packet, for which nothing is left.
        n = static_cast<int32_t>(maxDownload_ - ReceivedBytes());
        if (n <= 0) {
            net::ShutdownBoth(socket_);
            // Keeps CloseStep from reading again, which would lead back into this function.
            receivingShut_ = true;
            CloseStep();
            DropSocket();
            connected_ = false;
            return;
        }
    }
    // The free disk bounds a body of unknown length; this bound only keeps
    // the count itself from overflowing.
    if (n > MaxBodyLength - receivedCount_) return FailAndClose(FailFileTooLarge);
    // A packet that goes beyond the announced length fails as a whole; none of it is stored.
    if (downloadLength_ >= 0 && receivedCount_ + n > downloadLength_) {
        return FailAndClose(FailLongerThanAnnounced);
    }
    receivedCount_ += n;
    StoreBytes(bytes, n);
    // A failed write has told the listener already, and no progress report may follow it.
    if (failed_) return;
    if (listener_) listener_->BytesReceived(ReceivedBytes(), id_);
}

void DataConnection::StoreBytes(const char* bytes, int32_t n) {
    if (downloadType_ == 0) {
        // Asked for every packet, since other programs use the disk too and the length may be
        // unknown.
        if (!RoomFor(n)) return FailAndClose(FailDiskFull);
        for (int32_t done = 0; done < n;) {
            // A write may take only part of the bytes; the loop goes on behind them, and an
            // interrupted call is repeated.
            ssize_t w = write(file_, bytes + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0 && (errno == ENOSPC || errno == EDQUOT)) return FailAndClose(FailDiskFull);
            if (w < 0 && errno == EFBIG) return FailAndClose(FailFileTooLarge);
            if (w <= 0) return FailAndClose(FailCreateFile);
            done += static_cast<int32_t>(w);
        }
    } else if (downloadType_ == 2) {
        // The bytes lie in a buffer of the receive step, so a listener copies what it wants to
        // keep beyond the call.
        if (listener_) listener_->StreamBytes(n, bytes, id_);
    } else if (downloadType_ == 1) {
        auto capacity = static_cast<int64_t>(buffer_.size());
        if (bufferUsed_ + static_cast<int64_t>(n) > capacity) {
            // Grows by a tenth beyond the need, so that a large buffer is not moved for each
            // packet: from 1 byte a packet of 1000 gives 1001, the next gives 100 + 1001 + 1000 =
            // 2101.
            auto grown =
                static_cast<int64_t>(std::floor(static_cast<double>(capacity) / 100.0 * 10.0));
            buffer_.resize(static_cast<size_t>(grown + capacity + n));
        }
        std::memcpy(buffer_.data() + bufferUsed_, bytes, static_cast<size_t>(n));
        bufferUsed_ += n;
    }
}

// --- close and abort --------------------------------------------------------

void DataConnection::CloseStep() {
    if (closed_) return;
    net::Socket s = socket_;
    // Takes what the socket still holds before the file is closed.
    if (!receivingShut_) ReceiveStep();
    // The cap closed the connection meanwhile, or a redirect replaced it.
    if (closed_ || socket_ != s) return;
    net::ShutdownBoth(socket_);
    receivingShut_ = true;
    // The file is closed before the listener is told, so that it finds all bytes written and the
    // file free.
    CloseTarget();
    connected_ = false;
    closed_ = true;
    int64_t got = ReceivedBytes();
    // Without an announced length the close itself marks the end. A capped download is complete at
    // its cap, though the server announced more.
    bool complete = downloadLength_ == -1 || got == downloadLength_ ||
                    (maxDownload_ >= 0 && got >= maxDownload_);
    if (userAbort_) {
        Raise(FailUserAbort);
    } else if (headerPending_ || !complete || (closeError_ && downloadLength_ == -1)) {
        Raise(FailClosedEarly);
    } else if (listener_) {
        listener_->Disconnected(id_);
    }
}

void DataConnection::CheckSilence(std::chrono::steady_clock::time_point now) {
    if (!connected_ || closed_ || socket_ == net::InvalidSocket) return;
    if (now - lastHeard_ < std::chrono::milliseconds(silenceLimitMs_)) return;
    // A server that sent all it announced and keeps the line open has
    // finished all the same.
    if (!headerPending_ && downloadLength_ >= 0 && ReceivedBytes() == downloadLength_) {
        net::ShutdownBoth(socket_);
        receivingShut_ = true;
        CloseStep();
        DropSocket();
        connected_ = false;
        return;
    }
    FailAndClose(FailTimedOut);
}

void DataConnection::Disconnect() {
    // Without a connection nothing happens, and the listener gets no event.
    if (!connected_) return;
    // Set before CloseStep, which then reports the abort whatever has arrived; the shut mark below
    // keeps it from reading on.
    userAbort_ = true;
    redirectPending_ = false;
    net::ShutdownBoth(socket_);
    receivingShut_ = true;
    CloseStep();
    DropSocket();
    connected_ = false;
}

// Releases socket and file before telling the listener. What was written stays on disk. Callers
// return right after it, as the socket and the file are gone.
void DataConnection::FailAndClose(int32_t code) {
    failed_ = true;
    DropSocket();
    CloseTarget();
    connected_ = false;
    Raise(code);
}

void DataConnection::Raise(int32_t code) {
    if (listener_) listener_->DownloadFailed(code, id_);
}

void DataConnection::DropSocket() {
    if (socket_ == net::InvalidSocket) return;
    // The notifier forgets the socket before it is closed, since the system may give its number to
    // another connection at once.
    if (net::Notifier* n = router::Notifier()) n->Forget(socket_);
    net::CloseSocket(socket_);
    socket_ = net::InvalidSocket;
}

}  // namespace shelfscope
