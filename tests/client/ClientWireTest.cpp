// The wrappers over a recording stand-in of the core: every action's bytes in both directions,
// and the call sequence they share (not ready, failures, a request sent from inside another).
#include <gtest/gtest.h>

#include <set>

#include "Actions.h"
#include "ErrCodes.h"
#include "RecordingLink.h"
#include "WireCases.h"
#include "common/ActionCodes.h"

using namespace CoreClient;
using namespace ClientTest;

namespace {

// Each test starts with the recording link installed, and TearDown puts null back. That also
// serves the tests that install a link local to their own body: without it the installed pointer
// would outlive the object it names.
class ClientWire : public ::testing::Test {
protected:
    void SetUp() override { SetReadyCoreLink(&m_link); }
    void TearDown() override { SetReadyCoreLink(nullptr); }
    RecordingLink m_link;
};

// A stream whose object fails every call after the first `good` ones.
class FailingStream : public BufferStream {
public:
    explicit FailingStream(int good) : m_good(good) {}
    bool PutByte(uint8_t v) override { return Pass() && BufferStream::PutByte(v); }
    bool PutLong(int32_t v) override { return Pass() && BufferStream::PutLong(v); }
    bool GetByte(uint8_t& v) override { return Pass() && BufferStream::GetByte(v); }
    bool GetLong(int32_t& v) override { return Pass() && BufferStream::GetLong(v); }

private:
    // The counter drops on refused calls too, so a stream that has failed once goes on failing:
    // with good = 2 the calls see 2, 1, 0 and the third is refused. Zero or a negative start
    // refuses the first. Clear is not overridden, so it uses up nothing.
    bool Pass() { return m_good-- > 0; }
    int m_good;
};

}  // namespace

TEST_F(ClientWire, EveryActionWritesAndReadsItsFieldsInWireOrder) {
    for (const WireCase& c : WireCases()) {
        SCOPED_TRACE(c.name);
        // One link serves the whole table; emptying its record makes calls[0] this case's own
        // call.
        m_link.calls.clear();
        m_link.Arm(c.status, c.answer.v);
        m_link.sharedOut.PutByte(0xAA);  // an earlier answer's rest must not be read
        BufferStream caller;
        EXPECT_EQ(c.expected, c.call(caller));
        ASSERT_EQ(1u, m_link.calls.size());
        EXPECT_EQ(c.code, m_link.calls[0].code);
        EXPECT_EQ(Hex(c.request.v), Hex(m_link.calls[0].request));
        EXPECT_EQ(0u, m_link.calls[0].outputSizeBefore) << "the answer stream is cleared before the action";
    }
}

TEST_F(ClientWire, TheTableCoversEveryActionButTheCoresOwnStartAndEnd) {
    std::set<int32_t> covered, all;
    for (const WireCase& c : WireCases()) covered.insert(c.code);
// Expands the action list itself into the set, so an action added there without a wire case makes
// this test fail.
#define ALM_COLLECT(name, number) all.insert(number);
    ALM_ACTION_LIST(ALM_COLLECT)
#undef ALM_COLLECT
    all.erase(Calendar::SysInitialize);
    all.erase(Calendar::SysFinalize);
    // Comparing whole sets also catches a case whose code is not in the list; several cases with
    // one code count once.
    EXPECT_EQ(all, covered);
}

TEST_F(ClientWire, BeforeTheStartWrappersAnswer2003AndTouchNoStream) {
    SetReadyCoreLink(nullptr);
    // 77 is no month's length, so a write to the output would show.
    uint8_t days = 77;
    EXPECT_EQ(kCoreNotReady, GetSolarMonthDays(2026, 1, days));
    EXPECT_EQ(77, days);
    EXPECT_EQ(kCoreNotReady, TestTrigger());
    FestaListResult festas = GetFestaList(kTrue);
    EXPECT_EQ(kCoreNotReady, festas.status);
    EXPECT_TRUE(festas.solar.empty() && festas.lunar.empty());
    DayFestaResult day = GetSolarDateFestas(2026, 1, 1, kFalse);
    EXPECT_EQ(kCoreNotReady, day.status) << "not turned into 3041";
    EXPECT_EQ(kCoreNotReady, ReapplyHotkeys(kTrue).status);
    BufferStream caller;
    caller.PutByte(5);
    EXPECT_EQ(kCoreNotReady, ReadBytesFromFile(L"f.dat", caller));
    EXPECT_EQ(1u, caller.Bytes().Size()) << "the caller's object is not cleared";
    EXPECT_TRUE(m_link.calls.empty());
    // The counter includes Clear, so even emptying a stream too early would be noticed here.
    EXPECT_EQ(0, m_link.sharedIn.Calls());
    EXPECT_EQ(0, m_link.sharedOut.Calls());
}

