// A client as the main program is one: it creates the objects by ProgID from the registration,
// drives them through the vtable and through IDispatch, and receives the core's events in its
// ActProc. It links nothing of the core; the library is the copy of dist/ beside it.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Almacore_h.h"
#include "AlmacoreIds.h"
#include "ComClientSupport.h"
#include "ComTestSupport.h"
#include "common/ActionCodes.h"
#include "common/Statuses.h"

using namespace ComClient;
using namespace ComTestSupport;

namespace {

// Takes the registration's route in two steps, ProgID to CLSID and CLSID to object. If the look-up
// fails, its error is returned as it is and `object` is left unwritten.
template <class Interface>
HRESULT CreateByProgId(const wchar_t* progId, const IID& iid, Interface** object) {
    CLSID clsid;
    HRESULT result = CLSIDFromProgID(progId, &clsid);
    if (FAILED(result)) return result;
    return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(object));
}

// GetModuleHandleW adds no reference to the library, so asking does not itself keep it loaded.
// E_UNEXPECTED sets a library that is not loaded, or lacks the export, apart from the real answers
// S_OK and S_FALSE.
HRESULT LibraryCanUnloadNow() {
    HMODULE library = GetModuleHandleW(L"Almacore.dll");
    if (!library) return E_UNEXPECTED;
    auto canUnload = reinterpret_cast<HRESULT(__stdcall*)()>(GetProcAddress(library, "DllCanUnloadNow"));
    return canUnload ? canUnload() : E_UNEXPECTED;
}

// Rewinds first, so the bytes before the current offset are included, and then reads exactly Size
// bytes one at a time. The stream's offset is changed for the caller.
std::vector<unsigned char> ReadBytes(IStreamData* stream) {
    std::vector<unsigned char> bytes;
    LONG size = 0;
    stream->Size(&size);
    stream->SetOffset(0);
    for (LONG i = 0; i < size; ++i) {
        unsigned char value = 0;
        stream->GetByte(&value);
        bytes.push_back(value);
    }
    return bytes;
}

// What the callback saw of one event.
struct Event {
    LONG code = 0;
    VARTYPE type = VT_EMPTY;
    LONG message = 0;             // of a window message event
    std::wstring text;            // of any other event: its stream's first string
    IStreamData* kept = nullptr;  // a reference the callback added
};
// Global because ActProc is a bare function pointer with no context argument. The `kept` pointers
// are raw and copying an Event adds no reference, so whoever empties the list has to release them
// first.
std::vector<Event> g_events;

// QueryInterface adds the reference stored in `kept`, which lets the object outlive the callback
// and lets a test check later that nobody else holds it. An event without a StreamData object is
// still recorded, with `kept` null.
LONG __stdcall NotifyEntryProc(LONG* code, VARIANT* stream) {
    Event event;
    event.code = *code;
    event.type = stream->vt;
    if (stream->vt == VT_DISPATCH && stream->pdispVal &&
        SUCCEEDED(stream->pdispVal->QueryInterface(AlmacoreIds::kIidIStreamData, reinterpret_cast<void**>(&event.kept)))) {
        // Late-bound, as the main program's code would read it.
        VARIANT value;
        // The event code decides how the stream is read: a window message begins with its number
        // as a long, while other events begin with a string.
        if (event.code == Calendar::WindowMessage) {
            if (SUCCEEDED(InvokeMethod(event.kept, DispidOf(event.kept, L"GetLong"), {}, &value))) event.message = value.lVal;
        } else if (SUCCEEDED(InvokeMethod(event.kept, DispidOf(event.kept, L"GetString"), {}, &value))) {
            // The text is copied into the Event before VariantClear frees the BSTR.
            if (value.vt == VT_BSTR && value.bstrVal) event.text = value.bstrVal;
            VariantClear(&value);
        }
    }
    g_events.push_back(event);
    return 0;
}

// Initialize takes ActProc as a 32-bit integer, so the address survives this cast whole only in a
// 32-bit process.
LONG Address(LONG(__stdcall* procedure)(LONG*, VARIANT*)) {
    return static_cast<LONG>(reinterpret_cast<uintptr_t>(procedure));
}

// Separates the two results of Initialize: the HRESULT is expected to be S_OK here, and the core's
// own status goes back to the caller. It starts at -1 so that a status left unwritten cannot pass
// for 0, a successful start.
LONG StartCore(IAlmCore* core, HWND window) {
    BSTR product = SysAllocString(L"com_client");
    LONG status = -1;
    EXPECT_EQ(S_OK, core->Initialize(static_cast<LONG>(reinterpret_cast<uintptr_t>(window)), product,
                                     LongArgument(Address(&NotifyEntryProc)), &status));
    SysFreeString(product);
    return status;
}

