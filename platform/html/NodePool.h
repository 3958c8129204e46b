#pragma once
// The nodes of a document, made in big chunks in the order they were made
// (a parsed book lies in document order) rather than one allocation each: a
// big book has hundreds of thousands of them, and walks over the tree read
// neighbouring memory. Nodes live until the pool is cleared. Chunks are
// untouched until nodes are written into them, so a small document costs the
// pages it fills.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace html {

class Node;
enum class NodeKind : uint8_t;
class Element;
class CharacterData;
class Document;

class NodePool {
  public:
    explicit NodePool(Document* owner) : owner_(owner) {}
    ~NodePool() { Clear(); }
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // The pool holds elements and character data only: it walks its chunks
    // by the nodes' kinds to destroy them, so it keeps no list of them.
    template <class T, class... A>
    T* Make(A&&... a) {
        static_assert(std::is_same_v<T, Element>);
        return MakeIn<T>(sizeof(T), std::forward<A>(a)...);
    }
    // Character data with `room` bytes for its characters right after its
    // size (CharacterData::RoomFor gives it).
    template <class T>
    T* MakeWithRoom(NodeKind kind, Document* doc, size_t room) {
        static_assert(std::is_same_v<T, CharacterData>);
        return MakeIn<T>(T::HeaderBytes + room, kind, doc, room);
    }
    size_t Size() const { return count_; }
    // Destroys every node and gives the chunks back.
    void Clear();
    // The document whose pool made the node: every chunk starts at a multiple
    // of its size with its owner, so a node needs no pointer of its own.
    static Document* OwnerOf(const void* node) {
        const uintptr_t chunk = reinterpret_cast<uintptr_t>(node) & ~uintptr_t{ChunkBytes - 1};
        return *reinterpret_cast<Document* const*>(chunk);
    }

  private:
    template <class T, class... A>
    T* MakeIn(size_t size, A&&... a) {
        static_assert(sizeof(T) + 2048 <= ChunkBytes - HeaderBytes);
        void* at = Take(size, alignof(T));
        try {
            T* n = new (at) T(std::forward<A>(a)...);
            ++count_;
            return n;
        } catch (...) {
            // Gives the room back, so that the walk meets no unmade node.
            next_ = static_cast<std::byte*>(at);
            left_ += size;
            throw;
        }
    }
    static constexpr size_t ChunkBytes = size_t{64} << 10;
    static constexpr size_t HeaderBytes = alignof(std::max_align_t);
    void* Take(size_t size, size_t align);
    struct FreeChunk {
        void operator()(std::byte* p) const;
    };
    struct Chunk {
        std::unique_ptr<std::byte, FreeChunk> bytes;
        size_t used = 0;  // set when the next chunk is started
    };
    Document* owner_;
    std::vector<Chunk> chunks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
    size_t count_ = 0;
};

}  // namespace html
