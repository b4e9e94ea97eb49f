// The AlmCore class inside the process: the type library it is described by, its argument
// checks, the callback bridge with events posted inside the process, the module's unload rule
// and LogWrite.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/ActionCodes.h"
#include "common/Statuses.h"
#include "AlmacoreIds.h"
#include "CAlmacore.h"
#include "CStreamData.h"
#include "CallbackBridge.h"
#include "ClassObjects.h"
#include "ComModule.h"
#include "ComTestSupport.h"
#include "Log.h"
#include "TestSupport.h"

using namespace AlmacoreServer;
using ComTestSupport::Ref;

namespace {

// Creates the object the way a client does, through its class factory and CreateInstance. The
// returned pointer carries one reference that the caller has to take over, which the tests do by
// putting it into a Ref; the factory's own reference ends with this function, so it does not count
// against the unload checks.
template <class Interface>
Interface* Create(const CLSID& clsid, const IID& iid) {
    Ref<IClassFactory> factory;
    EXPECT_EQ(S_OK, GetClassObjectOf(clsid, IID_IClassFactory, factory.outVoid()));
    Interface* object = nullptr;
    EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, iid, reinterpret_cast<void**>(&object)));
    return object;
}
IAlmCore* NewCore() { return Create<IAlmCore>(AlmacoreIds::kClsidAlmCore, AlmacoreIds::kIidIAlmCore); }
IStreamData* NewStream() { return Create<IStreamData>(AlmacoreIds::kClsidStreamData, AlmacoreIds::kIidIStreamData); }

// Returns the name when the last argument is true and the help string otherwise; MEMBERID_NIL
// selects the type itself instead of a member. GetDocumentation hands over both BSTRs, so both are
// freed whichever one was wanted. A text that is absent becomes an empty string, which makes a
// comparison fail instead of reading through null.
std::wstring Doc(ITypeInfo* info, MEMBERID member, bool name) {
    BSTR text = nullptr, help = nullptr;
    info->GetDocumentation(member, &text, &help, nullptr, nullptr);
    std::wstring result = (name ? text : help) ? (name ? text : help) : L"";
    SysFreeString(text);
    SysFreeString(help);
    return result;
}

}  // namespace

