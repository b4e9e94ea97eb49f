// The client against the real core: dist/ copied into a scratch program folder, the libraries
// registered in the prefix with regsvr32. The runner script sets the registrations each group
// starts from (run-core-client.sh), and the Windows version the prefix shows this executable.
#include <gtest/gtest.h>

#include <string>

#include "Actions.h"
#include "ClientProgram.h"
#include "CoreInit.h"
#include "CoreThirdPartCtrlsReg.h"
#include "ErrCodes.h"
#include "RegServer.h"
#include "WindowsVer.h"
#include "common/ActionCodes.h"

using namespace CoreClient;
using namespace ClientProgram;

namespace {

// The two ProgIDs are the ones that SaveRegistrations and RestoreRegistrations handle, so what
// these tests change in the registry can be put back by the runner.
const wchar_t kCoreProgId[] = L"Almacore.AlmCore";
const wchar_t kControlProgId[] = L"Umbrix.ShadowLabel";
const wchar_t kProduct[] = L"Velmora";

// A request the callback sends while the core forwards a window message to it.
struct NestedRequest {
    // The test sets armed and the callback fills in the rest. The callback does nothing while
    // armed is false, so messages outside the measured call leave no trace.
    bool armed = false;
    UINT message = WM_WINDOWPOSCHANGING;
    int sent = 0;
    // 99 stays here until a nested request has been answered, so a missing answer cannot pass for
    // success.
    ClientStatus status = 99;
    uint8_t weekday = 0;
    std::string seen;  // the messages forwarded meanwhile, for a failure's message
} g_nested;

// The core calls this while it is inside its own work. Other event codes, an unarmed test and an
// argument that is not an object are passed over with 0. The first long in the event stream is the
// window message's number.
LONG __stdcall NotifyEntryProc(LONG* code, VARIANT* stream) {
    if (*code != Calendar::WindowMessage || !g_nested.armed || stream->vt != VT_DISPATCH) return 0;
    IStreamData* event = nullptr;
    if (FAILED(stream->pdispVal->QueryInterface(__uuidof(IStreamData), reinterpret_cast<void**>(&event)))) return 0;
    long message = 0;
    event->GetLong(&message);
    // The reference from QueryInterface is given back before the nested request is sent, so
    // nothing of the event is held during it.
    event->Release();
    g_nested.seen += std::to_string(message) + " ";
    // One change of a window can bring several messages of this kind; the counter lets only the
    // first send a request.
    if (static_cast<UINT>(message) == g_nested.message && g_nested.sent == 0) {
        ++g_nested.sent;
        g_nested.status = GetWeekday(2026, 12, 19, g_nested.weekday);
    }
    return 0;
}

class ClientOnTheRealCore : public ::testing::Test {
protected:
    // The two flags are globals that an earlier test may have left set, so they are cleared before
    // the control is looked for. COM is started first, because creating the control and the core
    // needs it.
    void SetUp() override {
        CoInitialize(nullptr);
        InitWindowsVersions();
        blUnregisterAtExit = false;
        blCtrlsRegistered = false;
        // Every test here needs the control, since the start is refused without it; a failure
        // stops the test before its body.
        ASSERT_EQ(0u, RegisterThirdPartCtrls(kTrue));
    }
    // kFalse ends the core without touching the registry, and the flag is cleared so that it
    // cannot reach the next test. After a test that has already ended the core, the call finds
    // nothing to do.
    void TearDown() override {
        CoreFinalize(kFalse);
        blUnregisterAtExit = false;
        CoUninitialize();
    }
    ClientStatus Start() { return CoreInitialize(m_window.Get(), kProduct, &NotifyEntryProc); }
    std::wstring Folder() const { return ExecutableFolder(); }
    // As a member it is made before SetUp and destroyed after TearDown, so the core is ended while
    // its window still exists.
    HostWindow m_window;
};

}  // namespace

// --- the core not registered at first -------------------------------------------------

class Fallback : public ClientOnTheRealCore {};

TEST_F(Fallback, AnUnregisteredCoreIsRegisteredOnceAndStarts) {
    ASSERT_TRUE(RegisteredLibrary(kCoreProgId).empty()) << "the runner unregisters the core first";
    // The counter covers the whole process, so the tests compare its growth and not its value.
    int runs = Regsvr32Runs();
    ASSERT_EQ(0u, Start());
    EXPECT_EQ(runs + 1, Regsvr32Runs());
    // Compared without case, as Windows paths are; regsvr32 may have stored the path in another
    // spelling.
    EXPECT_EQ(0, lstrcmpiW((Folder() + L"Almacore.dll").c_str(), RegisteredLibrary(kCoreProgId).c_str()));
    EXPECT_TRUE(IsCoreReady());
}

