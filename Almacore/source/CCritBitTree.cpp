#include "CCritBitTree.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Calendar {

// An internal node: the bit where its two subtrees first differ. otherBits has every bit set
// except the critical one, so (byte | otherBits) is 0xFF exactly when the critical bit is set.
struct CCritBitTree::Node {
    Ref child[2];
    uint32_t position;
    uint8_t otherBits;
};

namespace {

CCritBitTree::AllocateFunction g_allocate = nullptr;

const uint8_t* Bytes(const void* p) { return static_cast<const uint8_t*>(p); }

uint8_t ByteAt(const uint8_t* key, uint32_t length, uint32_t position) {
    return position < length ? key[position] : 0;
}

}  // namespace

void CCritBitTree::SetAllocator(AllocateFunction allocate) { g_allocate = allocate; }

// Nodes are tagged by the lowest bit of their reference, so every block must sit at an even
// address. malloc's blocks are aligned for any type, which also keeps the fields aligned (a block
// shifted by one or two bytes to make it even would not be).
void* CCritBitTree::Allocate(size_t size) {
    void* block = g_allocate ? g_allocate(size) : std::malloc(size);
    if (block && (reinterpret_cast<uintptr_t>(block) & 1) != 0) {
        std::free(block);  // an allocator that cannot tag is treated as out of memory
        return nullptr;
    }
    return block;
}

void CCritBitTree::Free(void* block) { std::free(block); }

int CCritBitTree::Direction(const uint8_t* key, uint32_t keyLength, const Node& node) {
    uint8_t c = ByteAt(key, keyLength, node.position);
    return (1 + (node.otherBits | c)) >> 8;
}

const CCritBitLeaf* CCritBitTree::BestLeaf(const uint8_t* key, uint32_t keyLength) const {
    Ref ref = m_root;
    while (IsNode(ref)) {
        const Node* node = AsNode(ref);
        ref = node->child[Direction(key, keyLength, *node)];
    }
    return AsLeaf(ref);
}

bool CCritBitTree::SameKey(const CCritBitLeaf& leaf, const uint8_t* key, uint32_t keyLength) {
    return leaf.m_keyLength == keyLength && std::memcmp(leaf.m_key, key, keyLength) == 0;
}

Status CCritBitTree::MakeLeaf(const uint8_t* key, uint32_t keyLength, const uint8_t* value, uint32_t valueLength,
                              CCritBitLeaf** made) {
    CCritBitLeaf* leaf = static_cast<CCritBitLeaf*>(Allocate(sizeof(CCritBitLeaf)));
    if (!leaf) return kCritBitNoLeafMemory;
    leaf->m_keyLength = keyLength;
    leaf->m_key = static_cast<uint8_t*>(Allocate(keyLength));
    leaf->m_valueLength = valueLength;
    leaf->m_value = nullptr;
    if (!leaf->m_key) {
        Free(leaf);
        return kCritBitNoKeyMemory;
    }
    std::memcpy(leaf->m_key, key, keyLength);
    if (valueLength != 0) {
        leaf->m_value = static_cast<uint8_t*>(Allocate(valueLength));
        if (!leaf->m_value) {
            Free(leaf->m_key);
            Free(leaf);
            return kCritBitNoValueMemory;
        }
        std::memcpy(leaf->m_value, value, valueLength);
    }
    *made = leaf;
    return kOk;
}

void CCritBitTree::FreeLeaf(CCritBitLeaf* leaf) {
    Free(leaf->m_key);
    Free(leaf->m_value);
    Free(leaf);
}

Status CCritBitTree::Insert(const void* keyBytes, uint32_t keyLength, const void* value, uint32_t valueLength) {
    if (!keyBytes) return kCritBitNoKey;
    if (keyLength == 0) return kCritBitEmptyKey;
    if (!value && valueLength != 0) return kCritBitNoValue;
    if (value && valueLength == 0) return kCritBitEmptyValue;
    const uint8_t* key = Bytes(keyBytes);

    if (m_root == 0) {
        CCritBitLeaf* leaf = nullptr;
        Status status = MakeLeaf(key, keyLength, Bytes(value), valueLength, &leaf);
        if (status == kOk) m_root = reinterpret_cast<Ref>(leaf);
        return status;
    }

    const CCritBitLeaf* best = BestLeaf(key, keyLength);
    if (!best) return kCritBitNoLeafReached;

    // The first byte where the key and the best leaf's key differ, a missing byte reading as 0.
    uint32_t longer = keyLength > best->m_keyLength ? keyLength : best->m_keyLength;
    uint32_t position = 0;
    uint8_t differing = 0;
    for (; position < longer; ++position) {
        differing = ByteAt(key, keyLength, position) ^ ByteAt(best->m_key, best->m_keyLength, position);
        if (differing != 0) break;
    }
    if (differing == 0) return kCritBitKeyPresent;  // equal keys (kCritBitKeysEqual) are reported so

    // Keep only the highest set bit of the difference.
    differing |= differing >> 1;
    differing |= differing >> 2;
    differing |= differing >> 4;
    differing = static_cast<uint8_t>(differing & ~(differing >> 1));
    uint8_t otherBits = static_cast<uint8_t>(~differing);

    Node* node = static_cast<Node*>(Allocate(sizeof(Node)));
    if (!node) return kCritBitNoNodeMemory;
    CCritBitLeaf* leaf = nullptr;
    Status status = MakeLeaf(key, keyLength, Bytes(value), valueLength, &leaf);
    if (status != kOk) {
        Free(node);
        return status;
    }
    node->position = position;
    node->otherBits = otherBits;
    int bestDirection = Direction(best->m_key, best->m_keyLength, *node);
    node->child[1 - bestDirection] = reinterpret_cast<Ref>(leaf);

    // The new node goes above the first node that tests a later bit than its own.
    Ref* where = &m_root;
    while (IsNode(*where)) {
        Node* below = AsNode(*where);
        if (below->position > position) break;
        if (below->position == position && below->otherBits > otherBits) break;
        where = &below->child[Direction(key, keyLength, *below)];
    }
    node->child[bestDirection] = *where;
    *where = reinterpret_cast<Ref>(node) + 1;
    return kOk;
}

