// The festival list model through the core's dispatcher: loading, insert positions, duplicates,
// first of date, the match cursor, storing with a failing second list, export and import.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Actions.h"
#include "FestaFixture.h"
#include "common/ActionCodes.h"

using namespace FestaTest;
using Dialogs::FestaListEntry;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string.
std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::wstring> Lines(const VectorView& view) {
    std::vector<std::wstring> texts;
    for (const Line& line : view.lines) texts.push_back(line.text);
    return texts;
}

struct FestaModel : FestaModelTest {
    // The user's lists become `entries` (rows of each kind in the order given) and are loaded.
    void LoadTable(const std::vector<FestaListEntry>& entries) {
        // The client's lists start at element 1, so each vector begins with one unused row and the
        // real rows are appended after it.
        std::vector<CoreClient::FestaRow> solar(1), lunar(1), relay(1);
        for (const FestaListEntry& e : entries) {
            (e.kind == Dialogs::SolarFesta ? solar : e.kind == Dialogs::LunarFesta ? lunar : relay).push_back(e.Row());
        }
        // Solar and lunar rows are stored together in one request and relay rows in another; the
        // model then reads both back from the core.
        ASSERT_EQ(0u, CoreClient::SetFestaList(solar, lunar));
        ASSERT_EQ(0u, CoreClient::SetRelayFestaList(relay));
        ASSERT_EQ(0u, model.LoadFestaList(false));
    }
};

}  // namespace

TEST_F(FestaModel, LoadsTheShippedListsLunarFirstAndSelectsLineZero) {
    int checksWhileLoading = 0;
    view.onCheck = [&](int index, bool checked) {
        // The ListView's notification of a check set while filling must not write back.
        if (model.IsLoading()) ++checksWhileLoading;
        // Writing the opposite value makes a write-back visible: the table's flag would no longer
        // agree with the line's check when the two are compared below.
        model.SetFestaEnabled(index, !checked);
    };
    ASSERT_EQ(0u, model.LoadFestaList(false));
    // The lambda refers to a local of this test, while the view lives on in the fixture until
    // after TearDown.
    view.onCheck = nullptr;
    ASSERT_EQ(124u, view.lines.size());
    // Indexed by the festival kind; 13 lunar, 96 solar and 15 relay entries make up the 124 lines.
    int kinds[3] = {0, 0, 0};
    for (const FestaListEntry& e : model.Table()) ++kinds[e.kind];
    EXPECT_EQ(13, kinds[Dialogs::LunarFesta]);
    EXPECT_EQ(96, kinds[Dialogs::SolarFesta]);
    EXPECT_EQ(15, kinds[Dialogs::RelayFesta]);
    EXPECT_EQ(L"[农历]01月01日 春节", view.lines.front().text);
    EXPECT_EQ(L"[阳历]11月第4个 星期四 感恩节", view.lines.back().text);
    EXPECT_EQ(0, view.selected);
    // Without at least one check reported during loading, the test would show nothing about
    // write-backs.
    EXPECT_GT(checksWhileLoading, 0);
    ExpectLinesMatchTable(view, model);
    int disabled = 0;
    for (const Line& line : view.lines) disabled += line.checked ? 0 : 1;
    EXPECT_EQ(27 + 8, disabled);  // the shipped disabled fixed-date and weekday-relative festivals
}

TEST_F(FestaModel, InsertPositions) {
    const std::vector<FestaListEntry> base = {Solar(1, 1, L"元旦"), Solar(5, 1, L"劳动节"), Solar(5, 1, L"劳动"),
                                              Solar(10, 1, L"国庆节"), Relay(5, 2, 0, L"母亲节")};
    struct Case {
        const char* what;
        FestaListEntry added;
        int line;
    } cases[] = {
        {"before the entries of an equal key", Solar(5, 1, L"新"), 1},
        {"after a smaller key, before a larger", Solar(3, 8, L"妇女节"), 1},
        {"end of its group, before the next kind", Solar(12, 25, L"圣诞节"), 4},
        {"first lunar entry at the very end", Lunar(1, 1, L"春节"), 5},
        {"relay key larger than all", Relay(11, 4, 4, L"感恩节"), 5},
        {"relay key smaller than all", Relay(3, 2, 4, L"肾脏日"), 4},
    };
    for (const Case& c : cases) {
        // Reloaded for every case, because the insert before it changed the table and with it the
        // expected line numbers.
        LoadTable(base);
        ASSERT_EQ(0u, model.InsertFestaEntry(c.added, true)) << c.what;
        EXPECT_EQ(Dialogs::GetFestaListText(c.added), view.lines[static_cast<size_t>(c.line)].text) << c.what;
        EXPECT_EQ(c.line, view.selected) << c.what;
        ExpectLinesMatchTable(view, model);
    }
    // Into an empty table, and a first weekday-relative entry after fixed-date ones.
    LoadTable({});
    ASSERT_EQ(0u, model.InsertFestaEntry(Relay(5, 2, 0, L"母亲节"), false));
    ASSERT_EQ(0u, model.InsertFestaEntry(Solar(1, 1, L"元旦"), true));
    ASSERT_EQ(0u, model.InsertFestaEntry(Lunar(8, 15, L"中秋"), true));
    EXPECT_EQ((std::vector<std::wstring>{L"[阳历]05月第2个 星期日 母亲节", L"[阳历]01月01日 元旦", L"[农历]08月15日 中秋"}),
              Lines(view));
    EXPECT_FALSE(view.lines[0].checked);
}

