/*
 * Carries the wire protocol over COM: stream calls become calls on the wrapped IStreamData object,
 * and a failed HRESULT becomes false. The link lends an input and an output stream for one
 * request, passes both to the core as VARIANTs and takes them back. A flag shared by lending and
 * returning tells whether the standing pair is out, so each successful borrow needs its return.
 */
#include "ComCoreLink.h"

#include <oleauto.h>

namespace CoreClient {

VARIANT DispatchVariant(IDispatch* object) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_DISPATCH;
    value.pdispVal = object;
    return value;
}

bool ComStream::Clear() { return SUCCEEDED(m_stream->Clear()); }
bool ComStream::PutByte(uint8_t value) { return SUCCEEDED(m_stream->PutByte(value)); }
bool ComStream::PutLong(int32_t value) { return SUCCEEDED(m_stream->PutLong(value)); }

// The explicit length keeps null characters inside the text. The BSTR stays ours, so it is freed
// whether or not the call succeeded.
bool ComStream::PutText(const std::wstring& text) {
    BSTR value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!value) return false;
    HRESULT result = m_stream->PutString(value);
    SysFreeString(value);
    return SUCCEEDED(result);
}

bool ComStream::GetByte(uint8_t& value) {
    unsigned char read = 0;
    if (FAILED(m_stream->GetByte(&read))) return false;
    value = read;
    return true;
}

bool ComStream::GetLong(int32_t& value) {
    long read = 0;
    if (FAILED(m_stream->GetLong(&read))) return false;
    value = static_cast<int32_t>(read);
    return true;
}

bool ComStream::GetText(std::wstring& text) {
    BSTR value = nullptr;
    if (FAILED(m_stream->GetString(&value))) return false;
    // A null BSTR is COM's empty string, so it gives an empty text rather than a failure.
    text.assign(value ? value : L"", value ? SysStringLen(value) : 0);
    SysFreeString(value);
    return true;
}

bool ComStream::Remaining(int32_t& bytes) {
    long size = 0, offset = 0;
    if (FAILED(m_stream->Size(&size)) || FAILED(m_stream->GetOffset(&offset))) return false;
    // Size 10 at offset 4 leaves 6; an offset at or past the end leaves 0, never a negative count.
    bytes = size > offset ? static_cast<int32_t>(size - offset) : 0;
    return true;
}

bool ComStream::AppendAll(CoreStream& other) {
    // Only a ComStream has a COM object to hand over; another kind of CoreStream is refused as a
    // failure.
    ComStream* source = dynamic_cast<ComStream*>(&other);
    if (!source || !source->Get()) return false;
    return SUCCEEDED(m_stream->Concat(DispatchVariant(source->Get()), 1));
}

bool ComCoreLink::BorrowStreams(StreamPair& pair) {
    if (!m_sharedLent) {
        m_sharedLent = true;
        pair.in = &m_in;
        pair.out = &m_out;
        return true;
    }
    // A request sent from inside another one (the core pumps messages while it works): its own
    // pair, so that neither overwrites the other's fields.
    Calendar::ComRef<IStreamData> in = m_makeStream(), out = m_makeStream();
    if (!in || !out) return false;
    pair.in = new ComStream(in.Get());
    pair.out = new ComStream(out.Get());
    return true;
}

void ComCoreLink::ReturnStreams(const StreamPair& pair) {
    // The input pointer alone tells the pairs apart, so the pair must come back as it was lent. A
    // fresh pair is owned by its borrower until here.
    if (pair.in == &m_in) {
        m_sharedLent = false;
        return;
    }
    delete pair.in;
    delete pair.out;
}

bool ComCoreLink::Action(int32_t code, CoreStream& in, CoreStream& out, uint32_t& status) {
    ComStream* inStream = dynamic_cast<ComStream*>(&in);
    ComStream* outStream = dynamic_cast<ComStream*>(&out);
    if (!inStream || !outStream) return false;
    long result = 0;
    // On a failed call status keeps the caller's value, so only the false result counts.
    if (FAILED(m_core->Action(code, DispatchVariant(inStream->Get()), DispatchVariant(outStream->Get()), &result)))
        return false;
    status = static_cast<uint32_t>(result);
    return true;
}

}  // namespace CoreClient
