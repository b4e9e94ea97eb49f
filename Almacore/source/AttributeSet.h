// The attribute model: every stored record is a CAttributeSet that lists its persisted members
// as descriptors, and one generic pass hands each member to a medium.
//
// A record declares itself like this (the list order is the file format):
//
//     class CHotkeyInfoKey : public CAttributeSet {
//     public:
//         uint32_t m_dwKey = 0;
//         uint32_t m_dwShift = 0;
//         const AttrNodes& GetAttrNodes() const override {
//             static const CAttrNodeList list = CAttrNodeList()
//                 .Add("m_dwKey", &CHotkeyInfoKey::m_dwKey)
//                 .Add("m_dwShift", &CHotkeyInfoKey::m_dwShift);
//             return list.Nodes();
//         }
//     };
//
// A derived record appends its base's list after its own: `.Then(CBase::GetAttrNodes())`.
// Members are uint8_t (m_by), int32_t (m_i, m_bl: 0 or 1), uint32_t (m_dw), std::string (m_str)
// or any attribute set (nested records, CVector, CMap, CPair).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Medium.h"
#include "common/Statuses.h"

namespace Calendar {

class CAttrNode;
typedef std::vector<CAttrNode*> AttrNodes;

class CAttributeSet {
public:
    CAttributeSet() {}
    // The descriptor lists belong to the class, not the object: nothing to copy.
    CAttributeSet(const CAttributeSet&) {}
    CAttributeSet& operator=(const CAttributeSet&) { return *this; }

    virtual uint32_t GetCount() const;
    virtual const AttrNodes& GetAttrNodes() const;
    // The recursive steps: they work on the set passed in, which callers give as this object.
    virtual Status Load(CMedium* medium, CAttributeSet* target);
    virtual Status Save(CMedium* medium, CAttributeSet* source);
    virtual ~CAttributeSet() {}

    // The entry points for callers: run the medium's Begin (kPersistBeginFailed when it fails), then the pass.
    // A failed load can leave the set half filled; load into a fresh object when that matters.
    Status LoadFrom(CMedium& medium);
    Status SaveTo(CMedium& medium) const;  // saving never changes the set
};

// One attribute descriptor. An element index of 0 marks a record member or a pair member; a
// container's descriptors for writing carry the element's index, and the one repeating
// descriptor it builds for reading carries -1. Media repeat every descriptor whose index is not 0.
class CAttrNode {
public:
    CAttrNode(const std::string& name, int32_t elementIndex) : m_name(name), m_elementIndex(elementIndex) {}
    virtual Status Load(CMedium* medium, CAttributeSet* set) = 0;
    virtual Status Save(CMedium* medium, CAttributeSet* set) = 0;
    virtual ~CAttrNode() {}

    const std::string& Name() const { return m_name; }
    int32_t ElementIndex() const { return m_elementIndex; }

private:
    std::string m_name;
    int32_t m_elementIndex;
};

// Which medium operation carries each kind of member.
namespace AttrValue {
inline Status Load(CMedium& medium, uint8_t* value) { return medium.ReadBYTE(value); }
inline Status Load(CMedium& medium, int32_t* value) { return medium.ReadLong(value); }
inline Status Load(CMedium& medium, uint32_t* value) { return medium.ReadDWORD(value); }
inline Status Load(CMedium& medium, std::string* value) { return medium.ReadString(value); }
inline Status Load(CMedium& medium, CAttributeSet* nested) { return nested->Load(&medium, nested); }

inline Status Save(CMedium& medium, uint8_t* value) { return medium.WriteBYTE(value); }
inline Status Save(CMedium& medium, int32_t* value) { return medium.WriteLong(value); }
inline Status Save(CMedium& medium, uint32_t* value) { return medium.WriteDWORD(value); }
inline Status Save(CMedium& medium, std::string* value) { return medium.WriteString(value); }
inline Status Save(CMedium& medium, CAttributeSet* nested) { return nested->Save(&medium, nested); }
}  // namespace AttrValue

// A descriptor of one value of type T. The accessor finds (or, for a container being read,
// creates) the value inside the set; it returns null for a set of another type.
template <class T>
class CSimpleAttrNode : public CAttrNode {
public:
    typedef std::function<T*(CAttributeSet* set, int32_t elementIndex)> Accessor;

    CSimpleAttrNode(const std::string& name, int32_t elementIndex, Accessor accessor)
        : CAttrNode(name, elementIndex), m_accessor(std::move(accessor)) {}

    Status Load(CMedium* medium, CAttributeSet* set) override {
        T* value = Locate(medium, set);
        return value ? AttrValue::Load(*medium, value) : kGenericFailure;
    }
    Status Save(CMedium* medium, CAttributeSet* set) override {
        T* value = Locate(medium, set);
        return value ? AttrValue::Save(*medium, value) : kGenericFailure;
    }

private:
    T* Locate(CMedium* medium, CAttributeSet* set) const {
        if (!medium || !set || !m_accessor) return nullptr;
        return m_accessor(set, ElementIndex());
    }

    Accessor m_accessor;
};

// A record class's static descriptor list, built once in its GetAttrNodes (see the top of
// this file). The list keeps its own descriptors alive; a base class's list only lends them.
class CAttrNodeList {
public:
    template <class Owner, class T>
    CAttrNodeList& Add(const std::string& name, T Owner::*member) {
        auto node = std::make_shared<CSimpleAttrNode<T>>(name, 0, [member](CAttributeSet* set, int32_t) -> T* {
            Owner* owner = dynamic_cast<Owner*>(set);
            return owner ? &(owner->*member) : nullptr;
        });
        m_owned.push_back(node);
        m_nodes.push_back(node.get());
        return *this;
    }

    // Appends the base class's list after the own members.
    CAttrNodeList& Then(const AttrNodes& baseNodes) {
        m_nodes.insert(m_nodes.end(), baseNodes.begin(), baseNodes.end());
        return *this;
    }

    const AttrNodes& Nodes() const { return m_nodes; }

private:
    std::vector<std::shared_ptr<CAttrNode>> m_owned;
    AttrNodes m_nodes;
};

}  // namespace Calendar
