// Texts across the COM boundary: BSTRs on the outside, GBK bytes (the ANSI code page) inside.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>

namespace Calendar {

// A NULL BSTR is the empty text. The wire ends a text at its first NUL, so the conversion does too.
std::string AnsiFromBstr(BSTR text);
// A new BSTR that the caller owns; NULL only when there is no memory.
BSTR BstrFromAnsi(const std::string& text);

}  // namespace Calendar
