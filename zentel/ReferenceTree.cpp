/*
 * Holds nodes for the book's objects, linked to the objects they refer to, and turns what is
 * reachable from one node into the object list of a page. Registration adds the nodes with id 0,
 * and they get their real ids once the registry is numbered, so a list collected before that would
 * hold zeros. Nodes are found by name, and several may share one.
 */
#include "zentel/ReferenceTree.h"

#include <unordered_set>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "zentel/Log.h"
#include "zentel/Text.h"

namespace zentel {

using namespace lrfcommon;

ReferenceNode* ReferenceTree::AddNode(std::string_view name, uint32_t id) {
    // The deque never moves its elements on push_back, so the raw pointers kept in byName_ and in
    // links stay valid.
    nodes_.push_back(ReferenceNode{std::string(name), id, {}});
    ReferenceNode* node = &nodes_.back();
    byName_[node->name].push_back(node);
    return node;
}

ReferenceNode* ReferenceTree::FindNode(std::string_view name, uint32_t id) {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return nullptr;
    for (ReferenceNode* n : it->second)
        if (n->id == id) return n;
    return nullptr;
}

ReferenceNode* ReferenceTree::FindFirst(std::string_view name) {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() || it->second.empty() ? nullptr : it->second.front();
}

void ReferenceTree::AddChildLink(ReferenceNode* node, ReferenceNode* target) {
    if (node) node->links.push_back(target);
}

std::vector<uint32_t> ReferenceTree::CollectObjectList(std::string_view name) {
    std::vector<uint32_t> ids;
    ReferenceNode* start = FindFirst(name);
    if (!start) return ids;
    std::unordered_set<uint32_t> collected;
    std::unordered_set<const ReferenceNode*> entered{start};
    // Depth first in link order; a node is walked once, so loops and shared
    // targets end, and each id is listed at its first visit.
    struct Frame {
        const ReferenceNode* node;
        size_t next;
    };
    std::vector<Frame> stack{{start, 0}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next >= f.node->links.size()) {
            stack.pop_back();
            continue;
        }
        const ReferenceNode* target = f.node->links[f.next++];
        if (!target) {
            // A link without target ends the node's list.
            f.next = f.node->links.size();
            continue;
        }
        if (target == start) continue;
        // Ids and nodes are tracked apart: two nodes with the same id give one list entry, yet the
        // links of both are followed. With A linking to B and C, and B to C and A, the list is B,
        // C.
        if (collected.insert(target->id).second) ids.push_back(target->id);
        // push_back may move the frames, so f must not be used after it.
        if (entered.insert(target).second) stack.push_back({target, 0});
    }
    return ids;
}

int ReferenceTree::WriteObjectList(std::string_view name, std::string& out) {
    std::vector<uint32_t> ids = CollectObjectList(name);
    if (ids.size() > 0xFFFF) {
        LogError(CurrentLine(), "Too many objects on one page (" + std::to_string(ids.size()) +
                                    "): " + std::string(name));
        return -1;
    }
    PutU16(out, TagObjectList);
    PutU16(out, static_cast<uint16_t>(ids.size()));
    for (uint32_t id : ids) PutU32(out, id);
    return 0;
}

}  // namespace zentel
