/*
 * Converts in both directions by the same two passes: a first call of the Win32 converter
 * measures, the result is allocated at that size, and a second call fills it. Lengths are passed
 * explicitly, so the measured size counts no terminating NUL.
 */
#include "common/ComText.h"

#include <vector>

namespace Calendar {

std::string AnsiFromBstr(BSTR text) {
    if (!text) return std::string();
    UINT length = SysStringLen(text);
    for (UINT i = 0; i < length; ++i) {
        if (text[i] == L'\0') {
            length = i;
            break;
        }
    }
    // WideCharToMultiByte refuses a source length of 0, so an empty text, or one that starts with
    // a NUL, leaves here.
    if (length == 0) return std::string();
    int bytes = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return std::string();
    std::string converted(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), &converted[0], bytes, nullptr, nullptr);
    return converted;
}

BSTR BstrFromAnsi(const std::string& text) {
    if (text.empty()) return SysAllocStringLen(L"", 0);
    int characters = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (characters <= 0) return SysAllocStringLen(L"", 0);
    BSTR converted = SysAllocStringLen(nullptr, static_cast<UINT>(characters));
    if (!converted) return nullptr;
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), converted, characters);
    return converted;
}

}  // namespace Calendar
