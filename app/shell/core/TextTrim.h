// Blanks around a text the client hands on (a path, a log line) never reach the core.
#pragma once
#include <string>

namespace CoreClient {

inline std::wstring TrimSpaces(const std::wstring& text) {
    size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return std::wstring();
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

}  // namespace CoreClient
