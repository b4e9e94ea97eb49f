// Containers that are attribute sets themselves: a vector, a key/value pair and an ordered map.
//
// Their descriptors are not static: before each pass a container builds one descriptor per
// element (writing) or one repeating descriptor (reading), and drops them after the pass.
//
//     CVector<uint8_t> m_vctBlob;                       // elements named "value"
//     CMap<CHotkeyInfoKey, CHotkeyInfo> m_mapHotkeyInfos;  // entries "map" with "first", "second"
//
// A CVector is a std::vector and a CMap a std::map (ordered by the key's operator<), so
// callers use them as such.
#pragma once
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "AttributeSet.h"

namespace Calendar {

class CContainer : public CAttributeSet {
public:
    CContainer() {}
    // A copy never takes descriptors along: they belong to the pass that built them.
    CContainer(const CContainer&) : CAttributeSet() {}
    CContainer& operator=(const CContainer&) {
        ClearNodes();
        return *this;
    }

    uint32_t GetCount() const override { return static_cast<uint32_t>(m_nodes.size()); }
    const AttrNodes& GetAttrNodes() const override { return m_nodes; }
    Status Load(CMedium* medium, CAttributeSet* target) override;
    Status Save(CMedium* medium, CAttributeSet* source) override;
    ~CContainer() override { ClearNodes(); }

    virtual Status PrepareLoad() = 0;
    virtual Status PrepareSave() = 0;
    virtual void ClearNodes() {
        m_nodes.clear();
        m_owned.clear();
    }

protected:
    void AddNode(CAttrNode* node) {
        m_owned.emplace_back(node);
        m_nodes.push_back(node);
    }

private:
    Status RunPass(CMedium* medium, CAttributeSet* set, bool loading);

    std::vector<std::unique_ptr<CAttrNode>> m_owned;
    AttrNodes m_nodes;
};

template <class T>
class CVector : public CContainer, public std::vector<T> {
public:
    CVector() {}
    CVector(std::initializer_list<T> values) : std::vector<T>(values) {}
    CVector(const CVector& other) : CContainer(), std::vector<T>(other) {}
    CVector& operator=(const CVector& other) {
        CContainer::operator=(other);
        std::vector<T>::operator=(other);
        return *this;
    }

    Status PrepareLoad() override {
        this->clear();
        AddNode(new CSimpleAttrNode<T>("value", -1, [](CAttributeSet* set, int32_t) -> T* {
            CVector* vector = dynamic_cast<CVector*>(set);
            if (!vector) return nullptr;
            vector->emplace_back();
            return &vector->back();
        }));
        return kOk;
    }

    Status PrepareSave() override {
        for (size_t i = 0; i < this->size(); ++i)
            AddNode(new CSimpleAttrNode<T>("value", static_cast<int32_t>(i), [](CAttributeSet* set, int32_t index) -> T* {
                CVector* vector = dynamic_cast<CVector*>(set);
                if (!vector || index < 0 || static_cast<size_t>(index) >= vector->size()) return nullptr;
                return &(*vector)[static_cast<size_t>(index)];
            }));
        return kOk;
    }
};

template <class K, class V>
class CPair : public CContainer {
public:
    K first;
    V second;

    CPair() : first(), second() {}
    CPair(const K& key, const V& value) : first(key), second(value) {}
    CPair(const CPair& other) : CContainer(), first(other.first), second(other.second) {}
    CPair& operator=(const CPair& other) {
        CContainer::operator=(other);
        first = other.first;
        second = other.second;
        return *this;
    }

    Status PrepareLoad() override { return BuildNodes(); }
    Status PrepareSave() override { return BuildNodes(); }

private:
    Status BuildNodes() {
        AddNode(new CSimpleAttrNode<K>("first", 0, [](CAttributeSet* set, int32_t) -> K* {
            CPair* pair = dynamic_cast<CPair*>(set);
            return pair ? &pair->first : nullptr;
        }));
        AddNode(new CSimpleAttrNode<V>("second", 0, [](CAttributeSet* set, int32_t) -> V* {
            CPair* pair = dynamic_cast<CPair*>(set);
            return pair ? &pair->second : nullptr;
        }));
        return kOk;
    }
};

// Each entry travels as one CPair through a temporary pair owned by the map during a pass.
// Reading: the repeating descriptor's accessor stores the pair read last (a key read twice
// keeps its later value) and hands out a fresh pair for the next entry.
template <class K, class V>
class CMap : public CContainer, public std::map<K, V> {
public:
    typedef CPair<K, V> Pair;

    CMap() {}
    CMap(const CMap& other) : CContainer(), std::map<K, V>(other) {}
    CMap& operator=(const CMap& other) {
        CContainer::operator=(other);
        std::map<K, V>::operator=(other);
        return *this;
    }

    Status Load(CMedium* medium, CAttributeSet* target) override {
        CMap* map = dynamic_cast<CMap*>(target);
        if (!map || !map->StartPass()) return kGenericFailure;
        Status status = CContainer::Load(medium, map);
        if (status == kOk) map->NextPairToRead();  // stores the last entry read, if any
        map->EndPass();
        return status;
    }

    Status Save(CMedium* medium, CAttributeSet* source) override {
        CMap* map = dynamic_cast<CMap*>(source);
        if (!map || !map->StartPass()) return kGenericFailure;
        Status status = CContainer::Save(medium, map);
        map->EndPass();
        return status;
    }

    Status PrepareLoad() override {
        this->clear();
        AddNode(new CSimpleAttrNode<Pair>("map", -1, [](CAttributeSet* set, int32_t) -> Pair* {
            CMap* map = dynamic_cast<CMap*>(set);
            return map ? map->NextPairToRead() : nullptr;
        }));
        return kOk;
    }

    Status PrepareSave() override {
        for (size_t i = 0; i < this->size(); ++i)
            AddNode(new CSimpleAttrNode<Pair>("map", static_cast<int32_t>(i), [](CAttributeSet* set, int32_t index) -> Pair* {
                CMap* map = dynamic_cast<CMap*>(set);
                return map ? map->PairToWrite(index) : nullptr;
            }));
        return kOk;
    }

private:
    bool StartPass() {
        m_pair.reset(new (std::nothrow) Pair());
        m_firstCall = 1;
        return m_pair != nullptr;
    }
    void EndPass() {
        m_pair.reset();
        m_firstCall = 1;
    }

    Pair* NextPairToRead() {
        if (!m_pair) return nullptr;
        if (m_firstCall) {
            m_firstCall = 0;
            return m_pair.get();
        }
        this->insert_or_assign(m_pair->first, m_pair->second);
        // Start the next entry from defaults: an entry whose key is missing in a lenient
        // document must not take the previous entry's key and overwrite that entry.
        *m_pair = Pair();
        return m_pair.get();
    }

    Pair* PairToWrite(int32_t index) {
        if (!m_pair || index < 0 || static_cast<size_t>(index) >= this->size()) return nullptr;
        auto entry = std::next(this->begin(), index);
        m_pair->first = entry->first;
        m_pair->second = entry->second;
        return m_pair.get();
    }

    std::unique_ptr<Pair> m_pair;
    int m_firstCall = 1;
};

}  // namespace Calendar