TEST(TypeLibraryTest, DescribesBothDualInterfacesWithTheirNamesHelpStringsAndDispids) {
    Ref<ITypeLib> library;
    // REGKIND_NONE reads the library straight from the module's file and registers nothing, so the
    // test leaves the registry as it was.
    ASSERT_EQ(S_OK, LoadTypeLibEx(ThisModulePath().c_str(), REGKIND_NONE, library.out()));
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, library->GetLibAttr(&attributes));
    EXPECT_TRUE(IsEqualGUID(AlmacoreIds::kLibId, attributes->guid));
    EXPECT_EQ(1, attributes->wMajorVerNum);
    EXPECT_EQ(0, attributes->wMinorVerNum);
    library->ReleaseTLibAttr(attributes);
    BSTR name = nullptr, help = nullptr;
    // Index -1 asks for the documentation of the library itself rather than of one of the types in
    // it.
    library->GetDocumentation(-1, &name, &help, nullptr, nullptr);
    EXPECT_STREQ(L"ALMACORELib", name);
    EXPECT_STREQ(L"Almacore 1.0 Type Library", help);
    SysFreeString(name);
    SysFreeString(help);

    struct TypeCase {
        GUID guid;
        const wchar_t* name;
        const wchar_t* help;
    };
    // Classes are looked up by CLSID and interfaces by IID, both through GetTypeInfoOfGuid. The
    // ASSERT inside the loop ends the test at the first type that is not found, because info would
    // be unusable after it.
    for (const TypeCase& type : {TypeCase{AlmacoreIds::kClsidAlmCore, L"AlmCore", L"AlmCore Class"},
                                 TypeCase{AlmacoreIds::kIidIAlmCore, L"IAlmCore", L"IAlmCore Interface"},
                                 TypeCase{AlmacoreIds::kClsidStreamData, L"StreamData", L"StreamData Class"},
                                 TypeCase{AlmacoreIds::kIidIStreamData, L"IStreamData", L"IStreamData Interface"}}) {
        Ref<ITypeInfo> info;
        ASSERT_EQ(S_OK, library->GetTypeInfoOfGuid(type.guid, info.out())) << type.name;
        EXPECT_EQ(type.name, Doc(info.get(), MEMBERID_NIL, true));
        EXPECT_EQ(type.help, Doc(info.get(), MEMBERID_NIL, false));
    }

    struct MethodCase {
        const wchar_t* name;
        DISPID id;
        const wchar_t* help;
    };
    // Late-bound clients call by these numbers, so a renumbered method breaks them even when its
    // name stays the same.
    const std::vector<MethodCase> core = {{L"Initialize", 1, L"method Initialize"},
                                          {L"Action", 2, L"method Action"},
                                          {L"Finalize", 3, L"method Finalize"},
                                          {L"LogWrite", 4, L"method LogWrite"}};
    // The help strings of the first two methods spell BYTE in capitals while the method names do
    // not. GetIDsOfNames ignores case, but the help comparison does not.
    const std::vector<MethodCase> stream = {
        {L"PutByte", 1, L"method PutBYTE"},   {L"GetByte", 2, L"method GetBYTE"},
        {L"PutInt", 3, L"method PutInt"},     {L"GetInt", 4, L"method GetInt"},
        {L"PutLong", 5, L"method PutLong"},   {L"GetLong", 6, L"method GetLong"},
        {L"PutString", 7, L"method PutString"}, {L"GetString", 8, L"method GetString"},
        {L"Clear", 9, L"method Clear"},       {L"Size", 10, L"method Size"},
        {L"Reserve", 11, L"method Reserve"},  {L"SetOffset", 12, L"method SetOffset"},
        {L"GetOffset", 13, L"method GetOffset"}, {L"This", 14, L"method This"},
        {L"Concat", 15, L"method Concat"},    {L"Empty", 16, L"method Empty"}};
    for (auto [iid, methods] : {std::make_pair(AlmacoreIds::kIidIAlmCore, core),
                                std::make_pair(AlmacoreIds::kIidIStreamData, stream)}) {
        Ref<ITypeInfo> info;
        ASSERT_EQ(S_OK, library->GetTypeInfoOfGuid(iid, info.out()));
        TYPEATTR* typeAttributes = nullptr;
        info->GetTypeAttr(&typeAttributes);
        EXPECT_TRUE(typeAttributes->wTypeFlags & TYPEFLAG_FDUAL);
        // The expected counts are 7 + 4 = 11 for IAlmCore and 7 + 16 = 23 for IStreamData. The
        // loop below looks up just the names in the table, so this count is what notices a method
        // that was added to the interface but not to the table.
        EXPECT_EQ(7u + methods.size(), typeAttributes->cFuncs) << "the seven of IDispatch, then ours";
        info->ReleaseTypeAttr(typeAttributes);
        for (const MethodCase& method : methods) {
            DISPID id = DISPID_UNKNOWN;
            LPOLESTR names[1] = {const_cast<LPOLESTR>(method.name)};
            // The name is turned into an id first and the help string is then fetched by that id,
            // so all three are checked on the same member.
            ASSERT_EQ(S_OK, info->GetIDsOfNames(names, 1, &id)) << method.name;
            EXPECT_EQ(method.id, id) << method.name;
            EXPECT_EQ(method.help, Doc(info.get(), id, false)) << method.name;
        }
    }
}

