// The one message box of the main program, captioned with the product name of the executable's
// version block.
#include <windows.h>

#include <vector>

#include "CoreInit.h"

namespace CoreClient {

namespace {

// What the caption says when the executable carries no version block.
const wchar_t kFallbackProductName[] = L"\u677E\u5CA9\u6708\u7B3A";

// Reads the product name in the first language the version block lists. Each failing step returns
// an empty string, which leaves the choice of a substitute to Caption.
std::wstring ProductNameOfExecutable() {
    wchar_t path[MAX_PATH + 1] = {0};
    if (!GetModuleFileNameW(nullptr, path, MAX_PATH)) return std::wstring();
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &handle);
    if (size == 0) return std::wstring();
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(path, 0, size, block.data())) return std::wstring();
    struct Translation {
        WORD language;
        WORD codePage;
    }* translations = nullptr;
    UINT length = 0;
    // The block may list several translations; the check makes sure that at least one whole entry
    // is there before translations[0] is read.
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation))
        return std::wstring();
    wchar_t key[64];
    // Language and code page form the key as four hex digits each: 0x0409 and 0x04B0 give
    // \StringFileInfo\040904b0\ProductName, 36 characters in a buffer of 64.
    wsprintfW(key, L"\\StringFileInfo\\%04x%04x\\ProductName", translations[0].language, translations[0].codePage);
    wchar_t* name = nullptr;
    if (!VerQueryValueW(block.data(), key, reinterpret_cast<void**>(&name), &length) || !name || length == 0)
        return std::wstring();
    // The name points into the local block, so it is copied before the block is freed.
    return std::wstring(name);
}

const std::wstring& Caption() {
    // Worked out at the first message box and kept, so the version block is read once and the
    // reference stays valid.
    static const std::wstring caption = [] {
        std::wstring name = ProductNameOfExecutable();
        return name.empty() ? std::wstring(kFallbackProductName) : name;
    }();
    return caption;
}

}  // namespace

int ShowMsgBox(HWND owner, const std::wstring& text, UINT type) {
    return MessageBoxW(owner, text.c_str(), Caption().c_str(), type);
}

}  // namespace CoreClient
