/*
 * Sorts a Windows version into a type, picks the picture for it and cuts the file name out of a
 * path, without touching the system.
 */
#include "SetupRules.h"

namespace Kelvarn {

namespace {
const WindowsVersion kTable[3] = {{5, 0}, {5, 1}, {6, 0}};
}

WindowsVersion g_verWin2000 = kTable[0];
WindowsVersion g_verWinXP = kTable[1];
WindowsVersion g_verWinVista = kTable[2];

void InitWindowsVersions() {
    g_verWin2000 = kTable[0];
    g_verWinXP = kTable[1];
    g_verWinVista = kTable[2];
}

VersionType VersionTypeOf(const WindowsVersion& version) {
    if (IsVersionLess(version, g_verWin2000)) return kVersionNotSupported;
    if (IsVersionEqual(version, g_verWin2000)) return kVersionWin2000;
    // The order of the tests makes this a band: 5.2 is neither below nor equal to 5.0 but is below
    // 6.0, so it lands here with 5.1.
    if (IsVersionLess(version, g_verWinVista)) return kVersionXpBand;
    return kVersionVistaOrLater;
}

Picture PictureFor(VersionType type, bool registered) {
    switch (type) {
    case kVersionXpBand:
        return kPicWinXP;
    case kVersionWin2000:
        return kPicWin2K;
    case kVersionVistaOrLater:
        return registered ? kPicWinVistaUninstall : kPicWinVistaInstall;
    default:
        return kPicNotSupport;
    }
}

namespace {
std::wstring Trimmed(const std::wstring& text) {
    const wchar_t* blanks = L" ";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring::npos) return std::wstring();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
}  // namespace

std::wstring GetFileNameOfPath(const std::wstring& path) {
    std::wstring text = path;
    for (wchar_t& c : text)
        if (c == L'/') c = L'\\';
    text = Trimmed(text);
    // " C:/App/ Umbrix.ocx " gives "Umbrix.ocx": the second trim removes the blank after the
    // separator. A path ending in a separator gives an empty name.
    size_t last = text.find_last_of(L'\\');
    return Trimmed(last == std::wstring::npos ? text : text.substr(last + 1));
}

}  // namespace Kelvarn
