// The StreamData class inside the process: its stream operations, the type library it serves
// IDispatch from, and which objects GetStreamBuffer accepts.
#include <gtest/gtest.h>

#include <vector>

#include "AlmacoreIds.h"
#include "CStreamData.h"
#include "ClassObjects.h"
#include "ComModule.h"
#include "ComTestSupport.h"

using namespace AlmacoreServer;
using ComTestSupport::Ref;

namespace {

// Every test here also checks for leaks: the number of live StreamData objects has to be the same
// after the test as before it.
class StreamDataTest : public ::testing::Test {
protected:
    void SetUp() override { m_liveBefore = LiveStreamDataCount(); }
    void TearDown() override {
        // The references are dropped here because the fixture's members are destroyed only after
        // TearDown, too late for the count below.
        m_objects.clear();
        EXPECT_EQ(m_liveBefore, LiveStreamDataCount()) << "a StreamData object was left behind";
    }

    // The fixture keeps the one reference it gets from the factory, so the returned pointer is
    // borrowed: a test uses it freely and must not release it.
    IStreamData* NewStream() {
        Ref<IClassFactory> factory;
        EXPECT_EQ(S_OK, GetClassObjectOf(AlmacoreIds::kClsidStreamData, IID_IClassFactory, factory.outVoid()));
        IStreamData* stream = nullptr;
        EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, AlmacoreIds::kIidIStreamData, reinterpret_cast<void**>(&stream)));
        m_objects.emplace_back(new Ref<IStreamData>(stream));
        return stream;
    }

    // Reaches the C++ object through the address that This answers and copies the whole buffer.
    // The read offset plays no part and is not moved, so this can be called between reads.
    static std::vector<unsigned char> BytesOf(IStreamData* stream) {
        VARIANT self;
        stream->This(&self);
        const auto& bytes = reinterpret_cast<CStreamData*>(self.plVal)->Stream().Bytes();
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }

private:
    long m_liveBefore = 0;
    std::vector<std::unique_ptr<Ref<IStreamData>>> m_objects;
};

// An automation object of some other kind, which also claims to be a StreamData object by
// answering This with the address of a real one.
class ImpostorStream : public IStreamData {
public:
    explicit ImpostorStream(VARIANT answer) : m_answer(answer) {}
    // Grants every interface it is asked for, so a check that relied on QueryInterface alone would
    // take it for a StreamData object.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        *object = static_cast<IStreamData*>(this);
        return S_OK;
    }
    // The impostors live on the stack, so the counts are constant and a Release never destroys
    // anything.
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP PutByte(unsigned char) override { return S_OK; }
    STDMETHODIMP GetByte(unsigned char*) override { return S_OK; }
    STDMETHODIMP PutInt(int) override { return S_OK; }
    STDMETHODIMP GetInt(int*) override { return S_OK; }
    STDMETHODIMP PutLong(LONG) override { return S_OK; }
    STDMETHODIMP GetLong(LONG*) override { return S_OK; }
    STDMETHODIMP PutString(BSTR) override { return S_OK; }
    STDMETHODIMP GetString(BSTR*) override { return S_OK; }
    STDMETHODIMP Clear() override { return S_OK; }
    STDMETHODIMP Size(LONG*) override { return S_OK; }
    STDMETHODIMP Reserve(LONG) override { return S_OK; }
    STDMETHODIMP SetOffset(LONG) override { return S_OK; }
    STDMETHODIMP GetOffset(LONG*) override { return S_OK; }
    // A plain copy of the VARIANT is enough, since the answers used below hold an address or a
    // number and own nothing.
    STDMETHODIMP This(VARIANT* self) override {
        *self = m_answer;
        return S_OK;
    }
    STDMETHODIMP Concat(VARIANT, LONG) override { return S_OK; }
    STDMETHODIMP Empty(LONG*) override { return S_OK; }

private:
    VARIANT m_answer;
};

}  // namespace