TEST_F(ClientWire, AFailedStreamCallGivesTheClientFailureNeverAStaleZero) {
    struct FailCase {
        const char* name;
        int goodCalls;  // stream calls that succeed before the object fails
    };
    // GetSolarMonthDays writes L B and reads B: a failure while writing, or while reading.
    for (const FailCase& f : {FailCase{"writing the year", 0}, FailCase{"writing the month", 1},
                              FailCase{"reading the answer", 2}}) {
        SCOPED_TRACE(f.name);
        // The request takes two writes, so out gets what is left of the budget: goodCalls 2 lets
        // both writes through and gives out(0), whose first read fails. With 0 or 1 the request
        // itself breaks off.
        FailingStream in(f.goodCalls), out(f.goodCalls - 2);
        struct PairLink : RecordingLink {
            CoreStream* in;
            CoreStream* out;
            bool BorrowStreams(StreamPair& pair) override {
                pair.in = in;
                pair.out = out;
                return true;
            }
            // The pair lives on this test's stack; the base version would delete any pair that is
            // not its own shared one.
            void ReturnStreams(const StreamPair&) override {}
            bool Action(int32_t, CoreStream& i, CoreStream& o, uint32_t& status) override {
                // Goes straight to the buffer, past the failing PutByte, so a valid answer is
                // waiting and only the read can fail.
                static_cast<BufferStream&>(o).Bytes().PutByte(31);
                status = 0;
                ++actions;
                return true;
            }
            int actions = 0;
        } link;
        link.in = &in;
        link.out = &out;
        SetReadyCoreLink(&link);
        uint8_t days = 77;
        EXPECT_EQ(kClientFailure, GetSolarMonthDays(2026, 1, days));
        EXPECT_EQ(f.goodCalls == 2 ? 1 : 0, link.actions) << "no action with a half-written request";
    }
}

TEST_F(ClientWire, AFailedCallOfTheCoreGivesTheClientFailure) {
    struct RefusingLink : RecordingLink {
        // Borrowing still works through the base class, so the refused action is the one failure
        // the wrappers meet.
        bool Action(int32_t, CoreStream&, CoreStream&, uint32_t& status) override { return false; }
    } link;
    SetReadyCoreLink(&link);
    uint8_t weekday = 0;
    EXPECT_EQ(kClientFailure, GetWeekday(2026, 1, 1, weekday));
    EXPECT_EQ(kClientFailure, ReapplyHotkeys(kTrue).status);
}

TEST_F(ClientWire, ARequestSentFromInsideAnotherUsesAFreshPairAndBothAnswersAreRight) {
    // Read back as year 2026, month 11, leap 0, day 1, length 30.
    m_link.Arm(0, Bytes().L(2026).B(11).B(0).B(1).B(30).v);  // the outer SolarToLunar
    uint8_t innerWeekday = 0;
    uint32_t innerStatus = 99;
    m_link.duringNextAction = [&] {
        // Re-arms the link while the outer action is still running; the outer answer survives
        // because the link copied it before calling this.
        m_link.Arm(0, Bytes().B(4).v);
        innerStatus = GetWeekday(2026, 12, 10, innerWeekday);
    };
    int32_t year = 0;
    uint8_t month = 0, day = 0, length = 0;
    // Starts as the opposite of the expected value, so kFalse must come from the answer.
    VBool leap = kTrue;
    EXPECT_EQ(0u, SolarToLunar(2026, 12, 20, year, month, leap, day, length));
    EXPECT_EQ(0u, innerStatus);
    EXPECT_EQ(4, innerWeekday);
    EXPECT_EQ(2026, year);
    EXPECT_EQ(11, month);
    EXPECT_EQ(kFalse, leap);
    EXPECT_EQ(1, day);
    EXPECT_EQ(30, length);
    ASSERT_EQ(2u, m_link.calls.size());
    // The inner call comes first because the link records a call after its nested one has
    // returned.
    EXPECT_FALSE(m_link.calls[0].sharedPair) << "the inner request had a pair of its own";
    EXPECT_EQ(Hex(Bytes().L(2026).B(12).B(10).v), Hex(m_link.calls[0].request));
    EXPECT_TRUE(m_link.calls[1].sharedPair);
    EXPECT_EQ(Hex(Bytes().L(2026).B(12).B(20).v), Hex(m_link.calls[1].request));
}