// Sends one window message to the host window and checks that it arrived in ActProc in a
// StreamData object that nothing but the callback's own reference keeps alive afterwards.
void ExpectWindowMessageEvent(HWND window) {
    // The start-up places the window, and the messages of that reached the callback too.
    for (Event& event : g_events)
        if (event.kept) event.kept->Release();
    // Comes after the releases above, since clearing the list drops the raw pointers without
    // releasing them.
    g_events.clear();
    // SendMessageW returns after the window procedure has handled the message, so the event can be
    // checked at once without pumping messages. The number expected back is 0x8000 + 7 = 0x8007.
    SendMessageW(window, WM_APP + 7, 0, 0);
    ASSERT_EQ(1u, g_events.size());
    EXPECT_EQ(Calendar::WindowMessage, g_events[0].code);
    EXPECT_EQ(VT_DISPATCH, g_events[0].type);
    EXPECT_EQ(WM_APP + 7, g_events[0].message);
    ASSERT_NE(nullptr, g_events[0].kept);
    // Release returns the count that remains, so 0 proves that the callback's reference was the
    // last one.
    EXPECT_EQ(0u, g_events[0].kept->Release()) << "the library kept a StreamData object after the callback";
}

class Client : public ::testing::Test {
protected:
    // As a member of the fixture it outlives the local Refs of a test body, so their interfaces
    // are released while the apartment still exists.
    ApartmentScope m_apartment;
};

}  // namespace

TEST_F(Client, BothClassesAreCreatedByProgIdFromTheLibraryBesideTheProgram) {
    struct ProgIdCase {
        const wchar_t* progId;
        GUID clsid;
    };
    // The versioned and the version-independent ProgID of a class must lead to the same CLSID.
    for (const ProgIdCase& c : {ProgIdCase{L"Almacore.AlmCore", AlmacoreIds::kClsidAlmCore},
                                ProgIdCase{L"Almacore.AlmCore.1", AlmacoreIds::kClsidAlmCore},
                                ProgIdCase{L"Almacore.StreamData", AlmacoreIds::kClsidStreamData},
                                ProgIdCase{L"Almacore.StreamData.1", AlmacoreIds::kClsidStreamData}}) {
        CLSID clsid;
        ASSERT_EQ(S_OK, CLSIDFromProgID(c.progId, &clsid)) << c.progId;
        EXPECT_TRUE(IsEqualCLSID(c.clsid, clsid)) << c.progId;
    }
    Ref<IAlmCore> core;
    Ref<IStreamData> stream;
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdAlmCore, AlmacoreIds::kIidIAlmCore, core.out()));
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdStreamData, AlmacoreIds::kIidIStreamData, stream.out()));
    Ref<IDispatch> dispatch;
    EXPECT_EQ(S_OK, stream->QueryInterface(IID_IDispatch, dispatch.outVoid()));
    Ref<IStreamData> wrong;
    EXPECT_EQ(E_NOINTERFACE, core->QueryInterface(AlmacoreIds::kIidIStreamData, wrong.outVoid()));

    HMODULE library = GetModuleHandleW(L"Almacore.dll");
    ASSERT_NE(nullptr, library);
    wchar_t path[MAX_PATH] = {0};
    GetModuleFileNameW(library, path, MAX_PATH);
    // Guards against testing another copy of the library: the module that COM loaded must have the
    // path of the one beside the program. The comparison ignores case.
    EXPECT_EQ(0, lstrcmpiW(LibraryBeside().c_str(), path));
    EXPECT_EQ(S_FALSE, LibraryCanUnloadNow()) << "objects are alive";
    core.Reset();
    stream.Reset();
    // `dispatch` is a second reference to the stream object, so resetting `stream` alone would
    // keep that object alive and the answer at S_FALSE.
    dispatch.Reset();
    EXPECT_EQ(S_OK, LibraryCanUnloadNow());
}

