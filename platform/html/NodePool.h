#pragma once
// The nodes of a document, made in big chunks in the order they were made
// (a parsed book lies in document order) rather than one allocation each: a
// big book has hundreds of thousands of them, and walks over the tree read
// neighbouring memory. Nodes live until the pool is cleared.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace html {

class Node;
class Element;
class CharacterData;

class NodePool {
  public:
    NodePool() = default;
    ~NodePool() { Clear(); }
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // The pool holds elements and character data only: it walks its chunks
    // by the nodes' kinds to destroy them, so it keeps no list of them.
    template <class T, class... A>
    T* Make(A&&... a) {
        static_assert(std::is_same_v<T, Element> || std::is_same_v<T, CharacterData>);
        void* at = Take(sizeof(T), alignof(T));
        try {
            T* n = new (at) T(std::forward<A>(a)...);
            ++count_;
            return n;
        } catch (...) {
            // Gives the room back, so that the walk meets no unmade node.
            next_ = static_cast<std::byte*>(at);
            left_ += sizeof(T);
            throw;
        }
    }
    size_t Size() const { return count_; }
    // Destroys every node and gives the chunks back.
    void Clear();

  private:
    // Chunks grow from a small one (most documents are small) to this size.
    static constexpr size_t FirstChunkBytes = size_t{4} << 10;
    static constexpr size_t ChunkBytes = size_t{256} << 10;
    size_t nextChunk_ = FirstChunkBytes;
    void* Take(size_t size, size_t align);
    struct Chunk {
        std::unique_ptr<std::byte[]> bytes;
        size_t used = 0;  // set when the next chunk is started
    };
    std::vector<Chunk> chunks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
    size_t count_ = 0;
};

}  // namespace html
