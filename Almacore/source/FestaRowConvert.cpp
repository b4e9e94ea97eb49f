/*
 * Converts between rows and keys with festivals. RowOfFesta fills the fields that both row types
 * share, and each RowOfEntry then adds its own key fields.
 */
#include "FestaRowConvert.h"

namespace Calendar {

namespace {

// The festival's half of a row; the key's half is the caller's.
template <class Row>
Row RowOfFesta(const CFestaInfo& festa) {
    Row row;
    row.name = festa.FestaName;
    row.detail = festa.FestaDetail;
    row.startYear = festa.StartYear;
    row.enabled = festa.IfEnable != 0 ? 1 : 0;
    return row;
}

}  // namespace

CFestaKey KeyOfRow(const FestaRow& row) {
    return CFestaKey(row.month, row.day, row.kind == 1 ? kSolarFestaType : kLunarFestaType);
}

CRelayFestaKey KeyOfRow(const RelayFestaRow& row) { return CRelayFestaKey(row.month, row.sequence, row.weekday); }

FestaRow RowOfEntry(const CFestaKey& key, const CFestaInfo& festa) {
    FestaRow row = RowOfFesta<FestaRow>(festa);
    row.month = key.FestaMonth;
    row.day = key.FestaDay;
    // Only 1 or 0 is written, so a row that came in with kind 2 is stored as lunar and goes out
    // with kind 0.
    row.kind = key.IsSolar() ? 1 : 0;
    return row;
}

RelayFestaRow RowOfEntry(const CRelayFestaKey& key, const CFestaInfo& festa) {
    RelayFestaRow row = RowOfFesta<RelayFestaRow>(festa);
    row.month = key.FestaMonth;
    row.sequence = key.FestaWeekDaySeq;
    row.weekday = key.FestaWeekDay;
    return row;
}

}  // namespace Calendar