TEST_F(FestaModel, DuplicatesCompareNamesWithoutBlanksAndSkipTheExcludedPosition) {
    // Loading puts the lunar entry at position 1 and the solar one at position 2.
    LoadTable({Lunar(8, 15, L"中秋"), Solar(8, 15, L"中秋")});
    struct Case {
        FestaListEntry entry;
        // Positions count from 1, and 0 excludes nothing. Excluding 1 skips the lunar entry
        // itself, as an edit of that entry needs, so its own name is no duplicate.
        int excluded;
        bool duplicate;
    } cases[] = {
        {Lunar(8, 15, L"中 秋"), 0, true},   {Lunar(8, 15, L"中秋\t"), 0, true}, {Lunar(8, 15, L"中秋节"), 0, false},
        {Lunar(8, 16, L"中秋"), 0, false},   {Lunar(8, 15, L"中秋"), 1, false},  {Solar(8, 15, L" 中秋"), 0, true},
        {Relay(8, 1, 0, L"中秋"), 0, false},
    };
    for (const Case& c : cases) {
        // Starts as the wrong answer, so a call that never sets it fails the check.
        bool duplicate = !c.duplicate;
        ASSERT_EQ(0u, model.IsDuplicateFesta(c.entry, c.excluded, duplicate));
        EXPECT_EQ(c.duplicate, duplicate) << Dialogs::GetFestaListText(c.entry) << " excluded " << c.excluded;
    }
}

TEST_F(FestaModel, FirstOfDate) {
    LoadTable({Solar(5, 1, L"甲"), Solar(5, 1, L"乙"), Solar(5, 2, L"丙"), Relay(5, 1, 0, L"丁"), Relay(5, 1, 0, L"戊"),
               Lunar(5, 2, L"己")});
    // Table order: lunar, Gregorian, relay.
    const bool expected[] = {true, true, false, true, true, false};
    for (int line = 0; line < 6; ++line) {
        bool first = !expected[line];
        ASSERT_EQ(0u, model.IsFestaFirstOfDate(line, first));
        EXPECT_EQ(expected[line], first) << line;
    }
    bool first = false;
    EXPECT_EQ(Dialogs::kBadCall, model.IsFestaFirstOfDate(6, first));
}

TEST_F(FestaModel, DisplayFirstMovesBeforeTheOthersOfItsDate) {
    LoadTable({Solar(5, 1, L"甲"), Solar(5, 1, L"乙"), Solar(5, 2, L"丙")});
    // Switched off beforehand to show that the flag moves along with the entry.
    model.SetFestaEnabled(1, false);
    ASSERT_EQ(0u, model.DisplayFestaFirst(1));
    EXPECT_EQ((std::vector<std::wstring>{L"[阳历]05月01日 乙", L"[阳历]05月01日 甲", L"[阳历]05月02日 丙"}), Lines(view));
    EXPECT_FALSE(view.lines[0].checked);
    EXPECT_EQ(0, view.selected);
    ASSERT_EQ(0u, model.DisplayFestaFirst(0));  // already first: order unchanged
    EXPECT_EQ(L"[阳历]05月01日 乙", view.lines[0].text);
}

TEST_F(FestaModel, RestorePutsADeletedEntryBackWithItsFlagAndIndex) {
    LoadTable({Solar(5, 1, L"甲"), Solar(5, 1, L"乙"), Solar(5, 2, L"丙")});
    const std::vector<std::wstring> before = Lines(view);
    FestaListEntry kept;
    ASSERT_EQ(0u, model.GetFestaEntry(1, kept));
    ASSERT_EQ(0u, model.DeleteFestaEntry(1));
    // The entry returns to the given line, not to where its date would put it: an ordinary insert
    // would place 乙 before 甲. `kept` was read while enabled, so the false passed here is what
    // leaves the line unchecked.
    ASSERT_EQ(0u, model.RestoreFestaEntry(1, kept, false));
    EXPECT_EQ(before, Lines(view));
    EXPECT_FALSE(view.lines[1].checked);
    CoreClient::IndexListResult found = CoreClient::SearchFestaIndex(L"乙");
    ASSERT_EQ(0u, found.status);
    EXPECT_EQ((std::vector<int32_t>{0, 2}), found.indices);
}

