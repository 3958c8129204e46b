#pragma once
// The state of a builder (the layout's flow, the character model's walk)
// before each child of the body. Kept in a plain list that a full build fills
// in order, each node remembering its place in it: a big book has hundreds of
// thousands of such children, and a hash table of them costs a cache miss and
// an allocation per child where this costs a write beside the last one.
#include <utility>
#include <vector>

#include "platform/html/Dom.h"

namespace html {

template <class State, int Node::*Slot>
class ChildStates {
  public:
    void Clear(size_t expected) {
        items_.clear();
        items_.reserve(expected);
    }
    // Null when the node has no state in this list.
    const State* Find(const Node* n) const {
        const int s = n->*Slot;
        if (s < 0 || static_cast<size_t>(s) >= items_.size() || items_[s].first != n)
            return nullptr;
        return &items_[s].second;
    }
    State* Find(const Node* n) {
        return const_cast<State*>(static_cast<const ChildStates&>(*this).Find(n));
    }
    // The node's entry, made empty when it has none.
    State& At(Node* n) {
        if (State* s = Find(n)) return *s;
        Put(n, State{});
        return items_[static_cast<size_t>(n->*Slot)].second;
    }
    void Put(Node* n, const State& state) {
        // Its own entry, or a dropped one it may take over (the node that
        // dropped it no longer finds it there either way).
        const int s = n->*Slot;
        if (s >= 0 && static_cast<size_t>(s) < items_.size() &&
            (items_[s].first == n || items_[s].first == nullptr)) {
            items_[s] = {n, state};
            return;
        }
        n->*Slot = static_cast<int>(items_.size());
        items_.emplace_back(n, state);
    }
    void Drop(const Node* n) {
        if (Find(n)) items_[n->*Slot].first = nullptr;
    }
    // Entries written, the dropped ones included.
    size_t Written() const { return items_.size(); }

  private:
    std::vector<std::pair<const Node*, State>> items_;
};

}  // namespace html
