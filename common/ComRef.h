// A counted reference to a COM interface: released on destruction, on reset and on reassignment.
#pragma once
#include <unknwn.h>

namespace Calendar {

template <class T>
class ComRef {
public:
    ComRef() = default;
    explicit ComRef(T* adopted) : m_p(adopted) {}
    ComRef(const ComRef& other) : m_p(other.m_p) { if (m_p) m_p->AddRef(); }
    ~ComRef() { Reset(); }
    ComRef& operator=(const ComRef& other) {
        if (other.m_p) other.m_p->AddRef();
        Reset();
        m_p = other.m_p;
        return *this;
    }
    void Reset() {
        if (m_p) m_p->Release();
        m_p = nullptr;
    }
    // Keeps its own reference to a pointer it was given (AddRef).
    void Share(T* p) {
        if (p) p->AddRef();
        Reset();
        m_p = p;
    }
    // For out parameters: the old reference goes, the new one is adopted.
    T** Receive() {
        Reset();
        return &m_p;
    }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

}  // namespace Calendar