TEST_F(FestaModel, MatchCursor) {
    LoadTable({Solar(1, 1, L"甲节"), Solar(2, 1, L"乙"), Solar(3, 1, L"丙节"), Solar(4, 1, L"丁节")});
    model.SearchFesta(L"节");
    EXPECT_EQ((std::vector<int>{1, 3, 4}), model.Matches());
    EXPECT_EQ(0, view.selected);
    EXPECT_EQ(0, model.SelectNextFestaMatch());
    EXPECT_EQ(2, view.selected);
    EXPECT_EQ(0, model.SelectNextFestaMatch());
    EXPECT_EQ(3, view.selected);
    EXPECT_EQ(-1, model.SelectNextFestaMatch());  // after the last: nothing, then from the first again
    EXPECT_EQ(3, view.selected);
    EXPECT_EQ(0, model.SelectNextFestaMatch());
    EXPECT_EQ(0, view.selected);

    // One match: Enter after it never selects again.
    model.SearchFesta(L"乙");
    EXPECT_EQ(1, view.selected);
    // The search has already selected the only match, so there is nothing further to step to.
    EXPECT_EQ(-1, model.SelectNextFestaMatch());
    EXPECT_EQ(-1, model.SelectNextFestaMatch());

    // No match: the selection stays.
    model.SearchFesta(L"无此节");
    EXPECT_EQ(1, view.selected);
    EXPECT_EQ(-1, model.SelectNextFestaMatch());
}

TEST_F(FestaModel, AnAddAboveTheMatchesSearchesAgainKeepingTheSelection) {
    LoadTable({Solar(2, 1, L"甲节"), Solar(3, 1, L"乙"), Solar(4, 1, L"丙节")});
    model.SearchFesta(L"节");
    EXPECT_EQ(0, view.selected);
    // Everything moves down one line: the old match at position 3 would now name 乙.
    ASSERT_EQ(0u, model.InsertFestaEntry(Solar(1, 1, L"元旦"), true));
    EXPECT_EQ(0, view.selected);
    std::vector<std::wstring> visited;
    // The matches are now positions 2 and 4 and neither is selected yet, so the first step goes to
    // 甲节 instead of passing over it.
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(0, model.SelectNextFestaMatch());
        visited.push_back(view.lines[static_cast<size_t>(view.selected)].text);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"[阳历]02月01日 甲节", L"[阳历]04月01日 丙节"}), visited);
    // A delete above them: the same.
    view.SelectLine(0);
    ASSERT_EQ(0u, model.DeleteFestaEntry(0));
    view.SelectLine(0);
    model.SearchFesta(L"节");
    ASSERT_EQ(0u, model.DeleteFestaEntry(1));  // 乙 goes; 丙节 moves up to line 1
    // The matches are now positions 1 and 2, and the step goes on to the second instead of back to
    // 甲节.
    EXPECT_EQ(0, model.SelectNextFestaMatch());
    EXPECT_EQ(L"[阳历]04月01日 丙节", view.lines[static_cast<size_t>(view.selected)].text);
}

TEST_F(FestaModel, SearchOfVanishedPositionsSelectsNothing) {
    LoadTable({Solar(2, 1, L"甲节"), Solar(3, 1, L"乙")});
    // An index entry the model never made, for a position beyond the list.
    ASSERT_EQ(0u, CoreClient::BuildFestaIndex(L"远方", 9));
    view.SelectLine(1);
    // Position 9 has no line in a table of two entries, so the selection stays and no match is
    // left to step to.
    model.SearchFesta(L"远方");
    EXPECT_EQ(1, view.selected);
    EXPECT_EQ(-1, model.SelectNextFestaMatch());
}

TEST_F(FestaModel, SearchFindsTheLastDayForms) {
    ASSERT_EQ(0u, model.LoadFestaList(false));
    for (const wchar_t* text : {L"最后一天", L"农历12月最后一天", L"12.最后一天"}) {
        // Each search starts from the same line, so a pass cannot come from the selection the
        // previous text left behind.
        view.SelectLine(5);
        model.SearchFesta(text);
        ASSERT_GE(view.selected, 0) << text;
        EXPECT_EQ(L"[农历]12月最后一天 除夕", view.lines[static_cast<size_t>(view.selected)].text);
    }
    model.SearchFesta(L"中秋");
    EXPECT_EQ(L"[农历]08月15日 中秋节", view.lines[static_cast<size_t>(view.selected)].text);
}

