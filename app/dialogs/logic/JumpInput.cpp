/*
 * Filters the keys typed into the jump fields and turns a field's text into its number, without
 * touching a window.
 */
#include "JumpInput.h"

#include "TextTrim.h"

namespace Dialogs {

wchar_t FilterJumpKey(wchar_t key, size_t trimmedLength, bool hasSelection, size_t limit) {
    if (key == kBackspace) return key;
    if (trimmedLength >= limit && !hasSelection) return 0;
    if (key >= L'0' && key <= L'9') return key;
    // U+FF13, for example, becomes "3".
    if (key >= 0xFF10 && key <= 0xFF19) return static_cast<wchar_t>(L'0' + (key - 0xFF10));
    return 0;
}

int32_t JumpFieldValue(const std::wstring& text) {
    const std::wstring trimmed = CoreClient::TrimSpaces(text);
    int64_t value = 0;
    for (wchar_t c : trimmed) {
        if (c < L'0' || c > L'9') break;
        value = value * 10 + (c - L'0');
        // Tested after each digit, so the 64-bit value cannot overflow.
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

}  // namespace Dialogs