TEST_F(Client, ActionsThroughTheVtableCarryTheCoresStatusAndRefuseBadArguments) {
    Ref<IAlmCore> core;
    Ref<IStreamData> in, out;
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdAlmCore, AlmacoreIds::kIidIAlmCore, core.out()));
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdStreamData, AlmacoreIds::kIidIStreamData, in.out()));
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdStreamData, AlmacoreIds::kIidIStreamData, out.out()));
    VARIANT inArgument = DispatchArgument(in.get()), outArgument = DispatchArgument(out.get());
    LONG status = -1;
    // Two levels of result: the HRESULT says that the call was carried out, and the core's refusal
    // comes in `status`. Before Initialize the call is therefore S_OK with kNotInitialized.
    ASSERT_EQ(S_OK, core->Action(Calendar::GetSolarMonthDays, inArgument, outArgument, &status));
    EXPECT_EQ(Calendar::kNotInitialized, status);

    // The E_FAIL cases: no status pointer, a stream that is not a StreamData object, an ActProc
    // that is not a 32-bit integer or is 0.
    EXPECT_EQ(E_FAIL, core->Action(Calendar::GetSolarMonthDays, inArgument, outArgument, nullptr));
    EXPECT_EQ(E_FAIL, core->Action(Calendar::GetSolarMonthDays, DispatchArgument(core.get()), outArgument, &status));
    EXPECT_EQ(E_FAIL, core->Action(Calendar::GetSolarMonthDays, inArgument, LongArgument(5), &status));
    HWND window = CreateHostWindow();
    BSTR product = SysAllocString(L"com_client");
    // The value 1 is not zero, so the refusal can only be due to the 16-bit type. The next call
    // has the right type with the value 0.
    VARIANT shortProc;
    VariantInit(&shortProc);
    shortProc.vt = VT_I2;
    shortProc.iVal = 1;
    EXPECT_EQ(E_FAIL, core->Initialize(static_cast<LONG>(reinterpret_cast<uintptr_t>(window)), product, shortProc, &status));
    EXPECT_EQ(E_FAIL, core->Initialize(static_cast<LONG>(reinterpret_cast<uintptr_t>(window)), product, LongArgument(0),
                                       &status));
    EXPECT_EQ(E_FAIL, core->Initialize(static_cast<LONG>(reinterpret_cast<uintptr_t>(window)), product,
                                       LongArgument(Address(&NotifyEntryProc)), nullptr));
    SysFreeString(product);
    ASSERT_EQ(S_OK, core->Action(Calendar::GetSolarMonthDays, inArgument, outArgument, &status));
    EXPECT_EQ(Calendar::kNotInitialized, status) << "a refused Initialize leaves the core untouched";

    ASSERT_EQ(0, StartCore(core.get(), window));
    // A second start is refused through the status and not the HRESULT, which StartCore still
    // expects to be S_OK.
    EXPECT_EQ(Calendar::kAlreadyInitialized, StartCore(core.get(), window));
    struct CodeCase {
        LONG code;
        LONG status;
    };
    // Code 0 has a status of its own; the other two lie one step outside the range of action
    // codes, at either end.
    for (const CodeCase& c : {CodeCase{0, Calendar::kInvalidAction},
                              CodeCase{Calendar::kLastActionCode + 1, Calendar::kUnknownAction},
                              CodeCase{Calendar::kFirstActionCode - 1, Calendar::kUnknownAction}}) {
        ASSERT_EQ(S_OK, core->Action(c.code, inArgument, outArgument, &status));
        EXPECT_EQ(c.status, status) << c.code;
        // One object as both streams is allowed.
        ASSERT_EQ(S_OK, core->Action(c.code, inArgument, inArgument, &status));
        EXPECT_EQ(c.status, status) << c.code;
    }
    EXPECT_EQ(S_OK, core->Finalize());
    DestroyWindow(window);
}

