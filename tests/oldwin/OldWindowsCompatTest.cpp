// The functions that Windows 2000 and XP lack, called the way the static runtime calls them:
// through their import slots, which the compatibility object linked into this program defines.
// ctest runs every case twice: as it is (the system's functions, Wine has them all) and with the
// old-system switch set (--old-windows-path says so), where only what Windows 2000 has is used.
// A case holds on both paths, so the fallbacks answer as the system's functions do.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <pthread.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "TickCases.h"
#include "common/oldwin/OldWindowsCompat.h"

// Declared here as the runtime's headers declare them for later systems: the calls read the
// import slots.
extern "C" __declspec(dllimport) ULONGLONG WINAPI GetTickCount64(void);

namespace {

bool g_oldWindowsPath = false;  // --old-windows-path: the switch is meant to be set

const char kProbeName[] = "oldwin_probe.dll";

std::wstring ProbePath() {
    wchar_t self[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"oldwin_probe.dll";
}

bool ProbeLoaded() { return GetModuleHandleA(kProbeName) != nullptr; }

class OldWindowsPath : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(g_oldWindowsPath, AlmOldWindowsFallbacksForced() != 0); }
};

// --- GetTickCount64 ------------------------------------------------------------------------

std::vector<uint32_t> g_readings;
size_t g_nextReading = 0;
uint32_t __stdcall InjectedTickCount() { return g_readings[g_nextReading++]; }

TEST_F(OldWindowsPath, TheSwitchReachesTheProcess) {
    char value[8] = "";
    GetEnvironmentVariableA(ALM_OLD_WINDOWS_SWITCH, value, sizeof value);
    EXPECT_EQ(g_oldWindowsPath, std::strcmp(value, "1") == 0);
}

TEST_F(OldWindowsPath, TickCountWrapsAroundAtTheInjectedCounter) {
    if (!g_oldWindowsPath) GTEST_SKIP() << "the system's GetTickCount64 reads no injected counter";
    for (const auto& c : OldWindowsTest::TickCases()) {
        g_readings = c.readings;
        g_nextReading = 0;
        AlmSetTickSourceForTesting(&InjectedTickCount);
        for (size_t i = 0; i < c.readings.size(); ++i)
            EXPECT_EQ(c.expected[i], GetTickCount64()) << c.what << ", reading " << i;
        AlmSetTickSourceForTesting(nullptr);
    }
}

TEST_F(OldWindowsPath, TickCountFollowsGetTickCountAndNeverGoesBack) {
    ULONGLONG previous = GetTickCount64();
    for (int i = 0; i < 100000; ++i) {
        ULONGLONG now = GetTickCount64();
        ASSERT_GE(now, previous);
        previous = now;
    }
    // The low half is GetTickCount's own count (differences taken modulo 2^32).
    uint32_t low = static_cast<uint32_t>(GetTickCount64());
    EXPECT_LE(static_cast<uint32_t>(GetTickCount() - low), 1000u);
}

TEST_F(OldWindowsPath, TickCountSeesNoWrapAroundWhenThreadsReadAtOnce) {
    // A count read outside the fallback's lock and stored after a newer one would look like a
    // wrap-around and jump 49.7 days ahead.
    const uint32_t high = static_cast<uint32_t>(GetTickCount64() >> 32);
    std::atomic<bool> backwards{false}, jumped{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 6; ++t)
        readers.emplace_back([&] {
            ULONGLONG previous = 0;
            for (int i = 0; i < 40000; ++i) {
                ULONGLONG now = GetTickCount64();
                if (now < previous) backwards = true;
                if ((now >> 32) > high + 1u) jumped = true;
                previous = now;
            }
        });
    for (auto& reader : readers) reader.join();
    EXPECT_FALSE(backwards);
    EXPECT_FALSE(jumped);
    // No wrap-around of GetTickCount itself happened in that second: the high half is as before.
    if (static_cast<uint32_t>(GetTickCount()) > 1000u)
        EXPECT_EQ(high, static_cast<uint32_t>(GetTickCount64() >> 32));
}

// --- vectored exception handlers -----------------------------------------------------------

LONG CALLBACK IgnoreEveryException(PEXCEPTION_POINTERS) { return EXCEPTION_CONTINUE_SEARCH; }

TEST_F(OldWindowsPath, AVectoredHandlerExistsOnlyWhereTheSystemHasThem) {
    PVOID handler = AddVectoredExceptionHandler(1, &IgnoreEveryException);
    if (g_oldWindowsPath) {
        EXPECT_EQ(nullptr, handler);
        EXPECT_EQ(0u, RemoveVectoredExceptionHandler(handler));
    } else {
        ASSERT_NE(nullptr, handler);
        EXPECT_NE(0u, RemoveVectoredExceptionHandler(handler));
    }
}

