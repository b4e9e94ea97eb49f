/*
 * Keeps one table of festival entries in step with the view's lines, the core's name index and the
 * matches of the last search. Loading or importing replaces the table through LoadRows; storing
 * and exporting split it again into the core's three row lists. Entries of one kind sit in one
 * unbroken run, which the insert and duplicate scans rely on. A single insert or delete takes the
 * index entries from the changed position to the end out, alters the table, then indexes that tail
 * again under its new positions. Init must come first: until then loading, storing and changing
 * entries answer kBadCall.
 */
#include "FestaListModel.h"

#include <algorithm>

#include "Actions.h"
#include "FestaTexts.h"
#include "TextTrim.h"

namespace Dialogs {
namespace {

using CoreClient::FestaRow;
using CoreClient::kFalse;
using CoreClient::kTrue;
using CoreClient::VBool;

VBool Flag(bool value) { return value ? kTrue : kFalse; }

// Rows 1..n of a core client list, element 0 being the empty row.
template <class Rows, class Visit>
void ForEachRow(const Rows& rows, Visit visit) {
    // Starting at 1 skips the empty row; a list holding only that row, or nothing at all, visits
    // nothing.
    for (size_t k = 1; k < rows.size(); ++k) visit(rows[k]);
}

}  // namespace

Status FestaListModel::Init(FestaListView* view) {
    // A second call keeps the first view and the loaded table; only Release makes a new view
    // possible.
    if (m_initialised) return 0;
    m_view = view;
    m_table.clear();
    ForgetMatches();
    m_searchText.clear();
    m_haveOpened = false;
    m_initialised = true;
    return 0;
}

void FestaListModel::Release() {
    if (!m_initialised) return;
    // Must run while m_initialised and m_view are still set: unloading refuses otherwise, and it
    // clears the lines through the view.
    UnloadFestaList();
    m_initialised = false;
    m_loading = false;
    m_view = nullptr;
}

// ---- loading and storing -------------------------------------------------------------------

Status FestaListModel::LoadFestaList(bool fromData) {
    if (!m_initialised) return kBadCall;
    // While this is set SetFestaEnabled does nothing, so a check mark reported during the fill
    // cannot alter the table. Each way out has to reset it.
    m_loading = true;
    CoreClient::FestaListResult fixed = CoreClient::GetFestaList(Flag(fromData));
    if (fixed.status != 0) {
        m_loading = false;
        return fixed.status;
    }
    // Both lists are fetched before LoadRows touches the table, so a failure of either leaves the
    // entries and lines as they were.
    CoreClient::RelayFestaListResult relay = CoreClient::GetRelayFestaList(Flag(fromData));
    if (relay.status != 0) {
        m_loading = false;
        return relay.status;
    }
    if (!fromData) {
        m_openedSolar = fixed.solar;
        m_openedLunar = fixed.lunar;
        m_haveOpened = true;
    }
    return LoadRows(fixed.lunar, fixed.solar, relay.relay);
}

Status FestaListModel::ImportFestaFile(const std::wstring& path) {
    if (!m_initialised) return kBadCall;
    m_loading = true;
    const std::wstring trimmed = CoreClient::TrimSpaces(path);
    CoreClient::FestaImportResult imported;
    // A path of blanks only becomes kBadCall here and takes the same failure exit as a refused
    // import, without calling the core.
    imported.status = trimmed.empty() ? kBadCall : 0;
    if (imported.status == 0) imported = CoreClient::ImportFestaList(trimmed);
    if (imported.status != 0) {
        m_loading = false;
        return imported.status;
    }
    return LoadRows(imported.lunar, imported.solar, imported.relay);
}

// Replaces the whole table and rebuilds everything derived from it. The order lunar, solar, relay
// sets up the one run per kind; the index is cleared before it is filled because the old positions
// no longer apply.
Status FestaListModel::LoadRows(const std::vector<FestaRow>& lunar, const std::vector<FestaRow>& solar,
                                const std::vector<CoreClient::RelayFestaRow>& relay) {
    m_table.clear();
    auto add = [this](FestaKind kind, const FestaRow& row) {
        FestaListEntry entry;
        entry.kind = kind;
        // Row() picks its member by kind, so the kind has to be set first.
        entry.Row() = row;
        m_table.push_back(entry);
    };
    ForEachRow(lunar, [&](const FestaRow& row) { add(LunarFesta, row); });
    ForEachRow(solar, [&](const FestaRow& row) { add(SolarFesta, row); });
    ForEachRow(relay, [&](const FestaRow& row) { add(RelayFesta, row); });
    CoreClient::ClearFestaIndex();
    IndexRange(1, Count());
    FillLines();
    if (m_view) m_view->ClearSearchText();
    m_searchText.clear();
    ForgetMatches();
    m_loading = false;
    return 0;
}

// Each list begins with the empty row the core expects at element 0. Two lunar entries and one
// solar entry give a lunar list of 3, a solar list of 2 and a relay list of 1. The table order
// within a kind is kept.
void FestaListModel::BuildRowLists(std::vector<FestaRow>& solar, std::vector<FestaRow>& lunar,
                                   std::vector<CoreClient::RelayFestaRow>& relay) const {
    solar.assign(1, FestaRow());
    lunar.assign(1, FestaRow());
    relay.assign(1, FestaRow());
    for (const FestaListEntry& entry : m_table) {
        switch (entry.kind) {
        case SolarFesta: solar.push_back(entry.fixed); break;
        case LunarFesta: lunar.push_back(entry.fixed); break;
        case RelayFesta: relay.push_back(entry.relay); break;
        }
    }
}

Status FestaListModel::StoreFestaList() {
    if (!m_initialised) return kBadCall;
    std::vector<FestaRow> solar, lunar, relay;
    BuildRowLists(solar, lunar, relay);
    Status status = CoreClient::SetFestaList(solar, lunar);
    if (status != 0) return status;
    status = CoreClient::SetRelayFestaList(relay);
    // The fixed-date file is already new: put back what the opening read, so that the two user
    // files stay a pair. Its own failure leaves nothing better to do; the first status is told.
    if (status != 0 && m_haveOpened) CoreClient::SetFestaList(m_openedSolar, m_openedLunar);
    return status;
}

Status FestaListModel::ExportFestaFile(const std::wstring& path) {
    if (!m_initialised) return kBadCall;
    const std::wstring trimmed = CoreClient::TrimSpaces(path);
    if (trimmed.empty()) return kBadCall;
    std::vector<FestaRow> solar, lunar, relay;
    BuildRowLists(solar, lunar, relay);
    return CoreClient::ExportFestaList(trimmed, solar, lunar, relay);
}

Status FestaListModel::UnloadFestaList() {
    if (!m_initialised) return kBadCall;
    if (m_view) {
        m_view->ClearSearchText();
        m_view->ClearLines();
    }
    m_searchText.clear();
    ForgetMatches();
    // Comes before the table is cleared, as Count() and the index texts are read from it. The full
    // range ends in a single clear of the index, also when the table is empty.
    Status status = RemoveIndexRange(1, Count());
    m_table.clear();
    return status;
}

// ---- lines and index -----------------------------------------------------------------------

void FestaListModel::FillLines() {
    if (!m_view) return;
    m_view->ClearLines();
    m_view->BeginFill(Count());
    for (int k = 0; k < Count(); ++k) {
        m_view->InsertLine(k, GetFestaListText(m_table[static_cast<size_t>(k)]));
        // InsertLine leaves a line unchecked, so the stored flag is set separately.
        m_view->SetLineChecked(k, m_table[static_cast<size_t>(k)].Row().m_blEnabled != kFalse);
    }
    m_view->EndFill();
    if (Count() > 0) m_view->SelectLine(0);
}

// Enters positions from..to, both included, under the texts of table slots from - 1..to - 1. The
// table must already have its new order when this is called.
Status FestaListModel::IndexRange(int from, int to) {
    if (m_table.empty()) return 0;
    if (from > to) std::swap(from, to);
    if (from < 1 || to > Count()) return kBadCall;
    for (int k = from; k <= to; ++k) CoreClient::BuildFestaIndex(GetFestaIndexText(m_table[static_cast<size_t>(k - 1)]), k);
    return 0;
}

// The reverse of IndexRange, to be called while the table still holds the old entries, since the
// texts to remove come from it. A range covering the whole table, or an empty table, clears the
// index in one call.
Status FestaListModel::RemoveIndexRange(int from, int to) {
    if (from > to) std::swap(from, to);
    if (m_table.empty() || (from <= 1 && to == Count())) return CoreClient::ClearFestaIndex();
    if (from < 1 || to > Count()) return kBadCall;
    for (int k = from; k <= to; ++k) CoreClient::RemoveFestaIndex(GetFestaIndexText(m_table[static_cast<size_t>(k - 1)]));
    return 0;
}

// ---- entries -------------------------------------------------------------------------------

bool FestaListModel::IsValidLine(int listIndex) const {
    // Tests the view and the table, as a line must exist in both; without a view no line is valid.
    return m_view && listIndex >= 0 && listIndex < m_view->LineCount() && listIndex < Count();
}

Status FestaListModel::IsValidFestaEntry(int position) const {
    if (!m_initialised) return kBadCall;
    return position >= 1 && position <= Count() ? 0 : kBadCall;
}

Status FestaListModel::GetFestaEntry(int listIndex, FestaListEntry& entry) const {
    if (!m_initialised || !IsValidLine(listIndex)) return kBadCall;
    entry = m_table[static_cast<size_t>(listIndex)];
    return 0;
}

// Both entries must be of the same kind, which FindFestaInsertPos checks first; the existing kind
// alone chooses the comparison. For a relay row m_byDay is the week sequence, so the weekday is
// needed as a third part of the key.
bool FestaListModel::OrdersBefore(const FestaListEntry& existing, const FestaListEntry& added) const {
    const FestaRow& a = existing.Row();
    const FestaRow& b = added.Row();
    VBool before = kFalse;
    Status status;
    if (existing.kind == RelayFesta) {
        status = CoreClient::CompareRelayFestaKeys(a.m_byMonth, a.m_byDay, a.m_byWeekday, b.m_byMonth, b.m_byDay,
                                                   b.m_byWeekday, before);
    } else {
        status = CoreClient::CompareFestaKeys(a.m_byMonth, a.m_byDay, Flag(existing.kind == LunarFesta), b.m_byMonth,
                                              b.m_byDay, Flag(added.kind == LunarFesta), before);
    }
    return status != 0 || before != kFalse;
}

// Skips to the run of the entry's kind, then passes the rows that order before it. The answer is
// the first row that does not, or the first row of another kind. With lunar rows at 1 and 2 and a
// solar row at 3, a lunar entry later than both gets position 3. If the kind is absent or its run
// reaches the end, the entry is appended, with position holding the current count.
FestaInsertPos FestaListModel::FindFestaInsertPos(const FestaListEntry& entry) const {
    FestaInsertPos answer{Count(), true};
    int first = 0;
    while (first < Count() && m_table[static_cast<size_t>(first)].kind != entry.kind) ++first;
    if (first == Count()) return answer;
    for (int k = first; k < Count(); ++k) {
        const FestaListEntry& existing = m_table[static_cast<size_t>(k)];
        if (existing.kind != entry.kind || !OrdersBefore(existing, entry)) return FestaInsertPos{k + 1, false};
    }
    return answer;
}

Status FestaListModel::InsertFestaEntry(const FestaListEntry& entry, bool enabled) {
    if (!m_initialised || !m_view) return kBadCall;
    const FestaInsertPos at = FindFestaInsertPos(entry);
    const int n = Count();
    // With 3 entries, appending gives position 3 and slot 3, while inserting at position 2 gives
    // slot 1. The index is then redone from position 3 or 2 up to 4.
    const int index = at.append ? at.position : at.position - 1;  // the new line and table slot
    m_view->InsertLine(index, GetFestaListText(entry));
    // Positions from here on are about to shift by one. The max covers the empty table, where an
    // append answers position 0.
    RemoveIndexRange(std::max(at.position, 1), n);
    m_table.insert(m_table.begin() + index, entry);
    Status status = IndexRange(std::max(at.position, 1), n + 1);
    // Takes the entry out of the table again, indexes the old tail and removes the line, so that
    // the three agree as before the call.
    if (status != 0) {
        m_table.erase(m_table.begin() + index);
        IndexRange(std::max(at.position, 1), Count());
        m_view->RemoveLine(index);
        return status;
    }
    // The parameter decides the flag, whatever the passed entry carried.
    m_table[static_cast<size_t>(index)].Row().m_blEnabled = Flag(enabled);
    m_view->SetLineChecked(index, enabled);
    m_view->SelectLine(index);
    RefreshMatches();
    return 0;
}

Status FestaListModel::DeleteFestaEntry(int listIndex) {
    if (!m_initialised || !IsValidLine(listIndex)) return kBadCall;
    const int p = listIndex + 1, n = Count();
    m_view->RemoveLine(listIndex);
    RemoveIndexRange(p, n);
    m_table.erase(m_table.begin() + listIndex);
    // After deleting the last position nothing is left to renumber. With 3 entries the range would
    // be 3 to 2, which IndexRange would swap and reject.
    if (p != n) IndexRange(p, n - 1);
    RefreshMatches();
    return 0;
}

Status FestaListModel::RestoreFestaEntry(int listIndex, const FestaListEntry& entry, bool enabled) {
    // listIndex may equal Count(), unlike in the other methods: the deleted entry may have been
    // the last line.
    if (!m_initialised || !m_view || listIndex < 0 || listIndex > Count() || listIndex > m_view->LineCount()) {
        return kBadCall;
    }
    const int p = listIndex + 1, n = Count();
    if (p <= n) RemoveIndexRange(p, n);
    m_table.insert(m_table.begin() + listIndex, entry);
    m_table[static_cast<size_t>(listIndex)].Row().m_blEnabled = Flag(enabled);
    m_view->InsertLine(listIndex, GetFestaListText(entry));
    m_view->SetLineChecked(listIndex, enabled);
    IndexRange(p, n + 1);
    m_view->SelectLine(listIndex);
    RefreshMatches();
    return 0;
}

Status FestaListModel::DisplayFestaFirst(int listIndex) {
    FestaListEntry entry;
    // A copy is needed, because the delete below destroys the table's own element.
    Status status = GetFestaEntry(listIndex, entry);
    if (status != 0) return status;
    const bool enabled = entry.Row().m_blEnabled != kFalse;
    status = DeleteFestaEntry(listIndex);
    if (status != 0) return status;
    status = InsertFestaEntry(entry, enabled);
    if (status != 0) RestoreFestaEntry(listIndex, entry, enabled);
    return status;
}

Status FestaListModel::IsFestaFirstOfDate(int listIndex, bool& first) const {
    if (!m_initialised || !IsValidLine(listIndex)) return kBadCall;
    // Looking at the previous line is enough as long as entries of one date stand next to each
    // other.
    first = listIndex == 0 ||
            !SameFestaKey(m_table[static_cast<size_t>(listIndex - 1)], m_table[static_cast<size_t>(listIndex)]);
    return 0;
}

Status FestaListModel::IsDuplicateFesta(const FestaListEntry& entry, int excludedPosition, bool& duplicate) const {
    if (!m_initialised) return kBadCall;
    duplicate = false;
    const std::wstring name = StripFestaBlanks(entry.Row().m_strName);
    int k = 0;
    while (k < Count() && m_table[static_cast<size_t>(k)].kind != entry.kind) ++k;
    for (; k < Count() && m_table[static_cast<size_t>(k)].kind == entry.kind; ++k) {
        const FestaListEntry& existing = m_table[static_cast<size_t>(k)];
        // excludedPosition is 1-based and lets an edited entry skip itself; 0 excludes nothing.
        if (k + 1 != excludedPosition && SameFestaKey(existing, entry) &&
            StripFestaBlanks(existing.Row().m_strName) == name) {
            duplicate = true;
            return 0;
        }
    }
    return 0;
}

// ---- check marks ---------------------------------------------------------------------------

Status FestaListModel::SetFestaEnabled(int listIndex, bool enabled) {
    // Comes before the other checks, so a call during loading answers 0 whatever the line.
    if (m_loading) return 0;
    if (!m_initialised || !IsValidLine(listIndex)) return kBadCall;
    m_table[static_cast<size_t>(listIndex)].Row().m_blEnabled = Flag(enabled);
    m_view->SetLineChecked(listIndex, enabled);
    return 0;
}

Status FestaListModel::GetFestaEnabled(int listIndex, bool& enabled) const {
    if (!m_initialised || !IsValidLine(listIndex)) return kBadCall;
    enabled = m_table[static_cast<size_t>(listIndex)].Row().m_blEnabled != kFalse;
    return 0;
}

Status FestaListModel::SetAllFestasEnabled(bool enabled) {
    if (!m_initialised || !m_view) return kBadCall;
    // Selection is put back after the loop; -1 stands for none and is restored as such.
    const int selected = m_view->SelectedLine();
    for (int k = 0; k < m_view->LineCount(); ++k) SetFestaEnabled(k, enabled);
    m_view->SelectLine(selected);
    return 0;
}

// ---- search --------------------------------------------------------------------------------

void FestaListModel::ForgetMatches() {
    m_matches.clear();
    m_cursor = 0;
}

void FestaListModel::SearchFesta(const std::wstring& text) {
    if (!m_initialised) return;
    // Kept even when nothing is found, so that RefreshMatches can repeat the search after an
    // insert or delete.
    m_searchText = text;
    ForgetMatches();
    CoreClient::IndexListResult found = CoreClient::SearchFestaIndex(text);
    if (found.status != 0 || !m_view) return;
    for (size_t k = 1; k < found.indices.size(); ++k) {
        const int line = found.indices[k] - 1;
        if (line >= 0 && line < m_view->LineCount()) {
            m_view->SelectLine(line);
            m_matches.assign(found.indices.begin() + 1, found.indices.end());
            m_cursor = static_cast<int>(k) + 1;
            return;
        }
    }
}

void FestaListModel::RefreshMatches() {
    if (m_matches.empty() && m_searchText.empty()) return;
    ForgetMatches();
    if (m_searchText.empty() || !m_view) return;
    CoreClient::IndexListResult found = CoreClient::SearchFestaIndex(m_searchText);
    if (found.status != 0 || found.indices.size() < 2) return;
    m_matches.assign(found.indices.begin() + 1, found.indices.end());
    // The next Enter goes on after the line the user sees selected.
    const int selected = m_view->SelectedLine();
    m_cursor = static_cast<int>(m_matches.size()) + 1;
    for (size_t k = 0; k < m_matches.size(); ++k) {
        if (m_matches[k] - 1 > selected) {
            m_cursor = static_cast<int>(k) + 1;
            break;
        }
    }
}

int FestaListModel::SelectNextFestaMatch() {
    if (m_matches.empty() || m_cursor == 0) {
        m_cursor = 0;
        return -1;
    }
    const int count = static_cast<int>(m_matches.size());
    if (m_cursor > count) {
        // Past the last match the call answers -1 once and starts over with the next call. A
        // single match is not selected again, as its cursor stays past the end.
        if (count >= 2) m_cursor = 1;
        return -1;
    }
    for (int k = m_cursor; k <= count; ++k) {
        const int line = m_matches[static_cast<size_t>(k - 1)] - 1;
        if (m_view && line >= 0 && line < m_view->LineCount()) {
            m_view->SelectLine(line);
            m_cursor = k + 1;
            return 0;
        }
    }
    // None of the remaining matches has a line, so the whole search result is dropped.
    ForgetMatches();
    return -1;
}

}  // namespace Dialogs
