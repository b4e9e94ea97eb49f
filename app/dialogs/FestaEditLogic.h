// The festival editor without its window: what its pickers list, an entry turned into picker
// indices and back, the validation table with its words and focus, the typing limits, and
// adding or replacing the edited entry in the festival list model.
#pragma once
#include <string>
#include <vector>

#include "FestaListModel.h"

namespace Dialogs {

// The editor's controls that take input; also the focus of a failed rule.
enum FestaEditControl {
    EditNone,
    EditName,
    EditFullName,
    EditType,
    EditLunarMonth,
    EditLunarDay,
    EditMonth,
    EditDay,
    EditRelayMonth,
    EditWeekSeq,
    EditWeekDay,
    EditStartYear,
};

enum FestaEditMode : uint8_t { EditModeAdd = 0, EditModeEdit = 1, EditModeInvalid = 255 };

const int kFestaNameLimit = 10;
const int kFestaFullNameLimit = 20;

// The pickers as the window holds them: the two texts and every combo's selected index.
struct FestaEditFields {
    std::wstring name, detail;
    int kind = SolarFesta;
    int lunarMonth = 0, lunarDay = 0, month = 0, day = 0;
    int relayMonth = 0, weekSeq = 0, weekDay = 0, startYear = 0;

    int& Index(FestaEditControl combo);
};

// The outcome of a step: status 0, or the message for lblErrMsg and the control to focus.
struct FestaEditResult {
    Status status = 0;
    std::wstring message;
    FestaEditControl focus = EditNone;
};

// Can the text be stored in the core's code page (936) without a replacement character?
typedef bool (*StorableTextTest)(const std::wstring& text);

// The items of a combo, in order ("无法考证" and then the years for the start year).
std::vector<std::wstring> FestaEditItems(FestaEditControl combo, int firstYear, int lastYear);
// The caption of a mode ("添加节日", "编辑节日", "无效编辑模式").
const wchar_t* FestaEditCaption(FestaEditMode mode);
// A Gregorian festival on the 1st of the 1st month without start year.
FestaEditFields ClearedFestaEditFields();

// An entry into picker indices; kBadCall when a value has no item (a month or day 0, a start
// year outside the range).
Status FestaEntryToFields(const FestaListEntry& entry, int firstYear, int lastYear, FestaEditFields& fields);
// The pickers into an entry (enabled left false).
FestaEditResult ReadFestaFields(const FestaEditFields& fields, int firstYear, FestaListEntry& entry);
FestaEditResult ValidateFestaEntry(const FestaListEntry& entry, StorableTextTest storable);

// OK of the editor: read, validate, then add (mode 0) or replace the entry at `editedIndex`.
FestaEditResult CommitFestaEdit(FestaListModel& model, FestaEditMode mode, int editedIndex,
                                const FestaEditFields& fields, int firstYear, StorableTextTest storable);

// Typing limits: may a key other than Backspace go in? Not when the trimmed text holds the
// limit already and nothing is selected (a selection is replaced).
bool FestaKeyFits(const std::wstring& text, bool hasSelection, int limit);
// Pasted or otherwise changed text: the first `limit` characters.
std::wstring CutToFestaLimit(const std::wstring& text, int limit);

}  // namespace Dialogs