TEST_F(OldWindowsPath, ThreadsMutexesAndTimedWaitsWork) {
    // winpthreads names a thread by raising an exception that its vectored handler swallows;
    // without one it must not raise it at all.
    EXPECT_EQ(0, pthread_setname_np(pthread_self(), "old windows"));

    std::mutex lock;
    std::condition_variable changed;
    long total = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
        workers.emplace_back([&] {
            pthread_setname_np(pthread_self(), "worker");
            for (int i = 0; i < 5000; ++i) {
                std::lock_guard<std::mutex> hold(lock);
                ++total;
            }
            changed.notify_all();
        });
    {
        std::unique_lock<std::mutex> hold(lock);
        EXPECT_TRUE(changed.wait_for(hold, std::chrono::seconds(30), [&] { return total == 8 * 5000; }));
    }
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(8 * 5000, total);

    // A wait that nobody ends ends by its time.
    std::timed_mutex held;
    held.lock();
    std::thread waiter([&] { EXPECT_FALSE(held.try_lock_for(std::chrono::milliseconds(50))); });
    waiter.join();
    held.unlock();
    std::unique_lock<std::mutex> hold(lock);
    EXPECT_EQ(std::cv_status::timeout, changed.wait_for(hold, std::chrono::milliseconds(30)));
}

// --- GetModuleHandleEx ---------------------------------------------------------------------

struct ModuleCase {
    const char* what;
    DWORD flags;
    const void* nameOrAddress;  // a name when not FROM_ADDRESS
    bool wide;
    HMODULE expected;  // nullptr: fails
    DWORD error;       // when it fails (0: not checked)
};

TEST_F(OldWindowsPath, GetModuleHandleExFindsTheModuleOfAnAddressOrName) {
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    HMODULE self = GetModuleHandleA(nullptr);
    HMODULE probe = LoadLibraryW(ProbePath().c_str());
    ASSERT_NE(nullptr, probe);
    const void* inProbe = reinterpret_cast<const void*>(GetProcAddress(probe, "OldWindowsProbeMarker"));
    const void* inKernel = reinterpret_cast<const void*>(GetProcAddress(kernel, "GetTickCount"));
    const void* inSelf = reinterpret_cast<const void*>(&ProbePath);
    std::vector<char> heap(64);
    const DWORD byAddress = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    const DWORD byName = GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    const ModuleCase cases[] = {
        {"an address in this program", byAddress, inSelf, false, self, 0},
        {"an address in this program, wide", byAddress, inSelf, true, self, 0},
        {"an address in kernel32", byAddress, inKernel, false, kernel, 0},
        {"an address in a loaded library", byAddress, inProbe, true, probe, 0},
        {"an address inside the library's header", byAddress, reinterpret_cast<const char*>(probe) + 16, false, probe, 0},
        {"heap memory is in no module", byAddress, heap.data(), false, nullptr, ERROR_MOD_NOT_FOUND},
        {"kernel32 by name", byName, "kernel32.dll", false, kernel, 0},
        {"kernel32 by wide name", byName, L"KERNEL32.DLL", true, kernel, 0},
        {"the library by name", byName, kProbeName, false, probe, 0},
        {"no name is the program", byName, nullptr, false, self, 0},
        {"a module not loaded", byName, "no-such-module.dll", false, nullptr, ERROR_MOD_NOT_FOUND},
        {"pinned and unchanged at once", GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
         "kernel32.dll", false, nullptr, ERROR_INVALID_PARAMETER},
    };
    for (const ModuleCase& c : cases) {
        HMODULE found = reinterpret_cast<HMODULE>(1);
        SetLastError(0);
        BOOL ok = c.wide ? GetModuleHandleExW(c.flags, static_cast<LPCWSTR>(c.nameOrAddress), &found)
                         : GetModuleHandleExA(c.flags, static_cast<LPCSTR>(c.nameOrAddress), &found);
        DWORD error = GetLastError();
        EXPECT_EQ(c.expected != nullptr, ok != FALSE) << c.what;
        EXPECT_EQ(c.expected, found) << c.what;
        if (!c.expected && c.error) EXPECT_EQ(c.error, error) << c.what;
    }
    FreeLibrary(probe);
    EXPECT_FALSE(ProbeLoaded());
}

struct ReferenceCase {
    const char* what;
    DWORD flags;
    bool byAddress;
    int freesUntilUnloaded;  // after the LoadLibrary of the test; 0: still loaded after two
};

