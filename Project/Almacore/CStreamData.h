// The byte stream object: one CByteStream behind IStreamData. Every request, answer and event
// travels in one.
#pragma once
#include "Almacore_h.h"
#include "common/ByteStream.h"
#include "DispatchObject.h"

namespace AlmacoreServer {

class CStreamData : public CDispatchObject<IStreamData> {
public:
    // The class factory's creator: a new object queried for `iid`.
    static HRESULT Create(REFIID iid, void** object);
    // A new object with one reference, or null when there is no memory.
    static CStreamData* New();

    Calendar::CByteStream& Stream() { return m_stream; }

    STDMETHODIMP PutByte(unsigned char byData) override;
    STDMETHODIMP GetByte(unsigned char* pbyData) override;
    STDMETHODIMP PutInt(int iData) override;
    STDMETHODIMP GetInt(int* piData) override;
    STDMETHODIMP PutLong(LONG lngData) override;
    STDMETHODIMP GetLong(LONG* plngData) override;
    STDMETHODIMP PutString(BSTR strData) override;
    STDMETHODIMP GetString(BSTR* pstrData) override;
    STDMETHODIMP Clear() override;
    STDMETHODIMP Size(LONG* plngwRet) override;
    STDMETHODIMP Reserve(LONG plngReserveBytes) override;
    STDMETHODIMP SetOffset(LONG lngOffset) override;
    STDMETHODIMP GetOffset(LONG* plngRet) override;
    STDMETHODIMP This(VARIANT* pThis) override;
    STDMETHODIMP Concat(VARIANT tarPara, LONG blIgnoreOffset) override;
    STDMETHODIMP Empty(LONG* lngRet) override;

    // A hint larger than this is ignored: no stream of the protocol comes near it, and
    // reserving it would only exhaust the host's address space.
    static const LONG kMaxReserveBytes = 16 * 1024 * 1024;

private:
    CStreamData();
    ~CStreamData() override;

    Calendar::CByteStream m_stream;
};

// The StreamData object that a VARIANT holds, found through its This; null unless the answer
// names a live object of this library that is the very object queried.
CStreamData* GetStreamBuffer(const VARIANT& holder);

// StreamData objects alive now (tests: none may be left after an event).
long LiveStreamDataCount();

}  // namespace AlmacoreServer
