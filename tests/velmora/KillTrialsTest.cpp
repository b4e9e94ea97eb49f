// The calendar killed (TerminateProcess) while it stores the user's files, then started again:
// it starts, and every user file is either the one before or the one after, never a broken one.
// A trial kind is one row: what the user changes, what makes the program store it, and when the
// kills come. Each kind is a test of its own (a run of trials takes minutes); the run's end adds
// the kinds up.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "FestaDialogIds.h"
#include "SettingsDriving.h"
#include "common/WindowMessages.h"
#include "VelmoraFixture.h"

using namespace VelmoraTest;

namespace {

typedef std::map<std::wstring, std::string> Files;

// Every file of User\ with its bytes (a half-written temporary of a store included: it is
// named as such and never read back as a user file, so it is left out).
Files UserFiles(const Driver::ScratchProgram& folder) {
    Files files;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(folder.PathOf(L"User\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return files;
    do {
        std::wstring name = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, L".~tmp") == 0) continue;
        folder.ReadFile(L"User\\" + name, files[name]);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return files;
}

void PutUserFiles(const Driver::ScratchProgram& folder, const Files& before, const Files& now) {
    for (const auto& file : now)
        if (!before.count(file.first)) folder.Remove(L"User\\" + file.first);
    for (const auto& file : before) folder.WriteFile(L"User\\" + file.first, file.second);
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// What a trial's steps act on: the running program and the window its change opened.
struct TrialRun {
    HWND main;
    DWORD processId;
    HWND window;
};

struct TrialKind {
    const char* name;
    const char* testName;
    bool (*change)(TrialRun& run);  // what the user changes before the store; false: not made
    bool (*store)(TrialRun& run);   // what makes the program store it
    // The kill comes this long after the store was asked for: from before it starts to after it
    // ends (as the trials' "left per delay" shows).
    std::vector<DWORD> killDelaysMs;
};

bool MoveToTheNewPlace(TrialRun& run) {
    return SetWindowPos(run.main, nullptr, 345, 212, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
}
bool AskToExit(TrialRun& run) { return PostMessageW(run.main, Calendar::WM_APP_EXIT_REQUEST, 0, 0) != 0; }

// A colour (Display.xml) and the priority order (AppData.xml): the first kind, 24节气信息, one
// place down.
bool ChangeColourAndPriority(TrialRun& run) {
    run.window = OpenSettingsFromMenu(run.processId);
    return run.window && PickColour(run.processId, run.window, 0, 18, 52, 86) && LowerFirstPriority(run.window);
}
bool PressOkOfSettings(TrialRun& run) { return PressSettingsOk(run.window); }

// The first festival of the list (春节) switched off.
bool SwitchTheFirstFestivalOff(TrialRun& run) {
    run.window = OpenFromMenu(run.processId, kFestaListItemSteps, Dialogs::kFestaSettingsClass);
    if (!run.window) return false;
    HWND list = Driver::FindControl(run.window, Dialogs::idLstFestas);
    ToggleFirstCheck(list);
    return !Driver::ListViewChecked(list, 0);
}
bool PressFestaListOk(TrialRun& run) { return ClickControl(run.window, Dialogs::idFestaOk); }

// The kind as the test's parameter is named in the test list and its failures.
void PrintTo(const TrialKind& kind, std::ostream* out) { *out << kind.name; }

const TrialKind kTrialKinds[] = {
    {"the exit saving the display status", "Exit", MoveToTheNewPlace, AskToExit,
     {0, 2, 5, 10, 15, 20, 30, 40, 50, 60, 80, 100, 130, 160, 200, 300}},
    // Display.xml, AppData.xml and SetFlags.dat are written over some 30 to 200 ms.
    {"the settings dialog's OK", "SettingsOk", ChangeColourAndPriority, PressOkOfSettings,
     {0, 10, 20, 30, 40, 50, 60, 70, 80, 100, 130, 160, 200, 300}},
    // Festivals.dat and RelayFestivals.dat are written within some 10 ms.
    {"the festival list's OK", "FestaListOk", SwitchTheFirstFestivalOff, PressFestaListOk,
     {0, 1, 2, 3, 4, 6, 8, 10, 15, 20, 40, 100}},
};

// A clean store has ended by then (the exit kind ends the program sooner).
const DWORD kStoreSettledMs = 2000;

// The trials and failures of every kind run, told at the end of the run.
int g_allTrials = 0, g_allFailures = 0;

class AllKindsCount : public ::testing::Environment {
public:
    void TearDown() override {
        if (g_allTrials) std::printf("kill trials: %d, failures: %d\n", g_allTrials, g_allFailures);
    }
};
const ::testing::Environment* const kAllKindsCount = ::testing::AddGlobalTestEnvironment(new AllKindsCount);

class KillTrials : public VelmoraExe, public ::testing::WithParamInterface<TrialKind> {};

// A user file set aside as damaged (Festivals.dat.bad …).
bool HasKeptAsideCopy(const Files& files) {
    for (const auto& file : files)
        if (file.first.find(L".bad") != std::wstring::npos) return true;
    return false;
}

}  // namespace

TEST_P(KillTrials, KilledWhileStoringItStartsAgainWithEveryUserFileWholeOldOrNew) {
    // The settings OK places the month on the desktop, which needs "Progman".
    StandInShell shell;
    ASSERT_TRUE(shell.Start()) << "the stand-in shell";
    const TrialKind& kind = GetParam();
    // The files before: a clean run. The files after: the same change stored by a clean run,
    // the program then ended without saving anything more.
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window) << kind.name;
    EndByExitRequest(window);
    const Files before = UserFiles(*folder);
    ASSERT_FALSE(before.empty()) << kind.name << ": the first run stored nothing";
    window = StartAndFind();
    ASSERT_NE(nullptr, window) << kind.name;
    TrialRun clean = {window, program.Id(), nullptr};
    ASSERT_TRUE(kind.change(clean)) << kind.name << ": the change could not be made";
    ASSERT_TRUE(kind.store(clean)) << kind.name;
    if (!program.WaitForExit(kStoreSettledMs)) program.Terminate();
    const Files after = UserFiles(*folder);
    ASSERT_NE(before, after) << kind.name << ": the change stored nothing new";
    ASSERT_FALSE(HasKeptAsideCopy(after)) << kind.name;

    int trials = 0, failures = 0;
    // Per delay what the kill left: o every file old, n every file new, m some of each; so
    // that the delays can be seen to straddle the store (x: the change could not be made).
    std::string left;
    for (DWORD delay : kind.killDelaysMs) {
        PutUserFiles(*folder, before, UserFiles(*folder));
        ++trials;
        bool failed = false;
        window = StartAndFind();
        ASSERT_NE(nullptr, window) << kind.name;
        TrialRun run = {window, program.Id(), nullptr};
        if (!kind.change(run)) {
            ADD_FAILURE() << kind.name << ", trial of " << delay << " ms: the change could not be made";
            program.Terminate();
            left += 'x';
            ++failures;
            continue;
        }
        kind.store(run);
        Sleep(delay);
        program.Terminate();
        program.WaitForExit(5000);

        const Files now = UserFiles(*folder);
        left += now == before ? 'o' : now == after ? 'n' : 'm';
        for (const auto& file : now) {
            auto old = before.find(file.first), stored = after.find(file.first);
            bool whole = (old != before.end() && old->second == file.second) ||
                         (stored != after.end() && stored->second == file.second);
            EXPECT_TRUE(whole) << kind.name << ", killed after " << delay << " ms: User\\"
                               << Narrow(file.first) << " is neither the old nor the new file";
            failed |= !whole;
        }
        for (const auto& file : before) {
            EXPECT_TRUE(now.count(file.first)) << kind.name << ", killed after " << delay << " ms: User\\"
                                               << Narrow(file.first) << " is gone";
            failed |= !now.count(file.first);
        }

        window = StartAndFind();
        EXPECT_NE(nullptr, window) << kind.name << ", killed after " << delay << " ms: no start after";
        failed |= window == nullptr;
        if (window) EndByExitRequest(window);
        else program.Terminate();
        // A whole file taken for a damaged one would be set aside at that start.
        const bool setAside = HasKeptAsideCopy(UserFiles(*folder));
        EXPECT_FALSE(setAside) << kind.name << ", killed after " << delay << " ms: a user file was set aside";
        failed |= setAside;
        failures += failed;
    }
    std::printf("%s: kill trials: %d, failures: %d (left per delay: %s)\n", kind.name, trials, failures,
                left.c_str());
    g_allTrials += trials;
    g_allFailures += failures;
    EXPECT_EQ(0, failures);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KillTrials, ::testing::ValuesIn(kTrialKinds),
                         [](const ::testing::TestParamInfo<TrialKind>& kind) { return std::string(kind.param.testName); });
