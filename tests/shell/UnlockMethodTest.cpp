// The way back from lock mode.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "UnlockMethod.h"
#include "common/ActionCodes.h"

using namespace Velmora;

namespace {

CoreClient::HotkeyRow Row(int32_t key, int32_t modifiers, int32_t action, const wchar_t* parameters = L"") {
    CoreClient::HotkeyRow row;
    row.m_lngVirtualKey = key;
    row.m_lngModifiers = modifiers;
    row.m_lngActionCode = action;
    row.m_strParameters = parameters;
    return row;
}

// Success puts a default row ahead of the given ones, so a case's own rows start at index 1, and
// List({}) still holds one blank row. Any other status leaves the rows empty, even when some were
// passed, as in the 3001 case.
CoreClient::HotkeyListResult List(std::initializer_list<CoreClient::HotkeyRow> rows, uint32_t status = 0) {
    CoreClient::HotkeyListResult list;
    list.status = status;
    if (status == 0) {
        list.rows.push_back(CoreClient::HotkeyRow());
        list.rows.insert(list.rows.end(), rows);
    }
    return list;
}

}  // namespace

// A registered hotkey goes before the tray: with temp and toggle listed and only Ctrl+L
// registered, the choice is 'L' with empty parameters although the tray is there too. The tray
// counts only when no listed unlock action is registered; 'N' is registered in some cases but
// never chosen.
TEST(UnlockMethod, FirstRegisteredUnlockHotkeyThenTheTrayThenNone) {
    const int32_t alt = 1, ctrl = 2;
    const auto temp = Row('Z', alt, Calendar::TempUnlock, L"x");
    const auto toggle = Row('L', ctrl, Calendar::ToggleLock);
    const auto other = Row('N', alt, Calendar::NextMonth);
    struct Case {
        const char* what;
        CoreClient::HotkeyListResult list;
        std::set<std::pair<int32_t, int32_t>> registered;
        bool tray;
        bool available;
        int32_t key;
        const wchar_t* parameters;
    } cases[] = {
        {"the first unlock hotkey", List({other, temp, toggle}), {{'Z', alt}, {'L', ctrl}, {'N', alt}}, false, true,
         'Z', L"x"},
        {"a taken TempUnlock gives way to ToggleLock", List({temp, toggle}), {{'L', ctrl}}, true, true, 'L', L""},
        {"no registered unlock hotkey: the tray", List({temp, other}), {{'N', alt}}, true, true, 0,
         L"UnlockBySysTray"},
        {"no way back", List({temp, other}), {{'N', alt}}, false, false, 0, L""},
        {"an empty list and the tray", List({}), {}, true, true, 0, L"UnlockBySysTray"},
        {"a failed list offers no lock even with the tray", List({temp}, 3001), {{'Z', alt}}, true, false, 0, L""},
    };
    for (const Case& c : cases) {
        // The lambda answers from the case's own set, so no hotkey is taken from the system. Key
        // and modifiers must both match.
        UnlockChoice choice = ChooseUnlockFrom(
            c.list, [&](int32_t key, int32_t modifiers) { return c.registered.count({key, modifiers}) > 0; }, c.tray);
        EXPECT_EQ(c.available, choice.lockAvailable) << c.what;
        EXPECT_EQ(c.key, choice.record.m_lngVirtualKey) << c.what;
        EXPECT_EQ(std::wstring(c.parameters), choice.record.m_strParameters) << c.what;
        // Key 0 covers both the tray and no choice at all; the parameter string tells them apart.
        if (c.key == 0) EXPECT_EQ(0, choice.record.m_lngActionCode) << c.what;
    }
}