// The runner takes the library away beforehand. The start still tries regsvr32 once, does not try
// again, and reports that the objects could not be created. Wrappers then answer as they do before
// any start.
TEST_F(Fallback, AMissingCoreLibraryGives1AfterOneRegistrationAttempt) {
    ASSERT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((Folder() + L"Almacore.dll").c_str()));
    ASSERT_TRUE(RegisteredLibrary(kCoreProgId).empty());
    int runs = Regsvr32Runs();
    EXPECT_EQ(kCoreObjectsNotCreated, Start());
    EXPECT_EQ(runs + 1, Regsvr32Runs());
    EXPECT_FALSE(IsCoreReady());
    uint8_t days = 0;
    EXPECT_EQ(kCoreNotReady, GetSolarMonthDays(2026, 1, days));
}

// --- the registered core, Windows 7 ------------------------------------------------------

class RealCore : public ClientOnTheRealCore {};

TEST_F(RealCore, WrappersAnswer2003BeforeTheStartAndAfterTheEndAndASecondStart2004) {
    uint8_t days = 0;
    EXPECT_EQ(kCoreNotReady, GetSolarMonthDays(2024, 2, days));
    ASSERT_EQ(0u, Start());
    EXPECT_EQ(kCoreAlreadyStarted, Start());
    EXPECT_EQ(0u, GetSolarMonthDays(2024, 2, days));
    // 2024 is a leap year, so February has 29 days.
    EXPECT_EQ(29, days);
    CoreFinalize(kFalse);
    // Set back to 0 so that the 29 from the earlier call cannot hide a write by the refused one.
    days = 0;
    EXPECT_EQ(kCoreNotReady, GetSolarMonthDays(2024, 2, days));
    EXPECT_EQ(0, days);
}

TEST_F(RealCore, GetAppConfigDefaults) {
    ASSERT_EQ(0u, Start());
    AppConfig config;
    InitAppConfig(config);
    ASSERT_EQ(0u, GetAppConfig(config, kTrue));
    // The values follow the order of the fields: week starting on day 0, shortest first week of 4
    // days, and the switches around them. They are compared one by one so that a failure names its
    // field.
    AppConfig expected = {kFalse, kTrue, kTrue, 0, 4, kTrue, kFalse, kFalse};
    EXPECT_EQ(expected.m_blMinMemUse, config.m_blMinMemUse);
    EXPECT_EQ(expected.m_blShowLockTip, config.m_blShowLockTip);
    EXPECT_EQ(expected.m_blEnableEdgeArrow, config.m_blEnableEdgeArrow);
    EXPECT_EQ(expected.m_byFirstWeekday, config.m_byFirstWeekday);
    EXPECT_EQ(expected.m_byShortestWeek, config.m_byShortestWeek);
    EXPECT_EQ(expected.m_blShowSysTrayIcon, config.m_blShowSysTrayIcon);
    EXPECT_EQ(expected.m_blFlatTrayIconUse, config.m_blFlatTrayIconUse);
    EXPECT_EQ(expected.m_blFlatStyleUse, config.m_blFlatStyleUse);
}

