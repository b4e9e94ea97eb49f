// The window side each dialog would otherwise write again beside DialogParts.h: its form made
// and placed, the dialog object found again from its window, and a control's procedure wrapped
// by the dialog's.
#pragma once
#include <windows.h>

#include "Form.h"

namespace Forms {

// Makes the dialog's form from its table with `owner` (or none), sizes its client area to the
// form's twips, centres it on the work area and gives its controls the dialog font; the
// system's error on failure.
DWORD CreateDialogForm(Form& form, const FormSpec& spec, const ControlTable& controls, HINSTANCE instance,
                       void* param, HWND owner);

// For a dialog's window procedure: the object passed as the window's creation parameter, kept
// from WM_NCCREATE on; null for the messages before it.
template <class T>
T* DialogOfWindow(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Puts `proc` in front of a control's own procedure. `proc` hands every message it does not
// keep to CallControlProc, which also takes the wrapper off again when the control goes.
void SubclassControl(HWND control, WNDPROC proc);
LRESULT CallControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace Forms
