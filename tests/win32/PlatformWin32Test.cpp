// The core's Windows seam against the real system (Wine's): code page, registry, windows.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/ActionCodes.h"
#include "common/WindowMessages.h"
#include "CAlmacore.h"
#include "TestSupport.h"
#include "platform/Platform.h"

using namespace Calendar;

// Checks the places where the core meets Windows itself: the ANSI code page, file replacement, the
// Run key of the registry, and the styles, procedure and messages of the host window. The tests
// that need the core start the one CAlmacore object on a plain STATIC window, read the outcome
// back through the Windows API, and finalize the core before they destroy the window. That order
// matters, as the core replaces the window's procedure while it runs and the next test has to be
// able to initialize it again.
TEST(Win32Environment, AnsiCodePageIsGbk) {
    // Every text on the wire is GBK: the whole system depends on this code page.
    EXPECT_EQ(936u, GetACP());
}

TEST(Win32Files, AtomicWriteReplacesAndAFailedOneLeavesTheOldFile) {
    TestSupport::ScratchFolder folder;
    std::string path = folder / "a.dat";
    ASSERT_TRUE(Platform::WriteFileAtomic(path, std::string("old")));
    // The second text has another length, so leftovers of the first would show in the comparison.
    ASSERT_TRUE(Platform::WriteFileAtomic(path, std::string("new!")));
    EXPECT_EQ("new!", TestSupport::ReadFileText(path));
    // The temporary file beside the target must be gone once the write has succeeded.
    EXPECT_FALSE(Platform::FileExists(path + ".~tmp"));
    // A folder that does not exist: the write fails and nothing changes.
    EXPECT_FALSE(Platform::WriteFileAtomic(folder / "missing\\b.dat", std::string("x")));
}

namespace {
const char kRunKey[] = "Software\\Microsoft\\windows\\currentVersion\\Run\\";

// Reports through `exists` whether the value is there, because an empty result alone could also be
// an empty value; a missing key counts as a missing value.
std::string ReadRunValue(HKEY hive, const std::string& name, bool& exists) {
    HKEY key;
    exists = false;
    if (RegOpenKeyExA(hive, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
    char data[1024] = {0};
    // One byte less than the zeroed buffer, so the text is terminated even if the value was stored
    // without its zero. A value above 1023 bytes makes the query fail and reads as not existing.
    DWORD size = sizeof data - 1, type = 0;
    exists = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size) ==
             ERROR_SUCCESS;
    RegCloseKey(key);
    return data;
}

uint32_t NullSink(int32_t, CByteStream&) { return 0; }
}  // namespace

TEST(Win32AutoRun, WritesTheQuotedExecutablePathUnderTheProductName) {
    HWND window = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    CAlmacore& core = CAlmacore::Instance();
    ASSERT_EQ(kOk, core.Initialize(reinterpret_cast<Platform::WindowHandle>(window), "AlmAutoRunTest", &NullSink));

    HKEY created;
    // Makes sure that the Run key is there, which a fresh Wine prefix may lack; a key that exists
    // is only opened and keeps its values.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_WRITE, nullptr, &created,
                                             nullptr));
    RegCloseKey(created);
    // Removes what an interrupted earlier run may have left. The result is ignored because either
    // outcome is fine here.
    core.SetAutoRun(0, 1);
    EXPECT_EQ(kOk, core.SetAutoRun(1, 1));
    // Switching on twice must succeed and leave the one value, just as switching off a value
    // already gone succeeds below.
    EXPECT_EQ(kOk, core.SetAutoRun(1, 1));
    bool exists = false;
    std::string data = ReadRunValue(HKEY_CURRENT_USER, "AlmAutoRunTest", exists);
    EXPECT_TRUE(exists);
    // The quotes keep a path with spaces together as one program name when Windows runs the
    // command.
    EXPECT_EQ("\"" + core.GetModulePath(1) + "\"", data);
    EXPECT_EQ(kOk, core.SetAutoRun(0, 1));
    ReadRunValue(HKEY_CURRENT_USER, "AlmAutoRunTest", exists);
    EXPECT_FALSE(exists);
    EXPECT_EQ(kOk, core.SetAutoRun(0, 1));

    core.Finalize();
    DestroyWindow(window);
}