TEST_F(RealCore, SetDisplayStatusKeepsTheWindowsPlaceAndSaveDisplayStatusSavesTheGivenOne) {
    // Made before the start, so it holds the file as it was before the core could write to it.
    FileRestorer display(Folder() + L"User\\Display.xml");
    ASSERT_EQ(0u, Start());
    DisplayStatus status;
    InitDisplayStatus(status);
    ASSERT_EQ(0u, GetDisplayStatus(status, kFalse));
    // The window goes to 123, 77 while the record will ask for 555, 666. The two differ in both
    // coordinates, so the stored numbers tell which source was used.
    SetWindowPos(m_window.Get(), nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    status.m_byZOrder = 0;
    status.m_iPosX = 555;
    status.m_iPosY = 666;
    status.m_dwDisplayWidth += 10;  // differs from the stored record, so it is saved
    ASSERT_EQ(0u, SetDisplayStatus(status, kFalse));
    DisplayStatus stored;
    InitDisplayStatus(stored);
    ASSERT_EQ(0u, GetDisplayStatus(stored, kFalse));
    EXPECT_EQ(123, stored.m_iPosX) << "the position is not sent: the window's own is saved";
    EXPECT_EQ(77, stored.m_iPosY);
    EXPECT_EQ(status.m_dwDisplayWidth, stored.m_dwDisplayWidth);

    // This call takes the position from the record, so 555, 666 is now stored. The window stays at
    // 123, which shows that saving does not move it.
    ASSERT_EQ(0u, SaveDisplayStatus(status));
    ASSERT_EQ(0u, GetDisplayStatus(stored, kFalse));
    EXPECT_EQ(555, stored.m_iPosX);
    EXPECT_EQ(666, stored.m_iPosY);
    RECT place;
    GetWindowRect(m_window.Get(), &place);
    EXPECT_EQ(123, place.left) << "saved without being applied";
}

TEST_F(RealCore, OnlyLunarFestivalsGiveAGregorianListWithUpperBound0) {
    FileRestorer festivals(Folder() + L"User\\Festivals.dat");
    ASSERT_EQ(0u, Start());
    // The solar list is left without even its filler row, while the lunar list has row 0, so the
    // festival pushed below becomes row 1.
    std::vector<FestaRow> solar, lunar(1);
    FestaRow row;
    row.m_byMonth = 8;
    row.m_byDay = 15;
    row.m_strName = L"\u4E2D\u79CB";  // 中秋, through the ANSI code page and back
    row.m_strDetail = L"moon";
    row.m_lngStartYear = 0;
    row.m_blEnabled = kTrue;
    lunar.push_back(row);
    ASSERT_EQ(0u, SetFestaList(solar, lunar));
    FestaListResult result = GetFestaList(kFalse);
    ASSERT_EQ(0u, result.status);
    // An empty list must come back with bound 0, so that a caller's loop from 1 does not run,
    // while the lunar list gives 1.
    EXPECT_EQ(0, SafeUpperBoundFestaRows(result.solar));
    ASSERT_EQ(1, SafeUpperBoundFestaRows(result.lunar));
    EXPECT_EQ(row.m_strName, result.lunar[1].m_strName);
    EXPECT_EQ(15, result.lunar[1].m_byDay);
    EXPECT_EQ(kTrue, result.lunar[1].m_blEnabled);
}

// Which days have no festival depends on the installed lists, so the test searches March 2026
// instead of fixing a date. It asks the core directly for each day and then compares the wrapper's
// answer for the first suitable one.
TEST_F(RealCore, ADayWithoutFestivalsGives3041WithTheCoresDaysToNext) {
    ASSERT_EQ(0u, Start());
    // The core's own answer, asked without the wrapper: a day of March 2026 with no entry.
    Calendar::ComRef<IAlmCore> core;
    CLSID clsid;
    ASSERT_EQ(S_OK, CLSIDFromProgID(kCoreProgId, &clsid));
    ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IAlmCore),
                                     reinterpret_cast<void**>(core.Receive())));
    // These streams belong to the test, so the direct requests do not disturb the pair that the
    // wrappers share.
    Calendar::ComRef<IStreamData> in = NewStreamData(), out = NewStreamData();
    ASSERT_TRUE(in && out);
    int tested = 0;
    for (uint8_t day = 1; day <= 31 && tested == 0; ++day) {
        // Both are reused for every day; without clearing, the request would grow and the answer
        // would be read from old bytes.
        in->Clear();
        out->Clear();
        // The core reads the fields in this order: the year as a long, then month and day as
        // single bytes.
        in->PutLong(2026);
        in->PutByte(3);
        in->PutByte(day);
        VARIANT inArgument, outArgument;
        VariantInit(&inArgument);
        VariantInit(&outArgument);
        // The variants only borrow the pointers. No reference is added, so they must not be passed
        // to VariantClear, which would release one that they do not own.
        inArgument.vt = outArgument.vt = VT_DISPATCH;
        inArgument.pdispVal = in.Get();
        outArgument.pdispVal = out.Get();
        // Starts at -1 so that a status the core did not write cannot look like success.
        long status = -1;
        ASSERT_EQ(S_OK, core->Action(Calendar::GetSolarDateFestas, inArgument, outArgument, &status));
        ASSERT_EQ(0, status);
        unsigned char daysToNext = 0;
        long count = -1;
        // The answer begins with the days to the next festival, followed by the number of rows.
        out->GetByte(&daysToNext);
        out->GetLong(&count);
        // A day with entries does not fit, and neither does one with 0 days to the next, since 0
        // would not show whether the wrapper passed the figure on.
        if (count != 0 || daysToNext == 0) continue;
        ++tested;
        // The wrapper turns a count of 0 into kNoDayFestas but still hands over the days to the
        // next festival, so a caller must not treat this status as an answer without data.
        DayFestaResult result = GetSolarDateFestas(2026, 3, day, kFalse);
        EXPECT_EQ(kNoDayFestas, result.status) << int(day);
        EXPECT_EQ(daysToNext, result.daysToNext) << int(day);
        EXPECT_EQ(0, SafeUpperBoundDayFestaRows(result.rows));
    }
    EXPECT_EQ(1, tested) << "March 2026 has a day without entries before one with entries";
}