TEST(TypeLibraryTest, ConcatsSecondArgumentIsOptionalWithDefaultOne) {
    Ref<ITypeLib> library;
    ASSERT_EQ(S_OK, LoadTypeLibEx(ThisModulePath().c_str(), REGKIND_NONE, library.out()));
    Ref<ITypeInfo> info;
    ASSERT_EQ(S_OK, library->GetTypeInfoOfGuid(AlmacoreIds::kIidIStreamData, info.out()));
    bool found = false;
    // The number of functions is not asked for: GetFuncDesc fails on the first index past the last
    // one, and that ends the loop.
    for (UINT i = 0;; ++i) {
        FUNCDESC* function = nullptr;
        if (FAILED(info->GetFuncDesc(i, &function))) break;
        // 15 is the DISPID of Concat in the table of the test above.
        if (function->memid == 15) {
            found = true;
            ASSERT_EQ(2, function->cParams);
            // Parameter descriptions stand in the order of the declaration, so index 1 is the
            // second parameter, unlike the reversed argument list that Invoke takes.
            const PARAMDESC& second = function->lprgelemdescParam[1].paramdesc;
            EXPECT_TRUE(second.wParamFlags & PARAMFLAG_FOPT);
            // pparamdescex may be read only when this flag is set, hence an ASSERT here and not an
            // EXPECT.
            ASSERT_TRUE(second.wParamFlags & PARAMFLAG_FHASDEFAULT);
            EXPECT_EQ(1, second.pparamdescex->varDefaultValue.lVal);
        }
        info->ReleaseFuncDesc(function);
    }
    // Without this the test would pass when no function had the id 15, since the checks in the
    // loop would never run.
    EXPECT_TRUE(found);
}

TEST(AlmCoreTest, BadArgumentsFailWithoutTouchingTheCore) {
    Ref<IAlmCore> core(NewCore());
    HWND window = ComTestSupport::CreateHostWindow();
    BSTR product = SysAllocString(L"Velmora");
    LONG status = -1;

    // Three callbacks that Initialize has to refuse: an integer that is too narrow, a text holding
    // digits, and a 32-bit integer of the right kind whose value is zero.
    VARIANT wrongKinds[3];
    for (VARIANT& v : wrongKinds) VariantInit(&v);
    wrongKinds[0].vt = VT_I2;  // a 16-bit integer
    wrongKinds[0].iVal = 1;
    wrongKinds[1].vt = VT_BSTR;
    wrongKinds[1].bstrVal = SysAllocString(L"1234");
    wrongKinds[2] = ComTestSupport::LongArgument(0);  // no address
    // The loop variable is a reference so that VariantClear frees the BSTR of the array element
    // itself.
    for (VARIANT& actProc : wrongKinds) {
        EXPECT_EQ(E_FAIL, core->Initialize(static_cast<LONG>(reinterpret_cast<uintptr_t>(window)), product, actProc,
                                           &status));
        // A refused call must leave no trace in either place: the core is not started and the
        // bridge holds no callback.
        EXPECT_FALSE(Calendar::CAlmacore::Instance().IsInitialized());
        EXPECT_FALSE(HasActProc());
        VariantClear(&actProc);
    }
    // The callback argument is a nonzero 32-bit integer and so has an acceptable form; the missing
    // status pointer is what makes this call fail.
    EXPECT_EQ(E_FAIL, core->Initialize(1, product, ComTestSupport::LongArgument(1), nullptr));
    // Still the starting value, so none of the failed calls above wrote a status either.
    EXPECT_EQ(-1, status);

    // Action: both streams must be StreamData objects; one object may be both.
    Ref<IStreamData> stream(NewStream());
    // DispatchArgument adds no reference, so these VARIANTs borrow from the two Refs and must not
    // be cleared.
    VARIANT streamArgument = ComTestSupport::DispatchArgument(stream.get());
    VARIANT coreArgument = ComTestSupport::DispatchArgument(core.get());
    // The core is a genuine IDispatch object but no StreamData, so having the right VARIANT type
    // is not enough.
    EXPECT_EQ(E_FAIL, core->Action(Calendar::GetWeekday, coreArgument, streamArgument, &status));
    EXPECT_EQ(E_FAIL, core->Action(Calendar::GetWeekday, streamArgument, ComTestSupport::LongArgument(0), &status));
    EXPECT_EQ(E_FAIL, core->Action(Calendar::GetWeekday, streamArgument, streamArgument, nullptr));
    // Once the arguments are acceptable the HRESULT is S_OK, and the core's own refusal comes back
    // through status. Clients have to look at both.
    EXPECT_EQ(S_OK, core->Action(Calendar::GetWeekday, streamArgument, streamArgument, &status));
    EXPECT_EQ(static_cast<LONG>(Calendar::kNotInitialized), status);

    SysFreeString(product);
    DestroyWindow(window);
}