TEST_F(Client, IDispatchCallsByNameAndByDispidWithConcatsArgumentLeftOut) {
    Ref<IDispatch> core, stream, other;
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdAlmCore, IID_IDispatch, core.out()));
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdStreamData, IID_IDispatch, stream.out()));
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdStreamData, IID_IDispatch, other.out()));
    // Clients may bind by number, as calls below do, so these DISPIDs are part of the interface
    // and must not move when methods are added.
    EXPECT_EQ(2, DispidOf(core.get(), L"Action"));
    EXPECT_EQ(15, DispidOf(stream.get(), L"Concat"));
    EXPECT_EQ(DISPID_UNKNOWN, DispidOf(stream.get(), L"NoSuchMethod"));

    VARIANT result;
    // Late-bound, the status that the vtable call writes through a pointer comes back as the
    // call's result, so three arguments are passed instead of four.
    ASSERT_EQ(S_OK, InvokeMethod(core.get(), 2,
                                 {LongArgument(Calendar::GetSolarMonthDays), DispatchArgument(stream.get()),
                                  DispatchArgument(stream.get())},
                                 &result));
    EXPECT_EQ(VT_I4, result.vt);
    EXPECT_EQ(Calendar::kNotInitialized, result.lVal);

    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(kProductText);
    ASSERT_EQ(S_OK, InvokeMethod(other.get(), DispidOf(other.get(), L"PutString"), {text}, nullptr));
    VariantClear(&text);
    ASSERT_EQ(S_OK, InvokeMethod(other.get(), 5, {LongArgument(-1)}, nullptr));  // PutLong
    // Reads the first byte of the GBK text although two writes came before, so writing does not
    // move the read offset. It leaves the offset of `other` at 1, which the two Concat calls below
    // depend on.
    ASSERT_EQ(S_OK, InvokeMethod(other.get(), DispidOf(other.get(), L"GetByte"), {}, &result));
    EXPECT_EQ(VT_UI1, result.vt);
    EXPECT_EQ(0xCB, result.bVal);

    // Concat with only its first argument: every byte of the other stream, whatever its offset.
    ASSERT_EQ(S_OK, InvokeMethod(stream.get(), DispidOf(stream.get(), L"Concat"), {DispatchArgument(other.get())}, nullptr));
    ASSERT_EQ(S_OK, InvokeMethod(stream.get(), 10, {}, &result));  // Size
    // The text takes 8 GBK bytes and a terminating zero, and the long takes 4: 9 + 4 = 13. The
    // byte already read is counted too.
    EXPECT_EQ(13, result.lVal);
    // With 0 as the second argument the copy starts at the other stream's current offset. That is
    // 1 after the GetByte above, so 13 - 1 = 12 bytes are added and the size becomes 13 + 12 = 25.
    ASSERT_EQ(S_OK, InvokeMethod(stream.get(), 15, {DispatchArgument(other.get()), LongArgument(0)}, nullptr));
    ASSERT_EQ(S_OK, InvokeMethod(stream.get(), DispidOf(stream.get(), L"Size"), {}, &result));
    EXPECT_EQ(25, result.lVal);
    ASSERT_EQ(S_OK, InvokeMethod(stream.get(), DispidOf(stream.get(), L"GetString"), {}, &result));
    EXPECT_EQ(VT_BSTR, result.vt);
    EXPECT_STREQ(kProductText, result.bstrVal);
    VariantClear(&result);
}

TEST_F(Client, TheProductNameRoundTripsAsGbk) {
    Ref<IStreamData> stream;
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdStreamData, AlmacoreIds::kIidIStreamData, stream.out()));
    BSTR text = SysAllocString(kProductText);
    ASSERT_EQ(S_OK, stream->PutString(text));
    SysFreeString(text);
    std::vector<unsigned char> expected(kProductGbk, kProductGbk + 8);
    // PutString writes the terminating zero into the stream as well, so it belongs to the expected
    // bytes.
    expected.push_back(0);
    EXPECT_EQ(expected, ReadBytes(stream.get()));

    stream->Clear();
    // Fed in byte by byte, so that GetString's decoding is tested on known GBK bytes and not on
    // whatever PutString wrote. A matching error in both directions would otherwise go unnoticed.
    for (unsigned char b : expected) stream->PutByte(b);
    BSTR back = nullptr;
    ASSERT_EQ(S_OK, stream->GetString(&back));
    EXPECT_STREQ(kProductText, back);
    SysFreeString(back);
}

TEST_F(Client, EventsReachActProcAndTheLibraryStaysLoadedWhileTheCoreRuns) {
    Ref<IAlmCore> core;
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdAlmCore, AlmacoreIds::kIidIAlmCore, core.out()));
    HWND window = CreateHostWindow();
    ASSERT_EQ(0, StartCore(core.get(), window));
    ExpectWindowMessageEvent(window);

    std::wstring log = ProgramFolder() + L"AlmCore.log";
    // Removes a log left by an earlier run, whose text could otherwise satisfy the search at the
    // end.
    DeleteFileW(log.c_str());
    BSTR path = SysAllocString(log.c_str());
    BSTR line = SysAllocString(L"CLIENT:hello from the client");
    EXPECT_EQ(S_OK, core->LogWrite(path, line));
    SysFreeString(path);
    SysFreeString(line);

    core.Reset();
    // Releasing the last object does not stop the core. The window procedure still points into the
    // library, so unloading it now would leave the window calling code that is gone.
    EXPECT_EQ(S_FALSE, LibraryCanUnloadNow()) << "the host window is still subclassed by the library";
    // A new object can finalize what the released one started, so the running core belongs to the
    // library and not to a single AlmCore object.
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdAlmCore, AlmacoreIds::kIidIAlmCore, core.out()));
    EXPECT_EQ(S_OK, core->Finalize());
    core.Reset();
    EXPECT_EQ(S_OK, LibraryCanUnloadNow());

    g_events.clear();
    SendMessageW(window, WM_APP + 7, 0, 0);
    EXPECT_TRUE(g_events.empty()) << "after Finalize the window has its own procedure again";
    DestroyWindow(window);

    // The log buffers are written back when the core stops.
    std::string written;
    ReadFileBytes(log, written);
    // The search text stops before the line number, so edits to the library's source do not break
    // this check.
    EXPECT_NE(std::string::npos, written.find("\tCLIENT:hello from the client\t<CAlmCore.cpp Line:")) << written;
}