TEST_F(RealCore, AHotkeyHeldByTheTestMakesReapplyHotkeysReportIt) {
    FileRestorer hotkeys(Folder() + L"User\\Hotkeys.xml");
    ASSERT_EQ(0u, Start());
    HotkeyListResult set = GetHotkeyList(kFalse);
    ASSERT_EQ(0u, set.status);
    ASSERT_GE(SafeUpperBoundHotkeyRows(set.rows), 1);
    // Row 1 is the first real hotkey; the bound checked above guarantees that it exists.
    const HotkeyRow& taken = set.rows[1];
    // A hotkey combination has one owner in the system. Taking it for another window makes the
    // core's own registration of it fail.
    HostWindow other;
    // The core's modifier bits are the system's (1 Alt, 2 Ctrl, 4 Shift).
    ASSERT_TRUE(RegisterHotKey(other.Get(), 7, static_cast<UINT>(taken.m_lngModifiers),
                               static_cast<UINT>(taken.m_lngVirtualKey)));
    HotkeyFailResult result = ReapplyHotkeys(kTrue);
    // Freed before the results are looked at, so the second ReapplyHotkeys finds the combination
    // available again.
    UnregisterHotKey(other.Get(), 7);
    EXPECT_NE(0u, result.status);
    bool reported = false;
    // The failed row is searched for by key and modifiers and not expected at a fixed place,
    // because other programs may hold further hotkeys.
    for (int32_t i = 1; i <= SafeUpperBoundHotkeyFailRows(result.rows); ++i)
        reported = reported || (result.rows[i].m_lngVirtualKey == taken.m_lngVirtualKey &&
                                result.rows[i].m_lngModifiers == taken.m_lngModifiers && result.rows[i].m_lngStatus != 0);
    EXPECT_TRUE(reported);
    EXPECT_EQ(0u, ReapplyHotkeys(kTrue).status) << "free again: every hotkey registers";
    // The core gives its hotkeys back, so they do not stay taken for the tests that follow.
    EXPECT_EQ(0u, UnregisterAllHotkeys());
}

TEST_F(RealCore, ABytesFileRoundTripsThroughAReusedObject) {
    ASSERT_EQ(0u, Start());
    Calendar::ComRef<IStreamData> bytes = NewStreamData();
    ASSERT_TRUE(bytes);
    std::wstring first = Folder() + L"User\\client-bytes-1.dat", second = Folder() + L"User\\client-bytes-2.dat";
    for (unsigned char b : {1, 2, 3}) bytes->PutByte(b);
    unsigned char skipped = 0;
    bytes->GetByte(&skipped);  // the read position does not matter to the writer
    ASSERT_EQ(0u, WriteBytesToFile(first, bytes.Get()));
    // The second file gets a single byte from the same object; without Clear it would hold 1, 2,
    // 3, 9.
    bytes->Clear();
    bytes->PutByte(9);
    ASSERT_EQ(0u, WriteBytesToFile(second, bytes.Get()));

    struct Case {
        const std::wstring* path;
        std::vector<unsigned char> expected;
    };
    // The order is long, short, long. Reading {9} after {1, 2, 3} would show bytes left over from
    // the longer file, and the third read shows that the object can grow again.
    for (const Case& c : {Case{&first, {1, 2, 3}}, Case{&second, {9}}, Case{&first, {1, 2, 3}}}) {
        ASSERT_EQ(0u, ReadBytesFromFile(*c.path, bytes.Get()));
        long size = 0;
        // The size is asked for once, before the reading starts, and sets how many bytes are
        // taken.
        bytes->Size(&size);
        std::vector<unsigned char> read;
        for (long i = 0; i < size; ++i) {
            unsigned char b = 0;
            bytes->GetByte(&b);
            read.push_back(b);
        }
        EXPECT_EQ(c.expected, read) << "the object holds this file's bytes only";
    }
    // A missing file gives a status other than 0; the test does not fix which one.
    EXPECT_NE(0u, ReadBytesFromFile(Folder() + L"User\\no-such-file.dat", bytes.Get()));
    DeleteFileW(first.c_str());
    DeleteFileW(second.c_str());
}