TEST(AlmCoreTest, LogWriteWritesOneLineToTheGivenLogAndNothingWithoutAPath) {
    TestSupport::ScratchFolder folder;
    Ref<IAlmCore> core(NewCore());
    std::string path = folder / "AlmCore.log";
    // Widens each char by itself, which fits a path made of ASCII characters.
    std::wstring widePath(path.begin(), path.end());
    BSTR logPath = SysAllocString(widePath.c_str());
    // The %s has to reach the log unchanged, which shows that the text is not used as a format
    // string.
    BSTR text = SysAllocString(L"CLIENT:\u677E\u5CA9 100%s");
    EXPECT_EQ(S_OK, core->LogWrite(logPath, text));
    EXPECT_EQ(S_OK, core->LogWrite(nullptr, text));
    // A missing text still produces a line, while the missing path in the call before produces
    // none. Three calls therefore leave two lines.
    EXPECT_EQ(S_OK, core->LogWrite(logPath, nullptr));

    std::vector<std::string> lines = Calendar::CLogManager::Instance().LinesOf(path);
    ASSERT_EQ(2u, lines.size());
    // The two Chinese characters are expected as four bytes in the log. The search stops before
    // the line number so that editing the source does not break the test.
    EXPECT_NE(std::string::npos, lines[0].find("\tCLIENT:\xCB\xC9\xD1\xD2 100%s\t<CAlmCore.cpp Line:")) << lines[0];
    SysFreeString(logPath);
    SysFreeString(text);
    // The log manager is one object for the whole process, so its state would otherwise carry over
    // into later tests.
    Calendar::CLogManager::Instance().Reset();
}

