#pragma once
// The nodes of a document, made in big chunks in the order they were made
// (a parsed book lies in document order) rather than one allocation each: a
// big book has hundreds of thousands of them, and walks over the tree read
// neighbouring memory. Nodes live until the pool is cleared.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace html {

class Node;

class NodePool {
  public:
    NodePool() = default;
    ~NodePool() { Clear(); }
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    template <class T, class... A>
    T* Make(A&&... a) {
        // Room first, so that a failure leaves no node made and unlisted.
        if (nodes_.size() == nodes_.capacity()) nodes_.reserve(2 * nodes_.size() + 64);
        T* n = new (Take(sizeof(T), alignof(T))) T(std::forward<A>(a)...);
        nodes_.push_back(n);
        return n;
    }
    size_t Size() const { return nodes_.size(); }
    // Destroys every node and gives the chunks back.
    void Clear();

  private:
    // Chunks grow from a small one (most documents are small) to this size.
    static constexpr size_t FirstChunkBytes = size_t{4} << 10;
    static constexpr size_t ChunkBytes = size_t{256} << 10;
    size_t nextChunk_ = FirstChunkBytes;
    void* Take(size_t size, size_t align);
    std::vector<Node*> nodes_;
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
};

}  // namespace html