TEST_F(StreamDataTest, ValuesRoundTripInWireEncoding) {
    IStreamData* stream = NewStream();
    BSTR text = SysAllocString(ComTestSupport::kProductText);
    EXPECT_EQ(S_OK, stream->PutByte(0xFE));
    EXPECT_EQ(S_OK, stream->PutInt(-2));
    EXPECT_EQ(S_OK, stream->PutLong(0x12345678));
    EXPECT_EQ(S_OK, stream->PutString(text));
    EXPECT_EQ(S_OK, stream->PutString(nullptr));  // a NULL BSTR is the empty text
    SysFreeString(text);

    // One byte for 0xFE, four for -2 and four for 0x12345678, the integers low byte first. The two
    // texts then add 8 + 1 and 1 bytes, 19 in all.
    std::vector<unsigned char> expected = {0xFE, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12};
    expected.insert(expected.end(), ComTestSupport::kProductGbk, ComTestSupport::kProductGbk + 8);
    // The first zero ends the product text; the second is the whole of the empty text.
    expected.push_back(0);
    expected.push_back(0);
    EXPECT_EQ(expected, BytesOf(stream));

    unsigned char byteValue = 0;
    int intValue = 0;
    LONG longValue = 0, size = 0, offset = 0;
    BSTR first = nullptr, second = nullptr;
    // The stream stores no types, so the values have to be read in the order in which they were
    // written.
    EXPECT_EQ(S_OK, stream->GetByte(&byteValue));
    EXPECT_EQ(S_OK, stream->GetInt(&intValue));
    EXPECT_EQ(S_OK, stream->GetLong(&longValue));
    EXPECT_EQ(S_OK, stream->GetString(&first));
    EXPECT_EQ(S_OK, stream->GetString(&second));
    EXPECT_EQ(0xFE, byteValue);
    EXPECT_EQ(-2, intValue);
    EXPECT_EQ(0x12345678, longValue);
    EXPECT_STREQ(ComTestSupport::kProductText, first);
    // An empty text comes back as an allocated BSTR of length 0, not as null.
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(0u, SysStringLen(second));
    SysFreeString(first);
    SysFreeString(second);
    EXPECT_EQ(S_OK, stream->Size(&size));
    EXPECT_EQ(S_OK, stream->GetOffset(&offset));
    EXPECT_EQ(static_cast<LONG>(expected.size()), size);
    // Reading everything back has moved the offset from 0 to the end; writing had not moved it, or
    // the first read would have failed.
    EXPECT_EQ(size, offset);
}

TEST_F(StreamDataTest, TextEndsAtItsFirstNul) {
    // The wire ends a text at NUL: an embedded one would shift every later field.
    IStreamData* stream = NewStream();
    // The explicit length keeps the NUL and the letters after it inside the BSTR; SysAllocString
    // would have cut the text before the stream ever saw it.
    BSTR text = SysAllocStringLen(L"ab\0cd", 5);
    stream->PutString(text);
    SysFreeString(text);
    EXPECT_EQ((std::vector<unsigned char>{'a', 'b', 0}), BytesOf(stream));
}

TEST_F(StreamDataTest, ReadsPastTheEndLeaveTheTargetAndNegativeArgumentsChangeNothing) {
    IStreamData* stream = NewStream();
    stream->PutByte(7);
    stream->PutByte(8);
    LONG longValue = 99;
    unsigned char byteValue = 42;
    LONG offset = 0, size = 0;
    // A short read still answers S_OK, so a client can notice it only by the untouched variable.
    EXPECT_EQ(S_OK, stream->GetLong(&longValue));  // two bytes left: no value
    EXPECT_EQ(99, longValue);
    stream->GetOffset(&offset);
    // The failed read moved the offset to the end, so the two remaining bytes are used up and the
    // GetByte that follows finds nothing either.
    EXPECT_EQ(2, offset);
    EXPECT_EQ(S_OK, stream->GetByte(&byteValue));
    EXPECT_EQ(42, byteValue);

    EXPECT_EQ(S_OK, stream->SetOffset(1));
    // A negative offset is ignored rather than clamped to 0; the offset stays at 1.
    EXPECT_EQ(S_OK, stream->SetOffset(-1));
    stream->GetOffset(&offset);
    EXPECT_EQ(1, offset);
    EXPECT_EQ(S_OK, stream->SetOffset(1000));  // clamped to the end
    stream->GetOffset(&offset);
    EXPECT_EQ(2, offset);

    // One negative size, two above the limit and one ordinary size. All are answered with S_OK,
    // and none changes the number of stored bytes.
    for (LONG reserve : {-5L, CStreamData::kMaxReserveBytes + 1, 0x7FFFFFFFL, 4096L}) {
        EXPECT_EQ(S_OK, stream->Reserve(reserve)) << reserve;
    }
    stream->Size(&size);
    EXPECT_EQ(2, size);

    LONG empty = -1;
    EXPECT_EQ(S_OK, stream->Empty(&empty));
    EXPECT_EQ(0, empty);
    EXPECT_EQ(S_OK, stream->Clear());
    stream->Empty(&empty);
    // Empty answers 1 for true, not the -1 of an automation boolean.
    EXPECT_EQ(1, empty);
}

