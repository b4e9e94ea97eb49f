// Between the festival rows of the action protocol and the festival sets: a row is one
// festival together with its key, a set keeps the festivals of one key in one list.
#pragma once
#include "CFestaInfosSet.h"
#include "CRelayFestaInfosSet.h"
#include "common/FestaRows.h"

namespace Calendar {

// Kind 1 is a Gregorian date; every other kind a lunar one.
CFestaKey KeyOfRow(const FestaRow& row);
CRelayFestaKey KeyOfRow(const RelayFestaRow& row);

// The row's festival; its enabled flag is stored as 0 or 1.
template <class Row>
CFestaInfo FestaOfRow(const Row& row) {
    CFestaInfo festa;
    festa.FestaName = row.name;
    festa.FestaDetail = row.detail;
    festa.StartYear = row.startYear;
    festa.IfEnable = row.enabled != 0 ? 1 : 0;
    return festa;
}

FestaRow RowOfEntry(const CFestaKey& key, const CFestaInfo& festa);
RelayFestaRow RowOfEntry(const CRelayFestaKey& key, const CFestaInfo& festa);

// Each row's festival goes to the end of its key's list, so rows of one key keep their order.
template <class Rows, class Map>
void AddRowsToMap(const Rows& rows, Map& map) {
    for (const auto& row : rows) map[KeyOfRow(row)].push_back(FestaOfRow(row));
}

// One row per festival, in key order and, within a key, in list order.
template <class Map, class Rows>
void AppendRowsOfMap(const Map& map, Rows& rows) {
    for (const auto& entry : map)
        for (const CFestaInfo& festa : entry.second) rows.push_back(RowOfEntry(entry.first, festa));
}

}  // namespace Calendar
