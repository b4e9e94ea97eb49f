// The fixed identities of the Umbrix control library, shared by the library itself, its type
// library source (Umbrix.idl includes this file) and every client that creates or hosts the
// control. The identifiers never change: a control saved on one machine is created on another.
#pragma once

// Texts of the identifiers for the type library compiler.
#define UMBRIX_LIBID_TEXT           482DBD08-ADE1-4558-A004-2001A1186CA7
#define UMBRIX_CLSID_TEXT           D31B378E-FAD4-4328-8674-314A3FEFC058
#define UMBRIX_IID_SHADOWLABEL_TEXT 493F278C-3977-42AB-B4B3-16C1E1FB3D06
#define UMBRIX_DIID_EVENTS_TEXT     C4BDA394-D6F4-4825-AA73-61E0C621AAA6
#define UMBRIX_ALIGNMENT_TEXT       5D057D22-2067-4B5F-9335-42056C86BF40
#define UMBRIX_BACKSTYLE_TEXT       48C96464-7648-48A0-87F0-F6A0C57477D5

// Dispatch identifiers of _ShadowLabel: clients set the properties by these numbers.
#define UMBRIX_DISPID_TEXT          0x6803000A
#define UMBRIX_DISPID_BACKCOLOR     0x68030009
#define UMBRIX_DISPID_FONT          0x68030008
#define UMBRIX_DISPID_FORECOLOR     0x68030007
#define UMBRIX_DISPID_SHADOWCOLOR   0x68030006
#define UMBRIX_DISPID_ALIGNMENT     0x68030005
#define UMBRIX_DISPID_BACKSTYLE     0x68030004
#define UMBRIX_DISPID_SHADOWYOFFSET 0x68030003
#define UMBRIX_DISPID_SHADOWXOFFSET 0x68030002
#define UMBRIX_DISPID_SHOWSHADOW    0x68030000

#ifndef __WIDL__
#include <windows.h>

namespace Umbrix {

// The same identifiers as the texts above, as the compiler's values; a test compares both
// forms with the registered type library.
inline const GUID kLibId = {0x482DBD08, 0xADE1, 0x4558, {0xA0, 0x04, 0x20, 0x01, 0xA1, 0x18, 0x6C, 0xA7}};
inline const CLSID kClsidShadowLabel = {0xD31B378E, 0xFAD4, 0x4328, {0x86, 0x74, 0x31, 0x4A, 0x3F, 0xEF, 0xC0, 0x58}};
inline const IID kIidShadowLabel = {0x493F278C, 0x3977, 0x42AB, {0xB4, 0xB3, 0x16, 0xC1, 0xE1, 0xFB, 0x3D, 0x06}};
inline const IID kDiidShadowLabelEvents = {0xC4BDA394, 0xD6F4, 0x4825, {0xAA, 0x73, 0x61, 0xE0, 0xC6, 0x21, 0xAA, 0xA6}};
inline const GUID kGuidAlignment = {0x5D057D22, 0x2067, 0x4B5F, {0x93, 0x35, 0x42, 0x05, 0x6C, 0x86, 0xBF, 0x40}};
inline const GUID kGuidBackStyle = {0x48C96464, 0x7648, 0x48A0, {0x87, 0xF0, 0xF6, 0xA0, 0xC5, 0x74, 0x77, 0xD5}};

inline const wchar_t kProgId[] = L"Umbrix.ShadowLabel";
const WORD kTypeLibMajor = 1;
const WORD kTypeLibMinor = 0;

// Registered OLE misc status: recompose on resize, cannot link inside, inside-out, activate
// when visible, no UI activation, set client site first.
const DWORD kMiscStatus = 0x24191;
const int kToolboxBitmapId = 30000;

const DISPID kDispIdText = UMBRIX_DISPID_TEXT;
const DISPID kDispIdBackColor = UMBRIX_DISPID_BACKCOLOR;
const DISPID kDispIdFont = UMBRIX_DISPID_FONT;
const DISPID kDispIdForeColor = UMBRIX_DISPID_FORECOLOR;
const DISPID kDispIdShadowColor = UMBRIX_DISPID_SHADOWCOLOR;
const DISPID kDispIdAlignment = UMBRIX_DISPID_ALIGNMENT;
const DISPID kDispIdBackStyle = UMBRIX_DISPID_BACKSTYLE;
const DISPID kDispIdShadowYOffset = UMBRIX_DISPID_SHADOWYOFFSET;
const DISPID kDispIdShadowXOffset = UMBRIX_DISPID_SHADOWXOFFSET;
const DISPID kDispIdShowShadow = UMBRIX_DISPID_SHOWSHADOW;

enum AlignmentValue : long { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };
enum BackStyleValue : long { Transparent = 0, Opque = 1 };

// The shadow lies this many twips right of and below the text.
const long kShadowOffsetTwips = 20;

}  // namespace Umbrix
#endif
