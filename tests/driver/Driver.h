// The tests' driver of the main program: it acts on Velmora.exe from another process, as a
// user would. It starts the real program in a scratch program folder beside a copy of dist/,
// finds its month window through the single-instance mapping, reads control texts, sends keys
// and hotkeys, reads and answers message boxes, captures pixels, counts GDI objects and ends
// the program with the exit request, waiting on its process.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Driver {

// ---- the program folder ----------------------------------------------------------------------

// A fresh program folder under the build tree: a copy of dist/ as installed (its Data folder
// included; a User folder or log that a run of dist/ left behind is not copied) and an empty
// User folder. Removed again at the end.
class ScratchProgram {
public:
    explicit ScratchProgram(const std::wstring& name);
    // The same from another installed program folder than dist/ (a measuring tool setting an
    // older build beside the new one).
    ScratchProgram(const std::wstring& name, const std::wstring& installedFolder);
    ~ScratchProgram();
    ScratchProgram(const ScratchProgram&) = delete;
    ScratchProgram& operator=(const ScratchProgram&) = delete;

    bool Ready() const { return m_ready; }
    const std::wstring& Folder() const { return m_folder; }
    std::wstring PathOf(const std::wstring& relative) const { return m_folder + L"\\" + relative; }
    std::wstring Executable() const { return PathOf(L"Velmora.exe"); }
    // Writes a file of the program folder (User\Hotkeys.xml, …) with exactly these bytes.
    bool WriteFile(const std::wstring& relative, const std::string& bytes) const;
    bool ReadFile(const std::wstring& relative, std::string& bytes) const;
    bool Exists(const std::wstring& relative) const;
    bool Remove(const std::wstring& relative) const;

private:
    std::wstring m_folder;
    bool m_ready = false;
};

// regsvr32 (/s, or /s /u), awaited; its exit code (0 success), or -1 when it did not start.
int RunRegsvr32(const std::wstring& library, bool unregister);
// True when an object of the ProgID can be created in this process (it is released at once).
bool CanCreate(const wchar_t* progId);

// The Windows version Wine shows one executable ("winxp", "win7", …; empty: the prefix's own).
bool SetProgramWindowsVersion(const wchar_t* executableName, const wchar_t* version);

// The auto-start entry the core writes for the program ("Velmora" under the user's Run key, or
// the machine's before Vista); set in the user's, deleted from both.
bool RunValueExists(const wchar_t* name = L"Velmora");
bool SetRunValue(const std::wstring& command, const wchar_t* name = L"Velmora");
void DeleteRunValue(const wchar_t* name = L"Velmora");

// ---- the running program ---------------------------------------------------------------------

// Every program the driver starts has VELMORA_POWER_RECORD set, so that no power action ever
// reaches the system: the program only writes its power calls down, by default into this file
// of its own folder.
const wchar_t kPowerRecordFile[] = L"PowerCalls.txt";

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the executable with its folder as working folder.
    bool Start(const std::wstring& executable, const std::wstring& arguments = L"");
    // What the next starts set VELMORA_POWER_RECORD to ("fail:" and a path: the calls are written
    // down and fail); empty: kPowerRecordFile in the executable's folder.
    void SetPowerRecord(const std::wstring& value) { m_powerRecord = value; }
    HANDLE Process() const { return m_process; }
    DWORD Id() const { return m_id; }
    bool Running() const;
    // Waits for the end; false on time-out (the process is left alone).
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr) const;
    // The last resort of a test that has already failed: ends this one process.
    void Terminate();

private:
    HANDLE m_process = nullptr;
    DWORD m_id = 0;
    std::wstring m_powerRecord;
};

// The window handle stored in the single-instance mapping, once it names a month window whose
// start-up has finished (its labels shown); null on time-out.
HWND FindMainWindow(DWORD timeoutMs, const wchar_t* mappingName = nullptr);
// True for a month window whose start-up has finished (its work after the first paint too).
bool IsStartedMainWindow(HWND window);
// True for a month window whose month is on the screen; the start-up may still be finishing.
bool IsMonthShown(HWND window);
// The handle in the mapping as it is (0 when the mapping does not exist).
HWND MappedWindow(const wchar_t* mappingName = nullptr);

