// The jump dialog's two editable fields: which typed characters they take and what number a
// field's text stands for. The month view draws only a valid year and month, so the fields need
// no check of their own beyond the typing filter.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Dialogs {

const size_t kJumpYearLimit = 4;
const size_t kJumpMonthLimit = 2;
const wchar_t kBackspace = 8;

// What a key typed into a field becomes: the character to let through, or 0 to drop the key.
// Backspace always passes; a field whose trimmed text holds `limit` characters takes nothing
// more unless some of it is selected (the key then replaces the selection); the digits pass,
// the full-width digits U+FF10 to U+FF19 pass as 0 to 9, everything else is dropped.
wchar_t FilterJumpKey(wchar_t key, size_t trimmedLength, bool hasSelection, size_t limit);

// The number a field's text stands for: its leading digits after trimming blanks, 0 when there
// are none; a run of digits too long for 32 bits gives the largest value, which is no valid
// year or month either.
int32_t JumpFieldValue(const std::wstring& text);

}  // namespace Dialogs
