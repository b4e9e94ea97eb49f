// Stand-ins for the core's COM objects: a StreamData over a plain buffer and an IAlmCore that
// records every call and plays canned answers. The client under test creates them through its
// creation seam, so it runs its whole COM path (VARIANTs, HRESULTs, BSTRs) against them.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <functional>
#include <string>
#include <vector>

#include "Almacore_h.h"
#include "common/ByteStream.h"

namespace ClientTest {

template <class Interface>
class FakeDispatch : public Interface {
public:
    virtual ~FakeDispatch() {}
    HRESULT __stdcall QueryInterface(REFIID iid, void** object) override;
    ULONG __stdcall AddRef() override { return ++m_references; }
    ULONG __stdcall Release() override {
        ULONG left = --m_references;
        if (left == 0) delete this;
        return left;
    }
    HRESULT __stdcall GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT __stdcall GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT __stdcall GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT __stdcall Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

protected:
    virtual const IID& OwnIid() const = 0;
    ULONG m_references = 1;
};

class FakeStreamData : public FakeDispatch<IStreamData> {
public:
    FakeStreamData();
    ~FakeStreamData() override;
    // The fake behind an interface pointer, or null when it is something else.
    static FakeStreamData* Of(IUnknown* object);
    static int Alive();
    static int Created();

    HRESULT __stdcall PutByte(unsigned char value) override;
    HRESULT __stdcall GetByte(unsigned char* value) override;
    HRESULT __stdcall PutInt(int value) override;
    HRESULT __stdcall GetInt(int* value) override;
    HRESULT __stdcall PutLong(long value) override;
    HRESULT __stdcall GetLong(long* value) override;
    HRESULT __stdcall PutString(BSTR text) override;
    HRESULT __stdcall GetString(BSTR* text) override;
    HRESULT __stdcall Clear() override;
    HRESULT __stdcall Size(long* size) override;
    HRESULT __stdcall Reserve(long bytes) override;
    HRESULT __stdcall SetOffset(long offset) override;
    HRESULT __stdcall GetOffset(long* offset) override;
    HRESULT __stdcall This(VARIANT* self) override;
    HRESULT __stdcall Concat(VARIANT other, long ignoreOffset) override;
    HRESULT __stdcall Empty(long* empty) override;

    Calendar::CByteStream bytes;
    int calls = 0;
    int failAfter = -1;  // calls that succeed before every further one fails; -1 never

protected:
    const IID& OwnIid() const override;

private:
    HRESULT Count();
};

struct CoreCall {
    long code = 0;
    VARTYPE inType = VT_EMPTY, outType = VT_EMPTY;
    std::vector<uint8_t> request;
    uint32_t outputSizeBefore = 0;
    FakeStreamData* in = nullptr;  // which objects were passed (not owned)
    FakeStreamData* out = nullptr;
};

class RecordingCore : public FakeDispatch<IAlmCore> {
public:
    static RecordingCore* Current();  // the last one made, while alive
    RecordingCore();
    ~RecordingCore() override;

    HRESULT __stdcall Initialize(long hwnd, BSTR product, VARIANT actProc, long* status) override;
    HRESULT __stdcall Action(long code, VARIANT in, VARIANT out, long* status) override;
    HRESULT __stdcall Finalize() override;
    HRESULT __stdcall LogWrite(BSTR path, BSTR text) override;

    // What Initialize answers.
    HRESULT initializeResult = S_OK;
    long initializeStatus = 0;
    // What the next Action answers.
    HRESULT actionResult = S_OK;
    long actionStatus = 0;
    std::vector<uint8_t> answer;
    std::function<void()> duringNextAction;

    int initializeCalls = 0, finalizeCalls = 0;
    long hwnd = 0;
    std::wstring product;
    VARTYPE actProcType = VT_EMPTY;
    long actProc = 0;
    std::vector<CoreCall> calls;
    std::vector<std::pair<std::wstring, std::wstring>> logLines;

protected:
    const IID& OwnIid() const override;
};

// The creation seam's stand-in: the recording core and buffer streams by ProgID.
HRESULT CreateRecordingObject(const wchar_t* progId, REFIID iid, void** object);

}  // namespace ClientTest
