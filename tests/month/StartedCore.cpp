/*
 * Runs the core inside the test process and carries each client request to it as bytes. The
 * constructor prepares the scratch folder, initializes the core and, on success, registers this
 * object as the ready link. A request then borrows the one stream pair, is filled in, goes through
 * Action and is read back before the pair is returned. The core and its services are process-wide,
 * so the destructor has to undo what the constructor set up before another instance starts.
 */
#include "StartedCore.h"

#include <iconv.h>

#include "Actions.h"
#include "CFestaManager.h"
#include "FestaRestrainRule.h"
#include "Log.h"
#include "StartedServices.h"
#include "platform/Platform.h"

namespace MonthTest {
namespace {

const Calendar::Platform::WindowHandle kHostWindow = 0x4321;

uint32_t QuietSink(int32_t, Calendar::CByteStream&) { return 0; }

// The buffer allows four output bytes per input byte, enough for one GBK byte becoming a four-byte
// wchar_t. With that width "abc" gets 16 bytes, uses 12 and is cut to 12. An encoding pair that
// iconv does not know gives an empty string.
std::string Convert(const char* to, const char* from, const char* bytes, size_t size) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string();
    std::string out(size * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes);
    char* target = &out[0];
    size_t inLeft = size, outLeft = out.size();
    iconv(converter, &in, &inLeft, &target, &outLeft);
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

std::string GbkOf(const std::wstring& text) {
    return Convert("GBK", "WCHAR_T", reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

std::wstring WideOfGbk(const std::string& text) {
    std::string wide = Convert("WCHAR_T", "GBK", text.data(), text.size());
    return std::wstring(reinterpret_cast<const wchar_t*>(wide.data()), wide.size() / sizeof(wchar_t));
}

bool GbkStream::Clear() {
    m_stream.Clear();
    return true;
}
bool GbkStream::PutByte(uint8_t value) {
    m_stream.PutByte(value);
    return true;
}
// The cast keeps the bit pattern: -1 is written as 0xFFFFFFFF and GetLong reads it back into a
// signed value.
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
    std::string read;
    m_stream.GetString(read);
    text = WideOfGbk(read);
    return true;
}
bool GbkStream::Remaining(int32_t& bytes) {
    bytes = static_cast<int32_t>(m_stream.Remaining());
    return true;
}
// Joining works on the underlying bytes, so another kind of CoreStream is refused and this stream
// stays as it was.
bool GbkStream::AppendAll(CoreClient::CoreStream& other) {
    GbkStream* source = dynamic_cast<GbkStream*>(&other);
    if (!source) return false;
    m_stream.Concat(source->m_stream, 1);
    return true;
}

StartedCore::StartedCore() {
    // The path override and the data come before Initialize, so the core starts on the scratch
    // folder.
    Calendar::Platform::OverrideExecutablePathForTesting(m_folder / "Velmora.exe");
    TestSupport::InstallShippedData(m_folder.path());
    Calendar::Platform::TakePostedMessages();
    TestSupport::ResetStartedServices();
    m_started = m_core.Initialize(kHostWindow, "Velmora", &QuietSink) == 0;
    if (m_started) CoreClient::SetReadyCoreLink(this);
}

StartedCore::~StartedCore() {
    // The link goes first, so no client wrapper can reach the core once it is finalized. m_folder
    // is destroyed only after this body, when the path override is already cleared.
    CoreClient::SetReadyCoreLink(nullptr);
    m_core.Finalize();
    TestSupport::ResetStartedServices();
    Calendar::Platform::OverrideExecutablePathForTesting("");
    Calendar::SetCoreLogPath(".\\AlmCore.log");
    Calendar::CLogManager::Instance().Reset();
}

// There is a single pair: a second borrow before ReturnStreams gets false and leaves pair
// untouched.
bool StartedCore::BorrowStreams(CoreClient::StreamPair& pair) {
    if (m_lent) return false;
    m_lent = true;
    pair.in = &m_in;
    pair.out = &m_out;
    return true;
}

void StartedCore::ReturnStreams(const CoreClient::StreamPair&) { m_lent = false; }

bool StartedCore::Action(int32_t code, CoreClient::CoreStream& in, CoreClient::CoreStream& out, uint32_t& status) {
    GbkStream* request = dynamic_cast<GbkStream*>(&in);
    GbkStream* answer = dynamic_cast<GbkStream*>(&out);
    if (!request || !answer) return false;
    // Recorded before the forced failures are looked up, so TakeCodes also lists requests that
    // were made to fail.
    m_codes.push_back(code);
    auto forced = m_failures.find(code);
    if (forced != m_failures.end()) {
        // Returning true with a failing status means the request was delivered and refused; the
        // core is not called and the answer stream is not written.
        status = forced->second;
        return true;
    }
    // Writing leaves the position at the end, so the request is rewound for the core and the
    // answer for the caller.
    request->Bytes().SetOffset(0);
    status = m_core.Action(code, request->Bytes(), answer->Bytes());
    answer->Bytes().SetOffset(0);
    return true;
}

std::vector<int32_t> StartedCore::TakeCodes() {
    std::vector<int32_t> codes;
    // The swap empties m_codes, so the next call returns only later requests.
    codes.swap(m_codes);
    return codes;
}

// The display status's own apply needs a real host window; its two effects on the cells are
// applied here directly.
uint32_t ApplyDisplay(const std::wstring& rule, const std::wstring& enableList, bool relayFirst) {
    uint32_t status = Calendar::FestaRestrainRule::Instance().ApplyRule(GbkOf(rule));
    if (status != 0) return status;
    Calendar::CFestaManager::Instance().SetRelayFestivalFirst(relayFirst);
    return 0;
}

}  // namespace MonthTest
