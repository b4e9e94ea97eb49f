/*
 * Answers the settings actions from memory, so the dialog's logic can run through its usual core
 * link. Constructing the object fills the records with samples and registers it as the link, so a
 * test needs one alive before it calls code that talks to the core. Action reads its request from
 * one stream, works on the public members and writes its answer to the other stream. Tests preset
 * those members beforehand and inspect them afterwards.
 */
#include "FakeSettingsCore.h"

#include "ActionCodes.h"
#include "RowCodecs.h"

namespace SettingsTest {

using namespace CoreClient;

FakeSettingsCore::FakeSettingsCore() {
    stored = SampleDisplayStatus();
    defaults = SampleDisplayStatus();
    storedConfig = SampleAppConfig();
    defaultConfig = SampleAppConfig();
    SetReadyCoreLink(this);
}

// Clears the link whichever object set it last, so the lifetimes of two instances must not
// overlap.
FakeSettingsCore::~FakeSettingsCore() { SetReadyCoreLink(nullptr); }

// Lends pointers to the two member streams, so there is nothing to give back, and the pair is
// valid only while this object lives.
bool FakeSettingsCore::BorrowStreams(StreamPair& pair) {
    pair.in = &m_in;
    pair.out = &m_out;
    return true;
}

void FakeSettingsCore::ReturnStreams(const StreamPair&) {}

namespace {
// "5-4-3" into its ids; the core's own parser also refuses malformed texts, which the
// dialog's tests never send.
std::vector<uint8_t> SplitIds(const std::wstring& text, wchar_t separator) {
    std::vector<uint8_t> ids;
    std::wstring part;
    // Runs one step past the end so that the last part is stored without a closing separator:
    // "5-4" stores 5 at the dash and 4 at the end.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            // Empty parts are skipped, as std::stoi throws on them; an empty text therefore gives
            // an empty list.
            if (!part.empty()) ids.push_back(static_cast<uint8_t>(std::stoi(part)));
            part.clear();
        } else {
            part += text[i];
        }
    }
    return ids;
}

// The count goes first, so an empty list is still written, as a zero.
void WriteByteList(Request& r, const std::vector<uint8_t>& bytes) {
    r.Long(static_cast<int32_t>(bytes.size()));
    for (uint8_t b : bytes) r.Byte(b);
}
}  // namespace

bool FakeSettingsCore::Action(int32_t code, CoreStream& in, CoreStream& out, uint32_t& status) {
    codes.push_back(code);
    auto fail = failing.find(code);
    // A preset failure leaves before the request is read, so no record changes and no answer is
    // written. The result is still true: the failure travels in status.
    if (fail != failing.end()) {
        status = fail->second;
        return true;
    }
    status = 0;
    Answer request(in);
    Request answer(out);
    VBool flag = kFalse;
    std::wstring text;
    switch (code) {
    case Calendar::GetDisplayStatus: {
        request.Flag(flag);
        const DisplayStatus& record = flag ? defaults : stored;
        // The position is written separately because the codec covers the fields after it.
        answer.Long(record.m_iPosX).Long(record.m_iPosY);
        WriteDisplayStatusAfterPosition(answer, record);
        break;
    }
    case Calendar::GetAppConfig:
        request.Flag(flag);
        WriteAppConfig(answer, flag ? defaultConfig : storedConfig);
        break;
    case Calendar::SetDisplayStatus: {
        SentDisplayStatus sent{};
        request.Flag(flag);
        ReadDisplayStatusAfterPosition(request, sent.status);
        sent.preview = flag != 0;
        // The request carries no position, so the stored one is put back; otherwise storing the
        // record below would reset it to zero.
        sent.status.m_iPosX = stored.m_iPosX;
        sent.status.m_iPosY = stored.m_iPosY;
        sentStatus.push_back(sent);
        // A preview is recorded in sentStatus but leaves the stored record alone.
        if (!sent.preview) stored = sent.status;
        break;
    }
    case Calendar::SetAppConfig: {
        AppConfig config{};
        ReadAppConfig(request, config);
        sentConfig.push_back(config);
        storedConfig = config;
        break;
    }
    case Calendar::ParseFestaRestrainRule:
        request.Text(text);
        WriteByteList(answer, SplitIds(text, L'-'));
        break;
    case Calendar::ParseFestaEnableList: {
        request.Text(text);
        // Turns ids into one flag per kind: "5,0,3" becomes 1,0,0,1,0,1. Ids above 5 are dropped.
        std::vector<uint8_t> flags(6, 0);
        for (uint8_t id : SplitIds(text, L',')) {
            if (id < flags.size()) flags[id] = 1;
        }
        WriteByteList(answer, flags);
        break;
    }
    case Calendar::WriteBytesToFile: {
        request.Text(text);
        std::vector<uint8_t> bytes;
        int32_t left = 0;
        uint8_t b = 0;
        while (in.Remaining(left) && left > 0 && in.GetByte(b)) bytes.push_back(b);
        files[text] = bytes;
        break;
    }
    case Calendar::ReadBytesFromFile: {
        request.Text(text);
        auto file = files.find(text);
        if (file == files.end()) {
            status = 2;  // the persistence's "file not found"
            break;
        }
        // No count goes before the bytes, unlike in WriteByteList.
        for (uint8_t b : file->second) answer.Byte(b);
        break;
    }
    default:
        status = 0xFFFF0000;
    }
    return true;
}

DisplayStatus SampleDisplayStatus() {
    DisplayStatus s;
    InitDisplayStatus(s);
    s.m_iPosX = 100;
    s.m_iPosY = 80;
    s.m_byZOrder = 2;
    s.m_dwDisplayWidth = 4000;
    FontColorDesc& c = s.m_stFontColorDesc;
    c.m_strFontName = L"Arial";
    c.m_strCHIFontName = L"SimSun";
    c.m_blShowShd = kTrue;
    // Gives the members different greys, 0x101010, 0x202020 and so on, so a mixed-up member shows
    // in a comparison.
    for (int i = 0; i < kFontColorCount; ++i) c.*kFontColors[i] = 0x101010u * static_cast<uint32_t>(i + 1);
    s.m_strFestaRestrainRule = L"5-4-3-2-1-0";
    s.m_strFestaEnableList = L"5,4,3,2,1,0";
    return s;
}

AppConfig SampleAppConfig() {
    AppConfig c;
    InitAppConfig(c);
    c.m_blEnableEdgeArrow = kTrue;
    c.m_byFirstWeekday = 1;
    c.m_byShortestWeek = 4;
    c.m_blShowSysTrayIcon = kTrue;
    return c;
}

}  // namespace SettingsTest