TEST_F(StreamDataTest, EveryOutputParameterMustBeGiven) {
    IStreamData* stream = NewStream();
    // The failure code is E_FAIL and not E_POINTER; callers that compare exact codes depend on it.
    EXPECT_EQ(E_FAIL, stream->GetByte(nullptr));
    EXPECT_EQ(E_FAIL, stream->GetInt(nullptr));
    EXPECT_EQ(E_FAIL, stream->GetLong(nullptr));
    EXPECT_EQ(E_FAIL, stream->GetString(nullptr));
    EXPECT_EQ(E_FAIL, stream->Size(nullptr));
    EXPECT_EQ(E_FAIL, stream->GetOffset(nullptr));
    EXPECT_EQ(E_FAIL, stream->This(nullptr));
    EXPECT_EQ(E_FAIL, stream->Empty(nullptr));
}

TEST_F(StreamDataTest, ThisAnswersTheObjectsOwnAddress) {
    IStreamData* stream = NewStream();
    VARIANT self;
    VariantInit(&self);
    ASSERT_EQ(S_OK, stream->This(&self));
    // VT_BYREF matters: the address is carried in plVal as a pointer, and the same number sent as
    // a plain VT_I4 is not accepted as a stream.
    EXPECT_EQ(VT_BYREF | VT_I4, self.vt);
    // The inner cast comes first because the interface pointer need not equal the start of the
    // CStreamData object. BytesOf relies on getting that start.
    EXPECT_EQ(reinterpret_cast<void*>(static_cast<CStreamData*>(stream)), reinterpret_cast<void*>(self.plVal));
}

TEST_F(StreamDataTest, ConcatAppendsAllBytesUnlessTheOffsetIsHonoured) {
    IStreamData* source = NewStream();
    for (unsigned char b : {1, 2, 3, 4}) source->PutByte(b);
    unsigned char skipped;
    source->GetByte(&skipped);
    // The source now stands at offset 2 of 4, which is what makes the two modes of Concat differ.
    source->GetByte(&skipped);  // read half-way

    IStreamData* all = NewStream();
    // Late-bound with the second argument left out: its default is 1, every byte.
    VARIANT result;
    ASSERT_EQ(S_OK, ComTestSupport::InvokeMethod(all, 15, {ComTestSupport::DispatchArgument(source)}, &result));
    // With the default of 1 the source's offset is ignored and all four bytes arrive.
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 3, 4}), BytesOf(all));

    IStreamData* rest = NewStream();
    // With 0 the copy starts at the source's offset of 2, leaving the bytes 3 and 4.
    EXPECT_EQ(S_OK, rest->Concat(ComTestSupport::DispatchArgument(source), 0));
    EXPECT_EQ((std::vector<unsigned char>{3, 4}), BytesOf(rest));

    // With itself: a copy of its own bytes.
    EXPECT_EQ(S_OK, rest->Concat(ComTestSupport::DispatchArgument(rest), 1));
    EXPECT_EQ((std::vector<unsigned char>{3, 4, 3, 4}), BytesOf(rest));

    // Anything that is not a StreamData object is ignored.
    for (VARIANT other : {ComTestSupport::LongArgument(5), ComTestSupport::DispatchArgument(nullptr)}) {
        EXPECT_EQ(S_OK, rest->Concat(other, 1));
    }
    // Still the four bytes from before: the ignored arguments report success but add nothing.
    EXPECT_EQ(4u, BytesOf(rest).size());
}

