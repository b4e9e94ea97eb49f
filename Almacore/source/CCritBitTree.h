// A crit-bit tree: a binary radix tree over byte strings that branches on single bits. Keys are
// unique, kept in ascending byte-wise order (a key that is a prefix of another orders first), and
// each holds a private copy of its value bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/Statuses.h"

namespace Calendar {

class CCritBitLeaf {
public:
    uint32_t KeyLength() const { return m_keyLength; }
    const uint8_t* Key() const { return m_key; }
    uint32_t ValueLength() const { return m_valueLength; }
    const uint8_t* Value() const { return m_value; }

private:
    friend class CCritBitTree;
    uint32_t m_keyLength;
    uint8_t* m_key;
    uint32_t m_valueLength;
    uint8_t* m_value;
};

class CCritBitTree {
public:
    // A non-zero answer stops the walk.
    typedef int (*WalkCallback)(const CCritBitLeaf& leaf, void* userData);
    // Every block of the tree comes from here; tests put in one that fails on purpose.
    typedef void* (*AllocateFunction)(size_t size);

    CCritBitTree() = default;
    ~CCritBitTree() { Clear(); }
    CCritBitTree(const CCritBitTree&) = delete;
    CCritBitTree& operator=(const CCritBitTree&) = delete;

    Status Insert(const void* key, uint32_t keyLength, const void* value, uint32_t valueLength);
    // An absent key or an empty tree is not an error.
    Status Remove(const void* key, uint32_t keyLength);
    Status Find(const void* key, uint32_t keyLength, const CCritBitLeaf** leaf) const;
    Status GetValue(const void* key, uint32_t keyLength, void* buffer, uint32_t bufferLength) const;
    // Replaces the value of a present key with a copy of the new one; the old value stays on failure.
    Status SetValue(const void* key, uint32_t keyLength, const void* value, uint32_t valueLength);
    // Calls back for every key that begins with the prefix, in ascending key order.
    Status WalkPrefix(const void* prefix, uint32_t prefixLength, WalkCallback callback, void* userData) const;
    void Clear();
    bool IsEmpty() const { return m_root == 0; }

    static void SetAllocator(AllocateFunction allocate);  // null restores the default

private:
    struct Node;
    typedef uintptr_t Ref;  // lowest bit 1: an internal node at Ref - 1; 0: a leaf

    static bool IsNode(Ref ref) { return (ref & 1) != 0; }
    static Node* AsNode(Ref ref) { return reinterpret_cast<Node*>(ref - 1); }
    static CCritBitLeaf* AsLeaf(Ref ref) { return reinterpret_cast<CCritBitLeaf*>(ref); }
    static int Direction(const uint8_t* key, uint32_t keyLength, const Node& node);
    const CCritBitLeaf* BestLeaf(const uint8_t* key, uint32_t keyLength) const;
    static bool SameKey(const CCritBitLeaf& leaf, const uint8_t* key, uint32_t keyLength);
    static Status MakeLeaf(const uint8_t* key, uint32_t keyLength, const uint8_t* value, uint32_t valueLength,
                           CCritBitLeaf** leaf);
    static void FreeLeaf(CCritBitLeaf* leaf);
    static void* Allocate(size_t size);
    static void Free(void* block);

    Ref m_root = 0;
};

}  // namespace Calendar
