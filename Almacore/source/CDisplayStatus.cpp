/*
 * Keeps the calendar window's display settings, describes them as named nodes for the XML file,
 * and applies them to the running program. Saving checks the z-order and the festival rule before
 * it changes anything and stops at the first failure. Startup must first place the window, then
 * only logs a z-order or rule that fails, and a preview touches nothing but the festival settings.
 * The same settings also travel through a byte stream, whose writer and reader must keep one field
 * order.
 */
#include "CDisplayStatus.h"

#include <vector>

#include "CAlmacore.h"
#include "CFestaManager.h"
#include "DesktopPlacement.h"
#include "DesktopWindows.h"
#include "FestaRestrainRule.h"
#include "Log.h"

namespace Calendar {

namespace {
// Spelled as GBK bytes, so the value does not depend on the encoding this source is saved in.
const char kSongTi[] = "\xCB\xCE\xCC\xE5";  // 宋体
const char kFileName[] = "User\\Display.xml";

// The log's readers know these lines by their fixed place.
const LogSite kZOrderAtStartupSite = {"CDisplayStatus.cpp", 526};
const LogSite kRuleAtStartupSite = {"CDisplayStatus.cpp", 539};
const LogSite kRuleForPreviewSite = {"CDisplayStatus.cpp", 567};

// Reduces any non-zero byte to 1. IsEqual compares the flags by value, so a 1 and a 2 would
// otherwise count as different settings.
uint8_t Flag(uint8_t value) { return value ? 1 : 0; }
}  // namespace

#define CORE_COLOR_MEMBER(member) &CFontColorDesc::member,
// One member pointer for each colour in FONT_COLOR_LIST, in list order. The constructor, IsEqual
// and both wire methods walk this table, so reordering the list changes the wire format.
// SetDefaults names the colours one by one, so a new colour needs its own line there.
uint32_t CFontColorDesc::* const CFontColorDesc::kColorMembers[kColorCount] = {
    FONT_COLOR_LIST(CORE_COLOR_MEMBER)
};
#undef CORE_COLOR_MEMBER

const AttrNodes& CFontColorDesc::GetAttrNodes() const {
    typedef CFontColorDesc D;
#define ADD_COLOR_NODE(member) .Add(#member, &D::member)
    // Built on the first call and shared by all objects, which works because it holds member
    // pointers and not addresses. The colour names are the member names turned into text, so
    // renaming a member renames its node too.
    static const CAttrNodeList list = CAttrNodeList()
                                          .Add("m_strFontName", &D::m_strFontName)
                                          .Add("m_strCHIFontName", &D::m_strCHIFontName)
                                          .Add("m_blShowShd", &D::m_blShowShd)
                                          FONT_COLOR_LIST(ADD_COLOR_NODE);
#undef ADD_COLOR_NODE
    return list.Nodes();
}

CFontColorDesc::CFontColorDesc()
    : m_blShowShd(1) {
    // Plain integers start with no defined value; zero holds until SetDefaults or a load fills
    // them in.
    for (uint32_t CFontColorDesc::*color : kColorMembers) this->*color = 0;
}

void CFontColorDesc::SetDefaults() {
    m_strFontName = "Arial";
    m_strCHIFontName = kSongTi;
    m_blShowShd = 1;
    m_dwBkgColor = 0x808080;
    m_dwYearMonthColor = 0xFFFFDF;
    m_dwDateColor = 0xFFFFDF;
    m_dwDateShdColor = 0x000000;
    m_dwWeedendDateColor = 0xFFFFDF;
    m_dwWeekendDateShdColor = 0xFF0000;
    m_dwLunarMonthColor = 0x80FF80;
    m_dwDay9PeriodColor = 0xC0FFFF;
    m_dwBaiuColor = 0x00C0C0;
    m_dwHotSeasonColor = 0xC00000;
    m_dwSolarTermColor = 0xFFC080;
    m_dwSolarFestivalColor = 0xC0C000;
    m_dwLunarFestivalColor = 0xFF8080;
    m_dwCurDayColor = 0xFFFFFF;
    m_dwCurDayBkgColor = 0xFF0000;
}

int CFontColorDesc::IsEqual(const CFontColorDesc& other) const {
    if (m_strFontName != other.m_strFontName || m_strCHIFontName != other.m_strCHIFontName) return 0;
    if (m_blShowShd != other.m_blShowShd) return 0;
    for (uint32_t CFontColorDesc::*color : kColorMembers)
        if (this->*color != other.*color) return 0;
    return 1;
}

// Only the address of the core is kept, so the core must outlive this object. The values are
// placeholders until SetDefaults or a load.
CDisplayStatus::CDisplayStatus(IAlmacore& core)
    : m_iPosX(0),
      m_iPosY(0),
      m_blLocked(0),
      m_blRelayFestivalFirst(0),
      m_byZOrder(0),
      m_dwDisplayWidth(0),
      m_core(&core) {}

// The nodes of the base class are chained on after the ones listed here.
const AttrNodes& CDisplayStatus::GetAttrNodes() const {
    typedef CDisplayStatus D;
    static const CAttrNodeList list = CAttrNodeList()
                                          .Add("m_iPosX", &D::m_iPosX)
                                          .Add("m_iPosY", &D::m_iPosY)
                                          .Add("m_blLocked", &D::m_blLocked)
                                          .Add("m_blRelayFestivalFirst", &D::m_blRelayFestivalFirst)
                                          .Add("m_byZOrder", &D::m_byZOrder)
                                          .Add("m_dwDisplayWidth", &D::m_dwDisplayWidth)
                                          .Add("m_stFontColorDesc", &D::m_stFontColorDesc)
                                          .Add("m_strFestaRestrainRule", &D::m_strFestaRestrainRule)
                                          .Add("m_strFestaEnableList", &D::m_strFestaEnableList)
                                          .Then(CConfigData::GetAttrNodes());
    return list.Nodes();
}

void CDisplayStatus::SetDefaults() {
    SetDefaultPosition();
    m_blLocked = 0;
    m_blRelayFestivalFirst = 0;
    m_byZOrder = kZOrderDesktop;
    m_dwDisplayWidth = kDefaultDisplayWidth;
    m_stFontColorDesc.SetDefaults();
    m_strFestaRestrainRule = "5-4-3-2-1-0";
    m_strFestaEnableList = "5,4,3,2,1,0";
}

// Works from the host window's present size. On a screen 1920 wide, a window of 300 gets x = 960 -
// 150 = 810, and one of 2000 gets 960 - 1000 = -40.
void CDisplayStatus::SetDefaultPosition() {
    int32_t screenWidth = 0, screenHeight = 0;
    DesktopWindows().ScreenSize(screenWidth, screenHeight);
    int32_t width = 0, height = 0;
    if (m_core->GetHostWindowRect(nullptr, nullptr, &width, &height) != kOk) {
        // Without a window size, the top left corner itself goes to the middle of the screen.
        m_iPosX = screenWidth / 2;
        m_iPosY = screenHeight / 2;
        return;
    }
    // Centred; a window larger than the screen starts left of (or above) its edge.
    m_iPosX = screenWidth / 2 - width / 2;
    m_iPosY = screenHeight / 2 - height / 2;
}

int CDisplayStatus::IsEqual(const CDisplayStatus& other) const {
    return m_iPosX == other.m_iPosX && m_iPosY == other.m_iPosY && m_blLocked == other.m_blLocked &&
                   m_blRelayFestivalFirst == other.m_blRelayFestivalFirst && m_byZOrder == other.m_byZOrder &&
                   m_dwDisplayWidth == other.m_dwDisplayWidth &&
                   m_stFontColorDesc.IsEqual(other.m_stFontColorDesc) &&
                   m_strFestaRestrainRule == other.m_strFestaRestrainRule &&
                   m_strFestaEnableList == other.m_strFestaEnableList
               ? 1
               : 0;
}

void CDisplayStatus::GetStorageInfo(std::string& path, MediumType& type) const {
    // The two parts are joined with nothing between them, so the module path has to end in a
    // separator.
    path = m_core->GetModulePath(0) + kFileName;
    type = kMediumStrictXml;  // a file lacking any element does not load
}

void CDisplayStatus::ApplyRelayFestivalFirst() const {
    CFestaManager::Instance().SetRelayFestivalFirst(m_blRelayFestivalFirst != 0);
}

Status CDisplayStatus::ApplyOnSave() {
    // Refuse before touching anything, so that a refused record leaves the running state.
    if (m_byZOrder > kZOrderDesktop) return kBadZOrder;
    // This parse is only a trial: the kinds are dropped, and ApplyRule is given the text again
    // once the z-order is in place.
    std::vector<uint8_t> kinds;
    Status status = FestaRestrainRule::Instance().ParseRule(m_strFestaRestrainRule, kinds);
    if (status != kOk) return status;

    status = CDesktopPlacement::Instance().ApplyZOrder(m_byZOrder, *m_core);
    // A z-order that cannot be applied leaves both festival settings as they were.
    if (status != kOk) return status;
    ApplyRelayFestivalFirst();
    return FestaRestrainRule::Instance().ApplyRule(m_strFestaRestrainRule);
}

// Only a failure to measure or move the window is returned. A z-order or rule that fails is logged
// and the rest still goes ahead, so one bad setting does not stop the start.
Status CDisplayStatus::ApplyAtStartup() {
    int32_t width = 0, height = 0;
    Status status = m_core->GetHostWindowRect(nullptr, nullptr, &width, &height);
    if (status != kOk) return status;
    // The clamping works on copies, so the stored position survives a start at which its monitor
    // is absent.
    int32_t x = m_iPosX, y = m_iPosY;
    ClampToVirtualScreen(width, height, x, y);
    IDesktopWindows& windows = DesktopWindows();
    // Width and height are those just read from the window, so this moves it without resizing;
    // m_dwDisplayWidth plays no part here.
    if (!windows.MoveWindowTo(m_core->GetHostWindow(), x, y, width, height)) {
        uint32_t error = windows.LastError();
        return error ? error : kGenericFailure;
    }

    status = CDesktopPlacement::Instance().ApplyZOrder(m_byZOrder, *m_core);
    if (status != kOk)
        WriteLog(kZOrderAtStartupSite, CoreLogPath(), "ERR: Apply ZOrder Failed when starting up,errCode = 0x%x",
                 status);
    ApplyRelayFestivalFirst();
    status = FestaRestrainRule::Instance().ApplyRule(m_strFestaRestrainRule);
    if (status != kOk)
        WriteLog(kRuleAtStartupSite, CoreLogPath(),
                 "ERR: Apply FestaRestrainRule Failed when starting up,errCode = 0x%x", status);
    return kOk;
}

// Leaves the window's position and z-order alone, and answers kOk even when the rule fails, which
// shows only in the log.
Status CDisplayStatus::ApplyPreview() {
    ApplyRelayFestivalFirst();
    Status status = FestaRestrainRule::Instance().ApplyRule(m_strFestaRestrainRule);
    if (status != kOk)
        WriteLog(kRuleForPreviewSite, CoreLogPath(), "ERR: Apply FestaRestrainRule For Preview Failed,errCode = 0x%x",
                 status);
    return kOk;
}

void CDisplayStatus::ClampToVirtualScreen(int32_t width, int32_t height, int32_t& x, int32_t& y) const {
    int32_t left = 0, top = 0, spanX = 0, spanY = 0;
    DesktopWindows().VirtualScreen(left, top, spanX, spanY);
    // With no usable screen area there is nothing to clamp to, so the position stays as given.
    if (spanX <= 0 || spanY <= 0) return;
    // A window partly on some monitor stays; one wholly outside comes to the nearer edge.
    auto clamp = [](int32_t& pos, int32_t size, int32_t start, int32_t span) {
        // The sums are made in 64 bits, since a stored position near the 32-bit limit would
        // overflow.
        int64_t end = static_cast<int64_t>(start) + span;
        if (static_cast<int64_t>(pos) + size > start && pos < end) return;
        int64_t fitted = pos < start ? start : end - size;
        // For a screen from 0 to 1920 and a window of 300, -50 stays, -400 becomes 0 and 2500
        // becomes 1620. A window of 2500 at 2000 would come to -580, so it is put at the start
        // instead.
        pos = static_cast<int32_t>(fitted < start ? start : fitted);
    };
    clamp(x, width, left, spanX);
    clamp(y, height, top, spanY);
}

// The position goes first, which lets GetWireWithoutPosition read everything after it. A field
// added or moved here needs the same change there.
void CDisplayStatus::PutWire(CByteStream& out) const {
    const CFontColorDesc& desc = m_stFontColorDesc;
    out.PutLong(static_cast<uint32_t>(m_iPosX))
        .PutLong(static_cast<uint32_t>(m_iPosY))
        .PutByte(m_blLocked ? 1 : 0)
        .PutByte(m_blRelayFestivalFirst ? 1 : 0)
        .PutByte(m_byZOrder)
        .PutLong(m_dwDisplayWidth)
        .PutString(desc.m_strFontName)
        .PutString(desc.m_strCHIFontName)
        .PutByte(desc.m_blShowShd ? 1 : 0);
    for (uint32_t CFontColorDesc::*color : CFontColorDesc::kColorMembers) out.PutLong(desc.*color);
    out.PutString(m_strFestaRestrainRule).PutString(m_strFestaEnableList);
}

// Reads what PutWire writes after the two position numbers, so the stream must already stand at
// the lock byte. The object's own position is not touched.
void CDisplayStatus::GetWireWithoutPosition(CByteStream& in) {
    CFontColorDesc& desc = m_stFontColorDesc;
    uint8_t locked = 0, relayFirst = 0, shadow = 0;
    in.GetByte(locked)
        .GetByte(relayFirst)
        .GetByte(m_byZOrder)
        .GetLong(m_dwDisplayWidth)
        .GetString(desc.m_strFontName)
        .GetString(desc.m_strCHIFontName)
        .GetByte(shadow);
    for (uint32_t CFontColorDesc::*color : CFontColorDesc::kColorMembers) in.GetLong(desc.*color);
    in.GetString(m_strFestaRestrainRule).GetString(m_strFestaEnableList);
    // The flags pass through local bytes so that only 0 or 1 is ever stored from the stream.
    m_blLocked = Flag(locked);
    m_blRelayFestivalFirst = Flag(relayFirst);
    desc.m_blShowShd = Flag(shadow);
}

}  // namespace Calendar
