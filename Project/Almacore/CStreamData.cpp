#include "CStreamData.h"

#include <mutex>
#include <new>
#include <set>

#include "AlmacoreIds.h"
#include "common/ComText.h"

namespace AlmacoreServer {

namespace {
// A Long read into `target`; a read past the end leaves the target as it was.
template <class Target>
HRESULT ReadLong(Calendar::CByteStream& stream, Target* target) {
    if (!target) return E_FAIL;
    int32_t value = static_cast<int32_t>(*target);
    stream.GetLong(value);
    *target = static_cast<Target>(value);
    return S_OK;
}

// Every StreamData object of this library that is alive: an address that some object's This
// answers counts only when it is one of these.
std::mutex g_liveLock;
std::set<const CStreamData*> g_live;
}  // namespace

CStreamData::CStreamData() : CDispatchObject<IStreamData>(AlmacoreIds::kIidIStreamData) {
    std::lock_guard<std::mutex> hold(g_liveLock);
    g_live.insert(this);
}

CStreamData::~CStreamData() {
    std::lock_guard<std::mutex> hold(g_liveLock);
    g_live.erase(this);
}

CStreamData* CStreamData::New() {
    try {
        return new CStreamData();
    } catch (...) {
        return nullptr;
    }
}

HRESULT CStreamData::Create(REFIID iid, void** object) {
    CStreamData* created = New();
    if (!created) return E_OUTOFMEMORY;
    HRESULT result = created->QueryInterface(iid, object);
    created->Release();
    return result;
}

long LiveStreamDataCount() {
    std::lock_guard<std::mutex> hold(g_liveLock);
    return static_cast<long>(g_live.size());
}

CStreamData* GetStreamBuffer(const VARIANT& holder) {
    if (holder.vt != VT_DISPATCH || !holder.pdispVal) return nullptr;
    IStreamData* queried = nullptr;
    if (FAILED(holder.pdispVal->QueryInterface(AlmacoreIds::kIidIStreamData, reinterpret_cast<void**>(&queried))) ||
        !queried) {
        return nullptr;
    }
    VARIANT self;
    VariantInit(&self);
    HRESULT result = queried->This(&self);
    CStreamData* found = nullptr;
    if (SUCCEEDED(result) && self.vt == (VT_BYREF | VT_I4) && self.plVal) {
        const CStreamData* named = reinterpret_cast<const CStreamData*>(self.plVal);
        std::lock_guard<std::mutex> hold(g_liveLock);
        // Alive, and the object that was asked: another object cannot hand over a stream it does not own.
        if (g_live.count(named) && static_cast<const IStreamData*>(named) == queried) {
            found = const_cast<CStreamData*>(named);
        }
    }
    // The holder keeps the object alive for the call.
    queried->Release();
    return found;
}

STDMETHODIMP CStreamData::PutByte(unsigned char byData) {
    try {
        m_stream.PutByte(byData);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

STDMETHODIMP CStreamData::GetByte(unsigned char* pbyData) {
    if (!pbyData) return E_FAIL;
    uint8_t value = *pbyData;  // a read past the end leaves the target as it was
    m_stream.GetByte(value);
    *pbyData = value;
    return S_OK;
}

STDMETHODIMP CStreamData::PutInt(int iData) { return PutLong(static_cast<LONG>(iData)); }

STDMETHODIMP CStreamData::GetInt(int* piData) { return ReadLong(m_stream, piData); }

STDMETHODIMP CStreamData::PutLong(LONG lngData) {
    try {
        m_stream.PutLong(static_cast<uint32_t>(lngData));
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

STDMETHODIMP CStreamData::GetLong(LONG* plngData) { return ReadLong(m_stream, plngData); }

STDMETHODIMP CStreamData::PutString(BSTR strData) {
    try {
        m_stream.PutString(Calendar::AnsiFromBstr(strData));
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

STDMETHODIMP CStreamData::GetString(BSTR* pstrData) {
    if (!pstrData) return E_FAIL;
    *pstrData = nullptr;
    try {
        std::string text;
        m_stream.GetString(text);
        *pstrData = Calendar::BstrFromAnsi(text);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return *pstrData ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CStreamData::Clear() {
    m_stream.Clear();
    return S_OK;
}

STDMETHODIMP CStreamData::Size(LONG* plngwRet) {
    if (!plngwRet) return E_FAIL;
    *plngwRet = static_cast<LONG>(m_stream.Size());
    return S_OK;
}

STDMETHODIMP CStreamData::Reserve(LONG plngReserveBytes) {
    if (plngReserveBytes < 0 || plngReserveBytes > kMaxReserveBytes) return S_OK;
    try {
        m_stream.Reserve(static_cast<uint32_t>(plngReserveBytes));
    } catch (...) {
        // Only a hint: a stream that cannot grow now still works at its present size.
    }
    return S_OK;
}

STDMETHODIMP CStreamData::SetOffset(LONG lngOffset) {
    if (lngOffset >= 0) m_stream.SetOffset(static_cast<uint32_t>(lngOffset));
    return S_OK;
}

STDMETHODIMP CStreamData::GetOffset(LONG* plngRet) {
    if (!plngRet) return E_FAIL;
    *plngRet = static_cast<LONG>(m_stream.GetOffset());
    return S_OK;
}

STDMETHODIMP CStreamData::This(VARIANT* pThis) {
    if (!pThis) return E_FAIL;
    // No VariantClear: the caller's VARIANT is an [out] value, not ours to free.
    pThis->vt = VT_BYREF | VT_I4;
    pThis->plVal = reinterpret_cast<LONG*>(this);
    return S_OK;
}

STDMETHODIMP CStreamData::Concat(VARIANT tarPara, LONG blIgnoreOffset) {
    CStreamData* other = GetStreamBuffer(tarPara);
    if (!other) return S_OK;
    try {
        m_stream.Concat(other->Stream(), blIgnoreOffset != 0 ? 1 : 0);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

STDMETHODIMP CStreamData::Empty(LONG* lngRet) {
    if (!lngRet) return E_FAIL;
    *lngRet = m_stream.Empty();
    return S_OK;
}

}  // namespace AlmacoreServer
