#include "DispatchLink.h"

#include <iconv.h>

#include <vector>

#include "CAlmacore.h"

namespace FestaTest {
// iconv stops at the first character the target lacks.
bool StorableInGbk(const std::wstring& text) {
    iconv_t converter = iconv_open("CP936", sizeof(wchar_t) == 4 ? "UTF-32LE" : "UTF-16LE");
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    std::vector<char> out(text.size() * 4 + 16);
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text.data()));
    size_t inLeft = text.size() * sizeof(wchar_t), outLeft = out.size();
    char* target = out.data();
    const bool whole = iconv(converter, &in, &inLeft, &target, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    iconv_close(converter);
    return whole;
}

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
    ++calls[code];
    if (code == failCode) {
        status = failStatus;
        return true;
    }
    status = Calendar::DispatchAction(Calendar::CAlmacore::Instance(), code, request->Bytes(), answer->Bytes());
    return true;
}

}  // namespace FestaTest