TEST(Win32HostWindow, StylesRectAndSubclassing) {
    HWND window = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 10, 20, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    // Read before Initialize, to show that the core puts its own procedure in and that Finalize
    // restores exactly this one.
    WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    CAlmacore& core = CAlmacore::Instance();
    ASSERT_EQ(kOk, core.Initialize(reinterpret_cast<Platform::WindowHandle>(window), "AlmStyleTest", &NullSink));
    EXPECT_NE(original, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)));

    // The start-up placed the window (taskbar styles, centred position): start again from an
    // extended style of 0, which is normal and must not read as a failure.
    SetWindowLongA(window, GWL_EXSTYLE, 0);
    // Undoes the centring, so that the rectangle checked further down is known: 10, 20, 300, 200.
    SetWindowPos(window, nullptr, 10, 20, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(0, GetWindowLongA(window, GWL_EXSTYLE) & ~WS_EX_LEFT);
    // The previous style is 0, which is also what the Windows style calls return on failure; kOk
    // shows that the core tells the two apart.
    EXPECT_EQ(kOk, core.ModifyHostExStyle(WS_EX_TOOLWINDOW, 1));
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(kOk, core.ModifyHostExStyle(WS_EX_TOOLWINDOW, 0));
    EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(kOk, core.ModifyHostStyle(WS_BORDER, 1));
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_BORDER);
    // 5 is not an index that ModifyStyle accepts, and it is refused with a status of its own.
    EXPECT_EQ(kBadStyleIndex, core.ModifyStyle(5, WS_BORDER, 1));

    int32_t x = 0, y = 0, width = 0, height = 0;
    EXPECT_EQ(kOk, core.GetHostWindowRect(&x, &y, &width, &height));
    EXPECT_EQ(10, x);
    EXPECT_EQ(20, y);
    EXPECT_EQ(300, width);
    EXPECT_EQ(200, height);
    // Each output may be null when the caller does not want it.
    EXPECT_EQ(kOk, core.GetHostWindowRect(nullptr, nullptr, &width, nullptr));

    uint32_t major = 0, minor = 0;
    EXPECT_EQ(kOk, core.GetOSVersion(major, minor));
    // GetVersion packs the major version into the lowest byte: a low word of 0x0106 means major 6,
    // minor 1.
    EXPECT_EQ(LOBYTE(LOWORD(GetVersion())), major);

    core.Finalize();
    EXPECT_EQ(original, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)));
    DestroyWindow(window);
}

namespace {
std::vector<int32_t> g_events;
// Unlike a sink that filters, this one keeps every code, window messages included, which is why
// the test below counts a single code and not the length of the list.
uint32_t RecordingSink(int32_t code, CByteStream&) {
    g_events.push_back(code);
    return 0;
}
}  // namespace

TEST(Win32HostWindow, PostedEventsArriveThroughTheMessageLoop) {
    HWND window = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CAlmacore& core = CAlmacore::Instance();
    ASSERT_EQ(kOk, core.Initialize(reinterpret_cast<Platform::WindowHandle>(window), "AlmEventTest", &RecordingSink));
    // Forgets what reached the sink during Initialize.
    g_events.clear();
    CByteStream payload;
    payload.PutLong(1);
    ASSERT_EQ(kOk, core.PostEvent(DateChanged, payload));
    // A forged notice with an address-like lParam is ignored, not read.
    PostMessageA(window, WM_CORE_NOTIFY, DateChanged, 0x00400000);
    // Both messages were posted before this loop, so emptying the queue once is enough and no
    // waiting is needed.
    MSG message;
    while (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    int dateChanged = 0;
    for (int32_t code : g_events) dateChanged += code == DateChanged;
    // Exactly one: the event from PostEvent counts, and the forged notice would have made it two.
    EXPECT_EQ(1, dateChanged);
    core.Finalize();
    DestroyWindow(window);
}
