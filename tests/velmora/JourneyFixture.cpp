/*
 * Helpers the journey's steps and its fixture call: text narrowed for failure messages, today's
 * date, the hotkeys the user brings, and two checks on what the month shows, one of its lunar day
 * texts and one of a captured label's pixels. Nothing is kept between calls but the set of lunar
 * day names, built on first use.
 */
#include "JourneyFixture.h"

#include <set>

#include "common/ActionCodes.h"

namespace JourneyTest {

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

void PrintTo(const Version& version, std::ostream* out) { *out << Narrow(version.name); }

SYSTEMTIME Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

std::vector<HotkeySpec> UserHotkeys() {
    std::vector<HotkeySpec> hotkeys = {{'Z', MOD_ALT, Calendar::TempUnlock, ""}};
    for (int key = 0; key < MonthHotkeys::kKeyCount; ++key)
        hotkeys.push_back({MonthHotkeys::VirtualKeyOf(static_cast<MonthHotkeys::MonthKey>(key)),
                           MonthHotkeys::kModifiers, static_cast<int>(MonthHotkeys::kActionOfKey[key]), ""});
    return hotkeys;
}

bool IsPlainLunarDay(const std::wstring& text) {
    static const std::set<std::wstring> names = [] {
        std::set<std::wstring> all;
        const wchar_t* tens[] = {L"初", L"十", L"廿"};
        const wchar_t* units[] = {L"一", L"二", L"三", L"四", L"五", L"六", L"七", L"八", L"九", L"十"};
        for (int t = 0; t < 3; ++t)
            for (int u = 0; u < 10; ++u) all.insert(std::wstring(tens[t]) + units[u]);
        // Of the three pairs ending in 十 only 初十 names a day; the 20th and 30th are 二十 and 三十, so
        // thirty names remain.
        all.erase(L"十十");
        all.erase(L"廿十");
        all.insert(L"二十");
        all.insert(L"三十");
        return all;
    }();
    return names.count(text) != 0;
}

int CountColour(const Driver::Pixels& pixels, uint32_t rgb) {
    int count = 0;
    for (uint32_t pixel : pixels.bgra) count += pixel == rgb;
    return count;
}

}  // namespace JourneyTest