TEST_F(StreamDataTest, GetStreamBufferAcceptsOnlyLiveStreamDataObjectsOfThisLibrary) {
    IStreamData* real = NewStream();
    EXPECT_EQ(static_cast<CStreamData*>(real), GetStreamBuffer(ComTestSupport::DispatchArgument(real)));

    VARIANT byReference;
    VariantInit(&byReference);
    IDispatch* asDispatch = real;
    // Both this VARIANT and the next one lead to a real stream, but only a plain VT_DISPATCH is
    // accepted.
    byReference.vt = VT_DISPATCH | VT_BYREF;
    byReference.ppdispVal = &asDispatch;
    VARIANT asUnknown;
    VariantInit(&asUnknown);
    asUnknown.vt = VT_UNKNOWN;
    asUnknown.punkVal = real;
    EXPECT_EQ(nullptr, GetStreamBuffer(byReference));
    EXPECT_EQ(nullptr, GetStreamBuffer(asUnknown));
    EXPECT_EQ(nullptr, GetStreamBuffer(ComTestSupport::LongArgument(1)));

    // Another object that answers This with the address of a live one, or of one that is gone,
    // or with a plain number.
    VARIANT realAddress;
    real->This(&realAddress);
    // The address given is that of a live stream, so finding it alive is not enough; the object
    // passed in has to be that stream itself.
    ImpostorStream borrowing(realAddress);
    EXPECT_EQ(nullptr, GetStreamBuffer(ComTestSupport::DispatchArgument(&borrowing)));

    VARIANT goneAddress;
    {
        CStreamData* gone = CStreamData::New();
        gone->This(&goneAddress);
        // Gives up the only reference, so goneAddress keeps the right type while the object behind
        // it no longer exists.
        gone->Release();
    }
    ImpostorStream stale(goneAddress);
    EXPECT_EQ(nullptr, GetStreamBuffer(ComTestSupport::DispatchArgument(&stale)));

    // The address is right but typed as a plain integer instead of VT_BYREF | VT_I4.
    ImpostorStream number(ComTestSupport::LongArgument(static_cast<LONG>(reinterpret_cast<uintptr_t>(real))));
    EXPECT_EQ(nullptr, GetStreamBuffer(ComTestSupport::DispatchArgument(&number)));
}

TEST(ComModuleTest, ClassFactoriesServeOnlyTheTwoClassesAndLockTheModule) {
    // Starts as a non-null value so that the check below can show that a failed request sets the
    // output to null.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, GetClassObjectOf(AlmacoreIds::kLibId, IID_IClassFactory, &object));
    EXPECT_EQ(nullptr, object);

    // The later checks mean something only if nothing from an earlier test still holds the module.
    ASSERT_TRUE(CanUnloadModule());
    Ref<IClassFactory> factory;
    ASSERT_EQ(S_OK, GetClassObjectOf(AlmacoreIds::kClsidAlmCore, IID_IClassFactory, factory.outVoid()));
    EXPECT_FALSE(CanUnloadModule()) << "a held class factory keeps the library loaded";
    Ref<IUnknown> aggregated;
    Ref<IUnknown> fake;
    // A non-null first argument asks for aggregation; any valid object serves as the outer one,
    // here the factory itself.
    EXPECT_EQ(CLASS_E_NOAGGREGATION, factory->CreateInstance(factory.get(), IID_IUnknown, aggregated.outVoid()));
    Ref<IDispatch> core;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IDispatch, core.outVoid()));
    // From here on the object alone keeps the module loaded, which separates its effect from that
    // of the factory.
    factory.Reset();
    EXPECT_FALSE(CanUnloadModule()) << "a live object keeps the library loaded";
    core.Reset();
    EXPECT_TRUE(CanUnloadModule());

    ASSERT_EQ(S_OK, GetClassObjectOf(AlmacoreIds::kClsidStreamData, IID_IClassFactory, factory.outVoid()));
    factory->LockServer(TRUE);
    // The lock belongs to the module and not to the factory, so it stays in force after the
    // factory is released.
    factory.Reset();
    EXPECT_FALSE(CanUnloadModule());
    ASSERT_EQ(S_OK, GetClassObjectOf(AlmacoreIds::kClsidStreamData, IID_IClassFactory, factory.outVoid()));
    // A different factory pointer from the one that locked, which is enough because the lock count
    // is shared.
    factory->LockServer(FALSE);
    factory.Reset();
    EXPECT_TRUE(CanUnloadModule());
}
