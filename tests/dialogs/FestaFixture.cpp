/*
 * Builds festival entries for the tests and compares a list view with the model's table. Lunar,
 * Solar and Relay all go through Entry, which fills one row and marks it enabled, so a test that
 * needs a disabled entry has to switch it off itself.
 */
#include "FestaFixture.h"

namespace FestaTest {
namespace {

Dialogs::FestaListEntry Entry(Dialogs::FestaKind kind, uint8_t month, uint8_t day, uint8_t weekday,
                              const std::wstring& name, const std::wstring& detail) {
    Dialogs::FestaListEntry entry;
    entry.kind = kind;
    CoreClient::FestaRow& row = entry.Row();
    row.m_byMonth = month;
    row.m_byDay = day;
    row.m_byWeekday = weekday;
    row.m_strName = name;
    row.m_strDetail = detail;
    row.m_blEnabled = CoreClient::kTrue;
    return entry;
}

}  // namespace

Dialogs::FestaListEntry Lunar(uint8_t month, uint8_t day, const std::wstring& name, const std::wstring& detail) {
    return Entry(Dialogs::LunarFesta, month, day, 0, name, detail);
}
Dialogs::FestaListEntry Solar(uint8_t month, uint8_t day, const std::wstring& name, const std::wstring& detail) {
    return Entry(Dialogs::SolarFesta, month, day, 0, name, detail);
}
Dialogs::FestaListEntry Relay(uint8_t month, uint8_t sequence, uint8_t weekday, const std::wstring& name,
                              const std::wstring& detail) {
    // A relay row keeps its week sequence in the day field, so the sequence is passed as the day.
    return Entry(Dialogs::RelayFesta, month, sequence, weekday, name, detail);
}

void ExpectLinesMatchTable(const VectorView& view, const Dialogs::FestaListModel& model) {
    // A failed ASSERT leaves this function at once, so the loop never indexes the table with a
    // line it does not have.
    ASSERT_EQ(model.Table().size(), view.lines.size());
    for (size_t k = 0; k < view.lines.size(); ++k) {
        const Dialogs::FestaListEntry& entry = model.Table()[k];
        EXPECT_EQ(Dialogs::GetFestaListText(entry), view.lines[k].text) << k;
        EXPECT_EQ(entry.Row().m_blEnabled != CoreClient::kFalse, view.lines[k].checked) << k;
    }
}

}  // namespace FestaTest
