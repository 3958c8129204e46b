#pragma once
// Which objects each object of the book refers to. A page lists every object
// reachable from its node (TagObjectList).
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zentel {

struct ReferenceNode {
    std::string name;
    uint32_t id = 0;
    std::vector<ReferenceNode*> links;
};

class ReferenceTree {
  public:
    ReferenceNode* AddNode(std::string_view name, uint32_t id);
    // The first node with that name and id, or nullptr.
    ReferenceNode* FindNode(std::string_view name, uint32_t id);
    // The first node with that name, whatever its id.
    ReferenceNode* FindFirst(std::string_view name);
    static void AddChildLink(ReferenceNode* node, ReferenceNode* target);
    void SetNodeId(ReferenceNode* node, uint32_t id) { node->id = id; }
    size_t Count() const { return nodes_.size(); }

    // The ids reachable from the first node of that name, depth first in
    // link order, each once, the node's own id left out.
    std::vector<uint32_t> CollectObjectList(std::string_view name);
    // Appends TagObjectList, the u16 count and the ids; -1 (nothing written) when
    // the list does not fit the 16-bit count.
    int WriteObjectList(std::string_view name, std::string& out);

  private:
    std::deque<ReferenceNode> nodes_;
    std::unordered_map<std::string, std::vector<ReferenceNode*>> byName_;
};

}  // namespace zentel
