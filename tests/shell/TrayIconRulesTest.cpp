/*
 * Runs the tray icon's decisions against a scripted shell, so no taskbar is needed and no time
 * passes. The shell takes its answers from a queue and writes one letter per call, and the tests
 * compare that string with the expected order of calls as well as the returned outcome. The rules
 * get the shown flag as an argument and hand back the new one, so the caller has to store it. The
 * later tests cover the hover check, the tick counters that put work off until a last restart has
 * aged, and the icon numbers.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "TrayIconRules.h"

namespace Velmora {
namespace {

// A shell that answers each call from a script (accept unless scripted otherwise) and records
// what it was sent, "W" for a wait for the taskbar and "S" for a sleep.
class ScriptedShell : public TrayShell {
public:
    // Only Notify takes from the queue. Waits and sleeps leave it alone, so a script lists just
    // the answers to adds, modifies and deletes.
    std::deque<bool> answers;  // the answers to the notify calls, in order; then `otherwise`
    bool otherwise = true;
    bool taskbarThere = true;
    std::string calls;
    unsigned slept = 0;

    bool Notify(NotifyCall call) override {
        // The letter is picked by the enum's number, so this needs Add, Modify and Delete to be 0,
        // 1 and 2. Reordering NotifyCall would mislabel the calls.
        calls += "AMD"[static_cast<int>(call)];
        if (answers.empty()) return otherwise;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool WaitForTaskbar() override {
        calls += 'W';
        return taskbarThere;
    }
    void Sleep(unsigned milliseconds) override {
        calls += 'S';
        // Adds up the time without waiting, so the cases of 6000 milliseconds finish at once.
        slept += milliseconds;
    }
};

// One row holds the input (shown, wait and the script) and then what must come out of it.
struct UpdateCase {
    const char* name;
    bool shown;
    bool wait;
    std::vector<bool> answers;
    bool otherwise;
    bool taskbarThere;
    const char* calls;  // what the shell sees
    bool succeeded;
    bool shownAfter;
    NotifyCall failedCall;
    unsigned slept;
};

// A retry is "SDA": sleep 1000 ms, delete, add. The delete uses up an answer too, so {false, true,
// true} means add refused, delete accepted, add accepted. Six retries make 6 * 1000 = 6000 ms. A
// refused modify is followed by one add, and without wait a refused add ends there.
const UpdateCase kUpdateCases[] = {
    {"add accepted", false, false, {true}, true, true, "A", true, true, NotifyCall::Add, 0},
    {"add refused without waiting stays not shown", false, false, {false}, true, true, "A", false, false,
     NotifyCall::Add, 0},
    {"modify accepted", true, false, {true}, true, true, "M", true, true, NotifyCall::Add, 0},
    {"a refused modify means the icon is lost: one add", true, false, {false, true}, true, true, "MA", true, true,
     NotifyCall::Add, 0},
    {"modify and add refused: not shown", true, false, {false, false}, true, true, "MA", false, false,
     NotifyCall::Add, 0},
    {"a shell that takes the icon at once costs no wait", false, true, {true}, true, true, "A", true, true,
     NotifyCall::Add, 0},
    {"refused add waits for the taskbar, then retries", false, true, {false, true, true}, true, true, "AWSDA", true,
     true, NotifyCall::Add, 1000},
    {"no taskbar: no retries", false, true, {false}, true, false, "AW", false, false, NotifyCall::Add, 0},
    {"six retries then failure", false, true, {}, false, true, "AWSDASDASDASDASDASDA", false, false,
     NotifyCall::Add, 6000},
    {"the sixth retry succeeds", false, true, {false, true, false, true, false, true, false, true, false, true, false,
     true, true}, false, true, "AWSDASDASDASDASDASDA", true, true, NotifyCall::Add, 6000},
};

TEST(TrayIconRules, ShownFlagFollowsTheShellsAnswers) {
    for (const UpdateCase& c : kUpdateCases) {
        SCOPED_TRACE(c.name);
        ScriptedShell shell;
        shell.answers.assign(c.answers.begin(), c.answers.end());
        shell.otherwise = c.otherwise;
        shell.taskbarThere = c.taskbarThere;
        TrayUpdateOutcome outcome = UpdateShownFlag(shell, c.shown, c.wait);
        EXPECT_EQ(c.calls, shell.calls);
        EXPECT_EQ(c.succeeded, outcome.succeeded);
        EXPECT_EQ(c.shownAfter, outcome.shown);
        // Looked at only after a failure, so the value in the rows that succeed is just a filler.
        // When modify and add are both refused, the add is the one reported.
        if (!c.succeeded) EXPECT_EQ(c.failedCall, outcome.failedCall);
        EXPECT_EQ(c.slept, shell.slept);
        // The missing taskbar is reported only where the wait for it failed, so running out of
        // retries with a taskbar present leaves the flag false.
        EXPECT_EQ(!c.taskbarThere && !c.succeeded, outcome.taskbarMissing);
    }
}

TEST(TrayIconRules, DeleteIsSentOnlyForAShownIcon) {
    // With no icon shown, nothing is sent and the outcome is still a success, so the caller needs
    // sent to tell this apart from an accepted delete.
    struct Case {
        bool shown, accept;
        const char* calls;
        bool succeeded, sent;
    } cases[] = {
        {false, true, "", true, false},
        {true, true, "D", true, true},
        {true, false, "D", false, true},  // refused: still not shown afterwards (the caller's flag goes)
    };
    for (const Case& c : cases) {
        ScriptedShell shell;
        shell.otherwise = c.accept;
        TrayDeleteOutcome outcome = DeleteShownIcon(shell, c.shown);
        EXPECT_EQ(c.calls, shell.calls);
        EXPECT_EQ(c.succeeded, outcome.succeeded);
        EXPECT_EQ(c.sent, outcome.sent);
    }
}

TEST(TrayIconRules, ReAddWhenShownOrWanted) {
    EXPECT_FALSE(ShouldReAddTrayIcon(false, false));
    EXPECT_TRUE(ShouldReAddTrayIcon(true, false));
    EXPECT_TRUE(ShouldReAddTrayIcon(false, true));  // the first add failed, the option wants it
    EXPECT_TRUE(ShouldReAddTrayIcon(true, true));
}

TEST(TrayIconRules, HoverWatcher) {
    const HoverPoint recorded = {100, 700};
    // The watch goes on while the cursor shares at least one coordinate with the recorded point:
    // (140, 700) keeps the row, while (101, 701) keeps neither. The icon must also be shown, the
    // cursor readable and the tip active, and any one of these failing ends the watch, even with
    // the cursor still on the point.
    struct Case {
        const char* name;
        bool shown, read;
        HoverPoint cursor;
        bool tipActive, continues;
    } cases[] = {
        {"resting", true, true, {100, 700}, true, true},
        {"along the row", true, true, {140, 700}, true, true},
        {"along the column", true, true, {100, 650}, true, true},
        {"both moved", true, true, {101, 701}, true, false},
        {"icon gone", false, true, {100, 700}, true, false},
        {"cursor unreadable", true, false, {100, 700}, true, false},
        {"parked on the row after the tip ended", true, true, {140, 700}, false, false},
        {"parked on the icon after the tip ended", true, true, {100, 700}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.continues, HoverContinues(c.shown, c.read, c.cursor, recorded, c.tipActive));
    }
}

TEST(TrayIconRules, FestaFlushActsOnThe301stTickAfterTheLastRestart) {
    TickCount flush(kFestaFlushTicks);
    EXPECT_FALSE(flush.Tick());  // not started
    flush.Restart();
    // Ticks 1 to 300 must stay quiet and the next one fires. It fires once and stops the counter,
    // so another round needs a new Restart.
    for (unsigned i = 1; i < 301; ++i) ASSERT_FALSE(flush.Tick()) << i;
    EXPECT_TRUE(flush.Tick());
    EXPECT_FALSE(flush.Running());
    EXPECT_FALSE(flush.Tick());

    flush.Restart();
    // These 200 ticks are dropped by the second Restart. If they still counted, the flush would
    // come on tick 101 of the loop below.
    for (int i = 0; i < 200; ++i) flush.Tick();
    flush.Restart();  // a redraw moves the flush
    for (unsigned i = 1; i < 301; ++i) ASSERT_FALSE(flush.Tick()) << i;
    EXPECT_TRUE(flush.Tick());
}

TEST(TrayIconRules, PanelRepaintOnTheThirdTickAndARestartCountsAgain) {
    TickCount refresh(kMainPanelRefreshTicks);
    refresh.Restart();
    EXPECT_FALSE(refresh.Tick());
    EXPECT_FALSE(refresh.Tick());
    // Comes after two of three ticks. The count starts over, so the repaint falls on the third
    // tick from here and not on the next one.
    refresh.Restart();  // a second desktop repaint within the 1.5 s
    EXPECT_FALSE(refresh.Tick());
    EXPECT_FALSE(refresh.Tick());
    EXPECT_TRUE(refresh.Tick());
    // Ties the two constants together: three ticks make 1500 ms, so changing one of them means
    // adjusting the other to keep the delay.
    EXPECT_EQ(1500u, kMainPanelRefreshIntervalMs * kMainPanelRefreshTicks);
}

TEST(TrayIconRules, DayIconIds) {
    // The id is 100 + day, or 133 + day for the flat set: day 31 gives 131 or 164. Days outside 1
    // to 31 give 0, as day 32 would otherwise run past the end of its set.
    struct Case {
        int day;
        bool flat;
        int id;
    } cases[] = {{1, false, 101}, {31, false, 131}, {1, true, 134}, {31, true, 164},
                 {0, false, 0},   {32, true, 0},    {-1, false, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.id, DayIconId(c.day, c.flat)) << c.day << c.flat;
}

}  // namespace
}  // namespace Velmora