namespace {

// What the main program's callback saw.
struct Delivery {
    LONG code = 0;
    VARTYPE type = VT_EMPTY;
    // A copy, because the stream object is normally destroyed as soon as the callback has
    // returned.
    std::vector<unsigned char> bytes;
    // Stays -1 when the argument was not a StreamData object, which tells that case apart from a
    // real offset of 0.
    LONG offset = -1;
    long liveStreamsDuringCall = 0;
};
// The callback is a plain function without a context parameter, so what it records and how it
// should behave have to be globals. SetUp resets them for each test.
std::vector<Delivery> g_deliveries;
enum class Keep { Nothing, Reference, ClearArgument } g_keep = Keep::Nothing;
// Owns a reference once Keep::Reference has been acted on; the test has to release it.
IStreamData* g_kept = nullptr;
LONG g_windowMessageAnswer = 0;

// Records the call first and only then acts on g_keep, so the record shows the argument as it
// arrived even when the callback goes on to clear it.
LONG __stdcall RecordingActProc(LONG* code, VARIANT* stream) {
    Delivery delivery;
    delivery.code = *code;
    delivery.type = stream->vt;
    delivery.liveStreamsDuringCall = LiveStreamDataCount();
    if (stream->vt == VT_DISPATCH) {
        CStreamData* object = GetStreamBuffer(*stream);
        if (object) {
            const auto& bytes = object->Stream().Bytes();
            delivery.bytes.assign(bytes.begin(), bytes.end());
            delivery.offset = static_cast<LONG>(object->Stream().GetOffset());
        }
    }
    g_deliveries.push_back(delivery);
    if (*code == Calendar::WindowMessage) {
        uint32_t handledAddress = 0;
        // Bytes 12 to 15 of a window message hold the 32-bit address of a flag. memcpy is used
        // because the byte buffer promises no alignment for a uint32_t.
        std::memcpy(&handledAddress, delivery.bytes.data() + 12, 4);
        // Setting the flag to 1 claims the message, and the return value then becomes the answer
        // of SendMessage. With an answer of 0 the flag is left alone and the window handles the
        // message itself.
        if (g_windowMessageAnswer) *reinterpret_cast<volatile uint8_t*>(static_cast<uintptr_t>(handledAddress)) = 1;
        return g_windowMessageAnswer;
    }
    if (g_keep == Keep::Reference) {
        // QueryInterface adds a reference, which keeps the stream alive after the callback
        // returns.
        stream->pdispVal->QueryInterface(AlmacoreIds::kIidIStreamData, reinterpret_cast<void**>(&g_kept));
    } else if (g_keep == Keep::ClearArgument) {
        VariantClear(stream);
    }
    return 77;
}

int g_otherCalls = 0;
LONG __stdcall OtherActProc(LONG*, VARIANT*) {
    ++g_otherCalls;
    return 0;
}

// The interface carries addresses in a LONG, so a procedure's address has to fit into 32 bits.
LONG AddressOf(LONG(__stdcall* procedure)(LONG*, VARIANT*)) {
    return static_cast<LONG>(reinterpret_cast<uintptr_t>(procedure));
}

// A core started on a host window, with RecordingActProc as its callback.
class CoreEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data files and the executable path have to be in place before Initialize, so that
        // the core starts against the scratch folder.
        TestSupport::InstallShippedData(m_folder.path());
        Calendar::Platform::OverrideExecutablePathForTesting(m_folder / "Velmora.exe");
        g_deliveries.clear();
        g_keep = Keep::Nothing;
        g_kept = nullptr;
        g_windowMessageAnswer = 0;
        g_otherCalls = 0;
        m_window = ComTestSupport::CreateHostWindow();
        ASSERT_NE(nullptr, m_window);
        m_core.out();
        *m_core.out() = NewCore();
        ASSERT_EQ(kOk, Initialize(AddressOf(&RecordingActProc)));
        // Whatever the start itself posted is delivered now and then dropped, so each test counts
        // its deliveries from zero.
        ComTestSupport::PumpMessages();
        g_deliveries.clear();
        // Taken after the pumping, when the streams of those first deliveries are gone; the tests
        // compare against this number.
        m_liveBefore = LiveStreamDataCount();
    }
    // The core outlives the object that started it, so it is finalized before the reference is
    // dropped, and the window it subclasses is destroyed after that. Some tests have already
    // finalized the core or emptied m_core; the null check covers the second case, and a repeated
    // Finalize has its result ignored.
    void TearDown() override {
        if (m_core.get()) m_core->Finalize();
        m_core.Reset();
        DestroyWindow(m_window);
        Calendar::Platform::OverrideExecutablePathForTesting("");
        Calendar::CLogManager::Instance().Reset();
    }

    static constexpr LONG kOk = 0;

    LONG Initialize(LONG actProc) {
        BSTR product = SysAllocString(L"Velmora");
        LONG status = -1;
        HRESULT result = m_core->Initialize(static_cast<LONG>(reinterpret_cast<uintptr_t>(m_window)), product,
                                            ComTestSupport::LongArgument(actProc), &status);
        SysFreeString(product);
        // Folds two results into one: the status when the call succeeded, the HRESULT when it
        // failed. A return of kOk therefore means that the arguments were accepted and the core
        // started.
        return SUCCEEDED(result) ? status : static_cast<LONG>(result);
    }

    // Posts six bytes and pumps before returning, so a test can look at g_deliveries straight
    // away.
    void PostDateChanged() {
        Calendar::CByteStream stream;
        stream.PutLong(2026).PutByte(2).PutByte(17);
        uint32_t year;
        stream.GetLong(year);  // read half-way: the event still carries every byte
        ASSERT_EQ(kOk, Calendar::CAlmacore::Instance().PostEvent(Calendar::DateChanged, stream));
        ComTestSupport::PumpMessages();
    }

    TestSupport::ScratchFolder m_folder;
    HWND m_window = nullptr;
    Ref<IAlmCore> m_core;
    long m_liveBefore = 0;
};

