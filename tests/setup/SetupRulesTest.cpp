// The setup program's rules without a window: version types and pictures, the component file
// name of a path, the countdown of the wait for the main program.
#include <gtest/gtest.h>

#include "SetupRules.h"

using namespace Kelvarn;

// Feeds fixed values to the setup rules and compares the answers, with no window or process
// involved. A packed version number is split into major and minor, these give a version type, and
// the type together with the registration state picks the picture. The wait for the main program
// is a counter: Start resets it, and each Tick is told whether the mapping still exists and
// answers with the next action.
TEST(SetupRules, VersionTypeAndPictureByWindowsVersion) {
    struct Case {
        uint8_t major, minor;
        VersionType type;
        Picture unregistered, registered;
    } cases[] = {
        {4, 0, kVersionNotSupported, kPicNotSupport, kPicNotSupport},
        {4, 90, kVersionNotSupported, kPicNotSupport, kPicNotSupport},  // Me: minor above 0 but major 4
        {5, 0, kVersionWin2000, kPicWin2K, kPicWin2K},
        {5, 1, kVersionXpBand, kPicWinXP, kPicWinXP},
        {5, 2, kVersionXpBand, kPicWinXP, kPicWinXP},  // Server 2003
        {5, 255, kVersionXpBand, kPicWinXP, kPicWinXP},
        {6, 0, kVersionVistaOrLater, kPicWinVistaInstall, kPicWinVistaUninstall},
        {6, 1, kVersionVistaOrLater, kPicWinVistaInstall, kPicWinVistaUninstall},
        {6, 2, kVersionVistaOrLater, kPicWinVistaInstall, kPicWinVistaUninstall},
        {10, 0, kVersionVistaOrLater, kPicWinVistaInstall, kPicWinVistaUninstall},
    };
    InitWindowsVersions();
    for (const Case& c : cases) {
        WindowsVersion v = {c.major, c.minor};
        VersionType type = VersionTypeOf(v);
        // The casts matter: a uint8_t would be streamed as a character, not as a number.
        EXPECT_EQ(c.type, type) << int(c.major) << "." << int(c.minor);
        EXPECT_EQ(c.unregistered, PictureFor(type, false)) << int(c.major) << "." << int(c.minor);
        EXPECT_EQ(c.registered, PictureFor(type, true)) << int(c.major) << "." << int(c.minor);
    }
}

TEST(SetupRules, PackedVersionIsLowByteMajorNextByteMinor) {
    // GetVersion of Windows 7 build 7601: 0x1DB10106.
    WindowsVersion v = WindowsVersionFromPacked(0x1DB10106u);
    EXPECT_EQ(6, v.major);
    EXPECT_EQ(1, v.minor);
    // The minor byte must not carry into the major: 5.255 stays below 6.0.
    EXPECT_TRUE(IsVersionLess(WindowsVersionFromPacked(0xFF05u), g_verWinVista));
    EXPECT_TRUE(IsVersionGreater(g_verWinVista, g_verWinXP));
    EXPECT_TRUE(IsVersionEqual(WindowsVersionFromPacked(0x0105u), g_verWinXP));
    // 0x0005 unpacks to 5.0, so an equal major alone does not make it equal to XP's 5.1.
    EXPECT_FALSE(IsVersionEqual(WindowsVersionFromPacked(0x0005u), g_verWinXP));
}

TEST(SetupRules, FileNameOfPath) {
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
    } cases[] = {
        {L"C:\\Program\\Almacore.dll", L"Almacore.dll"},
        {L"C:/Program/Umbrix.ocx", L"Umbrix.ocx"},
        {L"C:\\Program/mixed\\Almacore.dll", L"Almacore.dll"},
        {L"  C:\\Program\\Almacore.dll  ", L"Almacore.dll"},
        {L"C:\\Program\\ Almacore.dll ", L"Almacore.dll"},
        {L"Almacore.dll", L"Almacore.dll"},
        {L"C:\\Program\\", L""},
        {L"", L""},
        {L"   ", L""},
        {L"\\\\server\\share\\松岩月笺\\Umbrix.ocx", L"Umbrix.ocx"},
    };
    // Both kinds of slash separate, and the last one counts. Blanks are trimmed around the path
    // and around the name, and a path ending in a separator gives an empty name.
    for (const Case& c : cases) EXPECT_EQ(std::wstring(c.name), GetFileNameOfPath(c.path)) << c.path;
}

TEST(SetupRules, ExitWaitGivesUpOnTheTwentyFirstTickThatStillFindsTheMapping) {
    ExitWait wait;
    wait.Start();
    for (int tick = 1; tick <= 20; ++tick) EXPECT_EQ(ExitWait::kSendAgain, wait.Tick(true)) << "tick " << tick;
    EXPECT_EQ(ExitWait::kGiveUp, wait.Tick(true));
}

TEST(SetupRules, ExitWaitUnregistersOnceTheMappingIsGone) {
    struct Case {
        int ticksWithMapping;
    } cases[] = {{0}, {1}, {20}};
    // With 20 ticks behind it, the next tick is the twenty-first, which would give up if the
    // mapping were still there; its absence takes precedence over the limit.
    for (const Case& c : cases) {
        ExitWait wait;
        wait.Start();
        for (int tick = 0; tick < c.ticksWithMapping; ++tick) ASSERT_EQ(ExitWait::kSendAgain, wait.Tick(true));
        EXPECT_EQ(ExitWait::kUnregister, wait.Tick(false)) << c.ticksWithMapping;
    }
}

TEST(SetupRules, ExitWaitStartsItsCountAfresh) {
    ExitWait wait;
    wait.Start();
    // The 15 ticks must not count towards the second round. If they did, its sixth tick would be
    // the twenty-first overall and would give up.
    for (int tick = 0; tick < 15; ++tick) wait.Tick(true);
    wait.Start();
    for (int tick = 1; tick <= 20; ++tick) EXPECT_EQ(ExitWait::kSendAgain, wait.Tick(true)) << "tick " << tick;
}
