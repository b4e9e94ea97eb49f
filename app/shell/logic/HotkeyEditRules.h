// The hotkey editor's rules that need no window: which action each entry of the type list
// stands for and the layout it asks for, the delay lists, the parameters a hotkey keeps, the
// key capture, the captions and the checks of OK.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "HotkeyListItem.h"

namespace Velmora {

typedef uint32_t EditStatus;
const EditStatus kHotkeyEditFailure = 0xFFFF0000u;

// A program hotkey's parameters: the program is the text before the first "|", trimmed of
// blanks; the arguments are everything after it, untrimmed. Without "|" all of it is the
// program. Also what a firing program hotkey is started with.
void SplitExternFileParam(const std::wstring& parameters, std::wstring& program, std::wstring& arguments);

// ---- the type list -------------------------------------------------------------------------

const int kHotkeyTypeCount = 16;
// Index 0-10 TempUnlock…ToggleLock, 11-14 the power actions, 15 RunProgram; 0 outside.
uint32_t HotkeyActionOfIndex(int index);
// The list index of an action; -1 for a code the editor does not know.
int HotkeyIndexOfAction(uint32_t action);

enum class HotkeyEditLayout { Plain, Program, Delay };
HotkeyEditLayout LayoutOfIndex(int index);

// Where the lower controls stand in one layout (twips) and the window's outer height.
struct HotkeyEditPlaces {
    bool programShown, delayShown;
    int frameHotkeyTop, errorTop, buttonsTop, windowHeight;
};
HotkeyEditPlaces PlacesOf(HotkeyEditLayout layout);
// The delay label's words for a type index ("关机延时:" …; "延时时长:" for the others).
const wchar_t* DelayCaptionOfIndex(int index);

// ---- delay -----------------------------------------------------------------------------------

const int kMaxDelayHours = 23, kMaxDelayMinutes = 59, kMaxDelaySeconds = 59;
// "无", then "1<unit>" … "<count><unit>": an item's index is its number.
std::vector<std::wstring> DelayListItems(int count, const wchar_t* unit);

struct DelayIndexes {
    int hours = 0, minutes = 0, seconds = 0;
};
// The core's conversions (false when the call fails).
typedef std::function<bool(int32_t seconds, CoreClient::TimeSpan& span)> SecondsToSpan;
typedef std::function<bool(const CoreClient::TimeSpan& span, int32_t& seconds)> SpanToSeconds;
// A stored power delay on the three lists (days are not shown); all "无" when the text is no
// whole number of seconds or the conversion fails. Empty text is 0.
DelayIndexes DelayOfParameters(const std::wstring& parameters, const SecondsToSpan& toSpan);
// The three lists' indexes as the decimal seconds text; "0" when the conversion fails.
std::wstring DelayParameters(const DelayIndexes& delay, const SpanToSeconds& toSeconds);
// The trimmed program, then "|" and the arguments as typed when there are any.
std::wstring ProgramParameters(const std::wstring& program, const std::wstring& arguments);

// ---- the capture box -------------------------------------------------------------------------

struct HotkeyCapture {
    uint32_t modifiers = 0;  // 1 Alt, 2 Ctrl, 4 Shift
    uint32_t key = 0;
};
// A key went down with these modifiers held: Shift, Ctrl and Alt themselves count as no key.
// Answers the box's new text (the modifier prefixes, then the key's name).
std::wstring CaptureKeyDown(HotkeyCapture& capture, uint32_t virtualKey, bool shift, bool ctrl, bool alt);
// A key went up: true when only modifiers had been pressed, which empties the capture.
bool CaptureKeyUp(HotkeyCapture& capture);
// What the box shows for a stored hotkey: its modifier prefixes and key name, trimmed; empty
// for key 0.
std::wstring CapturedText(uint32_t modifiers, uint32_t virtualKey);

// ---- texts, typing and checks ------------------------------------------------------------------

enum HotkeyEditMode { HotkeyEditNone = 0, HotkeyEditAdd = 1, HotkeyEditEdit = 2 };
const wchar_t* HotkeyEditCaption(int mode);

// The typing limits of the program path and the arguments (trimmed characters).
const size_t kExternFileLimit = 259, kExtraParamLimit = 512;
// Whether a typed character may go into a box: Backspace always; any other not while nothing is
// selected and the trimmed text already holds `limit` characters.
bool ExternKeyFits(const std::wstring& text, bool hasSelection, size_t limit, uint32_t character);

enum class HotkeyEditField { None, Type, ExternFile, Hotkey };
struct HotkeyEditVerdict {
    EditStatus status = 0;
    std::wstring message;  // the red label's words; empty when valid
    HotkeyEditField focus = HotkeyEditField::None;
};
typedef std::function<bool(const std::wstring& path)> PathExists;
// The checks of OK, the first failure wins. `table` is the page's items; `editedIndex` the
// item being edited (-1 when adding), which may keep its own combination. Two items on one
// combination are refused: the core keeps one action per combination and would drop the
// other at OK without a word.
HotkeyEditVerdict ValidateHotkeyEdit(const CoreClient::HotkeyRow& item, const std::vector<HotkeyListItem>& table,
                                     int editedIndex, const PathExists& pathExists);

}  // namespace Velmora
