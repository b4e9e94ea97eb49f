// The client's COM path against the recording core: the whole start (control gate, creation,
// Initialize's arguments), every action's bytes through real VARIANTs and BSTRs, the end, the
// client log line, and what failed HRESULTs and nested requests give.
#include <gtest/gtest.h>

#include "Actions.h"
#include "ComCoreLink.h"
#include "CoreInit.h"
#include "CoreThirdPartCtrlsReg.h"
#include "ErrCodes.h"
#include "RecordingCore.h"
#include "RegServer.h"
#include "WireCases.h"
#include "common/ActionCodes.h"

using namespace CoreClient;
using namespace ClientTest;

namespace {

// It has the signature that CoreInitialize takes for its callback; the start test compares only
// its address.
LONG __stdcall IgnoreEvents(LONG*, VARIANT*) { return 0; }

// Starts the client on the recording core; ends it (unload mode: no registration touched).
class ClientCom : public ::testing::Test {
protected:
    // The creator and the control flag must be in place before Start, because the start reads
    // both. If the first assertion stops SetUp, m_window stays null and TearDown knows that
    // nothing was set up.
    void SetUp() override {
        // An explicit end or a failed start would unregister the libraries before Windows 6.0.
        ASSERT_FALSE(IsSelfRegisterAllowed()) << "the prefix shows Windows 7 to these tests";
        CoInitialize(nullptr);
        // The client creates its COM objects through this function, so these tests need no
        // registered core.
        SetCoreObjectCreator(&CreateRecordingObject);
        blCtrlsRegistered = true;
        m_window = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    // A null window means that SetUp stopped before CoInitialize, so there is nothing to undo.
    // Otherwise the client lets go of its objects first, and the count of living streams is taken
    // only after that.
    void TearDown() override {
        if (!m_window) return;
        CoreFinalize(kFalse);
        ReleaseCoreObjects(kFalse);
        SetCoreObjectCreator(nullptr);
        blCtrlsRegistered = false;
        DestroyWindow(m_window);
        EXPECT_EQ(0, FakeStreamData::Alive()) << "every stream object released";
        CoUninitialize();
    }
    ClientStatus Start() { return CoreInitialize(m_window, L"\u677E\u5CA9\u6708\u7B3A", &IgnoreEvents); }
    HWND m_window = nullptr;
};

}  // namespace

TEST_F(ClientCom, TheStartHandsTheCoreTheWindowTheProductNameAndTheCallbackAsA32BitInteger) {
    ASSERT_EQ(0u, Start());
    RecordingCore* core = RecordingCore::Current();
    ASSERT_NE(nullptr, core);
    EXPECT_TRUE(IsCoreReady());
    // The handle passes through uintptr_t to long, which is 32 bits on Windows, and the callback's
    // address below goes the same way.
    EXPECT_EQ(static_cast<long>(reinterpret_cast<uintptr_t>(m_window)), core->hwnd);
    EXPECT_EQ(L"\u677E\u5CA9\u6708\u7B3A", core->product);
    EXPECT_EQ(VT_I4, core->actProcType);
    EXPECT_EQ(static_cast<long>(reinterpret_cast<uintptr_t>(&IgnoreEvents)), core->actProc);
    EXPECT_EQ(2, FakeStreamData::Alive()) << "two streams, made once";

    // The second start is refused with its own status, and the core's count of Initialize calls
    // stays at 1.
    EXPECT_EQ(kCoreAlreadyStarted, Start());
    EXPECT_EQ(1, core->initializeCalls) << "a second start leaves the running core alone";
    EXPECT_EQ(0, Regsvr32Runs());
}

// Every wire case scripts the core's status and answer, calls one wrapper, and then compares what
// the core received with the expected code, types and bytes.
TEST_F(ClientCom, EveryActionTravelsInTwoStreamObjectsAsVtDispatchWithItsBytes) {
    ASSERT_EQ(0u, Start());
    RecordingCore* core = RecordingCore::Current();
    // Counted after the start, so the two shared streams are already in the figure.
    int streamsMade = FakeStreamData::Created();
    for (const WireCase& c : WireCases()) {
        SCOPED_TRACE(c.name);
        // Clearing the record makes the single call expected below belong to this case.
        core->calls.clear();
        core->actionStatus = static_cast<long>(c.status);
        core->answer = c.answer.v;
        // The test gives up its own reference once ComStream holds one, so the object ends with
        // this turn of the loop.
        FakeStreamData* callerObject = new FakeStreamData;
        ComStream caller(callerObject);
        callerObject->Release();
        EXPECT_EQ(c.expected, c.call(caller));
        ASSERT_EQ(1u, core->calls.size());
        const CoreCall& call = core->calls[0];
        EXPECT_EQ(c.code, call.code);
        EXPECT_EQ(VT_DISPATCH, call.inType);
        EXPECT_EQ(VT_DISPATCH, call.outType);
        EXPECT_EQ(Hex(c.request.v), Hex(call.request));
        // The output stream has to arrive empty, or bytes left from the case before would stand in
        // front of this answer.
        EXPECT_EQ(0u, call.outputSizeBefore);
        if (c.code == Calendar::ReadBytesFromFile) EXPECT_EQ(callerObject, call.out) << "the caller's object is the answer";
    }
    // Each case made one caller object itself, so the count may grow by the number of cases and no
    // more.
    EXPECT_EQ(streamsMade + static_cast<int>(WireCases().size()), FakeStreamData::Created())
        << "no stream made per request (only the cases' own caller objects)";
}

TEST_F(ClientCom, AfterTheEndWrappersAnswer2003AndTheStreamsAreUntouched) {
    ASSERT_EQ(0u, Start());
    RecordingCore* core = RecordingCore::Current();
    // The end releases the client's references, which would destroy the core before its counters
    // are read. The matching Release closes the test.
    core->AddRef();  // to look at it after the client let go
    CoreFinalize(kTrue);  // before Vista this would unregister: this prefix is Windows 7
    EXPECT_FALSE(IsCoreReady());
    EXPECT_EQ(1, core->finalizeCalls);
    EXPECT_EQ(0, FakeStreamData::Alive()) << "the objects are released at the end";
    uint8_t days = 0;
    // The wrapper refuses before it reaches the core, which is why the list of calls stays empty.
    EXPECT_EQ(kCoreNotReady, GetSolarMonthDays(2026, 2, days));
    EXPECT_TRUE(core->calls.empty());
    CoreFinalize(kTrue);
    EXPECT_EQ(1, core->finalizeCalls) << "a second end does nothing";
    core->Release();
}

// A start can fail in two ways. With S_OK the core's own status, here 2010, comes back unchanged;
// with a failed HRESULT the status is not used and the client's own failure code is given.
TEST_F(ClientCom, AFailedStartGivesTheCoresStatusAndReleasesTheObjects) {
    struct Case {
        const char* name;
        HRESULT result;
        long status;
        uint32_t expected;
    };
    for (const Case& c : {Case{"core status", S_OK, 2010, 2010}, Case{"failed call", E_FAIL, 0, kClientFailure}}) {
        SCOPED_TRACE(c.name);
        // The core's answer is set before it is asked: through a creator that arms it.
        static HRESULT s_result;
        // Static, because the creator below is a plain function pointer and its lambda can capture
        // nothing.
        static long s_status;
        s_result = c.result;
        s_status = c.status;
        // The creator is asked for stream objects too, so a recording core may not exist yet when
        // it returns; hence the test for null.
        SetCoreObjectCreator([](const wchar_t* progId, REFIID iid, void** object) {
            HRESULT made = CreateRecordingObject(progId, iid, object);
            if (RecordingCore::Current()) {
                RecordingCore::Current()->initializeResult = s_result;
                RecordingCore::Current()->initializeStatus = s_status;
            }
            return made;
        });
        EXPECT_EQ(c.expected, Start());
        EXPECT_FALSE(IsCoreReady());
        EXPECT_EQ(0, FakeStreamData::Alive());
        EXPECT_EQ(nullptr, RecordingCore::Current()) << "the core object is released too";
    }
}

// The flag is taken back after SetUp, so the start stops at the control gate before the creator is
// asked for anything.
TEST_F(ClientCom, WithoutTheShadowLabelControlTheCoreIsNotStarted) {
    blCtrlsRegistered = false;
    EXPECT_EQ(kClientFailure, Start());
    EXPECT_EQ(nullptr, RecordingCore::Current()) << "nothing created";
}

TEST_F(ClientCom, FailedHresultsOfActionOrOfAStreamGiveTheClientFailure) {
    ASSERT_EQ(0u, Start());
    RecordingCore* core = RecordingCore::Current();
    core->actionResult = E_FAIL;
    // Weekdays run from 0 to 6, so a 9 that survives shows that a failed request leaves the
    // caller's variable alone.
    uint8_t weekday = 9;
    EXPECT_EQ(kClientFailure, GetWeekday(2026, 1, 1, weekday));
    EXPECT_EQ(9, weekday);
    core->actionResult = S_OK;

    // The answer stream fails while the weekday is read.
    core->calls.clear();
    core->answer = {3};
    // A good request comes first to learn which object serves as the answer stream. The client
    // reuses that object, so arming it affects the next request.
    EXPECT_EQ(0u, GetWeekday(2026, 1, 1, weekday));
    ASSERT_EQ(1u, core->calls.size());
    FakeStreamData* out = core->calls[0].out;
    // The earlier requests have already used this object, so its call counter starts again before
    // the limit of one is set.
    out->calls = 0;
    out->failAfter = 1;  // Clear passes, GetByte fails
    EXPECT_EQ(kClientFailure, GetWeekday(2026, 1, 1, weekday));
    // Failing is switched off again before the fixture ends the client.
    out->failAfter = -1;
}

TEST_F(ClientCom, ARequestFromInsideAnActionGetsAFreshPairOfStreams) {
    ASSERT_EQ(0u, Start());
    RecordingCore* core = RecordingCore::Current();
    core->actionStatus = 0;
    core->answer = {1};  // the outer SetAutoStart answers nothing; the byte is the inner weekday's
    uint8_t innerWeekday = 0;
    ClientStatus innerStatus = 99;
    // This runs while the core is still inside the outer action, when the shared pair is in use.
    // An inner request on the same pair would overwrite the outer one's bytes.
    core->duringNextAction = [&] {
        core->answer = {5};
        innerStatus = GetWeekday(2026, 12, 11, innerWeekday);
    };
    DisplayStatus display;
    InitDisplayStatus(display);
    display.m_byZOrder = 1;
    int made = FakeStreamData::Created();
    EXPECT_EQ(0u, SetDisplayStatus(display, kTrue));
    EXPECT_EQ(0u, innerStatus);
    EXPECT_EQ(5, innerWeekday);
    EXPECT_EQ(made + 2, FakeStreamData::Created()) << "one fresh pair for the inner request";
    ASSERT_EQ(2u, core->calls.size());
    EXPECT_NE(core->calls[0].in, core->calls[1].in);
    // The inner call stands first in the record although it began second.
    EXPECT_EQ(Calendar::GetWeekday, core->calls[0].code);
    EXPECT_EQ(Calendar::SetDisplayStatus, core->calls[1].code);
    // The sum is 73 bytes; sharing the stream with the inner request would have changed this size
    // or the bytes.
    EXPECT_EQ(1u + 3 + 4 + 3 + 15 * 4 + 2, core->calls[1].request.size()) << "the outer request intact";
    EXPECT_EQ(2, FakeStreamData::Alive()) << "the fresh pair is released";
}

TEST_F(ClientCom, TheClientLogLineGoesToTheLogBesideTheProgramAndABlankTextWritesNothing) {
    CoreLogWrite(L"before the start");  // no log path yet
    ASSERT_EQ(0u, Start());
    RecordingCore* core = RecordingCore::Current();
    // Neither the blanks nor the empty text may reach the core; only the third text does, so
    // exactly one line is expected.
    CoreLogWrite(L"   ");
    CoreLogWrite(L"");
    CoreLogWrite(L"  tray icon added ");
    ASSERT_EQ(1u, core->logLines.size());
    std::wstring folder = ExecutableFolder();
    // ExecutableFolder ends with a backslash. It is removed here because the expected path adds
    // its own before the dot.
    folder.pop_back();
    EXPECT_EQ(folder + L"\\.\\AlmCore.log", core->logLines[0].first);
    // The outer blanks are gone and the prefix is joined to the text without a space.
    EXPECT_EQ(L"CLIENT:tray icon added", core->logLines[0].second);
}