TEST_F(RealCore, ACallbackSendingARequestWhileSetDisplayStatusMovesTheWindowGetsItsAnswer) {
    FileRestorer display(Folder() + L"User\\Display.xml");
    ASSERT_EQ(0u, Start());
    DisplayStatus status;
    InitDisplayStatus(status);
    ASSERT_EQ(0u, GetDisplayStatus(status, kFalse));
    // A new record drops the counter and the list of messages from any earlier use.
    g_nested = NestedRequest();
    // Armed only around the one call, because the window also receives messages at other times.
    g_nested.armed = true;
    status.m_byZOrder = 1;  // topmost: applying it moves the window in the z-order
    // Changing the z-order sends a window message, which the core passes to the callback, which
    // sends GetWeekday before this call has returned. Both requests must end with status 0.
    ClientStatus outer = SetDisplayStatus(status, kFalse);
    g_nested.armed = false;
    EXPECT_EQ(0u, outer);
    EXPECT_EQ(1, g_nested.sent) << "the core forwarded the window's move to the callback: " << g_nested.seen;
    EXPECT_EQ(0u, g_nested.status);
    EXPECT_EQ(6, g_nested.weekday) << "19 December 2026 is a Saturday";
    uint8_t weekday = 0;
    EXPECT_EQ(0u, GetWeekday(2026, 12, 20, weekday)) << "the shared streams work on afterwards";
    EXPECT_EQ(0, weekday);
    // Takes the window out of the topmost state again and shows that the outer request can be
    // repeated.
    status.m_byZOrder = 0;
    EXPECT_EQ(0u, SetDisplayStatus(status, kFalse));
}

TEST_F(RealCore, TheClientLineReachesAlmCoreLogAndABlankTextWritesNothing) {
    std::wstring log = Folder() + L"AlmCore.log";
    ASSERT_EQ(0u, Start());
    std::string before;
    // The result is not checked, because there may be no log yet; the text then stays empty and
    // counts as 0 lines.
    ReadFileBytes(log, before);
    // The blanks at both ends should be trimmed, and the four blanks in the next call should write
    // no line at all.
    CoreLogWrite(L"  tray icon: added 7 ");
    CoreLogWrite(L"    ");
    CoreFinalize(kFalse);  // the core writes its log buffers back when it ends
    std::string after;
    ASSERT_TRUE(ReadFileBytes(log, after));
    // Counts how often a text occurs. The log can hold lines of earlier runs, so only the
    // difference between the two counts says something.
    auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    // Two calls but one more line: the blank text added none. The next check includes the tabs on
    // both sides, so it also proves that the text was trimmed.
    EXPECT_EQ(count(before, "CLIENT:") + 1, count(after, "CLIENT:")) << after;
    EXPECT_EQ(count(before, "\tCLIENT:tray icon: added 7\t") + 1, count(after, "\tCLIENT:tray icon: added 7\t"));
}

// --- registrations on Windows 7 ----------------------------------------------------------

class Win7 : public ClientOnTheRealCore {};

TEST_F(Win7, AnExplicitEndUnregistersNothing) {
    ASSERT_FALSE(IsSelfRegisterAllowed());
    ASSERT_EQ(0u, Start());
    // Both conditions for unregistering are asked for, the explicit end and the flag. On this
    // Windows version neither has an effect, and both libraries stay registered.
    blUnregisterAtExit = true;
    int runs = Regsvr32Runs();
    CoreFinalize(kTrue);
    EXPECT_EQ(runs, Regsvr32Runs());
    EXPECT_FALSE(RegisteredLibrary(kCoreProgId).empty());
    EXPECT_FALSE(RegisteredLibrary(kControlProgId).empty());
}