namespace {

// The caller fills `in` beforehand. It is emptied after the call, ready for the next request,
// while `out` is emptied before the call and rewound after it, so the answer is read from its
// first byte.
LONG RunAction(IAlmCore* core, LONG code, IStreamData* in, IStreamData* out) {
    LONG status = -1;
    out->Clear();
    EXPECT_EQ(S_OK, core->Action(code, DispatchArgument(in), DispatchArgument(out), &status)) << code;
    in->Clear();
    out->SetOffset(0);
    return status;
}

}  // namespace

// A hotkey of the client's own, set through the action protocol, is held by the system for the
// host window; its WM_HOTKEY comes back through ActProc as the hotkey's action code with the
// parameter text, and nothing of the event is left once the callback has returned.
TEST_F(Client, AHotkeySetThroughTheActionsRaisesItsEventInActProc) {
    const UINT kModifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;  // the core's mask has the same bits
    const UINT kKey = VK_F9;
    const UINT kFirstHotkeyId = 0xC000;  // the only entry of the set takes the first id
    const std::wstring parameters = std::wstring(L"C:\\") + kProductText + L"\\notes.exe|/today";

    Ref<IAlmCore> core;
    Ref<IStreamData> in, out;
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdAlmCore, AlmacoreIds::kIidIAlmCore, core.out()));
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdStreamData, AlmacoreIds::kIidIStreamData, in.out()));
    ASSERT_EQ(S_OK, CreateByProgId(AlmacoreIds::kProgIdStreamData, AlmacoreIds::kIidIStreamData, out.out()));
    HWND window = CreateHostWindow();
    // A rival for the key combination: whether this window can register it shows if the system
    // still holds it for the host window.
    HWND other = CreateHostWindow();
    ASSERT_EQ(0, StartCore(core.get(), window));
    // The set replaces the user's hotkey file of the program folder: it is put back afterwards.
    FileRestorer userHotkeys(ProgramFolder() + L"User\\Hotkeys.xml");
    // With the file present, the restorer writes its bytes back at the end of the test; had it
    // been missing, the restorer would delete the file instead.
    ASSERT_TRUE(userHotkeys.Existed()) << "the core makes the file from the shipped defaults when it starts";

    BSTR text = SysAllocString(parameters.c_str());
    in->PutByte(0);  // all or nothing
    // The number of rows, followed by the one row: key, modifiers, action code and parameter text.
    // The fields carry no names, so their order is what gives them meaning.
    in->PutLong(1);
    in->PutLong(kKey);
    in->PutLong(kModifiers);
    in->PutLong(Calendar::RunProgram);
    in->PutString(text);
    SysFreeString(text);
    ASSERT_EQ(0, RunAction(core.get(), Calendar::SetHotkeyList, in.get(), out.get()));
    // Starts at -1 so that an answer left unread cannot pass for zero failed rows.
    LONG failedRows = -1;
    out->GetLong(&failedRows);
    EXPECT_EQ(0, failedRows);
    in->PutLong(kKey);
    in->PutLong(kModifiers);
    ASSERT_EQ(0, RunAction(core.get(), Calendar::IsHotkeyRegistered, in.get(), out.get()));
    unsigned char registered = 0;
    out->GetByte(&registered);
    EXPECT_EQ(1, registered);
    EXPECT_FALSE(RegisterHotKey(other, 1, kModifiers, kKey)) << "the system holds the combination for the host";
    // The error code tells a combination that is already taken from other reasons to fail. It has
    // to be read before another API call can replace it.
    EXPECT_EQ(static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED), GetLastError());

    g_events.clear();
    // A WM_HOTKEY carries the id in wParam and packs the modifiers into the low word of lParam and
    // the key into the high word: 7 and 0x78 give 0x00780007. The id here is 0xC001, which the
    // one-row set does not use.
    PostMessageW(window, WM_HOTKEY, kFirstHotkeyId + 1, MAKELPARAM(kModifiers, kKey));  // not its id: nothing
    PostMessageW(window, WM_HOTKEY, kFirstHotkeyId, MAKELPARAM(kModifiers, kKey));
    PumpMessages();  // the WM_HOTKEY and then the event it queued
    std::vector<Event> hotkeyEvents;
    // Other window messages may arrive during the pump, so they are released and set aside here,
    // leaving the hotkey's own events to be counted.
    for (const Event& event : g_events) {
        if (event.code == Calendar::WindowMessage) {
            EXPECT_NE(WM_HOTKEY, event.message) << "WM_HOTKEY is the manager's, not the callback's";
            if (event.kept) event.kept->Release();
        } else {
            hotkeyEvents.push_back(event);
        }
    }
    // Two messages were posted, but the one with the unknown id must raise nothing, which leaves
    // one event.
    ASSERT_EQ(1u, hotkeyEvents.size());
    EXPECT_EQ(Calendar::RunProgram, hotkeyEvents[0].code);
    EXPECT_EQ(VT_DISPATCH, hotkeyEvents[0].type);
    EXPECT_EQ(parameters, hotkeyEvents[0].text);
    ASSERT_NE(nullptr, hotkeyEvents[0].kept);
    EXPECT_EQ(0u, hotkeyEvents[0].kept->Release()) << "the library kept a StreamData object after the callback";

    // Given back to the system: another window may take the combination now.
    ASSERT_EQ(0, RunAction(core.get(), Calendar::UnregisterAllHotkeys, in.get(), out.get()));
    // The same call failed while the hotkey was set, so its success shows that the system itself
    // let the combination go, beyond the core's own records.
    EXPECT_TRUE(RegisterHotKey(other, 1, kModifiers, kKey));
    UnregisterHotKey(other, 1);
    g_events.clear();
    // Posted by hand, as the system no longer sends it: the id that worked before must now find no
    // entry.
    PostMessageW(window, WM_HOTKEY, kFirstHotkeyId, MAKELPARAM(kModifiers, kKey));
    PumpMessages();
    for (const Event& event : g_events) {
        EXPECT_EQ(Calendar::WindowMessage, event.code) << "an unregistered hotkey raises nothing";
        if (event.kept) event.kept->Release();
    }
    // Finalize comes before the window is destroyed, as the library subclasses the host window
    // while the core runs.
    EXPECT_EQ(S_OK, core->Finalize());
    DestroyWindow(other);
    DestroyWindow(window);
}

