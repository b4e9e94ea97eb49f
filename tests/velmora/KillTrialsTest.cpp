// The calendar killed (TerminateProcess) while it stores the user's files, then started again:
// it starts, and every user file is either the one before or the one after, never a broken one.
// A trial kind is one row: what the user changes, and what makes the program store it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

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

struct TrialKind {
    const char* name;
    void (*change)(HWND window);  // what the user changes before the store
    void (*store)(HWND window);   // what makes the program store it
};

void MoveToTheNewPlace(HWND window) {
    SetWindowPos(window, nullptr, 345, 212, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void AskToExit(HWND window) { PostMessageW(window, Calendar::WM_APP_EXIT_REQUEST, 0, 0); }

const TrialKind kTrialKinds[] = {
    {"the exit saving the display status", MoveToTheNewPlace, AskToExit},
};

// The kill comes this long after the store was asked for: from before it starts to after it ends.
const DWORD kKillDelaysMs[] = {0, 2, 5, 10, 15, 20, 30, 40, 50, 60, 80, 100, 130, 160, 200, 300};

}  // namespace

TEST_F(VelmoraExe, KilledWhileStoringItStartsAgainWithEveryUserFileWholeOldOrNew) {
    int trials = 0, failures = 0;
    for (const TrialKind& kind : kTrialKinds) {
        // The files before: a clean run. The files after: the same change stored by a clean run.
        HWND window = StartAndFind();
        ASSERT_NE(nullptr, window) << kind.name;
        EndByExitRequest(window);
        const Files before = UserFiles(*folder);
        ASSERT_FALSE(before.empty()) << kind.name << ": the first run stored nothing";
        window = StartAndFind();
        ASSERT_NE(nullptr, window) << kind.name;
        kind.change(window);
        EndByExitRequest(window);
        const Files after = UserFiles(*folder);
        ASSERT_NE(before, after) << kind.name << ": the change stored nothing new";

        for (DWORD delay : kKillDelaysMs) {
            PutUserFiles(*folder, before, UserFiles(*folder));
            ++trials;
            bool failed = false;
            window = StartAndFind();
            ASSERT_NE(nullptr, window) << kind.name;
            kind.change(window);
            kind.store(window);
            Sleep(delay);
            program.Terminate();
            program.WaitForExit(5000);

            const Files now = UserFiles(*folder);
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
            failures += failed;
        }
    }
    std::printf("kill trials: %d, failures: %d\n", trials, failures);
    EXPECT_EQ(0, failures);
}
