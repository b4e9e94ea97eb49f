/*
 * Drives Kelvarn.exe as a separate process and checks its effects through the registry and by
 * creating the COM classes in this process. SetUp records the registered paths and clears the
 * classes, Start launches the program and keeps its window handle for the control queries, and
 * TearDown ends the program before it restores the registration. Clicks are posted, so NextMessage
 * and Answer are what bring test and program back into step. The creation probes load the
 * libraries here, so each probe releases them again and their files can be replaced or deleted.
 */
#include "KelvarnFixture.h"

#include <objbase.h>

#include "AlmacoreIds.h"
#include "UmbrixIds.h"
#include "frmSetupIds.h"

namespace KelvarnTest {

namespace {

// The control comes first and the core second; each loop over this array runs regsvr32 in that
// order.
const wchar_t* const kLibraries[2] = {L"Umbrix.ocx", L"Almacore.dll"};

// StringFromGUID2 writes the braces itself and needs 39 characters with the terminator, so 64 is
// enough.
std::wstring ClassKey(const GUID& clsid) {
    wchar_t text[64] = {};
    StringFromGUID2(clsid, text, 64);
    return std::wstring(L"CLSID\\") + text + L"\\InprocServer32";
}

// Returns an empty string for any failure, so a missing key and an unreadable one both look
// unregistered.
std::wstring DefaultValue(const std::wstring& key) {
    wchar_t value[MAX_PATH * 2] = {};
    // RegQueryValueW takes the size in bytes, not in characters.
    LONG size = sizeof value;
    if (RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS) return std::wstring();
    return value;
}

bool FileExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

Registration ReadRegistration() {
    Registration found;
    found.control = DefaultValue(ClassKey(Umbrix::kClsidShadowLabel));
    found.core = DefaultValue(ClassKey(AlmacoreIds::kClsidAlmCore));
    found.streams = DefaultValue(ClassKey(AlmacoreIds::kClsidStreamData));
    return found;
}

void FreeLibrariesNow() {
    typedef void(WINAPI * FreeEx)(DWORD, DWORD);
    FreeEx freeEx = reinterpret_cast<FreeEx>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ole32.dll"), "CoFreeUnusedLibrariesEx")));
    // The first argument is the unload delay; zero unloads idle libraries now instead of after the
    // default wait. If the function is not found, nothing is released.
    if (freeEx) freeEx(0, 0);
}

void KelvarnExe::SetUp() {
    CoInitialize(nullptr);
    // Has to be read before the loop below unregisters the classes, or there would be nothing to
    // put back.
    m_found = ReadRegistration();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("Kelvarn-") + info->name();
    folder.reset(new Driver::ScratchProgram(std::wstring(name.begin(), name.end())));
    ASSERT_TRUE(folder->Ready());
    // Every test starts with nothing registered: the shipped copies remove the classes wherever
    // they were registered from.
    for (const wchar_t* library : kLibraries) Driver::RunRegsvr32(Driver::DistFolder() + L"\\" + library, true);
    // A failed assertion here skips the test body, but TearDown still runs and restores the
    // registration.
    ASSERT_TRUE(NoneCreatable()) << "the classes are still registered before the test";
    Driver::DeleteRunValue();
}

void KelvarnExe::TearDown() {
    // A program still running here belongs to a test that failed already.
    for (HWND box : kelvarn.Id() ? Driver::MessageBoxes(kelvarn.Id()) : std::vector<HWND>()) {
        ADD_FAILURE() << "a message box was left open: " << testing::PrintToString(Driver::MessageBoxText(box));
    }
    // The program has to be gone before its folder is deleted, because a running executable keeps
    // its file in use.
    if (kelvarn.Running()) kelvarn.Terminate();
    Driver::SetProgramWindowsVersion(L"Kelvarn.exe", L"");
    for (const wchar_t* library : kLibraries) Driver::RunRegsvr32(Driver::DistFolder() + L"\\" + library, true);
    // The registration found at the start comes back from the libraries it named.
    if (!m_found.control.empty() && FileExists(m_found.control)) Driver::RunRegsvr32(m_found.control, false);
    if (!m_found.core.empty() && FileExists(m_found.core)) Driver::RunRegsvr32(m_found.core, false);
    Driver::DeleteRunValue();
    // Comes before folder.reset, as a library still loaded here would keep its file from being
    // deleted, and before CoUninitialize, as it is a COM call.
    FreeLibrariesNow();
    folder.reset();
    CoUninitialize();
}

bool KelvarnExe::Start(const wchar_t* version) {
    // Set before the launch so that the new process starts with this version.
    if (!Driver::SetProgramWindowsVersion(L"Kelvarn.exe", version)) return false;
    if (!kelvarn.Start(folder->PathOf(L"Kelvarn.exe"))) return false;
    window = FindSetupWindow(kelvarn.Id(), kWindowTimeoutMs);
    return window != nullptr;
}

HWND KelvarnExe::FindSetupWindow(DWORD processId, DWORD timeoutMs) {
    return Driver::FindProcessWindow(processId, Kelvarn::kSetupWindowClass, timeoutMs);
}

HWND KelvarnExe::Control(int id) const { return GetDlgItem(window, id); }
// IsWindowVisible also looks at the parent windows, so the controls of a hidden setup window read
// as hidden too.
bool KelvarnExe::Visible(int id) const { return IsWindowVisible(Control(id)) != FALSE; }
bool KelvarnExe::Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }

// Walks the picture ids, which have to be consecutive, from the first to the last inclusive. With
// two pictures visible count is 2 and the result is 0, so an overlap fails a comparison just as a
// missing picture does.
int KelvarnExe::VisiblePicture() const {
    int visible = 0, count = 0;
    for (int id = Kelvarn::kPicNotSupportId; id <= Kelvarn::kPicWinVistaUninstallId; ++id)
        if (Visible(id)) {
            visible = id;
            ++count;
        }
    return count == 1 ? visible : 0;
}

// Returns before the handler has run, so a control read straight afterwards may still show the old
// state. The tests wait for a message box first.
void KelvarnExe::Click(int id) const { PostMessageW(Control(id), BM_CLICK, 0, 0); }

// On time-out the result has a null box and empty texts, so callers check box before they answer.
// The wait for the text lasts at most 100 times 20 ms, 2 seconds.
Message KelvarnExe::NextMessage(DWORD timeoutMs) const {
    Message message;
    message.box = Driver::FindMessageBox(kelvarn.Id(), timeoutMs);
    if (!message.box) return message;
    // The box's text is set just after it is created; wait until it shows.
    for (int i = 0; i < 100 && Driver::MessageBoxText(message.box).empty(); ++i) Sleep(20);
    message.text = Driver::MessageBoxText(message.box);
    message.caption = Driver::WindowText(message.box);
    EXPECT_EQ(std::wstring(Kelvarn::kMessageTitle), message.caption);
    return message;
}

void KelvarnExe::Answer(const Message& message, int buttonId) const {
    // A fatal assertion in a helper ends just this helper; the calling test goes on.
    ASSERT_TRUE(Driver::AnswerMessageBox(message.box, buttonId));
    for (int i = 0; i < 250 && IsWindow(message.box); ++i) Sleep(20);
    EXPECT_FALSE(IsWindow(message.box)) << "the box stayed after its answer";
    // The handler that showed the box goes on (buttons, picture) before the window takes a
    // sent message again: once this one is answered, what the test reads next is settled.
    DWORD_PTR ignored = 0;
    // The 10 second limit keeps a program that has stopped responding from blocking the test run.
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
}

void KelvarnExe::ExpectMessage(const std::wstring& text) const {
    Message message = NextMessage();
    ASSERT_NE(nullptr, message.box) << "no message box; expected " << testing::PrintToString(text);
    EXPECT_EQ(text, message.text);
    Answer(message, IDOK);
}

void KelvarnExe::RegisterScratch(bool unregister) {
    for (const wchar_t* library : kLibraries)
        EXPECT_EQ(0, Driver::RunRegsvr32(folder->PathOf(library), unregister)) << "regsvr32 of the copy's library";
}

bool KelvarnExe::AllCreatable() {
    bool all = Driver::CanCreate(Umbrix::kProgId) && Driver::CanCreate(AlmacoreIds::kProgIdAlmCore) &&
               Driver::CanCreate(AlmacoreIds::kProgIdStreamData);
    FreeLibrariesNow();
    return all;
}

// Not the opposite of AllCreatable: with one class of the three left, both return false. A
// half-done registration therefore fails either check.
bool KelvarnExe::NoneCreatable() {
    bool any = Driver::CanCreate(Umbrix::kProgId) || Driver::CanCreate(AlmacoreIds::kProgIdAlmCore) ||
               Driver::CanCreate(AlmacoreIds::kProgIdStreamData);
    FreeLibrariesNow();
    return !any;
}

}  // namespace KelvarnTest
