/*
 * Looks up where the core and the shadow label control are registered, runs regsvr32 on them and
 * puts earlier registrations back, and gives tests a host window. Saving writes one line per
 * ProgID and restoring reads the lines in the same order, so both depend on the one ProgID table.
 */
#include "ClientProgram.h"

#include <fstream>

#include "RegServer.h"

namespace ClientProgram {

namespace {
// The order is the layout of the saved file; changing it makes older files restore the wrong
// library.
const wchar_t* const kProgIds[] = {L"Almacore.AlmCore", L"Umbrix.ShadowLabel"};

LRESULT CALLBACK PlainProcedure(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }
}  // namespace

// The lookup goes from the ProgID to its CLSID and from there to the library path; without a CLSID
// it stops.
std::wstring RegisteredLibrary(const std::wstring& progId) {
    std::wstring clsid, library;
    if (!ComClient::ReadValue(progId + L"\\CLSID", nullptr, clsid)) return std::wstring();
    ComClient::ReadValue(L"CLSID\\" + clsid + L"\\InprocServer32", nullptr, library);
    return library;
}

bool RegisterBeside(const wchar_t* library, bool unregister) {
    return CoreClient::RunRegsvr32(CoreClient::ExecutableFolder() + library, unregister) == 0;
}

HostWindow::HostWindow() {
    // A window class name can be registered only once per process, so later windows reuse it.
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
    // An unregistered library still writes its empty line, which keeps the following line in
    // place.
    for (const wchar_t* progId : kProgIds) out << RegisteredLibrary(progId) << L"\n";
}

void RestoreRegistrations(const std::wstring& file) {
    std::wifstream in(file.c_str());
    for (const wchar_t* progId : kProgIds) {
        std::wstring saved;
        std::getline(in, saved);
        std::wstring now = RegisteredLibrary(progId);
        if (!saved.empty()) {
            // regsvr32 runs only when the path differs.
            if (now != saved) CoreClient::RunRegsvr32(saved, false);
        } else if (!now.empty()) {
            // Nothing was registered at the time of saving, so the library found now is
            // unregistered by its present path.
            CoreClient::RunRegsvr32(now, true);
        }
    }
}

}  // namespace ClientProgram
