#pragma once
// One HTTP/1.0 GET over one TCP connection, directly or through an HTTP,
// SOCKS4, SOCKS4a or SOCKS5 proxy, delivering the body to a file, a memory
// buffer or the listener. Event driven: the socket layer's notifications
// reach ProcessMessage through the connection router on the UI thread.
// Every answer comes from an untrusted server, so the header, the redirect
// chain, chunks, the body, the disk it fills and the silence it may keep are
// all bounded.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/Sockets.h"

namespace shelfscope {

// What a connection reports. Every argument mirrors the connection's state
// at the moment of the event; the listener may call Disconnect or read the
// connection's properties, but must not destroy it from inside an event.
class ConnectionListener {
  public:
    virtual ~ConnectionListener() = default;
    virtual void Connected(int32_t /*id*/) {}
    virtual void Disconnected(int32_t /*id*/) {}
    virtual void DownloadFailed(int32_t /*code*/, int32_t /*id*/) {}
    virtual void BytesReceived(int64_t /*receivedBytes*/, int32_t /*id*/) {}
    virtual void StreamBytes(int32_t /*length*/, const char* /*bytes*/, int32_t /*id*/) {}
};

// The failure codes of DownloadFailed.
enum FailureCode : int32_t {
    FailClosedEarly = 0,
    FailUserAbort = 1,
    FailNoNotifier = 2,
    FailSend = 3,
    FailReply = 4,
    FailConnectHost = 5,
    FailCreateFile = 6,
    FailProxy = 7,
    FailConnectRefused = 8,
    FailAuthMethod = 9,
    FailAuthRefused = 10,
    FailBadUrl = 11,
    // The bounds a hostile or broken server meets, each told as what it is.
    FailTimedOut = 12,
    FailHeaderTooLong = 13,
    FailRedirectLoop = 14,
    FailTooManyRedirects = 15,
    FailLongerThanAnnounced = 16,
    FailDiskFull = 17,
    FailFileTooLarge = 18,
};

inline constexpr int32_t MaxHeaderBytes = 64 * 1024;
// Byte counts and lengths are 64 bits wide: a file may be larger than
// 2 GB. A length announced beyond this is taken as this, which no disk has
// room for.
inline constexpr int64_t MaxBodyLength = int64_t{1} << 62;
inline constexpr int MaxRedirects = 10;
inline constexpr int32_t MaxPacketSize = 1024 * 1024;
// A connection that hears nothing for this long has failed.
inline constexpr int32_t DefaultSilenceLimitMs = 60 * 1000;
// What a download leaves free on the disk it writes to.
inline constexpr int64_t DefaultDiskMargin = 32LL * 1024 * 1024;
// What one notification reads before the others (and the window) get
// their turn; the socket stays readable for the rest.
inline constexpr int32_t MaxBytesPerNotification = 256 * 1024;

class DataConnection {
  public:
    explicit DataConnection(ConnectionListener* listener = nullptr);
    ~DataConnection();
    DataConnection(const DataConnection&) = delete;
    DataConnection& operator=(const DataConnection&) = delete;

    void SetListener(ConnectionListener* listener) { listener_ = listener; }

    void FetchURL();
    void FetchURLString(const std::string& url);
    int32_t GetBuffer(std::vector<char>& bytes);
    std::string GetBufferAsString() const;
    int32_t GetBufferSize() const { return bufferUsed_; }
    int32_t GetBufferCapacity() const { return static_cast<int32_t>(buffer_.size()); }
    void ClearBuffer();
    void Disconnect();
    void ProcessMessage(int32_t notification);
    static std::string FailureToString(int32_t code);
    // Fails a connection that has heard nothing for longer than its limit;
    // one whose every announced byte arrived ends as finished instead.
    void CheckSilence(std::chrono::steady_clock::time_point now);

