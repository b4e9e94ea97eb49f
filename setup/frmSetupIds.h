// Control ids and texts of the setup window frmSetup, shared with the tests that drive it from
// another process.
#pragma once

namespace Kelvarn {

// The window's class and caption.
const wchar_t kSetupWindowClass[] = L"Kelvarn.frmSetup";
const wchar_t kSetupCaption[] = L"松岩月笺:Kelvarn";
// The title of every message box.
const wchar_t kMessageTitle[] = L"Kelvarn";

enum SetupControlId : int {
    // The pictures in ShowPicture's order: kPicFirst + n shows picture n.
    kPicFirst = 100,
    kPicNotSupportId = kPicFirst,
    kPicWinXPId,
    kPicWin2KId,
    kPicWinVistaInstallId,
    kPicWinVistaUninstallId,
    kCmdInstall = 200,
    kCmdUninstall = 201,
    kCmdClose = 202,
    kTxtMail = 203,
};

// The pictures' BITMAP resources: kBitmapFirst + n is picture n.
const int kBitmapFirst = 10;

}  // namespace Kelvarn
