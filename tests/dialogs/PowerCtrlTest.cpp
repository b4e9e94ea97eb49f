/*
 * Checks the pieces behind a delayed power action: the texts shown and the delay typed by the
 * user, the countdown that says on each tick what to do next, and the system call at the end. The
 * power type links them, picking the words, running through the countdown and selecting the call.
 * The call goes through a PowerSystem interface, so a recording fake takes the place of the system
 * and no test shuts the machine down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PowerCall.h"
#include "PowerCountdown.h"
#include "PowerCtrlTexts.h"

using namespace Dialogs;

namespace {

// The core's split, written out independently.
bool Split(int32_t seconds, CoreClient::TimeSpan& span) {
    // For 90061 seconds this gives 1 day; 25 hours, % 24 = 1; 1501 minutes, % 60 = 1; and 1
    // second.
    span.m_lngDays = seconds / 86400;
    span.m_byHours = static_cast<uint8_t>(seconds / 3600 % 24);
    span.m_byMinutes = static_cast<uint8_t>(seconds / 60 % 60);
    span.m_bySeconds = static_cast<uint8_t>(seconds % 60);
    return true;
}
// Stands for a split that cannot be had, to reach the fallback of GetDelayText.
bool FailingSplit(int32_t, CoreClient::TimeSpan&) { return false; }

}  // namespace

// Parts that are zero are left out, even between others: 2 days and 59 seconds show neither hours
// nor minutes. Each part brings its own leading blank, while 片刻 has none, so both fit straight
// into the tip sentence.
TEST(PowerCtrlTexts, DelayText) {
    struct Case {
        int32_t seconds;
        const wchar_t* expected;
    } cases[] = {
        {0, L"片刻"},
        {1, L" 1 秒"},
        {60, L" 1 分钟"},
        {90, L" 1 分钟 30 秒"},
        {3600, L" 1 小时"},
        {3725, L" 1 小时 2 分钟 5 秒"},
        {86400, L" 1 天"},
        {90061, L" 1 天 1 小时 1 分钟 1 秒"},
        {2 * 86400 + 59, L" 2 天 59 秒"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, GetDelayText(c.seconds, Split)) << c.seconds;
    // Without a split the whole delay is given in seconds, and 0 still reads 片刻.
    EXPECT_EQ(L" 90 秒", GetDelayText(90, FailingSplit));
    EXPECT_EQ(L"片刻", GetDelayText(0, FailingSplit));
}

// The tip puts the delay text and the action words of the type into one sentence. Types outside 1
// to 4 fall back to the general wording, as 0 and 5 show.
TEST(PowerCtrlTexts, TipAndWordsPerType) {
    EXPECT_EQ(L"松岩月笺将在 1 分钟 30 秒后关闭计算机", GetPowerCtrlTip(90, kPowerShutdown, Split));
    EXPECT_EQ(L"松岩月笺将在片刻后重启计算机", GetPowerCtrlTip(0, kPowerRestart, Split));
    struct Case {
        uint32_t type;
        const wchar_t* caption;
        const wchar_t* button;
        const wchar_t* action;
    } cases[] = {
        {0, L"松岩月笺:电源控制", L"立刻执行", L"执行电源控制"},
        {1, L"松岩月笺:关机", L"立刻关机", L"关闭计算机"},
        {2, L"松岩月笺:重启", L"立刻重启", L"重启计算机"},
        {3, L"松岩月笺:待机", L"立刻待机", L"触发计算机待机"},
        {4, L"松岩月笺:休眠", L"立刻休眠", L"触发计算机休眠"},
        {5, L"松岩月笺:电源控制", L"立刻执行", L"执行电源控制"},
    };
    for (const Case& c : cases) {
        const PowerActionWords& words = PowerWordsOf(c.type);
        EXPECT_STREQ(c.caption, words.caption) << c.type;
        EXPECT_STREQ(c.button, words.doButton) << c.type;
        EXPECT_STREQ(c.action, words.action) << c.type;
    }
    // Action codes 1012 to 1015 map to the four power types; 1011 and 1016 test both edges of that
    // range.
    EXPECT_EQ(kPowerNone, PowerTypeOfHotkeyAction(1011));
    EXPECT_EQ(kPowerShutdown, PowerTypeOfHotkeyAction(1012));
    EXPECT_EQ(kPowerRestart, PowerTypeOfHotkeyAction(1013));
    EXPECT_EQ(kPowerStandby, PowerTypeOfHotkeyAction(1014));
    EXPECT_EQ(kPowerHibernate, PowerTypeOfHotkeyAction(1015));
    EXPECT_EQ(kPowerNone, PowerTypeOfHotkeyAction(1016));
}

// Blank input counts as a delay of 0. After trimming, the whole text must be a decimal number with
// at most a leading minus, and it must fit int32_t: 2147483648 is refused rather than clamped,
// unlike in JumpFieldValue.
TEST(PowerCtrlTexts, DelayReader) {
    struct Case {
        const wchar_t* text;
        bool valid;
        int32_t delay;
    } cases[] = {
        {L"", true, 0},           {L"   ", true, 0},          {L"0", true, 0},
        {L" 30 ", true, 30},      {L"3", true, 3},            {L"-5", true, -5},
        {L"2147483647", true, INT32_MAX},                    {L"-2147483648", true, INT32_MIN},
        {L"abc", false, 0},       {L"3.5", false, 0},         {L"99999999999", false, 0},
        {L"2147483648", false, 0}, {L"-2147483649", false, 0}, {L"-", false, 0},
        {L"+5", false, 0},        {L"5 s", false, 0},         {L"1-2", false, 0},
        {L"\xFF13", false, 0},   // a full-width digit is no delay
    };
    for (const Case& c : cases) {
        // No case expects 77, so a reader that reports success without writing the delay is
        // caught.
        int32_t delay = 77;
        EXPECT_EQ(c.valid, ReadPowerDelay(c.text, delay)) << '"' << c.text << '"';
        if (c.valid) EXPECT_EQ(c.delay, delay) << '"' << c.text << '"';
    }
}

// The first tick already shows the full delay, so 5 seconds take six ticks: five that show 5 down
// to 1, and a sixth that says Execute.
TEST(PowerCountdown, DelayShowsEachSecondThenActs) {
    PowerCountdown countdown;
    ASSERT_EQ(PowerCountdown::Start::Started, countdown.Begin(kPowerShutdown, 5));
    std::vector<int32_t> shown;
    PowerCountdown::Tick tick;
    int ticks = 0;
    // The limit of 100 ticks ends the loop if the countdown never leaves ShowSeconds.
    do {
        tick = countdown.OnTick();
        ++ticks;
        if (tick.step == PowerCountdown::Tick::Step::ShowSeconds) shown.push_back(tick.seconds);
    } while (tick.step == PowerCountdown::Tick::Step::ShowSeconds && ticks < 100);
    EXPECT_EQ((std::vector<int32_t>{5, 4, 3, 2, 1}), shown);
    EXPECT_EQ(PowerCountdown::Tick::Step::Execute, tick.step);
    EXPECT_EQ(kPowerShutdown, tick.type);
    EXPECT_EQ(6, ticks);
    // Execute is given once. The tick after it says Finish, and the type is back to 0.
    EXPECT_EQ(PowerCountdown::Tick::Step::Finish, countdown.OnTick().step);
    EXPECT_EQ(0u, countdown.Type());
}

// A delay below zero is accepted and never shown; the first tick goes straight to Execute.
TEST(PowerCountdown, NegativeDelayActsAtTheFirstTick) {
    PowerCountdown countdown;
    ASSERT_EQ(PowerCountdown::Start::Started, countdown.Begin(kPowerRestart, -5));
    PowerCountdown::Tick tick = countdown.OnTick();
    EXPECT_EQ(PowerCountdown::Tick::Step::Execute, tick.step);
    EXPECT_EQ(kPowerRestart, tick.type);
}

TEST(PowerCountdown, StartRules) {
    PowerCountdown countdown;
    // Only the four real types can start a countdown; 5 and 0 are refused while nothing is
    // running.
    EXPECT_EQ(PowerCountdown::Start::Refused, countdown.Begin(5, 3));
    EXPECT_EQ(PowerCountdown::Start::Refused, countdown.Begin(0, 3));
    ASSERT_EQ(PowerCountdown::Start::Started, countdown.Begin(kPowerShutdown, 3));
    // This tick shows 3 and leaves 2, so the next checks can tell a countdown that was kept from
    // one started anew.
    countdown.OnTick();
    EXPECT_EQ(PowerCountdown::Start::Kept, countdown.Begin(kPowerShutdown, 30));
    EXPECT_EQ(2, countdown.SecondsLeft());  // the same type goes on unchanged
    EXPECT_EQ(PowerCountdown::Start::Started, countdown.Begin(kPowerRestart, 30));
    EXPECT_EQ(kPowerRestart, countdown.Type());  // another type replaces it
    EXPECT_EQ(30, countdown.SecondsLeft());
    // While the action is being carried out, even another type can no longer replace it.
    countdown.SetExecuting(true);
    EXPECT_EQ(PowerCountdown::Start::Refused, countdown.Begin(kPowerStandby, 3));
    // The result is the same Refused as above, but type 0 also clears the type and the executing
    // flag, so the return value alone does not tell the two apart.
    EXPECT_EQ(PowerCountdown::Start::Refused, countdown.Begin(kPowerNone, 3));  // resets
    EXPECT_EQ(0u, countdown.Type());
    EXPECT_FALSE(countdown.Executing());
}

namespace {

// Records what the power call asks of the system; each step can be made to fail.
struct FakePowerSystem : PowerSystem {
    bool openFails = false, lookupFails = false, adjustFails = false, callFails = false;
    // Kept apart from adjustFails because the Windows function can return success and still report
    // through the last error that the privilege was not granted.
    uint32_t adjustLastError = 0;
    std::vector<std::string> calls;
    int opened = 0, closed = 0;

    bool OpenProcessToken(uintptr_t& token) override {
        calls.push_back("open");
        if (openFails) return false;
        // The token 0x44 appears as 68 in the recorded calls, which shows that the same handle is
        // passed on and closed.
        token = 0x44;
        // Counts only successful opens, so opened equals closed also when opening fails and there
        // is nothing to close.
        ++opened;
        return true;
    }
    bool LookupShutdownPrivilege(uint64_t& luid) override {
        calls.push_back("lookup");
        luid = 19;
        return !lookupFails;
    }
    bool AdjustTokenPrivileges(uintptr_t token, uint64_t luid, uint32_t& lastError) override {
        calls.push_back("adjust " + std::to_string(token) + " " + std::to_string(luid));
        lastError = adjustLastError;
        return !adjustFails;
    }
    void CloseToken(uintptr_t token) override {
        calls.push_back("close " + std::to_string(token));
        ++closed;
    }
    bool ExitWindowsEx(uint32_t flags) override {
        calls.push_back("ExitWindowsEx " + std::to_string(flags));
        return !callFails;
    }
    bool SetSystemPowerState(bool suspend, bool force) override {
        calls.push_back("SetSystemPowerState " + std::to_string(suspend) + " " + std::to_string(force));
        return !callFails;
    }
    // rfind with position 0 tests for a prefix, so either power call counts whatever its flags
    // are.
    bool PowerCalled() const {
        for (const auto& call : calls) {
            if (call.rfind("ExitWindowsEx", 0) == 0 || call.rfind("SetSystemPowerState", 0) == 0) return true;
        }
        return false;
    }
};

}  // namespace

TEST(PowerCall, FlagsPerType) {
    struct Case {
        uint32_t type;
        const char* call;
    } cases[] = {
        {kPowerShutdown, "ExitWindowsEx 17"},  // 0x11: shut down, force only the hung
        {kPowerRestart, "ExitWindowsEx 18"},   // 0x12
        {kPowerStandby, "SetSystemPowerState 1 0"},
        {kPowerHibernate, "SetSystemPowerState 0 0"},
    };
    for (const Case& c : cases) {
        FakePowerSystem system;
        EXPECT_EQ(PowerCallResult::Done, DoPowerCall(system, c.type, true)) << c.type;
        // The order is part of the check: the privilege is enabled before the power call, and the
        // token is closed last. In SetSystemPowerState the first 1 or 0 selects standby or
        // hibernation, and the second 0 means that nothing is forced.
        EXPECT_EQ((std::vector<std::string>{"open", "lookup", "adjust 68 19", c.call, "close 68"}), system.calls)
            << c.type;
    }
}

TEST(PowerCall, NoCallAfterAPrivilegeFailureAndTheTokenAlwaysClosed) {
    struct Case {
        const char* what;
        void (*arrange)(FakePowerSystem&);
        PowerCallResult expected;
        bool powerCalled;
    } cases[] = {
        {"open fails", [](FakePowerSystem& s) { s.openFails = true; }, PowerCallResult::Failed, false},
        {"lookup fails", [](FakePowerSystem& s) { s.lookupFails = true; }, PowerCallResult::Failed, false},
        {"adjust fails", [](FakePowerSystem& s) { s.adjustFails = true; }, PowerCallResult::Failed, false},
        // AdjustTokenPrivileges succeeds with ERROR_NOT_ALL_ASSIGNED when the privilege is not held.
        {"not all assigned", [](FakePowerSystem& s) { s.adjustLastError = 1300; }, PowerCallResult::Failed, false},
        {"system refuses", [](FakePowerSystem& s) { s.callFails = true; }, PowerCallResult::Failed, true},
        {"all well", [](FakePowerSystem&) {}, PowerCallResult::Done, true},
    };
    for (const Case& c : cases) {
        FakePowerSystem system;
        c.arrange(system);
        EXPECT_EQ(c.expected, DoPowerCall(system, kPowerShutdown, true)) << c.what;
        // A failed result alone does not show where it stopped; only "system refuses" fails after
        // the power call was made.
        EXPECT_EQ(c.powerCalled, system.PowerCalled()) << c.what;
        EXPECT_EQ(system.opened, system.closed) << c.what;
    }
}

// The last argument of DoPowerCall is false here, which holds back the power call itself for all
// four types. The token is still opened and closed once.
TEST(PowerCall, DevelopmentBuildAndOddTypesCallNothing) {
    for (uint32_t type = kPowerShutdown; type <= kPowerHibernate; ++type) {
        FakePowerSystem system;
        EXPECT_EQ(PowerCallResult::IgnoredInDevelopment, DoPowerCall(system, type, false)) << type;
        EXPECT_FALSE(system.PowerCalled()) << type;
        EXPECT_EQ(1, system.closed) << type;
    }
    FakePowerSystem none;
    // Type 0 has nothing to do and reports Done, while the unknown type 5 reports Failed. Both are
    // settled before the token is opened, so no call at all is recorded.
    EXPECT_EQ(PowerCallResult::Done, DoPowerCall(none, kPowerNone, true));
    EXPECT_TRUE(none.calls.empty());
    FakePowerSystem odd;
    EXPECT_EQ(PowerCallResult::Failed, DoPowerCall(odd, 5, true));
    EXPECT_TRUE(odd.calls.empty());
}