TEST_F(Win7, AMissingControlIsNotRegisteredFromTheProgramFolder) {
    ASSERT_TRUE(RegisterBeside(L"Umbrix.ocx", true));
    // SetUp found the control and set this flag, so it has to be cleared for the lookup to run
    // again.
    blCtrlsRegistered = false;
    // Read after the test's own regsvr32 run, so any growth would come from the client.
    int runs = Regsvr32Runs();
    EXPECT_EQ(kClientFailure, RegisterThirdPartCtrls(kTrue));
    EXPECT_FALSE(blCtrlsRegistered);
    EXPECT_EQ(runs, Regsvr32Runs());
    EXPECT_EQ(kClientFailure, Start()) << "no core without the control";
    // The control is registered again for the tests that follow.
    EXPECT_TRUE(RegisterBeside(L"Umbrix.ocx", false));
}

// --- registrations on Windows XP (a program running from its folder cleans up) -----------

class WinXp : public ClientOnTheRealCore {
protected:
    // The base comes first because it prepares the version table used here. An earlier test in
    // this group may have removed the core, so it is registered again when missing.
    void SetUp() override {
        ClientOnTheRealCore::SetUp();
        ASSERT_TRUE(IsSelfRegisterAllowed()) << "the runner shows this program Windows XP";
        ASSERT_TRUE(IsVersionEqual(g_verWinXP, GetWindowsVersion()));
        if (RegisteredLibrary(kCoreProgId).empty()) ASSERT_TRUE(RegisterBeside(L"Almacore.dll", false));
    }
    // The core is ended first; only then is a control that the test removed put back for whatever
    // runs next.
    void TearDown() override {
        ClientOnTheRealCore::TearDown();
        if (RegisteredLibrary(kControlProgId).empty()) RegisterBeside(L"Umbrix.ocx", false);
    }
};

TEST_F(WinXp, AnExplicitEndHasUnregisteredTheCoreAndWithUnregisterAtExitTheControlWhenItReturns) {
    // The first turn leaves the control registered and its flag True; the second removes it and
    // turns the flag False. The order matters, since the second turn still needs the control for
    // its start.
    for (bool unregisterControl : {false, true}) {
        SCOPED_TRACE(unregisterControl ? "with blUnregisterAtExit" : "without");
        // The first turn's end has unregistered the core, so the second has to register it before
        // it can start.
        if (RegisteredLibrary(kCoreProgId).empty()) ASSERT_TRUE(RegisterBeside(L"Almacore.dll", false));
        ASSERT_EQ(0u, Start());
        blUnregisterAtExit = unregisterControl;
        CoreFinalize(kTrue);
        EXPECT_FALSE(KeyExists(kCoreProgId));
        EXPECT_EQ(unregisterControl, !KeyExists(kControlProgId));
        EXPECT_EQ(!unregisterControl, blCtrlsRegistered);
    }
}

TEST_F(WinXp, AFailedStartHasUnregisteredTheCore) {
    // The core rejects an empty product name. On this Windows version a failed start then
    // unregisters the core just as an explicit end does.
    EXPECT_EQ(Calendar::kEmptyProductName, CoreInitialize(m_window.Get(), L"", &NotifyEntryProc));
    EXPECT_FALSE(IsCoreReady());
    EXPECT_FALSE(KeyExists(kCoreProgId));
    EXPECT_TRUE(KeyExists(kControlProgId)) << "blUnregisterAtExit is False";
}

TEST_F(WinXp, TheUnloadKeepsEveryRegistration) {
    ASSERT_EQ(0u, Start());
    // The flag asks for the control to be unregistered, but an unload with kFalse takes
    // precedence, and regsvr32 is not run.
    blUnregisterAtExit = true;
    int runs = Regsvr32Runs();
    CoreFinalize(kFalse);
    EXPECT_EQ(runs, Regsvr32Runs());
    EXPECT_TRUE(KeyExists(kCoreProgId));
    EXPECT_TRUE(KeyExists(kControlProgId));
}