// 2026 is 0x07EA and is stored low byte first as EA 07 00 00, followed by the single bytes 2 and
// 17.
const std::vector<unsigned char> kDateChangedBytes = {0xEA, 0x07, 0, 0, 2, 17};

}  // namespace

TEST_F(CoreEventsTest, APostedEventReachesActProcInAFreshStreamDataThatIsGoneAfterwards) {
    PostDateChanged();
    ASSERT_EQ(1u, g_deliveries.size());
    EXPECT_EQ(Calendar::DateChanged, g_deliveries[0].code);
    EXPECT_EQ(VT_DISPATCH, g_deliveries[0].type);
    EXPECT_EQ(kDateChangedBytes, g_deliveries[0].bytes);
    // The sender's stream stood at offset 4 after reading the year, but the receiver gets a stream
    // of its own that starts at 0.
    EXPECT_EQ(0, g_deliveries[0].offset);
    // Exactly one extra stream exists while the callback runs, and the next line checks that it is
    // gone afterwards.
    EXPECT_EQ(m_liveBefore + 1, g_deliveries[0].liveStreamsDuringCall);
    EXPECT_EQ(m_liveBefore, LiveStreamDataCount());
}

TEST_F(CoreEventsTest, ACallbackThatKeepsOrClearsItsArgumentGetsWhatItAskedFor) {
    g_keep = Keep::Reference;
    PostDateChanged();
    ASSERT_NE(nullptr, g_kept);
    EXPECT_EQ(m_liveBefore + 1, LiveStreamDataCount());
    // A count of 0 shows that the bridge had already given up its reference and the one kept here
    // was the last.
    EXPECT_EQ(0u, g_kept->Release());
    EXPECT_EQ(m_liveBefore, LiveStreamDataCount());

    // Clearing the VARIANT releases the VARIANT's reference, never the bridge's own.
    g_keep = Keep::ClearArgument;
    PostDateChanged();
    // The list was not cleared in between, so it holds the delivery of each half of the test.
    EXPECT_EQ(2u, g_deliveries.size());
    EXPECT_EQ(m_liveBefore, LiveStreamDataCount());
}

TEST_F(CoreEventsTest, WindowMessagesReachActProcAndAHandledOneAnswersForTheWindow) {
    g_windowMessageAnswer = 0;
    // SendMessage to a window of the same thread calls the window procedure directly, so the
    // delivery is recorded by the time it returns and no pumping is needed.
    EXPECT_EQ(0, SendMessageA(m_window, WM_APP + 5, 11, 22));
    ASSERT_EQ(1u, g_deliveries.size());
    EXPECT_EQ(Calendar::WindowMessage, g_deliveries[0].code);
    // Message, wParam, lParam and the flag's address take four bytes each.
    ASSERT_EQ(16u, g_deliveries[0].bytes.size());
    // WM_APP is 0x8000, so WM_APP + 5 is 0x8005 and arrives as 05 80 00 00. The last four bytes
    // are left out because the flag's address is not known in advance.
    EXPECT_EQ((std::vector<unsigned char>{0x05, 0x80, 0, 0, 11, 0, 0, 0, 22, 0, 0, 0}),
              std::vector<unsigned char>(g_deliveries[0].bytes.begin(), g_deliveries[0].bytes.begin() + 12));

    g_windowMessageAnswer = 1234;
    EXPECT_EQ(1234, SendMessageA(m_window, WM_APP + 5, 0, 0));
    EXPECT_EQ(m_liveBefore, LiveStreamDataCount());
}

