/*
 * Drives the tested program from outside its process. A scratch copy of an installed folder is
 * made first, the executable is launched from it, and the window handle the program publishes in
 * shared memory is then the entry point for reading controls, sending input and ending it.
 * Functions that wait for a window poll every 20 ms until a deadline, while the others answer for
 * the present moment. Window searches share one pattern: a small struct travels through the LPARAM
 * of an enumeration callback, carrying the criteria in and the result out. A Program must have
 * ended before its ScratchProgram is destroyed, because files of a running executable cannot be
 * deleted.
 */
#include "Driver.h"

#include <commctrl.h>

#include <objbase.h>
#include <tlhelp32.h>

#include "common/WindowMessages.h"
#include "WindowClasses.h"
#include "frmMainIds.h"

namespace Driver {
namespace {

// The first call measures, and with -1 as input length its count includes the terminator: "abc"
// gives 4, so the string gets 3 characters and the second call's terminator lands on the string's
// own. Empty text (count 1) and a failed conversion (count 0) both give an empty string.
std::wstring Widen(const char* text) {
    int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1) MultiByteToWideChar(CP_UTF8, 0, text, -1, &wide[0], length);
    return wide;
}


// Copies a folder, leaving out the names in `skip` at its top.
bool CopyTree(const std::wstring& from, const std::wstring& to, const std::vector<std::wstring>& skip = {}) {
    // The result is not looked at because the target may exist already. If it could not be
    // created, the copies into it fail and turn `ok` false.
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((from + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        bool skipped = false;
        // The comparison ignores case, as file names do. `skip` is not handed down to the
        // recursive call, so a folder named User deeper in the tree is still copied.
        for (const std::wstring& left : skip) skipped = skipped || lstrcmpiW(left.c_str(), name.c_str()) == 0;
        if (skipped) continue;
        // The copy stands before `&& ok` so that it runs even after an earlier failure: one bad
        // file makes the result false but does not stop the rest.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ok = CopyTree(from + L"\\" + name, to + L"\\" + name) && ok;
        else ok = CopyFileW((from + L"\\" + name).c_str(), (to + L"\\" + name).c_str(), FALSE) && ok;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return ok;
}

// Works depth first, since RemoveDirectoryW only removes an empty folder. A folder that does not
// exist is no error: the search finds nothing and the last call simply fails.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
            else {
                // DeleteFileW refuses read-only files, and CopyFileW carries that attribute over
                // from the installed folder, so it is cleared first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Vista and later keep the entry per user, older systems per machine.
const HKEY kRunHives[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};

// The handle may come from shared memory and be null or belong to a window long gone, hence the
// checks before its class is read. A class name too long for the buffer arrives cut off.
bool IsMainWindowClass(HWND window) {
    wchar_t name[64] = {};
    return window && IsWindow(window) && GetClassNameW(window, name, 64) &&
           lstrcmpW(name, Calendar::kMainWindowClass) == 0;
}

// `processId` goes in and `boxes` comes out, in the order EnumWindows delivers the windows.
struct BoxSearch {
    DWORD processId;
    std::vector<HWND> boxes;
};

// "#32770" is the class of every standard dialog, so any visible dialog of the process is
// collected, not only those MessageBox made. It returns TRUE throughout because all of them are
// wanted.
BOOL CALLBACK CollectBox(HWND window, LPARAM lParam) {
    BoxSearch* search = reinterpret_cast<BoxSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[16] = {};
    if (owner == search->processId && IsWindowVisible(window) && GetClassNameW(window, name, 16) &&
        lstrcmpW(name, L"#32770") == 0)
        search->boxes.push_back(window);
    return TRUE;
}

struct ControlSearch {
    int id;
    HWND found;
};

// Returning FALSE ends the enumeration at the first match. EnumChildWindows also visits
// grandchildren, so a control inside a panel is found where GetDlgItem would see direct children
// only.
BOOL CALLBACK MatchControl(HWND window, LPARAM lParam) {
    ControlSearch* search = reinterpret_cast<ControlSearch*>(lParam);
    if (GetDlgCtrlID(window) != search->id) return TRUE;
    search->found = window;
    return FALSE;
}

// The bitmap must not be selected into a device context while GetDIBits reads it, which is why
// Capture puts the old one back first.
bool ReadBitmap(HDC memory, HBITMAP bitmap, int width, int height, Pixels& pixels) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for rows from the top down, which Pixels::At relies on; a positive
    // one would deliver the picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.width = width;
    pixels.height = height;
    // At 32 bits a pixel the rows need no padding, so width times height values are enough: 3 by 2
    // pixels take 6.
    pixels.bgra.assign(static_cast<size_t>(width) * height, 0);
    bool ok = GetDIBits(memory, bitmap, 0, height, pixels.bgra.data(), &info, DIB_RGB_COLORS) == height;
    // The top byte has no defined meaning in this format. Clearing it lets two pixels of the same
    // colour compare equal.
    for (uint32_t& pixel : pixels.bgra) pixel &= 0x00FFFFFF;
    return ok;
}

// Runs `paint` on an off-screen bitmap and reads the result into `pixels`. `paint` receives the
// memory context to draw into and the screen's context to copy from, and returns whether it
// succeeded. An empty or inverted rectangle is refused before anything is allocated.
template <class Paint>
bool Capture(int width, int height, Paint paint, Pixels& pixels) {
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made compatible with the screen, not with `memory`: a new memory context holds a monochrome
    // bitmap, and one compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    bool ok = paint(memory, screen);
    // Deselecting comes before both the reading and DeleteObject, as neither may be done to a
    // bitmap still selected.
    SelectObject(memory, old);
    ok = ok && ReadBitmap(memory, bitmap, width, height, pixels);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace

// Turns "/home/build/dist" into "Z:\home\build\dist". The input has to be an absolute path,
// because the drive is put straight in front of it.
std::wstring WindowsPathOf(const char* unixPath) {
    std::wstring path = L"Z:" + Widen(unixPath);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

std::wstring DistFolder() { return WindowsPathOf(ALM_DIST_DIR); }

// ---- ScratchProgram --------------------------------------------------------------------------

ScratchProgram::ScratchProgram(const std::wstring& name) : ScratchProgram(name, DistFolder()) {}

// Failures do not throw; they leave Ready() false, so a test asks that before using the folder.
// CreateDirectoryW makes one level only, so the parent of the scratch root must exist.
ScratchProgram::ScratchProgram(const std::wstring& name, const std::wstring& installedFolder) {
    std::wstring root = WindowsPathOf(VELMORA_SCRATCH_ROOT);
    CreateDirectoryW(root.c_str(), nullptr);
    // The process id keeps test processes that run at the same time apart, even when they use the
    // same name.
    m_folder = root + L"\\" + name + L"-" + std::to_wstring(GetCurrentProcessId());
    // Ids are reused, so an earlier run that did not clean up may have left a folder of this very
    // name.
    RemoveTree(m_folder);
    // The program as installed: what a run of dist/ itself left (its user's files, its log) stays out.
    m_ready = CopyTree(installedFolder, m_folder, {L"User", L"AlmCore.log"}) &&
              CreateDirectoryW(PathOf(L"User").c_str(), nullptr);
}

ScratchProgram::~ScratchProgram() { RemoveTree(m_folder); }

// Replaces an existing file entirely. The folder it goes into must exist, and the call fails while
// another process has the file open, since no sharing is allowed here.
bool ScratchProgram::WriteFile(const std::wstring& relative, const std::string& bytes) const {
    HANDLE file = CreateFileW(PathOf(relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // The leading :: is needed because the member function of the same name hides the Windows one.
    bool ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    CloseHandle(file);
    return ok;
}

bool ScratchProgram::ReadFile(const std::wstring& relative, std::string& bytes) const {
    // Sharing for reading and writing lets a test read a file the running program still holds open
    // for writing, such as a log.
    HANDLE file = CreateFileW(PathOf(relative).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bytes.assign(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    // An empty file counts as read without a call; otherwise a short read is a failure.
    bool ok = bytes.empty() || (::ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                                read == bytes.size());
    CloseHandle(file);
    return ok;
}

// True for folders as well as files, whereas Remove deletes files only.
bool ScratchProgram::Exists(const std::wstring& relative) const {
    return GetFileAttributesW(PathOf(relative).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ScratchProgram::Remove(const std::wstring& relative) const { return DeleteFileW(PathOf(relative).c_str()) != 0; }

// ---- registration, registry ------------------------------------------------------------------

int RunRegsvr32(const std::wstring& library, bool unregister) {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    // The command is built in a std::wstring of its own because CreateProcessW may write into the
    // buffer it gets. With unregister set it reads: "<system folder>\regsvr32.exe" /s /u
    // "<library>". The quotes keep paths with spaces together.
    std::wstring command = L"\"" + std::wstring(system) + L"\\regsvr32.exe\" /s " + (unregister ? L"/u " : L"") +
                           L"\"" + library + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 0;
    // If regsvr32 still runs after the minute, the code read here is STILL_ACTIVE (259), which is
    // not 0 and so counts as a failure for the caller.
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return static_cast<int>(code);
}

// The calling thread must have initialised COM. Only in-process servers are accepted, so the
// library is really loaded into this process, and a class registered solely as a separate
// executable gives false.
bool CanCreate(const wchar_t* progId) {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(progId, &clsid))) return false;
    IUnknown* object = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object))))
        return false;
    object->Release();
    return true;
}

bool SetProgramWindowsVersion(const wchar_t* executableName, const wchar_t* version) {
    std::wstring key = std::wstring(L"Software\\Wine\\AppDefaults\\") + executableName;
    // Without a version the executable's own key is dropped. That is reported as success even when
    // there was no key, as the wanted state holds either way.
    if (!version || !*version) {
        RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
        return true;
    }
    HKEY opened = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size of a REG_SZ value is given in bytes and includes the terminator: "win7" is (4 + 1)
    // * 2 = 10 bytes.
    LONG result = RegSetValueExW(opened, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                                 static_cast<DWORD>((lstrlenW(version) + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
    return result == ERROR_SUCCESS;
}

bool RunValueExists(const wchar_t* name) {
    for (HKEY hive : kRunHives) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(hive, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) continue;
        // Asking without a data buffer tests for presence alone, whatever the value's type or
        // length.
        bool exists = RegQueryValueExW(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
        RegCloseKey(key);
        if (exists) return true;
    }
    return false;
}

bool SetRunValue(const std::wstring& command, const wchar_t* name) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                 static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

void DeleteRunValue(const wchar_t* name) {
    for (HKEY hive : kRunHives) {
        HKEY key = nullptr;
        // The machine's key may be closed to an ordinary user, so a hive that cannot be opened is
        // passed over without a report.
        if (RegOpenKeyExW(hive, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) continue;
        RegDeleteValueW(key, name);
        RegCloseKey(key);
    }
}

// ---- Program ---------------------------------------------------------------------------------

Program::~Program() {
    // Closing the handle does not end the process. A test has to use EndByExitRequest or Terminate
    // for that.
    if (m_process) CloseHandle(m_process);
}

bool Program::Start(const std::wstring& executable, const std::wstring& arguments) {
    size_t slash = executable.find_last_of(L'\\');
    std::wstring folder = slash == std::wstring::npos ? std::wstring() : executable.substr(0, slash);
    std::wstring command = L"\"" + executable + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    const std::wstring record = m_powerRecord.empty() ? folder + L"\\" + kPowerRecordFile : m_powerRecord;
    // The variable is set in this process and the child inherits it, because CreateProcessW below
    // gets no environment of its own. It must therefore be set before the launch, and it stays set
    // for processes started later. If it cannot be set, nothing is started.
    if (!SetEnvironmentVariableW(L"VELMORA_POWER_RECORD", record.c_str())) return false;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(executable.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process))
        return false;
    CloseHandle(process.hThread);
    // The open handle also keeps `m_id` valid: Windows does not give the id to another process
    // while a handle to this one is open.
    m_process = process.hProcess;
    m_id = process.dwProcessId;
    return true;
}

// A wait of 0 ms returns at once, and a time-out then means that the process has not ended. Before
// Start the handle is null and the answer is false.
bool Program::Running() const { return m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT; }

// A program that was never started also gives false. `exitCode` is written only once the process
// has ended.
bool Program::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const {
    if (!m_process || WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0) return false;
    if (exitCode) GetExitCodeProcess(m_process, exitCode);
    return true;
}

void Program::Terminate() {
    if (Running()) {
        TerminateProcess(m_process, 99);
        // TerminateProcess only begins the ending. Without this wait the program's files could
        // still be locked when the scratch folder is deleted.
        WaitForSingleObject(m_process, 5000);
    }
}

HWND MappedWindow(const wchar_t* mappingName) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, mappingName ? mappingName : Calendar::kInstanceMappingName);
    if (!mapping) return nullptr;
    HWND window = nullptr;
    if (const DWORD* view = static_cast<const DWORD*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(DWORD)))) {
        // The mapping's first 32 bits hold the handle. That is enough on 64-bit Windows too, where
        // window handles have only 32 significant bits. The value is copied out before the view is
        // unmapped.
        window = reinterpret_cast<HWND>(static_cast<uintptr_t>(*view));
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return window;
}

// The month shows once the whole start-up has run (its labels' own windows stay hidden: the
// panel draws them, and the window says so in a property).
bool IsStartedMainWindow(HWND window) {
    return IsMonthShown(window) && GetPropW(window, Velmora::kStartupFinishedProperty);
}

bool IsMonthShown(HWND window) {
    return IsMainWindowClass(window) && IsWindowVisible(window) && GetPropW(window, Velmora::kMonthShownProperty);
}

HWND FindMainWindow(DWORD timeoutMs, const wchar_t* mappingName) {
    // The window is checked before the clock, so a time-out of 0 still makes one attempt. The
    // unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 it gives 32
    // ms.
    for (DWORD start = GetTickCount();;) {
        HWND window = MappedWindow(mappingName);
        if (IsStartedMainWindow(window)) return window;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(20);
    }
}

bool EndByExitRequest(Program& program, HWND mainWindow, DWORD timeoutMs, DWORD* exitCode, DWORD* sendMs) {
    DWORD before = GetTickCount();
    DWORD_PTR ignored = 0;
    // The outcome of the send is ignored, since what counts is whether the process ends. The same
    // time-out applies to the send and then again to the wait, so 5000 can take 10 seconds before
    // Terminate is tried.
    SendMessageTimeoutW(mainWindow, Calendar::WM_APP_EXIT_REQUEST, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &ignored);
    if (sendMs) *sendMs = GetTickCount() - before;
    if (program.WaitForExit(timeoutMs, exitCode)) return true;
    program.Terminate();
    return false;
}

// ---- controls --------------------------------------------------------------------------------

HWND FindControl(HWND parent, int id) {
    ControlSearch search = {id, nullptr};
    EnumChildWindows(parent, MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Sends the messages itself because GetWindowTextW does not fetch the text of a control in another
// process. The time-outs keep a hung program from blocking the test; it then gets an empty string.
std::wstring WindowText(HWND window) {
    if (!window) return std::wstring();
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return std::wstring();
    // One character more than the length leaves room for the terminator, and the resize to
    // `copied` takes it off again.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    text.resize(copied);
    return text;
}

std::wstring ControlText(HWND parent, int id) { return WindowText(FindControl(parent, id)); }

std::vector<std::wstring> ListTexts(HWND list) {
    std::vector<std::wstring> texts;
    // For a handle that is no list box the count can be LB_ERR (-1) or 0; in both cases the loop
    // does not run and the result is empty.
    LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
        std::wstring text(length > 0 ? length + 1 : 1, L'\0');
        LRESULT copied = SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
        text.resize(copied > 0 ? copied : 0);
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::wstring> ListViewTexts(HWND list) {
    std::vector<std::wstring> texts;
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    // Needed to allocate, write and read in the list's process. When access is refused the result
    // is empty, just as for a list without lines.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return texts;
    const SIZE_T kTextChars = 512;
    // One block in the list's process: the item record, then its text buffer.
    const SIZE_T size = sizeof(LVITEMW) + kTextChars * sizeof(wchar_t);
    char* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    if (remote) {
        const LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            LVITEMW item = {};
            item.iSubItem = 0;
            // This address is valid in the list's process, not here: the control itself follows it
            // when it writes the text. Both processes must have the same pointer size, as the
            // record is laid out by this one's LVITEMW.
            item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
            item.cchTextMax = static_cast<int>(kTextChars);
            // Written anew for each line, so that nothing the control changed in the record
            // carries over to the next.
            WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
            const LRESULT length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote));
            std::wstring text(kTextChars, L'\0');
            ReadProcessMemory(process, remote + sizeof(LVITEMW), &text[0], kTextChars * sizeof(wchar_t), nullptr);
            // The whole buffer was copied, including what a longer earlier line left behind; the
            // returned length cuts it to this line's text, at most 511 characters.
            text.resize(length > 0 ? static_cast<size_t>(length) : 0);
            texts.push_back(text);
        }
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return texts;
}

int ListViewSelected(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

bool ListViewChecked(HWND list, int line) {
    const LRESULT state = SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(line), LVIS_STATEIMAGEMASK);
    // The state image number sits in bits 12 to 15, where a check box list uses 1 for unchecked
    // and 2 for checked: 0x2000 >> 12 is 2.
    return ((static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

namespace {
// `className` is only borrowed and must stay valid until the enumeration has returned.
struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};
BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM param) {
    WindowSearch& search = *reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[128] = L"";
    GetClassNameW(window, name, 128);
    if (owner == search.processId && IsWindowVisible(window) && lstrcmpW(name, search.className) == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND FindProcessWindow(DWORD processId, const wchar_t* className, DWORD timeoutMs) {
    for (DWORD start = GetTickCount();;) {
        // Each round starts from a fresh search, as windows may have come or gone since the last
        // one.
        WindowSearch search = {processId, className, nullptr};
        EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(20);
    }
}

// ---- input -----------------------------------------------------------------------------------

bool SendKeys(const std::vector<WORD>& keys, bool down) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    // SendInput returns how many events it inserted, and fewer than asked means failure. The keys
    // go to whatever window has the focus, so the caller brings the right one forward first. An
    // empty list succeeds as 0 == 0, which lets PressCombination work without modifiers.
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool PressCombination(const std::vector<WORD>& modifiers, WORD key) {
    // Modifiers are released in the opposite order to their pressing, as a hand would: Ctrl, Alt,
    // K down, then K, Alt, Ctrl up.
    std::vector<WORD> reversed(modifiers.rbegin(), modifiers.rend());
    return SendKeys(modifiers, true) && SendKeys({key}, true) && SendKeys({key}, false) && SendKeys(reversed, false);
}

bool PostHotkey(HWND window, int id, UINT modifiers, UINT virtualKey) {
    // Posted, as the system does with real hotkeys, so true means queued and not yet handled. A
    // test has to wait for the effect.
    return PostMessageW(window, WM_HOTKEY, static_cast<WPARAM>(id), MAKELPARAM(modifiers, virtualKey)) != FALSE;
}

// ---- message boxes ---------------------------------------------------------------------------

std::vector<HWND> MessageBoxes(DWORD processId) {
    BoxSearch search = {processId, {}};
    EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&search));
    return search.boxes;
}

HWND FindMessageBox(DWORD processId, DWORD timeoutMs) {
    for (DWORD start = GetTickCount();;) {
        std::vector<HWND> boxes = MessageBoxes(processId);
        if (!boxes.empty()) return boxes.front();
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(20);
    }
}

// The static control with a message box's text has the id -1, which reads as 0xFFFF in 16 bits.
std::wstring MessageBoxText(HWND box) { return ControlText(box, 0xFFFF); }

bool AnswerMessageBox(HWND box, int buttonId) {
    HWND button = GetDlgItem(box, buttonId);
    if (!button) return false;
    // Posting lets the test go on at once, where a send would wait for the box's handling of the
    // answer. The box may therefore still be visible when this returns.
    return PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button)) != FALSE;
}

// ---- pixels and resources --------------------------------------------------------------------

bool CaptureWindow(HWND window, Pixels& pixels) {
    // The outer rectangle is used because PrintWindow with flag 0 paints the frame and caption
    // too, not just the client area.
    RECT rect;
    if (!GetWindowRect(window, &rect)) return false;
    return Capture(
        rect.right - rect.left, rect.bottom - rect.top,
        [window](HDC memory, HDC) { return PrintWindow(window, memory, 0) != FALSE; }, pixels);
}

namespace {

// Looks at the class alone; whoever needs the overlay of one particular process compares the owner
// as well.
bool IsOverlay(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return lstrcmpW(name, Velmora::kCtrlPanelClass) == 0;
}

BOOL CALLBACK CollectShownChildOverlay(HWND window, LPARAM parameter) {
    // Only visible overlays are noted, so that showing them again later does not reveal one the
    // program itself had hidden.
    if (IsOverlay(window) && IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

// Top-level, or a child of the desktop's window (Windows XP embeds it there).
BOOL CALLBACK CollectShownOverlay(HWND window, LPARAM parameter) {
    CollectShownChildOverlay(window, parameter);
    EnumChildWindows(window, CollectShownChildOverlay, parameter);
    return TRUE;
}

struct OverlaySearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchChildOverlay(HWND window, LPARAM parameter) {
    OverlaySearch& search = *reinterpret_cast<OverlaySearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsOverlay(window)) return TRUE;
    search.found = window;
    return FALSE;
}

BOOL CALLBACK MatchOverlay(HWND window, LPARAM parameter) {
    // The return value can be dropped because a hit is recorded in the search. The children are
    // looked at even when the top-level window belongs to another process, since an overlay
    // embedded in the desktop has a parent owned by the shell.
    MatchChildOverlay(window, parameter);
    OverlaySearch& search = *reinterpret_cast<OverlaySearch*>(parameter);
    if (!search.found) EnumChildWindows(window, MatchChildOverlay, parameter);
    return search.found ? FALSE : TRUE;
}

}  // namespace

HWND FindOverlay(DWORD processId) {
    OverlaySearch search = {processId, nullptr};
    EnumWindows(MatchOverlay, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The input overlay lies over the month panel at alpha 5: on a screen that blends, a user sees
// the month through it. Plain Xvfb draws it opaque, so it is hidden for the moment of the copy.
bool CaptureScreen(const RECT& rect, Pixels& pixels) {
    std::vector<HWND> overlays;
    EnumWindows(CollectShownOverlay, reinterpret_cast<LPARAM>(&overlays));
    for (HWND overlay : overlays) ShowWindow(overlay, SW_HIDE);
    // What lay beneath repaints: the program's windows by themselves, this process's own (a
    // test's backdrop) once their messages are pumped.
    for (DWORD start = GetTickCount(); !overlays.empty() && GetTickCount() - start < 150;) {
        // Runs for about 150 ms, and not at all when no overlay was hidden.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    }
    bool captured = CaptureScreenAsIs(rect, pixels);
    // SW_SHOWNA shows the overlay without activating it, so the capture does not move the focus.
    for (HWND overlay : overlays) ShowWindow(overlay, SW_SHOWNA);
    return captured;
}

bool CaptureScreenAsIs(const RECT& rect, Pixels& pixels) {
    return Capture(
        rect.right - rect.left, rect.bottom - rect.top,
        [&rect](HDC memory, HDC screen) {
            // The rectangle is in screen coordinates with right and bottom exclusive: {10, 20,
            // 110, 70} copies 100 by 50 pixels starting at 10, 20.
            return BitBlt(memory, 0, 0, rect.right - rect.left, rect.bottom - rect.top, screen, rect.left, rect.top,
                          SRCCOPY) != FALSE;
        },
        pixels);
}

// The handle must allow querying and reading memory, as the one from Program::Process() does.
long GdiObjectCount(HANDLE process) {
    // The process's PEB holds the address of its GDI handle table (offset 0x94 in a 32-bit PEB);
    // each entry is 24 bytes with the object type at +14, 0 for a free entry.
    struct BasicInformation {
        // The order and sizes of these fields must match what the system call writes; only
        // `pebBaseAddress` is used.
        LONG exitStatus;
        void* pebBaseAddress;
        ULONG_PTR affinityMask;
        LONG basePriority;
        ULONG_PTR uniqueProcessId;
        ULONG_PTR inheritedFrom;
    } basic = {};
    typedef LONG(WINAPI * QueryInformation)(HANDLE, int, void*, ULONG, ULONG*);
    QueryInformation query =
        reinterpret_cast<QueryInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    if (!query || query(process, 0, &basic, sizeof basic, nullptr) != 0 || !basic.pebBaseAddress) return -1;
    // A DWORD holds the table's address because a pointer in a 32-bit PEB is four bytes wide.
    DWORD table = 0;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, static_cast<char*>(basic.pebBaseAddress) + 0x94, &table, sizeof table, &read) ||
        !table)
        return -1;
    const size_t kEntrySize = 24, kEntries = 0x10000;
    // 24 * 65536 = 1,572,864 bytes, so the buffer is kept on the heap and the table is fetched in
    // a single read.
    std::vector<unsigned char> entries(kEntrySize * kEntries);
    if (!ReadProcessMemory(process, reinterpret_cast<void*>(static_cast<uintptr_t>(table)), entries.data(),
                           entries.size(), &read))
        return -1;
    long count = 0;
    // Only whole entries that were really read are counted: with 48 bytes read, those at 0 and 24.
    for (size_t i = 0; i + kEntrySize <= read; i += kEntrySize)
        if (entries[i + 14] != 0) ++count;
    return count;
}

}  // namespace Driver
