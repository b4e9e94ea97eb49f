// The working copy of the user's festival lists while the festival list window is open: one
// table of entries, lunar, Gregorian and weekday-relative side by side, kept in step with the
// window's lines and the core's festival-name index at every change. Reaches the core only
// through the core client's wrappers and the window only through FestaListView, so it runs
// natively on the core's dispatcher too.
//
// Positions are 1-based (position p is line p - 1); list indices are 0-based lines.
#pragma once
#include <string>
#include <vector>

#include "FestaListEntry.h"
#include "FestaListView.h"

namespace Dialogs {

struct FestaInsertPos {
    int position = 0;
    bool append = false;
};

class FestaListModel {
public:
    // Empty table, no matches; the view is the window's list. Already initialised: 0.
    Status Init(FestaListView* view);
    // Unloads and forgets the view.
    void Release();
    bool IsInitialised() const { return m_initialised; }

    // The user's lists (fromData false, also the copy OK sends back when the second store
    // fails) or the shipped ones.
    Status LoadFestaList(bool fromData);
    Status ImportFestaFile(const std::wstring& path);
    // Both lists to the user files. When the weekday-relative list fails after the fixed-date
    // list was stored, the fixed-date list is stored back as it was read at opening, so the two
    // user files never end out of step.
    Status StoreFestaList();
    Status ExportFestaFile(const std::wstring& path);
    // Empties the search box, matches, lines, index and table. Answers the index's failure
    // (the table is emptied all the same) for the window's message.
    Status UnloadFestaList();

    int Count() const { return static_cast<int>(m_table.size()); }
    Status GetFestaEntry(int listIndex, FestaListEntry& entry) const;
    Status InsertFestaEntry(const FestaListEntry& entry, bool enabled);
    Status DeleteFestaEntry(int listIndex);
    // Puts an entry that was just deleted back at its old line with its flag and its index
    // (a failed insert after a delete must never lose it).
    Status RestoreFestaEntry(int listIndex, const FestaListEntry& entry, bool enabled);
    Status SetFestaEnabled(int listIndex, bool enabled);
    Status GetFestaEnabled(int listIndex, bool& enabled) const;
    Status SetAllFestasEnabled(bool enabled);
    // Moves the entry before every other entry of its date. A failed insert puts it back where
    // it was, with its flag, and answers the insert's status.
    Status DisplayFestaFirst(int listIndex);
    Status IsFestaFirstOfDate(int listIndex, bool& first) const;
    Status IsValidFestaEntry(int position) const;
    // Name compared with blanks removed (the core's own rule), so that storing can never fail
    // on a name that differs only by blanks.
    Status IsDuplicateFesta(const FestaListEntry& entry, int excludedPosition, bool& duplicate) const;
    FestaInsertPos FindFestaInsertPos(const FestaListEntry& entry) const;
    void SearchFesta(const std::wstring& text);
    // 0 when a line was selected, -1 otherwise.
    int SelectNextFestaMatch();

    bool IsLoading() const { return m_loading; }
    const std::vector<FestaListEntry>& Table() const { return m_table; }
    const std::vector<int>& Matches() const { return m_matches; }
    int MatchCursor() const { return m_cursor; }

private:
    Status LoadRows(const std::vector<CoreClient::FestaRow>& lunar, const std::vector<CoreClient::FestaRow>& solar,
                    const std::vector<CoreClient::RelayFestaRow>& relay);
    void BuildRowLists(std::vector<CoreClient::FestaRow>& solar, std::vector<CoreClient::FestaRow>& lunar,
                       std::vector<CoreClient::RelayFestaRow>& relay) const;
    Status IndexRange(int from, int to);
    Status RemoveIndexRange(int from, int to);
    void FillLines();
    void ForgetMatches();
    // After a change of the table: the last search again, the selection kept.
    void RefreshMatches();
    // Does the existing entry's key order before the new one's? A failing comparison counts as yes.
    bool OrdersBefore(const FestaListEntry& existing, const FestaListEntry& added) const;
    bool IsValidLine(int listIndex) const;

    bool m_initialised = false;
    bool m_loading = false;
    FestaListView* m_view = nullptr;
    std::vector<FestaListEntry> m_table;
    std::vector<int> m_matches;  // positions of the last search, ascending
    int m_cursor = 0;            // 1-based number of the next match to try; 0: none
    std::wstring m_searchText;
    // The user's fixed-date lists as read at the last opening (what a failed second store sends
    // back); a reset or an import leaves them alone.
    std::vector<CoreClient::FestaRow> m_openedSolar, m_openedLunar;
    bool m_haveOpened = false;
};

}  // namespace Dialogs