// Ends the program as the setup program does: the exit request (sent, it returns at once), then
// a wait on the process. False when it did not end in time (then it is terminated and the
// caller fails its test). `sendMs` is how long the SendMessage itself took.
bool EndByExitRequest(Program& program, HWND mainWindow, DWORD timeoutMs, DWORD* exitCode = nullptr,
                      DWORD* sendMs = nullptr);

// ---- controls --------------------------------------------------------------------------------

// The descendant of `parent` with this control id, or null.
HWND FindControl(HWND parent, int id);
std::wstring WindowText(HWND window);
// The text of the control with this id, or empty.
std::wstring ControlText(HWND parent, int id);
std::vector<std::wstring> ListTexts(HWND list);

// A ListView of another process: its lines' texts (LVM_GETITEMTEXT is not marshalled across
// processes, so the text travels through a buffer in the list's process), the selected line
// (-1: none) and a line's check mark.
std::vector<std::wstring> ListViewTexts(HWND list);
int ListViewSelected(HWND list);
bool ListViewChecked(HWND list, int line);

// A visible top-level window of the process with this class, once one shows; null on time-out.
HWND FindProcessWindow(DWORD processId, const wchar_t* className, DWORD timeoutMs);
// The program's input overlay, shown or not: a top-level window of the process, or on Windows
// XP a child of the desktop's window; null when it has none.
HWND FindOverlay(DWORD processId);

// ---- input -----------------------------------------------------------------------------------

// Presses (down = true) or releases virtual keys with SendInput.
bool SendKeys(const std::vector<WORD>& keys, bool down);
// Types a combination: the modifiers down, the key down and up, the modifiers up.
bool PressCombination(const std::vector<WORD>& modifiers, WORD key);
// A hotkey as the system delivers it (lParam: modifiers low, key high).
bool PostHotkey(HWND window, int id, UINT modifiers, UINT virtualKey);

// ---- message boxes ---------------------------------------------------------------------------

// A message box ("#32770") of the process, once one shows; null on time-out.
HWND FindMessageBox(DWORD processId, DWORD timeoutMs);
// All message boxes the process shows now.
std::vector<HWND> MessageBoxes(DWORD processId);
// The box's text (its static control), and its caption.
std::wstring MessageBoxText(HWND box);
// Presses the box's button (IDOK, IDYES, IDNO, …); false when it has none of that id.
bool AnswerMessageBox(HWND box, int buttonId);

// ---- pixels and resources --------------------------------------------------------------------

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> bgra;  // rows top-down, 0x00RRGGBB
    uint32_t At(int x, int y) const { return bgra[static_cast<size_t>(y) * width + x]; }
};
// The window as it paints itself for WM_PRINT / WM_PRINTCLIENT (PrintWindow). Across processes
// under Wine 8 this came back empty in our probes of the month window: capture the screen there.
bool CaptureWindow(HWND window, Pixels& pixels);
// The screen's pixels in a rectangle (what shows there, the desktop beneath included), as a user
// sees them through the near-invisible input overlay (which plain Xvfb would draw opaque).
bool CaptureScreen(const RECT& rect, Pixels& pixels);
// The screen's pixels exactly as they are, the overlay included.
bool CaptureScreenAsIs(const RECT& rect, Pixels& pixels);

// The number of GDI objects the process holds, from the handle table in its PEB (the system's
// GetGuiResources answers 0 under Wine); -1 when it cannot be read.
long GdiObjectCount(HANDLE process);

// The dist folder, and any path of the build machine, as the program sees it (Wine's drive Z:).
std::wstring DistFolder();
std::wstring WindowsPathOf(const char* unixPath);

}  // namespace Driver
