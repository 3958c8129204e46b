#pragma once
// One element of a window's array of connections: it holds the connection
// of the current download and passes its events on with its own index
// first, so that one handler serves the whole array.
#include <cstdint>
#include <memory>

#include "shelfscope/DataConnection.h"

namespace shelfscope {

class IndexedConnectionListener {
  public:
    virtual ~IndexedConnectionListener() = default;
    virtual void Connected(int /*index*/, int32_t /*id*/) {}
    virtual void Disconnected(int /*index*/, int32_t /*id*/) {}
    virtual void DownloadFailed(int /*index*/, int32_t /*code*/, int32_t /*id*/) {}
    virtual void BytesReceived(int /*index*/, int64_t /*receivedBytes*/, int32_t /*id*/) {}
    virtual void StreamBytes(int /*index*/, int32_t /*length*/, const char* /*bytes*/,
                             int32_t /*id*/) {}
};

class ConnectionHolder : private ConnectionListener {
  public:
    ConnectionHolder(int index, IndexedConnectionListener* owner) : index_(index), owner_(owner) {}

    int Index() const { return index_; }
    // The connection of the current download; null before the first.
    DataConnection* Connection() { return connection_.get(); }
    // A new connection for the next download; the previous one is released,
    // so this is never called from inside one of its events.
    DataConnection& Replace() {
        connection_.reset();
        connection_ = std::make_unique<DataConnection>(static_cast<ConnectionListener*>(this));
        return *connection_;
    }
    void Release() { connection_.reset(); }
    // Hands the connection over, for a release outside its own events.
    std::unique_ptr<DataConnection> Take() { return std::move(connection_); }

  private:
    void Connected(int32_t id) override { owner_->Connected(index_, id); }
    void Disconnected(int32_t id) override { owner_->Disconnected(index_, id); }
    void DownloadFailed(int32_t code, int32_t id) override {
        owner_->DownloadFailed(index_, code, id);
    }
    void BytesReceived(int64_t received, int32_t id) override {
        owner_->BytesReceived(index_, received, id);
    }
    void StreamBytes(int32_t n, const char* bytes, int32_t id) override {
        owner_->StreamBytes(index_, n, bytes, id);
    }

    int index_;
    IndexedConnectionListener* owner_;
    std::unique_ptr<DataConnection> connection_;
};

}  // namespace shelfscope
