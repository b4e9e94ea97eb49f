// Helpers of the COM tests: a host window, the message pump, late-bound calls and VARIANTs.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <initializer_list>
#include <string>

namespace ComTestSupport {

// "松岩月笺" and its GBK bytes.
extern const wchar_t kProductText[];
extern const unsigned char kProductGbk[8];

// A hidden top-level window whose own procedure is DefWindowProc; the caller destroys it.
HWND CreateHostWindow();
// Runs every message waiting for this thread.
void PumpMessages();

// Borrowed VARIANTs for arguments: nothing to clear.
VARIANT DispatchArgument(IDispatch* object);
VARIANT LongArgument(LONG value);

// IDispatch::Invoke of a method; `arguments` in the method's order.
HRESULT InvokeMethod(IDispatch* object, DISPID member, std::initializer_list<VARIANT> arguments, VARIANT* result);
DISPID DispidOf(IDispatch* object, const wchar_t* name);

// Holds one COM initialisation of the calling thread (apartment threaded, as the main program).
class ApartmentScope {
public:
    ApartmentScope() : m_result(CoInitialize(nullptr)) {}
    ~ApartmentScope() {
        if (SUCCEEDED(m_result)) CoUninitialize();
    }

private:
    HRESULT m_result;
};

// Releases a COM pointer at the end of a scope.
template <class T>
class Ref {
public:
    Ref() : m_p(nullptr) {}
    explicit Ref(T* p) : m_p(p) {}
    ~Ref() { Reset(); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    void Reset() {
        if (m_p) m_p->Release();
        m_p = nullptr;
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T** out() {
        Reset();
        return &m_p;
    }
    void** outVoid() { return reinterpret_cast<void**>(out()); }

private:
    T* m_p;
};

}  // namespace ComTestSupport