TEST_F(OldWindowsPath, GetModuleHandleExTakesAReferenceUnlessToldNot) {
    // libstdc++ takes a reference by address to keep a library loaded while its thread-local
    // objects live, and frees it later: a missing reference would unload the library too soon.
    const ReferenceCase cases[] = {
        {"by name", 0, false, 2},
        {"by address", GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, true, 2},
        {"by address, unchanged count", GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
         true, 1},
        {"by name, unchanged count", GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, false, 1},
    };
    for (const ReferenceCase& c : cases) {
        HMODULE probe = LoadLibraryW(ProbePath().c_str());
        ASSERT_NE(nullptr, probe) << c.what;
        const std::wstring path = ProbePath();
        const wchar_t* name = c.byAddress
            ? reinterpret_cast<const wchar_t*>(GetProcAddress(probe, "OldWindowsProbeMarker"))
            : path.c_str();
        HMODULE found = nullptr;
        ASSERT_TRUE(GetModuleHandleExW(c.flags, name, &found)) << c.what;
        EXPECT_EQ(probe, found) << c.what;
        int frees = 0;
        while (ProbeLoaded() && frees < 3) {
            FreeLibrary(probe);
            ++frees;
        }
        EXPECT_EQ(c.freesUntilUnloaded, frees) << c.what;
    }
}

TEST_F(OldWindowsPath, APinnedModuleOutlivesTheLoadersReference) {
    HMODULE probe = LoadLibraryW(ProbePath().c_str());
    ASSERT_NE(nullptr, probe);
    HMODULE found = nullptr;
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, kProbeName, &found));
    EXPECT_EQ(probe, found);
    FreeLibrary(probe);
    EXPECT_TRUE(ProbeLoaded());  // stays for the rest of this process
}

// --- _fstat64, _wstat64 and the streams on them --------------------------------------------

TEST_F(OldWindowsPath, FileStreamsOpenReadAndSizeFiles) {
    TestSupport::ScratchFolder folder;
    const std::string path = folder / "data.bin";
    std::string content;
    for (int i = 0; i < 70000; ++i) content += static_cast<char>('a' + i % 26);
    {
        std::ofstream out(path, std::ios::binary);
        ASSERT_TRUE(out.is_open());
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        ASSERT_TRUE(out.good());
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.is_open());
    // What a fresh stream can give without blocking: the file's size, from _fstat64.
    EXPECT_EQ(static_cast<std::streamsize>(content.size()), in.rdbuf()->in_avail());
    std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, read);
    in.clear();
    in.seekg(0, std::ios::end);
    EXPECT_EQ(static_cast<std::streamoff>(content.size()), static_cast<std::streamoff>(in.tellg()));
    EXPECT_EQ(content.size(), std::filesystem::file_size(path));  // _wstat64
    EXPECT_FALSE(std::ifstream(folder / "missing.bin").is_open());
}

TEST_F(OldWindowsPath, StatusOfAFileKeepsItsSizeModeAndTime) {
    TestSupport::ScratchFolder folder;
    const std::string path = folder / "large.bin";
    const long long size = 5LL * 1024 * 1024 * 1024 + 3;  // past 32 bits: a sparse file
    {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        LARGE_INTEGER end;
        end.QuadPart = size;
        EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
        EXPECT_TRUE(SetEndOfFile(file));
        CloseHandle(file);
    }
    const long long now = static_cast<long long>(std::time(nullptr));

    int descriptor = _open(path.c_str(), _O_RDONLY | _O_BINARY);
    ASSERT_GE(descriptor, 0);
    struct _stat64 byDescriptor;
    std::memset(&byDescriptor, 0xCC, sizeof byDescriptor);
    ASSERT_EQ(0, _fstat64(descriptor, &byDescriptor));
    _close(descriptor);
    EXPECT_EQ(size, byDescriptor.st_size);
    EXPECT_TRUE(byDescriptor.st_mode & _S_IFREG);
    EXPECT_LE(std::llabs(static_cast<long long>(byDescriptor.st_mtime) - now), 600);

    struct _stat64 byPath;
    std::wstring widePath = std::filesystem::path(path).wstring();
    ASSERT_EQ(0, _wstat64(widePath.c_str(), &byPath));
    EXPECT_EQ(size, byPath.st_size);
    EXPECT_EQ(byDescriptor.st_mtime, byPath.st_mtime);
    EXPECT_EQ(byDescriptor.st_mode, byPath.st_mode);

    struct _stat64 ofFolder;
    std::wstring widePathOfFolder = std::filesystem::path(folder.path()).parent_path().wstring();  // no final separator
    ASSERT_EQ(0, _wstat64(widePathOfFolder.c_str(), &ofFolder));
    EXPECT_TRUE(ofFolder.st_mode & _S_IFDIR);

    errno = 0;
    EXPECT_EQ(-1, _wstat64((widePath + L".missing").c_str(), &byPath));
    EXPECT_EQ(ENOENT, errno);
    EXPECT_EQ(-1, _fstat64(-1, &byPath));
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--old-windows-path") == 0) g_oldWindowsPath = true;
    return RUN_ALL_TESTS();
}