TEST_F(CoreEventsTest, ASecondInitializeOrABadActProcCannotReplaceTheRunningCallback) {
    EXPECT_EQ(static_cast<LONG>(Calendar::kAlreadyInitialized), Initialize(AddressOf(&OtherActProc)));
    // A second COM object works on the same core and the same bridge, so its failed call could
    // disturb the running callback too.
    Ref<IAlmCore> another(NewCore());
    BSTR product = SysAllocString(L"Velmora");
    LONG status = -1;
    EXPECT_EQ(E_FAIL, another->Initialize(1, product, ComTestSupport::LongArgument(0), &status));
    SysFreeString(product);

    PostDateChanged();
    EXPECT_EQ(1u, g_deliveries.size());
    // The proof is in where the event goes: one delivery to the first callback and none to the one
    // that was refused.
    EXPECT_EQ(0, g_otherCalls);
}

TEST_F(CoreEventsTest, TheLibraryStaysLoadedWhileTheCoreRuns) {
    // Drops the last COM object without calling Finalize, so the object count is 0 while the core
    // is still running.
    m_core.Reset();
    EXPECT_EQ(0, LiveObjectCount());
    EXPECT_FALSE(CanUnloadModule()) << "the window is subclassed and the scheduler runs code of the library";
    *m_core.out() = NewCore();
    // The core belongs to the process and not to the object that started it, so a newly made
    // object can stop it.
    m_core->Finalize();
    m_core.Reset();
    EXPECT_TRUE(CanUnloadModule());
}

TEST_F(CoreEventsTest, AfterFinalizeCallActProcFailsWithoutMakingAnObject) {
    m_core->Finalize();
    Calendar::CByteStream stream;
    stream.PutLong(1);
    // CallActProc answers in an unsigned 32-bit value, so its failure is the bit pattern of
    // E_FAIL.
    EXPECT_EQ(static_cast<uint32_t>(E_FAIL), CallActProc(Calendar::DateChanged, stream));
    EXPECT_EQ(m_liveBefore, LiveStreamDataCount());
    EXPECT_TRUE(g_deliveries.empty());
}

TEST_F(CoreEventsTest, AFailedStartKeepsNoCallback) {
    // The fixture has already started the core, and a running core would answer
    // kAlreadyInitialized before anything else could be seen.
    m_core->Finalize();
    BSTR empty = SysAllocString(L"");
    LONG status = -1;
    EXPECT_EQ(S_OK, m_core->Initialize(static_cast<LONG>(reinterpret_cast<uintptr_t>(m_window)), empty,
                                       ComTestSupport::LongArgument(AddressOf(&RecordingActProc)), &status));
    EXPECT_EQ(Calendar::kEmptyProductName, status);
    EXPECT_FALSE(HasActProc());
    // The window is missing here as well, yet the status names the product: the name is judged
    // before the window.
    EXPECT_EQ(S_OK, m_core->Initialize(0, nullptr, ComTestSupport::LongArgument(AddressOf(&RecordingActProc)), &status));
    EXPECT_EQ(Calendar::kEmptyProductName, status);  // a NULL product name is the empty one
    SysFreeString(empty);
    BSTR product = SysAllocString(L"Velmora");
    // With a usable name the same window value of 0 now decides the result.
    EXPECT_EQ(S_OK, m_core->Initialize(0, product, ComTestSupport::LongArgument(AddressOf(&RecordingActProc)), &status));
    EXPECT_EQ(static_cast<LONG>(Calendar::kNoHostWindow), status);
    EXPECT_FALSE(HasActProc());
    SysFreeString(product);
}
