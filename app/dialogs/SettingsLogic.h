// The settings dialog's rules that need no window: the general page's check boxes and the two
// records, the preview delay's counting, the flags file's payload, which colour items each
// mode of the colour list shows, the visibility-priority list and its two texts, and the font
// page's names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ActionStructs.h"
#include "CoreWire.h"
#include "TickCount.h"

namespace Dialogs {

typedef uint32_t Status;
const Status kSettingsFailure = 0xFFFF0000;

// ---- general page ------------------------------------------------------------------------

struct GeneralChecks {
    bool atDesktop = false;
    bool shadow = false;
    bool westWeekNum = false;
    bool relayFirst = false;
    bool edgeArrow = false;
    bool trayIcon = false;
};

GeneralChecks GeneralChecksFromRecords(const CoreClient::DisplayStatus& status, const CoreClient::AppConfig& config);
// At OK all six members; for a preview only the shadow and relay-first flags.
void WriteGeneralChecks(const GeneralChecks& checks, bool preview, CoreClient::DisplayStatus& status,
                        CoreClient::AppConfig& config);
// "主窗口嵌入桌面" on XP and Server 2003 (above 5.0, below 6.0), else "主窗口钉在桌面上".
const wchar_t* AtDesktopCaption(uint8_t major, uint8_t minor);

// ---- preview delay -----------------------------------------------------------------------

// Counts the 50 ms ticks after the last change; the sixth tick previews once and stops.
class PreviewCounter : public Velmora::TickCount {
public:
    static const unsigned kTicks = 6;
    static const unsigned kIntervalMs = 50;
    PreviewCounter() : TickCount(kTicks) {}
};

// ---- User\SetFlags.dat -------------------------------------------------------------------

const int kCustomColorCount = 16;
const int kSettingsFlagsBytes = 2 + 4 * kCustomColorCount;

struct SettingsFlags {
    bool commonOnly = true;     // the colour list shows the 8 common items only
    bool batchCleared = false;  // the last batch command cleared every mark of the priority list
    uint32_t customColors[kCustomColorCount] = {};  // 0x00RRGGBB
};

// Common mode, batch flag clear, custom colours 1..15 the record's colours in the full list's
// order and 16 black.
SettingsFlags DefaultSettingsFlags(const CoreClient::FontColorDesc& colors);
// The payload read from `bytes` over `flags`: a field the payload is too short for keeps the
// value it had (the defaults), bytes after the 66 are ignored.
void ReadSettingsFlags(CoreClient::CoreStream& bytes, SettingsFlags& flags);
bool WriteSettingsFlags(CoreClient::CoreStream& bytes, const SettingsFlags& flags);
// The program folder (with or without its trailing separator), then "User\SetFlags.dat".
std::wstring SettingsFlagsPath(const std::wstring& programFolder);
// Through the core: ReadBytesFromFile into `fresh`; any failure gives the defaults.
SettingsFlags LoadSettingsFlags(const std::wstring& path, CoreClient::CoreStream& fresh,
                                const CoreClient::FontColorDesc& colors);
// The result is not checked: the flags are a convenience.
void SaveSettingsFlags(const std::wstring& path, CoreClient::CoreStream& fresh, const SettingsFlags& flags);

// ---- colour list -------------------------------------------------------------------------

struct ColorItem {
    const wchar_t* text;
    uint32_t CoreClient::FontColorDesc::* member;
};
const int kFullColorItems = 15;
const int kCommonColorItems = 8;
// The full list's items in their order; the common list is the first seven and the last.
extern const ColorItem kColorItems[kFullColorItems];
std::vector<const ColorItem*> ColorListItems(bool commonOnly);
// The members' colours in list order.
std::vector<uint32_t> ColorListColors(const CoreClient::FontColorDesc& colors, bool commonOnly);
// The list's colours back into their members; members the mode does not show stay.
void StoreColorListColors(const std::vector<uint32_t>& listColors, bool commonOnly, CoreClient::FontColorDesc& colors);
const wchar_t* ColorListTooltip(bool commonOnly);

// ---- visibility-priority list ------------------------------------------------------------

const uint8_t kPriorityKinds = 6;
struct PriorityItem {
    uint8_t id = 0;
    bool enabled = false;
};
extern const wchar_t kDefaultRestrainRule[];  // "5-4-3-2-1-0"
extern const wchar_t kDefaultEnableList[];    // "5,4,3,2,1,0"

// The kind's text, or null for an id above 5.
const wchar_t* PriorityKindText(uint8_t id);
// The items from the two texts, parsed by the core; a parse failure is returned, an id above
// 5 fails with 0xFFFF0000 and leaves `items` empty.
Status BuildPriorityItems(const std::wstring& order, const std::wstring& enable, std::vector<PriorityItem>& items);
// As above, and on any failure once more from the default texts; a second failure is returned.
Status BuildPriorityItemsOrDefault(const std::wstring& order, const std::wstring& enable,
                                   std::vector<PriorityItem>& items);
// "5-4-3-2-1-0": the ids in order; "5,3": the enabled ids in order, "" when none is.
std::wstring PriorityOrderText(const std::vector<PriorityItem>& items);
std::wstring PriorityEnableText(const std::vector<PriorityItem>& items);
// One place up (towards index 0) or down; 0xFFFF0000 at the end it would leave.
Status MovePriorityItem(std::vector<PriorityItem>& items, int index, bool up);
// The batch command's item caption: "全部启用" while the flag is set, else "全部禁用".
const wchar_t* BatchEnableCaption(bool batchCleared);

// ---- font page ---------------------------------------------------------------------------

// Blanks around a combo box's text removed.
std::wstring TrimFontText(const std::wstring& text);
// A typed key passes when it is Backspace, or while the trimmed text is shorter than 31
// characters or a selection will be replaced.
bool FontKeyAllowed(bool backspace, const std::wstring& text, bool hasSelection);

struct FontNames {
    bool filled = false;  // the page was filled during this opening
    std::wstring chinese;
    std::wstring date;
};
enum class FontFault { None, ChineseEmpty, DateEmpty };
// Nothing when the page was not filled. A preview takes each non-empty name; at OK an empty
// name is a fault (and nothing is written), else both names are.
FontFault ReadFontNames(const FontNames& names, bool preview, CoreClient::FontColorDesc& colors);
// "中文字体名称不能为空", "日期字体名称不能为空", or "".
const wchar_t* FontFaultText(FontFault fault);

}  // namespace Dialogs
