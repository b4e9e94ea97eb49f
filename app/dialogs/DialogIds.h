// The window classes and control ids of the dialogs, so that a driver in another process finds
// them and reads their texts.
#pragma once

namespace Dialogs {

const wchar_t kCalendarJumpClass[] = L"Velmora.frmCalendarJump";
const wchar_t kPowerCtrlClass[] = L"Velmora.frmPowerCtrl";
const wchar_t kLockTipClass[] = L"Velmora.frmLockTip";
const wchar_t kAboutClass[] = L"Velmora.frmAbout";
const wchar_t kDescriptionClass[] = L"Velmora.frmDescription";
// A borderless picture that keeps its drawing in a memory context of its own.
const wchar_t kKeptPictureClass[] = L"Velmora.PictureBox";

// frmCalendarJump
enum { kCmbYear = 101, kLblYear, kCmbMonth, kLblMonth, kJumpCmdClose };
// frmPowerCtrl
enum { kPicPowerCtrl = 201, kLblPowerCtrlTip, kCmdDo, kCmdCancel };
// frmLockTip
enum { kPicUnlock = 301, kLblLockTip, kChkNeverShow, kLockTipCmdClose };
// frmAbout
enum {
    kPicAbout = 401,
    kLblVersion,
    kLblLicence,
    kLblAuthor,
    kLblMail,
    kTxtMail,
    kLblRights,
    kLblThanks,
    kLblSeperator,
    kCmdTest,
    kAboutCmdClose,
};
// frmDescription
enum { kTxtDescription = 501 };

}  // namespace Dialogs