Status CCritBitTree::Remove(const void* keyBytes, uint32_t keyLength) {
    if (!keyBytes) return kCritBitNoKey;
    if (keyLength == 0) return kCritBitEmptyKey;
    if (m_root == 0) return kOk;
    const uint8_t* key = Bytes(keyBytes);

    Ref* where = &m_root;
    Ref* parentWhere = nullptr;
    Node* parent = nullptr;
    int direction = 0;
    while (IsNode(*where)) {
        parentWhere = where;
        parent = AsNode(*where);
        direction = Direction(key, keyLength, *parent);
        where = &parent->child[direction];
    }
    CCritBitLeaf* leaf = AsLeaf(*where);
    if (!SameKey(*leaf, key, keyLength)) return kOk;

    FreeLeaf(leaf);
    if (!parent) {
        m_root = 0;
        return kOk;
    }
    *parentWhere = parent->child[1 - direction];
    Free(parent);
    return kOk;
}

Status CCritBitTree::Find(const void* keyBytes, uint32_t keyLength, const CCritBitLeaf** found) const {
    if (!keyBytes) return kCritBitNoKey;
    if (keyLength == 0) return kCritBitEmptyKey;
    if (m_root == 0) return kCritBitNotFound;
    const CCritBitLeaf* leaf = BestLeaf(Bytes(keyBytes), keyLength);
    if (!SameKey(*leaf, Bytes(keyBytes), keyLength)) return kCritBitNotFound;
    if (found) *found = leaf;
    return kOk;
}

Status CCritBitTree::GetValue(const void* key, uint32_t keyLength, void* buffer, uint32_t bufferLength) const {
    if (!buffer && bufferLength != 0) return kCritBitNoValue;
    if (bufferLength == 0) return kCritBitEmptyValue;
    const CCritBitLeaf* leaf = nullptr;
    Status status = Find(key, keyLength, &leaf);
    if (status != kOk) return status;
    if (leaf->m_valueLength == 0) return kCritBitLeafHasNoValue;
    if (leaf->m_valueLength != bufferLength) return kCritBitEmptyValue;
    std::memcpy(buffer, leaf->m_value, bufferLength);
    return kOk;
}

Status CCritBitTree::SetValue(const void* key, uint32_t keyLength, const void* value, uint32_t valueLength) {
    if (!value && valueLength != 0) return kCritBitNoValue;
    if (value && valueLength == 0) return kCritBitEmptyValue;
    const CCritBitLeaf* found = nullptr;
    Status status = Find(key, keyLength, &found);
    if (status != kOk) return status;
    CCritBitLeaf* leaf = const_cast<CCritBitLeaf*>(found);
    uint8_t* copy = nullptr;
    if (valueLength != 0) {
        copy = static_cast<uint8_t*>(Allocate(valueLength));
        if (!copy) return kCritBitNoValueMemory;
        std::memcpy(copy, value, valueLength);
    }
    Free(leaf->m_value);
    leaf->m_value = copy;
    leaf->m_valueLength = valueLength;
    return kOk;
}

Status CCritBitTree::WalkPrefix(const void* prefixBytes, uint32_t prefixLength, WalkCallback callback,
                                void* userData) const {
    if (!prefixBytes) return kCritBitNoPrefix;
    if (prefixLength == 0) return kCritBitEmptyPrefix;
    if (m_root == 0) return kCritBitNotFound;
    const uint8_t* prefix = Bytes(prefixBytes);

    // Below the last node that tests a byte inside the prefix, every key shares the prefix's
    // bytes with the best leaf, so that subtree holds exactly the keys that begin with it.
    Ref ref = m_root;
    Ref top = m_root;
    while (IsNode(ref)) {
        const Node* node = AsNode(ref);
        ref = node->child[Direction(prefix, prefixLength, *node)];
        if (node->position < prefixLength) top = ref;
    }
    const CCritBitLeaf* best = AsLeaf(ref);
    if (best->m_keyLength < prefixLength || std::memcmp(best->m_key, prefix, prefixLength) != 0)
        return kCritBitNotFound;

    // Depth first, child 0 before child 1; an explicit stack keeps long keys off the call stack.
    std::vector<Ref> pending{top};
    while (!pending.empty()) {
        Ref current = pending.back();
        pending.pop_back();
        if (IsNode(current)) {
            const Node* node = AsNode(current);
            pending.push_back(node->child[1]);
            pending.push_back(node->child[0]);
        } else if (callback && callback(*AsLeaf(current), userData) != 0) {
            break;
        }
    }
    return kOk;
}

void CCritBitTree::Clear() {
    if (m_root == 0) return;
    std::vector<Ref> pending{m_root};
    while (!pending.empty()) {
        Ref current = pending.back();
        pending.pop_back();
        if (IsNode(current)) {
            Node* node = AsNode(current);
            pending.push_back(node->child[0]);
            pending.push_back(node->child[1]);
            Free(node);
        } else {
            FreeLeaf(AsLeaf(current));
        }
    }
    m_root = 0;
}

}  // namespace Calendar