TEST_F(FestaModel, AFailedSecondStoreSendsBackTheFixedListAsOpened) {
    ASSERT_EQ(0u, model.LoadFestaList(false));
    // The bytes as first opened are the measure for what must be on disk after the failed store.
    const std::string openedFixed = FileBytes(UserFile("Festivals.dat"));
    const std::string openedRelay = FileBytes(UserFile("RelayFestivals.dat"));
    // A reset and an edit: neither may become what is sent back.
    ASSERT_EQ(0u, model.LoadFestaList(true));
    ASSERT_EQ(0u, model.DeleteFestaEntry(0));
    // Only the relay request fails, and it never reaches the core. The fixed list has been written
    // by then, so the model has to send the opened one again to keep the two files matched.
    link.failCode = Calendar::SetRelayFestaList;
    link.failStatus = 32;  // a sharing violation
    EXPECT_EQ(32u, model.StoreFestaList());
    EXPECT_EQ(openedFixed, FileBytes(UserFile("Festivals.dat")));
    EXPECT_EQ(openedRelay, FileBytes(UserFile("RelayFestivals.dat")));
    EXPECT_EQ(123u, view.lines.size());  // the edits stay for another try
    link.failCode = 0;
    EXPECT_EQ(0u, model.StoreFestaList());
    // The second try writes the reset and edited list, so the file now differs from the opened
    // one.
    EXPECT_NE(openedFixed, FileBytes(UserFile("Festivals.dat")));
}

TEST_F(FestaModel, ExportThenImportGivesTheListBack) {
    ASSERT_EQ(0u, model.LoadFestaList(false));
    ASSERT_EQ(0u, model.InsertFestaEntry(Lunar(3, 255, L"尾日", L"三月尾"), false));
    const std::string path = folder / "list.fst";
    EXPECT_EQ(Dialogs::kBadCall, model.ExportFestaFile(L"  "));
    // The path's bytes are read as GBK here and turned back into GBK by the stream, so the core
    // gets the same path.
    ASSERT_EQ(0u, model.ExportFestaFile(WideOfGbk(path)));
    const std::vector<std::wstring> exported = Lines(view);
    // The table is changed after the export, so equal lines afterwards can only come from the
    // import.
    ASSERT_EQ(0u, model.DeleteFestaEntry(3));
    ASSERT_EQ(0u, model.SetAllFestasEnabled(false));
    ASSERT_EQ(0u, model.ImportFestaFile(WideOfGbk(path)));
    EXPECT_EQ(exported, Lines(view));
    // One changed byte: the checksum refuses the file, the list stays.
    std::string bytes = FileBytes(path);
    bytes[bytes.size() / 2] ^= 1;
    // The temporary stream closes at the end of this statement, so the changed bytes are in the
    // file before the import opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    // One entry fewer than in the file: the size check below would notice if the refused import
    // had replaced the table.
    model.DeleteFestaEntry(0);
    EXPECT_EQ(1006u, model.ImportFestaFile(WideOfGbk(path)));
    EXPECT_EQ(exported.size() - 1, view.lines.size());
    EXPECT_EQ(Dialogs::kBadCall, model.ImportFestaFile(L"   "));
}

TEST_F(FestaModel, SetAllKeepsTheSelectionAndCallsBeforeInitFail) {
    ASSERT_EQ(0u, model.LoadFestaList(false));
    view.SelectLine(7);
    ASSERT_EQ(0u, model.SetAllFestasEnabled(false));
    EXPECT_EQ(7, view.selected);
    for (const FestaListEntry& e : model.Table()) EXPECT_EQ(CoreClient::kFalse, e.Row().m_blEnabled);
    ExpectLinesMatchTable(view, model);
    // Once released, the model refuses to load, insert or store with kBadCall.
    model.Release();
    EXPECT_EQ(Dialogs::kBadCall, model.LoadFestaList(false));
    EXPECT_EQ(Dialogs::kBadCall, model.InsertFestaEntry(Solar(1, 1, L"x"), true));
    EXPECT_EQ(Dialogs::kBadCall, model.StoreFestaList());
    // A released model can be initialised again; this also gives TearDown the state it has after
    // other tests.
    ASSERT_EQ(0u, model.Init(&view));
}

TEST_F(FestaModel, UnloadEmptiesTableLinesAndIndex) {
    ASSERT_EQ(0u, model.LoadFestaList(false));
    EXPECT_EQ(0u, model.UnloadFestaList());
    EXPECT_TRUE(view.lines.empty());
    EXPECT_TRUE(model.Table().empty());
    // 春节 is in the shipped list, so the search answers this status only because unloading also
    // emptied the core's index.
    EXPECT_EQ(1511u, CoreClient::SearchFestaIndex(L"春节").status);
}