    int32_t DownloadType() const { return downloadType_; }
    void SetDownloadType(int32_t v) { downloadType_ = v; }
    const std::string& Filename() const { return filename_; }
    void SetFilename(const std::string& v) { filename_ = v; }
    bool UseTempFile() const { return useTempFile_; }
    void SetUseTempFile(bool v) { useTempFile_ = v; }
    int32_t ProxyType() const { return proxyType_; }
    void SetProxyType(int32_t v) { proxyType_ = v; }
    const std::string& ProxyHostname() const { return proxyHostname_; }
    void SetProxyHostname(const std::string& v) { proxyHostname_ = v; }
    int32_t ProxyPort() const { return proxyPort_; }
    void SetProxyPort(int32_t v) { proxyPort_ = v; }
    const std::string& Hostname() const { return hostname_; }
    void SetHostname(const std::string& v) { hostname_ = v; }
    int32_t Port() const { return port_; }
    void SetPort(int32_t v) { port_ = v; }
    const std::string& URL() const { return url_; }
    void SetURL(const std::string& v) { url_ = v; }
    int32_t PacketSize() const { return packetSize_; }
    void SetPacketSize(int32_t v);
    int32_t ConnectionType() const { return connectionType_; }
    void SetConnectionType(int32_t v) { connectionType_ = v; }
    int32_t ID() const { return id_; }
    void SetID(int32_t v) { id_ = v; }
    bool AllowCache() const { return allowCache_; }
    void SetAllowCache(bool v) { allowCache_ = v; }
    const std::string& ProxyUsername() const { return proxyUsername_; }
    void SetProxyUsername(const std::string& v) { proxyUsername_ = v; }
    const std::string& ProxyPassword() const { return proxyPassword_; }
    void SetProxyPassword(const std::string& v) { proxyPassword_ = v; }
    bool ProxyUseRemoteDNS() const { return proxyUseRemoteDNS_; }
    void SetProxyUseRemoteDNS(bool v) { proxyUseRemoteDNS_ = v; }
    int32_t ProxyAuthentication() const { return proxyAuthentication_; }
    void SetProxyAuthentication(int32_t v) { proxyAuthentication_ = v; }
    bool IsConnected() const { return connected_; }
    int64_t ReceivedBytes() const;
    int64_t RealReceivedBytes() const;
    int64_t MaxDownload() const { return maxDownload_; }
    void SetMaxDownload(int64_t v) { maxDownload_ = v; }
    int64_t DownloadLength() const { return downloadLength_; }
    int32_t HTTPReply() const { return httpReply_; }
    bool UseResume() const { return useResume_; }
    void SetUseResume(bool v) { useResume_ = v; }
    int64_t ResumeFrom() const { return resumeFrom_; }
    void SetResumeFrom(int64_t v) { resumeFrom_ = v < 0 ? 0 : std::min(v, MaxBodyLength); }
    bool AutoRedirect() const { return autoRedirect_; }
    void SetAutoRedirect(bool v) { autoRedirect_ = v; }
    net::Socket SocketHandle() const { return socket_; }
    int32_t SilenceLimitMs() const { return silenceLimitMs_; }
    void SetSilenceLimitMs(int32_t v) { silenceLimitMs_ = v > 0 ? v : DefaultSilenceLimitMs; }
    int64_t DiskMargin() const { return diskMargin_; }
    void SetDiskMargin(int64_t v) { diskMargin_ = v < 0 ? 0 : v; }

    // The request the send step writes for the current properties: an HTTP
    // proxy is given the whole address, the origin server (also behind a
    // SOCKS tunnel) only its path.
    std::string BuildHttpRequest() const;
    // The reply bytes handed to the engine as the socket would hand them,
    // for a test of the parser without a server: the header, then the body
    // into the memory buffer.
    void FeedReplyForTest(const char* bytes, int32_t n);

  private:
    struct UrlParts {
        std::string host;
        int32_t port = 80;
        std::string url;
    };
    static bool ParseHttpUrl(const std::string& url, UrlParts& parts);
    bool ResolveRedirect(const std::string& location, UrlParts& parts) const;

    void ResetForFetch();
    bool OpenTarget();
    void CloseTarget();
    void SendStep();
    bool SendProxyMessage(const std::string& bytes);
    std::string Socks4Request() const;
    std::string Socks5Message() const;
    void ReceiveStep();
    void ReceiveHandshake();
    void ReceiveHttp(bool bounded);
    void TakeHttpBytes(const char* bytes, int n);
    bool TakeHeaderBytes(const char* bytes, int n);
    void ParseReplyHeader();
    void ApplyResumeReply();
    bool ApplyFullReply();
    void FollowOrFail();
    bool RoomForAnnounced();
    bool RoomFor(int64_t bytes);
    void StoreReceivedData(const char* bytes, int32_t n);
    void StoreBytes(const char* bytes, int32_t n);
    void CloseStep();
    void Heard() { lastHeard_ = std::chrono::steady_clock::now(); }
    void FailAndClose(int32_t code);
    void Raise(int32_t code);
    void DropSocket();

    ConnectionListener* listener_;
    bool registered_ = false;

    int32_t downloadType_ = 0;
    std::string filename_;
    bool useTempFile_ = true;
    int32_t proxyType_ = 0;
    std::string proxyHostname_ = "localhost";
    int32_t proxyPort_ = 80;
    std::string hostname_;
    int32_t port_ = 80;
    std::string url_;
    int32_t packetSize_ = 1024;
    int32_t connectionType_ = 0;
    int32_t id_ = 0;
    bool allowCache_ = false;
    std::string proxyUsername_;
    std::string proxyPassword_;
    bool proxyUseRemoteDNS_ = false;
    int32_t proxyAuthentication_ = 0;
    bool connected_ = false;
    int64_t maxDownload_ = -1;
    int64_t downloadLength_ = -1;
    int32_t httpReply_ = 0;
    bool useResume_ = false;
    int64_t resumeFrom_ = 0;
    bool autoRedirect_ = true;
    int32_t silenceLimitMs_ = DefaultSilenceLimitMs;
    int64_t diskMargin_ = DefaultDiskMargin;

    net::Socket socket_ = net::InvalidSocket;
    bool headerPending_ = false;
    std::string headerText_;
    int file_ = -1;
    bool handshakeDone_ = false;
    uint8_t socks5Step_ = 0;
    bool userAbort_ = false;
    std::string redirectTarget_;
    bool redirectPending_ = false;
    int redirectsFollowed_ = 0;
    std::vector<std::string> redirectsSeen_;
    std::chrono::steady_clock::time_point lastHeard_{};
    bool closed_ = false;
    bool closeError_ = false;
    bool failed_ = false;
    bool receivingShut_ = false;
    int64_t receivedCount_ = 0;
    std::vector<char> buffer_ = std::vector<char>(1);
    int32_t bufferUsed_ = 0;
};

// The line before the first CR LF, removed from `text` with its CR LF; the
// whole text (then emptied) when it holds none.
std::string TakeFirstLine(std::string& text);

}  // namespace shelfscope
