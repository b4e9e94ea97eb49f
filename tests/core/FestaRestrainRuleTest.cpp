/*
 * Checks how a chain of six kinds, written like 5-4-3-2-1-0, decides which kinds are suppressed
 * once others are marked. ApplyRule sets the chain, Mark records kinds, and Test answers for one
 * kind, while the two parse methods just turn text into bytes. The last test sends the same work
 * through DispatchAction as byte streams. The tests share one FestaRestrainRule instance, so the
 * fixture resets it around each of them, and a mark suppresses nothing until a chain has been
 * applied.
 */
#include <gtest/gtest.h>

#include "common/ActionCodes.h"
#include "CAlmacore.h"
#include "FestaRestrainRule.h"

using namespace Calendar;

namespace {
struct RuleTest : ::testing::Test {
    void SetUp() override { rule.Reset(); }
    void TearDown() override { rule.Reset(); }
    // Asks Test about each kind in turn and returns the suppressed ones as ascending digits, so
    // "012" means kinds 0, 1 and 2.
    std::string Marked() {
        std::string marked;
        for (uint32_t kind = 0; kind < kInfoKindCount; ++kind) {
            int m = 0;
            rule.Test(kind, m);
            if (m) marked += static_cast<char>('0' + kind);
        }
        return marked;
    }
    FestaRestrainRule& rule = FestaRestrainRule::Instance();
};
}  // namespace

TEST_F(RuleTest, ParseRule) {
    // Blanks and line breaks around a piece are ignored and 0x5 reads as 5. A doubled or trailing
    // dash leaves an empty piece, which is a bad kind, while a wholly blank text is a generic
    // failure.
    struct Case {
        std::string text;
        Status status;
    } cases[] = {
        {"5-4-3-2-1-0", kOk},
        {" 5 - 4-3\r\n-2-1\t-0 ", kOk},
        {"0x5-4-3-2-1-0", kOk},
        {"5-4-3-2-1", kRuleNotSixKinds},
        {"5-4-3-2-1-1", kRuleKindTwice},
        {"5-4-3-2-1-6", kRuleBadKind},
        {"5--4-3-2-1-0", kRuleBadKind},
        {"5-4-3-2-1-0-", kRuleBadKind},
        {"a-4-3-2-1-0", kRuleBadKind},
        {"", kGenericFailure},
        {" \r\n", kGenericFailure},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> kinds;
        EXPECT_EQ(c.status, rule.ParseRule(c.text, kinds)) << c.text;
    }
}

TEST_F(RuleTest, MarkSuppressesExactlyTheKindsRankedBelow) {
    EXPECT_EQ(kOk, rule.Mark(5));  // no chain yet: nothing is ever suppressed
    EXPECT_EQ("", Marked());

    ASSERT_EQ(kOk, rule.ApplyRule("5-4-3-2-1-0"));
    // Marks add up: with 2 and 4 marked, 4 suppresses 3, 2, 1 and 0, which already covers what 2
    // suppresses.
    struct Case {
        std::vector<uint32_t> marks;
        std::string marked;
    } cases[] = {
        {{5}, "01234"}, {{0}, ""}, {{3}, "012"}, {{2, 4}, "0123"}, {{1, 5}, "01234"},
    };
    for (const auto& c : cases) {
        // Without this the marks of the previous case would still suppress kinds here.
        rule.ClearMarks();
        for (uint32_t kind : c.marks) EXPECT_EQ(kOk, rule.Mark(kind));
        EXPECT_EQ(c.marked, Marked());
    }
    int marked = 0;
    EXPECT_EQ(kRuleBadKind, rule.Mark(6));
    EXPECT_EQ(kRuleBadKind, rule.Mark(255));
    EXPECT_EQ(kRuleBadKind, rule.Test(6, marked));
}

TEST_F(RuleTest, AFailedApplyKeepsTheChain) {
    ASSERT_EQ(kOk, rule.ApplyRule("0-1-2-3-4-5"));
    EXPECT_EQ(kRuleKindTwice, rule.ApplyRule("5-4-3-2-1-1"));
    // Under the refused chain 0 would rank last and suppress nothing, so "12345" proves that the
    // first chain is still in force.
    rule.Mark(0);
    EXPECT_EQ("12345", Marked());
    // A new rule clears the marks.
    ASSERT_EQ(kOk, rule.ApplyRule("2-0-1-3-4-5"));
    EXPECT_EQ("", Marked());
    rule.Mark(0);
    EXPECT_EQ("1345", Marked());
}

TEST_F(RuleTest, ParseEnableList) {
    struct Case {
        std::string text;
        Status status;
        std::array<uint8_t, 6> flags;
    } cases[] = {
        {"", kOk, {0, 0, 0, 0, 0, 0}},
        {"5,4,3,2,1,0", kOk, {1, 1, 1, 1, 1, 1}},
        {"5,5,0", kOk, {1, 0, 0, 0, 0, 1}},
        {"1,,2", kRuleBadKind, {0, 1, 0, 0, 0, 0}},  // flags before the bad piece stay set
        {"3, 7", kRuleBadKind, {0, 0, 0, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        // Not initialised here, so the comparison needs ParseEnableList to write all six flags,
        // zeros included, even when it fails.
        std::array<uint8_t, 6> flags;
        EXPECT_EQ(c.status, rule.ParseEnableList(c.text, flags)) << c.text;
        EXPECT_EQ(c.flags, flags) << c.text;
    }
}

TEST_F(RuleTest, ActionsThroughTheDispatcher) {
    CAlmacore& core = CAlmacore::Instance();
    // Request texts end in a zero byte. A parsed list is answered as a four-byte count, low byte
    // first, and then its six bytes; a refused text is answered with nothing.
    struct Step {
        int32_t code;
        ByteArray request;
        Status status;
        ByteArray answer;
    } steps[] = {
        {TestRestrainCategory, {3}, kOk, {0}},  // no rule yet: nothing suppressed
        {ParseFestaRestrainRule, {'5', '-', '4', '-', '3', '-', '2', '-', '1', '-', '0', 0}, kOk,
         {6, 0, 0, 0, 5, 4, 3, 2, 1, 0}},
        {ParseFestaRestrainRule, {'5', 0}, kRuleNotSixKinds, {}},
        {ParseFestaEnableList, {'5', ',', '0', 0}, kOk, {6, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {ParseFestaEnableList, {'9', 0}, kRuleBadKind, {}},
        {MarkRestrainCategory, {7}, kRuleBadKind, {}},
        {ClearRestrainMarks, {}, kOk, {}},
    };
    for (const auto& s : steps) {
        CByteStream in, out;
        in.Bytes() = s.request;
        EXPECT_EQ(s.status, DispatchAction(core, s.code, in, out)) << s.code;
        EXPECT_EQ(s.answer, out.Bytes()) << s.code;
    }
    // Parsing alone does not apply the rule; applying it and marking does suppress.
    ASSERT_EQ(kOk, rule.ApplyRule("5-4-3-2-1-0"));
    CByteStream in, out;
    in.PutByte(4);
    ASSERT_EQ(kOk, DispatchAction(core, MarkRestrainCategory, in, out));
    // The input stream is reused and must be emptied, or the 3 would follow the 4. The output
    // needs no clearing because marking answers nothing.
    in.Clear();
    in.PutByte(3);
    ASSERT_EQ(kOk, DispatchAction(core, TestRestrainCategory, in, out));
    EXPECT_EQ((ByteArray{1}), out.Bytes());
}
