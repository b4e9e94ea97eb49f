#include "ClientProgram.h"

#include <cstdio>
#include <fstream>

#include "RegServer.h"

namespace ClientProgram {

namespace {
const wchar_t* const kProgIds[] = {L"Almacore.AlmCore", L"Umbrix.ShadowLabel"};

bool ReadDefaultValue(const std::wstring& key, std::wstring& value) {
    value.clear();
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    wchar_t data[1024] = {0};
    DWORD size = sizeof data - sizeof(wchar_t), type = 0;
    LONG error = RegQueryValueExW(opened, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(opened);
    if (error != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
    value = data;
    return true;
}

LRESULT CALLBACK PlainProcedure(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }
}  // namespace

bool ClassKeyExists(const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

std::wstring RegisteredLibrary(const std::wstring& progId) {
    std::wstring clsid, library;
    if (!ReadDefaultValue(progId + L"\\CLSID", clsid)) return std::wstring();
    ReadDefaultValue(L"CLSID\\" + clsid + L"\\InprocServer32", library);
    return library;
}

bool RegisterBeside(const wchar_t* library, bool unregister) {
    return CoreClient::RunRegsvr32(CoreClient::ExecutableFolder() + library, unregister) == 0;
}

bool ReadFileBytes(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) return false;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    fclose(file);
    return true;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file) return false;
    bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && written;
}

FileRestorer::FileRestorer(const std::wstring& path) : m_path(path), m_existed(ReadFileBytes(path, m_bytes)) {}
FileRestorer::~FileRestorer() {
    if (m_existed)
        WriteFileBytes(m_path, m_bytes);
    else
        DeleteFileW(m_path.c_str());
}

HostWindow::HostWindow() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = PlainProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"CoreClientTestHost";
        registered = RegisterClassW(&windowClass) != 0;
    }
    m_window = CreateWindowExW(WS_EX_TOOLWINDOW, L"CoreClientTestHost", L"host", WS_POPUP | WS_VISIBLE, 40, 40, 200,
                               120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}
HostWindow::~HostWindow() { DestroyWindow(m_window); }

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void SaveRegistrations(const std::wstring& file) {
    std::wofstream out(file.c_str());
    for (const wchar_t* progId : kProgIds) out << RegisteredLibrary(progId) << L"\n";
}

void RestoreRegistrations(const std::wstring& file) {
    std::wifstream in(file.c_str());
    for (const wchar_t* progId : kProgIds) {
        std::wstring saved;
        std::getline(in, saved);
        std::wstring now = RegisteredLibrary(progId);
        if (!saved.empty()) {
            if (now != saved) CoreClient::RunRegsvr32(saved, false);
        } else if (!now.empty()) {
            CoreClient::RunRegsvr32(now, true);
        }
    }
}

}  // namespace ClientProgram
