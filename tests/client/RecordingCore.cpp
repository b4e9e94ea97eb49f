/*
 * Plays the core's COM objects in process. CreateRecordingObject makes them by ProgID; streams
 * keep their bytes in a plain buffer and enter themselves in a registry, through which the core
 * turns the VARIANTs it receives back into fakes. The core copies each request, runs an optional
 * nested callback, then appends the canned answer to the output stream. The registry, the creation
 * count and the current core are globals without locking, so all of this belongs on one thread.
 */
#include "RecordingCore.h"

#include <set>

#include "AlmacoreIds.h"
#include "common/ComText.h"

namespace ClientTest {

namespace {
std::set<FakeStreamData*> g_streams;
int g_created = 0;
// Not owned. After a second core is made, destroying the first leaves this alone; destroying the
// second sets it to null even if the first still lives.
RecordingCore* g_core = nullptr;
}  // namespace

// The body can stay out of the header because both classes built on the template have their
// constructors in this file, which instantiates it here.
template <class Interface>
HRESULT __stdcall FakeDispatch<Interface>::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, OwnIid())) {
        *object = static_cast<Interface*>(this);
        // The caller gets a reference of its own and must release it.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

FakeStreamData::FakeStreamData() {
    g_streams.insert(this);
    ++g_created;
}
FakeStreamData::~FakeStreamData() { g_streams.erase(this); }
const IID& FakeStreamData::OwnIid() const { return AlmacoreIds::kIidIStreamData; }

// Compares addresses with the registry and never dereferences the argument, so a foreign or null
// pointer just yields null. No reference is added.
FakeStreamData* FakeStreamData::Of(IUnknown* object) {
    for (FakeStreamData* stream : g_streams)
        if (static_cast<IUnknown*>(static_cast<IStreamData*>(stream)) == object) return stream;
    return nullptr;
}
int FakeStreamData::Alive() { return static_cast<int>(g_streams.size()); }
int FakeStreamData::Created() { return g_created; }

HRESULT FakeStreamData::Count() {
    ++calls;
    // With failAfter = 2, calls 1 and 2 succeed and the third and later ones fail. Refused calls
    // count too. Size, the offset methods, Reserve, This and Empty skip this check and use up
    // nothing.
    if (failAfter >= 0 && calls > failAfter) return E_UNEXPECTED;
    return S_OK;
}

HRESULT __stdcall FakeStreamData::PutByte(unsigned char value) {
    if (FAILED(Count())) return E_UNEXPECTED;
    bytes.PutByte(value);
    return S_OK;
}
HRESULT __stdcall FakeStreamData::GetByte(unsigned char* value) {
    if (FAILED(Count()) || !value) return E_FAIL;
    // Starts from the caller's value, so if the buffer leaves it untouched the caller gets its own
    // value back.
    uint8_t read = *value;
    bytes.GetByte(read);
    *value = read;
    return S_OK;
}
// Shares PutLong's encoding and is counted once, there.
HRESULT __stdcall FakeStreamData::PutInt(int value) { return PutLong(value); }
HRESULT __stdcall FakeStreamData::GetInt(int* value) {
    long read = value ? *value : 0;
    HRESULT result = GetLong(&read);
    if (value) *value = static_cast<int>(read);
    return result;
}
HRESULT __stdcall FakeStreamData::PutLong(long value) {
    if (FAILED(Count())) return E_UNEXPECTED;
    bytes.PutLong(static_cast<uint32_t>(value));
    return S_OK;
}
HRESULT __stdcall FakeStreamData::GetLong(long* value) {
    if (FAILED(Count()) || !value) return E_FAIL;
    int32_t read = static_cast<int32_t>(*value);
    bytes.GetLong(read);
    *value = read;
    return S_OK;
}
HRESULT __stdcall FakeStreamData::PutString(BSTR text) {
    if (FAILED(Count())) return E_UNEXPECTED;
    bytes.PutString(Calendar::AnsiFromBstr(text));
    return S_OK;
}
HRESULT __stdcall FakeStreamData::GetString(BSTR* text) {
    if (FAILED(Count()) || !text) return E_FAIL;
    std::string read;
    // By COM's rule for out parameters, the string handed over is the caller's to free.
    bytes.GetString(read);
    *text = Calendar::BstrFromAnsi(read);
    return S_OK;
}
HRESULT __stdcall FakeStreamData::Clear() {
    if (FAILED(Count())) return E_UNEXPECTED;
    bytes.Clear();
    return S_OK;
}
HRESULT __stdcall FakeStreamData::Size(long* size) {
    if (!size) return E_FAIL;
    *size = static_cast<long>(bytes.Size());
    return S_OK;
}
HRESULT __stdcall FakeStreamData::Reserve(long) { return S_OK; }
HRESULT __stdcall FakeStreamData::SetOffset(long offset) {
    // A negative offset is ignored: cast to unsigned, -1 would become 4294967295.
    if (offset >= 0) bytes.SetOffset(static_cast<uint32_t>(offset));
    return S_OK;
}
HRESULT __stdcall FakeStreamData::GetOffset(long* offset) {
    if (!offset) return E_FAIL;
    *offset = static_cast<long>(bytes.GetOffset());
    return S_OK;
}
HRESULT __stdcall FakeStreamData::This(VARIANT* self) {
    if (!self) return E_FAIL;
    VariantInit(self);
    self->vt = VT_BYREF | VT_I4;
    // Carries the object's address without a reference, so it is good only while the object lives.
    self->plVal = reinterpret_cast<long*>(this);
    return S_OK;
}
HRESULT __stdcall FakeStreamData::Concat(VARIANT other, long ignoreOffset) {
    if (FAILED(Count())) return E_UNEXPECTED;
    // A source that is not a live fake appends nothing, yet the call still succeeds.
    FakeStreamData* source = other.vt == VT_DISPATCH ? Of(other.pdispVal) : nullptr;
    if (source) bytes.Concat(source->bytes, ignoreOffset);
    return S_OK;
}
HRESULT __stdcall FakeStreamData::Empty(long* empty) {
    if (!empty) return E_FAIL;
    *empty = bytes.Empty();
    return S_OK;
}

RecordingCore* RecordingCore::Current() { return g_core; }
RecordingCore::RecordingCore() { g_core = this; }
RecordingCore::~RecordingCore() {
    if (g_core == this) g_core = nullptr;
}
const IID& RecordingCore::OwnIid() const { return AlmacoreIds::kIidIAlmCore; }

HRESULT __stdcall RecordingCore::Initialize(long window, BSTR productName, VARIANT callback, long* status) {
    ++initializeCalls;
    hwnd = window;
    // Taking the length from the BSTR keeps embedded nulls; a null BSTR becomes an empty string.
    product.assign(productName ? productName : L"", productName ? SysStringLen(productName) : 0);
    actProcType = callback.vt;
    // lVal is meaningful only for VT_I4; for other types the union holds something else.
    actProc = callback.vt == VT_I4 ? callback.lVal : 0;
    if (FAILED(initializeResult)) return initializeResult;
    *status = initializeStatus;
    return S_OK;
}

HRESULT __stdcall RecordingCore::Action(long code, VARIANT in, VARIANT out, long* status) {
    CoreCall call;
    call.code = code;
    call.inType = in.vt;
    call.outType = out.vt;
    call.in = in.vt == VT_DISPATCH ? FakeStreamData::Of(in.pdispVal) : nullptr;
    call.out = out.vt == VT_DISPATCH ? FakeStreamData::Of(out.pdispVal) : nullptr;
    // As the real core: anything but two StreamData objects is refused.
    if (!call.in || !call.out || !status) return E_FAIL;
    // Copied before the nested callback, which may change the streams or arm another answer; the
    // result, status and answer below are copied for the same reason.
    call.request = call.in->bytes.Bytes();
    call.outputSizeBefore = call.out->bytes.Size();
    HRESULT result = actionResult;
    long canned = actionStatus;
    std::vector<uint8_t> bytes = answer;
    if (duringNextAction) {
        std::function<void()> nested;
        // Empties the member before running it, so an Action sent from inside does not start the
        // callback again without end.
        nested.swap(duringNextAction);
        nested();
    }
    // A nested call is thus recorded before its outer one, and a failing call is recorded too,
    // though it writes neither answer nor status.
    calls.push_back(call);
    if (FAILED(result)) return result;
    // Bypasses the stream's own PutByte, so the answer does not count towards failAfter.
    for (uint8_t b : bytes) call.out->bytes.PutByte(b);
    *status = canned;
    return S_OK;
}

HRESULT __stdcall RecordingCore::Finalize() {
    ++finalizeCalls;
    return S_OK;
}

HRESULT __stdcall RecordingCore::LogWrite(BSTR path, BSTR text) {
    logLines.emplace_back(path ? path : L"", text ? text : L"");
    return S_OK;
}

HRESULT CreateRecordingObject(const wchar_t* progId, REFIID iid, void** object) {
    IUnknown* made = nullptr;
    if (lstrcmpW(progId, AlmacoreIds::kProgIdAlmCore) == 0)
        made = static_cast<IAlmCore*>(new RecordingCore);
    else if (lstrcmpW(progId, AlmacoreIds::kProgIdStreamData) == 0)
        made = static_cast<IStreamData*>(new FakeStreamData);
    else
        return REGDB_E_CLASSNOTREG;
    // A new object starts with one reference. On success QueryInterface adds the caller's, and
    // Release drops the first; for an unknown interface Release reaches zero and deletes the
    // object.
    HRESULT result = made->QueryInterface(iid, object);
    made->Release();
    return result;
}

}  // namespace ClientTest