TEST(Unregistered, ObjectsStillWorkAndEventsStillArriveWithoutTheRegistration) {
    // The library loaded by path, as nothing in the registry names it now: the events' StreamData
    // objects are made inside the library, and IDispatch reads the embedded type library.
    ApartmentScope apartment;
    HMODULE library = LoadLibraryW(LibraryBeside().c_str());
    ASSERT_NE(nullptr, library);
    // With no registration CoCreateInstance cannot find the class, so the test asks the library's
    // own export for the class factory, the step COM would otherwise take.
    auto getClassObject =
        reinterpret_cast<HRESULT(__stdcall*)(REFCLSID, REFIID, void**)>(GetProcAddress(library, "DllGetClassObject"));
    ASSERT_NE(nullptr, getClassObject);
    {
        // The inner block ends the life of `factory` and `core` before the unload check below. An
        // object still alive there would make it S_FALSE, and its code would be gone after
        // FreeLibrary.
        Ref<IClassFactory> factory;
        ASSERT_EQ(S_OK, getClassObject(AlmacoreIds::kClsidAlmCore, IID_IClassFactory, factory.outVoid()));
        Ref<IAlmCore> core;
        ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, AlmacoreIds::kIidIAlmCore, core.outVoid()));
        // Dropped early to show that the core object does not depend on its factory staying alive.
        factory.Reset();
        HWND window = CreateHostWindow();
        ASSERT_EQ(0, StartCore(core.get(), window));
        ExpectWindowMessageEvent(window);
        core->Finalize();
        DestroyWindow(window);
    }
    EXPECT_EQ(S_OK, LibraryCanUnloadNow());
    FreeLibrary(library);
}
