// Random add, delete, replace and display-first sequences over the shipped lists: after every
// step the lines equal the table, and every entry's name and first date line search as they
// would in an index freshly built from the table.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "Actions.h"
#include "FestaEditLogic.h"
#include "FestaFixture.h"

using namespace FestaTest;
using Dialogs::FestaListEntry;

namespace {

// A freshly built index: every suffix of every entry's text that starts at a character (GBK:
// a byte from 0x81 on leads two), each holding every position stored under it; a search
// answers the positions of the suffixes it begins.
class FreshIndex {
public:
    explicit FreshIndex(const std::vector<FestaListEntry>& table) {
        for (size_t k = 0; k < table.size(); ++k) {
            const std::string text = GbkOf(Dialogs::GetFestaIndexText(table[k]));
            for (size_t i = 0; i < text.size(); i += static_cast<unsigned char>(text[i]) >= 0x81 ? 2 : 1) {
                m_keys.emplace(text.substr(i), static_cast<int>(k + 1));
            }
        }
    }
    std::vector<int32_t> Search(const std::wstring& query) const {
        const std::string prefix = GbkOf(query);
        std::set<int32_t> found;
        for (auto it = m_keys.lower_bound(prefix); it != m_keys.end() && it->first.compare(0, prefix.size(), prefix) == 0;
             ++it) {
            found.insert(it->second);
        }
        std::vector<int32_t> answer(1, 0);  // the client's lists start at element 1
        answer.insert(answer.end(), found.begin(), found.end());
        return found.empty() ? std::vector<int32_t>() : answer;
    }

private:
    std::multimap<std::string, int> m_keys;
};

std::wstring FirstLine(const FestaListEntry& entry) {
    const std::wstring text = Dialogs::GetFestaIndexText(entry);
    return text.substr(0, text.find(L'\r'));
}

void ExpectIndexInStep(const Dialogs::FestaListModel& model, int step) {
    FreshIndex fresh(model.Table());
    for (const FestaListEntry& entry : model.Table()) {
        for (const std::wstring& query : {entry.Row().m_strName, FirstLine(entry)}) {
            EXPECT_EQ(fresh.Search(query), CoreClient::SearchFestaIndex(query).indices) << "step " << step;
        }
    }
}

}  // namespace

TEST_F(FestaModelTest, IndexStaysInStepThroughRandomEdits) {
    ASSERT_EQ(0u, model.LoadFestaList(false));
    ExpectIndexInStep(model, 0);
    std::mt19937 random(20260501);
    const std::vector<FestaListEntry> shipped = model.Table();
    for (int step = 1; step <= 40; ++step) {
        const int count = model.Count();
        const int line = static_cast<int>(random() % static_cast<unsigned>(count));
        switch (random() % 4) {
        case 0: {  // add a copy of a shipped entry under a new name
            FestaListEntry added = shipped[random() % shipped.size()];
            added.Row().m_strName += std::to_wstring(step);
            ASSERT_EQ(0u, model.InsertFestaEntry(added, step % 2 == 0));
            break;
        }
        case 1: ASSERT_EQ(0u, model.DeleteFestaEntry(line)); break;
        case 2: {  // the editor's replace: another date of the same kind
            Dialogs::FestaEditFields fields;
            ASSERT_EQ(0u, Dialogs::FestaEntryToFields(model.Table()[static_cast<size_t>(line)], 1000, 2200, fields));
            fields.month = fields.relayMonth = fields.lunarMonth = static_cast<int>(random() % 12);
            fields.day = fields.lunarDay = static_cast<int>(random() % 28);
            Dialogs::FestaEditResult result =
                Dialogs::CommitFestaEdit(model, Dialogs::EditModeEdit, line, fields, 1000, StorableInGbk);
            ASSERT_TRUE(result.status == 0 || result.message == L"相同配置的节日已存在") << result.status;
            break;
        }
        case 3: ASSERT_EQ(0u, model.DisplayFestaFirst(line)); break;
        }
        ExpectLinesMatchTable(view, model);
        ExpectIndexInStep(model, step);
        if (HasFailure()) return;
    }
}
