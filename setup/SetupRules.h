// The setup program's rules that need no window: its own Windows version table (2000, XP and
// Vista only), the version type and the picture it shows, the file name of a component path and
// the countdown of the wait for the main program. Tested natively.
#pragma once
#include <string>

#include "common/WindowsVersion.h"

namespace Kelvarn {

using Calendar::IsVersionEqual;
using Calendar::IsVersionGreater;
using Calendar::IsVersionLess;
using Calendar::WindowsVersion;
using Calendar::WindowsVersionFromPacked;

// The table, set once by InitWindowsVersions (and already valid before it).
extern WindowsVersion g_verWin2000;   // 5.0
extern WindowsVersion g_verWinXP;     // 5.1
extern WindowsVersion g_verWinVista;  // 6.0
void InitWindowsVersions();

// What the program can do on a system.
enum VersionType : int {
    kVersionNotSupported = 0,  // below 2000
    kVersionXpBand = 1,        // XP up to below Vista: the main program registers itself
    kVersionWin2000 = 2,
    kVersionVistaOrLater = 3,  // the only type with an action
};
VersionType VersionTypeOf(const WindowsVersion& version);

// The pictures, numbered as ShowPicture takes them.
enum Picture : int {
    kPicNotSupport = 0,
    kPicWinXP = 1,
    kPicWin2K = 2,
    kPicWinVistaInstall = 3,
    kPicWinVistaUninstall = 4,
};
const int kPictureCount = 5;
// The picture of a type; on Vista and later it says whether the components are registered.
Picture PictureFor(VersionType type, bool registered);

// Every "/" read as "\", trimmed; the text after the last "\", trimmed.
std::wstring GetFileNameOfPath(const std::wstring& path);

// The wait for a main program asked to exit, one step per 500 ms tick: while its mapping exists
// the request is sent again, up to 20 more times; the 21st tick that still finds it gives up.
class ExitWait {
public:
    enum Step { kSendAgain, kGiveUp, kUnregister };
    static const int kResends = 20;

    void Start() { m_count = kResends; }
    Step Tick(bool mappingExists) {
        if (!mappingExists) return kUnregister;
        return --m_count < 0 ? kGiveUp : kSendAgain;
    }

private:
    int m_count = 0;
};

}  // namespace Kelvarn