TEST_F(WinXp, AMissingControlIsRegisteredFromTheProgramFolderAndCountsOnlyWhenItCanBeCreated) {
    ASSERT_TRUE(RegisterBeside(L"Umbrix.ocx", true));
    // Without this the flag from SetUp would still say True, and the missing control would not be
    // noticed.
    blCtrlsRegistered = false;
    EXPECT_EQ(0u, RegisterThirdPartCtrls(kTrue));
    EXPECT_TRUE(blCtrlsRegistered);
    EXPECT_TRUE(CanCreateObject(kControlProgId));

    // A control that regsvr32 cannot register: started, but not available.
    ASSERT_TRUE(RegisterBeside(L"Umbrix.ocx", true));
    std::wstring control = Folder() + L"Umbrix.ocx", away = Folder() + L"Umbrix.ocx.away";
    // With the file renamed, regsvr32 still starts but cannot register anything.
    ASSERT_TRUE(MoveFileW(control.c_str(), away.c_str()));
    blCtrlsRegistered = false;
    int runs = Regsvr32Runs();
    // The status is 0 although the control is missing: it says that the attempt was made. Whether
    // the control can be used is told by blCtrlsRegistered alone, and the start goes by that flag.
    EXPECT_EQ(0u, RegisterThirdPartCtrls(kTrue));
    EXPECT_EQ(runs + 1, Regsvr32Runs());
    EXPECT_FALSE(blCtrlsRegistered) << "never True because regsvr32 was started";
    EXPECT_EQ(kClientFailure, Start());
    // The file goes back under its own name, so TearDown can register the control again.
    ASSERT_TRUE(MoveFileW(away.c_str(), control.c_str()));
}

// --- the message box ---------------------------------------------------------------------

namespace {
// Reads the first message box of this process from another thread and presses its OK.
struct SeenBox {
    // Written by the answering thread and read by the test only after waiting for that thread.
    std::wstring caption, text;
};
// Returning TRUE goes on to the next window and FALSE ends the search. A match needs this
// process's id and #32770, the system's class for dialogs, so boxes of other programs are passed
// over. The parameter is the address of the handle to fill.
BOOL CALLBACK FindOwnMessageBox(HWND window, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[32] = {0};
    GetClassNameW(window, className, 32);
    if (process != GetCurrentProcessId() || lstrcmpW(className, L"#32770") != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}
DWORD WINAPI AnswerMessageBox(void* parameter) {
    SeenBox* seen = static_cast<SeenBox*>(parameter);
    // The box may not be open yet, so the thread looks up to 500 times with 10 ms between tries,
    // about 5 seconds. That is shorter than the 10 seconds for which the test waits.
    for (int tries = 0; tries < 500; ++tries) {
        HWND box = nullptr;
        EnumWindows(&FindOwnMessageBox, reinterpret_cast<LPARAM>(&box));
        if (box) {
            wchar_t text[256] = {0};
            GetWindowTextW(box, text, 256);
            seen->caption = text;
            // The message text is in the child control with id 0xFFFF; the title was read from the
            // box itself. The buffer takes up to 255 characters of either.
            HWND label = GetDlgItem(box, 0xFFFF);
            if (label) {
                GetWindowTextW(label, text, 256);
                seen->text = text;
            }
            // Posted and not sent, so this thread does not wait for the box to close. It comes
            // after both texts are copied, because the window is gone once OK is handled.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return 0;
        }
        Sleep(10);
    }
    return 1;
}
}  // namespace

TEST(MessageBox, ShowMsgBoxIsCaptionedWithTheProductNameOfTheVersionBlock) {
    HostWindow owner;
    SeenBox seen;
    // The thread has to run before the box opens, since ShowMsgBox does not return until a button
    // is pressed.
    HANDLE answerer = CreateThread(nullptr, 0, &AnswerMessageBox, &seen, 0, nullptr);
    ASSERT_NE(nullptr, answerer);
    int pressed = ShowMsgBox(owner.Get(), L"\u521D\u59CB\u5316Almacore\u5931\u8D25,\u9519\u8BEF\u7801:2010", MB_OK);
    // The wait comes before seen is read, because the other thread writes into this function's
    // local variable.
    WaitForSingleObject(answerer, 10000);
    CloseHandle(answerer);
    EXPECT_EQ(IDOK, pressed);
    EXPECT_EQ(L"\u677E\u5CA9\u6708\u7B3A", seen.caption);
    EXPECT_EQ(L"\u521D\u59CB\u5316Almacore\u5931\u8D25,\u9519\u8BEF\u7801:2010", seen.text);
}
