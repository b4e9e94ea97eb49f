/*
 * Carries the core client's requests to the core's dispatcher inside one process. The client
 * borrows a stream pair, and GbkStream turns wide text into GBK bytes when it is put and back when
 * it is got. Action then hands the inner byte streams to DispatchAction. Streams given to Action
 * or AppendAll must be GbkStream objects, or the call returns false.
 */
#include "DispatchLink.h"

#include <iconv.h>

#include <vector>

#include "CAlmacore.h"

namespace FestaTest {
namespace {

// One conversion through iconv; `lossless` turns false when a character had no form there.
std::string Convert(const char* to, const char* from, const char* bytes, size_t length, bool* lossless) {
    iconv_t cd = iconv_open(to, from);
    std::string result;
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (lossless) *lossless = false;
        return result;
    }
    // One ASCII byte grows to four in UTF-32LE, hence the factor; the extra 16 keep the buffer
    // non-empty for empty input.
    std::vector<char> out(length * 4 + 16);
    char* inPtr = const_cast<char*>(bytes);
    size_t inLeft = length;
    char* outPtr = out.data();
    size_t outLeft = out.size();
    size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // When iconv stops early it returns -1, and the result holds only what was converted up to
    // that point.
    if (lossless) *lossless = done != static_cast<size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    result.assign(out.data(), out.size() - outLeft);
    return result;
}

const char* WideName() { return sizeof(wchar_t) == 4 ? "UTF-32LE" : "UTF-16LE"; }

}  // namespace

std::string GbkOf(const std::wstring& text) {
    return Convert("CP936", WideName(), reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t), nullptr);
}

std::wstring WideOfGbk(const std::string& bytes) {
    std::string wide = Convert(WideName(), "CP936", bytes.data(), bytes.size(), nullptr);
    return std::wstring(reinterpret_cast<const wchar_t*>(wide.data()), wide.size() / sizeof(wchar_t));
}

bool StorableInGbk(const std::wstring& text) {
    bool lossless = true;
    Convert("CP936", WideName(), reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t), &lossless);
    return lossless;
}

bool GbkStream::Clear() {
    m_stream.Clear();
    return true;
}
bool GbkStream::PutByte(uint8_t value) {
    m_stream.PutByte(value);
    return true;
}
bool GbkStream::PutLong(int32_t value) {
    m_stream.PutLong(static_cast<uint32_t>(value));
    return true;
}
bool GbkStream::PutText(const std::wstring& text) {
    m_stream.PutString(GbkOf(text));
    return true;
}
bool GbkStream::GetByte(uint8_t& value) {
    m_stream.GetByte(value);
    return true;
}
bool GbkStream::GetLong(int32_t& value) {
    m_stream.GetLong(value);
    return true;
}
bool GbkStream::GetText(std::wstring& text) {
    std::string bytes;
    m_stream.GetString(bytes);
    text = WideOfGbk(bytes);
    return true;
}
bool GbkStream::Remaining(int32_t& bytes) {
    bytes = static_cast<int32_t>(m_stream.Remaining());
    return true;
}
bool GbkStream::AppendAll(CoreClient::CoreStream& other) {
    GbkStream* source = dynamic_cast<GbkStream*>(&other);
    if (!source) return false;
    m_stream.Concat(source->m_stream, 1);
    return true;
}

// The member pair goes to the first borrower; a nested borrower gets a heap pair, so an inner
// request cannot overwrite the outer one's bytes.
bool DispatchLink::BorrowStreams(CoreClient::StreamPair& pair) {
    if (m_lent) {
        pair.in = new GbkStream;
        pair.out = new GbkStream;
    } else {
        m_lent = true;
        pair.in = &m_in;
        pair.out = &m_out;
    }
    return true;
}

void DispatchLink::ReturnStreams(const CoreClient::StreamPair& pair) {
    // The address of m_in tells the member pair, which is only marked free, from a heap pair,
    // which is deleted.
    if (pair.in == &m_in) {
        m_lent = false;
        return;
    }
    delete pair.in;
    delete pair.out;
}

bool DispatchLink::Action(int32_t code, CoreClient::CoreStream& in, CoreClient::CoreStream& out, uint32_t& status) {
    GbkStream* request = dynamic_cast<GbkStream*>(&in);
    GbkStream* answer = dynamic_cast<GbkStream*>(&out);
    if (!request || !answer) return false;
    // Counted before the failure check, so a request made to fail is counted as well.
    ++calls[code];
    // The dispatcher is not called, so the core's data stays as it was; true means the request was
    // delivered, and the error travels in status.
    if (code == failCode) {
        status = failStatus;
        return true;
    }
    status = Calendar::DispatchAction(Calendar::CAlmacore::Instance(), code, request->Bytes(), answer->Bytes());
    return true;
}

}  // namespace FestaTest
