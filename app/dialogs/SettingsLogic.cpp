/*
 * Converts between the stored records and the values that the settings pages show, without
 * touching a window. The general and font pages write through functions with a preview flag: a
 * preview changes only what can be shown at once, while OK writes the full set. Colours go out
 * through ColorListColors and back through StoreColorListColors; both walk ColorListItems, so a
 * row means the same member only if both calls use the same mode. The flags file is laid over
 * defaults, and the priority list is parsed from two texts and turned back into them.
 */
#include "SettingsLogic.h"

#include "Actions.h"
#include "FontColors.h"
#include "TextTrim.h"

namespace Dialogs {

using CoreClient::AppConfig;
using CoreClient::DisplayStatus;
using CoreClient::FontColorDesc;
using CoreClient::kFalse;
using CoreClient::kTrue;

namespace {
// The records hold VBool and are compared with kTrue exactly, so flags are written as one of the
// two constants and not as a plain bool.
CoreClient::VBool Flag(bool on) { return on ? kTrue : kFalse; }

// The z-order of a window placed on the desktop; 0 is the normal one (a stored 1, topmost,
// is not offered by the page and becomes 0).
const uint8_t kZOrderOnDesktop = 2;
}  // namespace

// ---- general page ------------------------------------------------------------------------

GeneralChecks GeneralChecksFromRecords(const DisplayStatus& status, const AppConfig& config) {
    // A flag counts as set only when it equals kTrue; another nonzero value shows as unchecked.
    // Likewise only a z-order of 2 checks the desktop box, and only weekday 0 the western one.
    GeneralChecks checks;
    checks.atDesktop = status.m_byZOrder == kZOrderOnDesktop;
    checks.shadow = status.m_stFontColorDesc.m_blShowShd == kTrue;
    checks.westWeekNum = config.m_byFirstWeekday == 0;
    checks.relayFirst = status.m_blRelayFestivalFirst == kTrue;
    checks.edgeArrow = config.m_blEnableEdgeArrow == kTrue;
    checks.trayIcon = config.m_blShowSysTrayIcon == kTrue;
    return checks;
}

// The unchecked western box cannot tell which other weekday was stored, so the old value decides:
// a stored 3 stays 3, while 0 or 7 becomes 1.
void WriteGeneralChecks(const GeneralChecks& checks, bool preview, DisplayStatus& status, AppConfig& config) {
    status.m_stFontColorDesc.m_blShowShd = Flag(checks.shadow);
    status.m_blRelayFestivalFirst = Flag(checks.relayFirst);
    // From here on a preview would change the window's place and the configuration, so config is
    // not touched at all before OK.
    if (preview) return;
    status.m_byZOrder = checks.atDesktop ? kZOrderOnDesktop : 0;
    // Western weeks start on Sunday; otherwise a chosen Tuesday..Saturday stays, anything else
    // becomes Monday.
    if (checks.westWeekNum) config.m_byFirstWeekday = 0;
    else if (config.m_byFirstWeekday < 2 || config.m_byFirstWeekday > 6) config.m_byFirstWeekday = 1;
    config.m_blEnableEdgeArrow = Flag(checks.edgeArrow);
    config.m_blShowSysTrayIcon = Flag(checks.trayIcon);
}

const wchar_t* AtDesktopCaption(uint8_t major, uint8_t minor) {
    // Versions 5.1 and 5.2 match; 5.0 fails on the minor number and 6.1 on the major one.
    const bool xpFamily = major == 5 && minor >= 1;
    return xpFamily ? L"主窗口嵌入桌面" : L"主窗口钉在桌面上";
}

// ---- User\SetFlags.dat -------------------------------------------------------------------

SettingsFlags DefaultSettingsFlags(const FontColorDesc& colors) {
    SettingsFlags flags;
    const std::vector<uint32_t> full = ColorListColors(colors, false);
    // Relies on the full mode returning kFullColorItems entries: 7 shared and 8 more make the 15
    // for slots 0 to 14, which leaves slot 15 for the line below.
    for (int i = 0; i < kFullColorItems; ++i) flags.customColors[i] = full[static_cast<size_t>(i)];
    flags.customColors[kCustomColorCount - 1] = 0;
    return flags;
}

// Fields are read in the order WriteSettingsFlags puts them, each after a check that enough bytes
// are left. A payload of 10 bytes sets both flags and colours 0 and 1, and colours 2 to 15 keep
// their values. The caller is not told that it was short.
void ReadSettingsFlags(CoreClient::CoreStream& bytes, SettingsFlags& flags) {
    int32_t left = 0;
    uint8_t byte = 0;
    if (!bytes.Remaining(left) || left < 1 || !bytes.GetByte(byte)) return;
    flags.commonOnly = byte != 0;
    if (!bytes.Remaining(left) || left < 1 || !bytes.GetByte(byte)) return;
    flags.batchCleared = byte != 0;
    for (int i = 0; i < kCustomColorCount; ++i) {
        int32_t value = 0;
        if (!bytes.Remaining(left) || left < 4 || !bytes.GetLong(value)) return;
        // Drops the top byte to keep the 0x00RRGGBB form: 0xFF123456 becomes 0x00123456.
        flags.customColors[i] = static_cast<uint32_t>(value) & 0x00FFFFFF;
    }
}

// Stops at the first failed write, so after false the stream may hold part of the payload.
bool WriteSettingsFlags(CoreClient::CoreStream& bytes, const SettingsFlags& flags) {
    bool ok = bytes.PutByte(flags.commonOnly ? 1 : 0) && bytes.PutByte(flags.batchCleared ? 1 : 0);
    for (int i = 0; ok && i < kCustomColorCount; ++i) ok = bytes.PutLong(static_cast<int32_t>(flags.customColors[i]));
    return ok;
}

std::wstring SettingsFlagsPath(const std::wstring& programFolder) {
    std::wstring folder = programFolder;
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return CoreClient::TrimSpaces(folder + L"\\User\\SetFlags.dat");
}

// The defaults have to be in place before reading, because ReadSettingsFlags leaves alone what the
// file does not supply.
SettingsFlags LoadSettingsFlags(const std::wstring& path, CoreClient::CoreStream& fresh, const FontColorDesc& colors) {
    SettingsFlags flags = DefaultSettingsFlags(colors);
    if (CoreClient::ReadBytesFromFile(path, fresh) != 0) return flags;
    ReadSettingsFlags(fresh, flags);
    return flags;
}

void SaveSettingsFlags(const std::wstring& path, CoreClient::CoreStream& fresh, const SettingsFlags& flags) {
    // The stream is emptied first so that older bytes do not end up in front of the payload. If
    // the payload cannot be built completely, the file is not written.
    if (!fresh.Clear() || !WriteSettingsFlags(fresh, flags)) return;
    CoreClient::WriteBytesToFile(path, fresh);
}

// ---- colour list -------------------------------------------------------------------------

const ColorItem kColorItems[kFullColorItems] = {
    {L"农历月份颜色", &FontColorDesc::m_dwLunarMonthColor},
    {L"九九信息颜色", &FontColorDesc::m_dwDay9PeriodColor},
    {L"24节气信息颜色", &FontColorDesc::m_dwSolarTermColor},
    {L"梅雨信息颜色", &FontColorDesc::m_dwBaiuColor},
    {L"三伏信息颜色", &FontColorDesc::m_dwHotSeasonColor},
    {L"农历节日颜色", &FontColorDesc::m_dwLunarFestivalColor},
    {L"阳历节日颜色", &FontColorDesc::m_dwSolarFestivalColor},
    {L"周末日期颜色", &FontColorDesc::m_dwWeedendDateColor},
    {L"周末日期阴影色", &FontColorDesc::m_dwWeekendDateShdColor},
    {L"主窗口背景透明色", &FontColorDesc::m_dwBkgColor},
    {L"当前年份月份颜色", &FontColorDesc::m_dwYearMonthColor},
    {L"当前日期颜色", &FontColorDesc::m_dwCurDayColor},
    {L"当前日期高亮背景色", &FontColorDesc::m_dwCurDayBkgColor},
    {L"普通日期颜色", &FontColorDesc::m_dwDateColor},
    {L"普通日期阴影色", &FontColorDesc::m_dwDateShdColor},
};

// The pointers lead into the static table and stay valid. Rows 0 to 6 are the same in both modes,
// but row 7 is table entry 14 in common mode and entry 7 in full mode.
std::vector<const ColorItem*> ColorListItems(bool commonOnly) {
    std::vector<const ColorItem*> items;
    // One less than the common count, as the eighth common item is the table's last entry and not
    // its eighth.
    const int shared = kCommonColorItems - 1;
    for (int i = 0; i < shared; ++i) items.push_back(&kColorItems[i]);
    if (commonOnly) {
        items.push_back(&kColorItems[kFullColorItems - 1]);
    } else {
        for (int i = shared; i < kFullColorItems; ++i) items.push_back(&kColorItems[i]);
    }
    return items;
}

std::vector<uint32_t> ColorListColors(const FontColorDesc& colors, bool commonOnly) {
    std::vector<uint32_t> values;
    for (const ColorItem* item : ColorListItems(commonOnly)) values.push_back(colors.*(item->member));
    return values;
}

// commonOnly must be the mode the list was filled with. With the wrong one, row 7 of a common list
// would put the normal date's shadow colour into the weekend date colour. Surplus colours are
// ignored, and with too few the remaining members keep their values.
void StoreColorListColors(const std::vector<uint32_t>& listColors, bool commonOnly, FontColorDesc& colors) {
    const std::vector<const ColorItem*> items = ColorListItems(commonOnly);
    for (size_t i = 0; i < items.size() && i < listColors.size(); ++i) colors.*(items[i]->member) = listColors[i];
}

// The text names the mode that a switch would lead to, not the present one.
const wchar_t* ColorListTooltip(bool commonOnly) {
    return commonOnly ? L"鼠标右键显示更多色彩项" : L"鼠标右键显示常用色彩项";
}

// ---- visibility-priority list ------------------------------------------------------------

const wchar_t kDefaultRestrainRule[] = L"5-4-3-2-1-0";
// The numbers are kind ids, not positions, so this enables all six kinds.
const wchar_t kDefaultEnableList[] = L"5,4,3,2,1,0";

// The position in the table is the kind's id, so the texts must not be reordered.
const wchar_t* PriorityKindText(uint8_t id) {
    static const wchar_t* const kTexts[kPriorityKinds] = {L"九九信息",     L"梅雨信息",     L"三伏信息",
                                                          L"阳历节日信息", L"农历节日信息", L"24节气信息"};
    return id < kPriorityKinds ? kTexts[id] : nullptr;
}

// Row 0 of both parsed lists is no item. The order list holds ids from row 1 on, and the enable
// list holds the flag of an id at row id + 1, so id 3 looks at row 4. An id without a flag row is
// disabled. After any failure items is empty.
Status BuildPriorityItems(const std::wstring& order, const std::wstring& enable, std::vector<PriorityItem>& items) {
    items.clear();
    const CoreClient::ByteListResult ids = CoreClient::ParseFestaRestrainRule(order);
    if (ids.status != 0) return ids.status;
    const CoreClient::ByteListResult flags = CoreClient::ParseFestaEnableList(enable);
    if (flags.status != 0) return flags.status;
    for (size_t row = 1; row < ids.bytes.size(); ++row) {
        const uint8_t id = ids.bytes[row];
        // Ids index the six kind texts, so a larger one fails the whole list instead of being
        // skipped.
        if (id >= kPriorityKinds) {
            items.clear();
            return kSettingsFailure;
        }
        PriorityItem item;
        item.id = id;
        const size_t flagRow = static_cast<size_t>(id) + 1;
        item.enabled = flagRow < flags.bytes.size() && flags.bytes[flagRow] != 0;
        items.push_back(item);
    }
    return 0;
}

Status BuildPriorityItemsOrDefault(const std::wstring& order, const std::wstring& enable,
                                   std::vector<PriorityItem>& items) {
    // Both texts are replaced together: an unreadable enable text also discards a good order text.
    if (BuildPriorityItems(order, enable, items) == 0) return 0;
    return BuildPriorityItems(kDefaultRestrainRule, kDefaultEnableList, items);
}

std::wstring PriorityOrderText(const std::vector<PriorityItem>& items) {
    std::wstring text;
    for (const PriorityItem& item : items) {
        // The separator goes before every id but the first. With id 4 moved to the top of the
        // default order the text is "4-5-3-2-1-0".
        if (!text.empty()) text += L'-';
        text += std::to_wstring(item.id);
    }
    return text;
}

std::wstring PriorityEnableText(const std::vector<PriorityItem>& items) {
    std::wstring text;
    for (const PriorityItem& item : items) {
        if (!item.enabled) continue;
        // Tests the text and not the position, since disabled items may come first: with only 4
        // and 2 enabled in the default order the result is "4,2", without a leading comma.
        if (!text.empty()) text += L',';
        text += std::to_wstring(item.id);
    }
    return text;
}

// The whole item is swapped, so its enable mark moves with it. Index 0 upwards gives target -1 and
// fails, as does any index on an empty list; items is then unchanged.
Status MovePriorityItem(std::vector<PriorityItem>& items, int index, bool up) {
    const int count = static_cast<int>(items.size());
    const int target = up ? index - 1 : index + 1;
    if (index < 0 || index >= count || target < 0 || target >= count) return kSettingsFailure;
    std::swap(items[static_cast<size_t>(index)], items[static_cast<size_t>(target)]);
    return 0;
}

// The caption tells what the next batch command will do, so a cleared list offers to enable
// everything.
const wchar_t* BatchEnableCaption(bool batchCleared) { return batchCleared ? L"全部启用" : L"全部禁用"; }

// ---- font page ---------------------------------------------------------------------------

std::wstring TrimFontText(const std::wstring& text) { return CoreClient::TrimSpaces(text); }

// The length is tested before the key takes effect, so a text one character below the limit can
// still grow to it. Blanks around the name do not count, and a selection lets the key through at
// any length because it is replaced.
bool FontKeyAllowed(bool backspace, const std::wstring& text, bool hasSelection) {
    if (backspace || hasSelection) return true;
    return TrimFontText(text).size() < Velmora::kMaxFontNameLength;
}

// The colour record also carries both font names. A page that was never filled has empty names
// that mean nothing, so it is no fault and the stored names stay.
FontFault ReadFontNames(const FontNames& names, bool preview, FontColorDesc& colors) {
    if (!names.filled) return FontFault::None;
    // A pasted name passes the key filter: it is cut here as every font name is.
    const std::wstring chinese = Velmora::ClampFontName(TrimFontText(names.chinese));
    const std::wstring date = Velmora::ClampFontName(TrimFontText(names.date));
    // A box may be empty for a moment while the user retypes a name, so a preview skips it and
    // keeps the record's name.
    if (preview) {
        if (!chinese.empty()) colors.m_strCHIFontName = chinese;
        if (!date.empty()) colors.m_strFontName = date;
        return FontFault::None;
    }
    // Both names are checked before either is written, so a fault leaves the record as it was. If
    // both are empty, the Chinese one is reported.
    if (chinese.empty()) return FontFault::ChineseEmpty;
    if (date.empty()) return FontFault::DateEmpty;
    colors.m_strCHIFontName = chinese;
    colors.m_strFontName = date;
    return FontFault::None;
}

// None leaves the switch and shares the empty text at the end, so the result is never null.
const wchar_t* FontFaultText(FontFault fault) {
    switch (fault) {
    case FontFault::ChineseEmpty: return L"中文字体名称不能为空";
    case FontFault::DateEmpty: return L"日期字体名称不能为空";
    case FontFault::None: break;
    }
    return L"";
}

}  // namespace Dialogs
