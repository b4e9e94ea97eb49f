/*
 * Builds a dialog's form in its final size and place, and puts a dialog's own procedure in front
 * of a control's. The control's earlier procedure is kept as a window property, which the
 * wrapper's calls look up for each message.
 */
#include "DialogWindow.h"

#include "DialogParts.h"

namespace Forms {
namespace {

const wchar_t kControlProcProperty[] = L"Velmora.ControlProc";

}  // namespace

DWORD CreateDialogForm(Form& form, const FormSpec& spec, const ControlTable& controls, HINSTANCE instance,
                       void* param, HWND owner) {
    DWORD status = form.Create(spec, controls, instance, param);
    if (status != 0) return status;
    HWND window = form.Window();
    // The form is created without a parent, so its owner is set afterwards.
    if (owner) SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    SetClientSizeTwips(window, spec.width, spec.height);
    CenterWindow(window, nullptr);
    UseDialogFont(window);
    return 0;
}

void SubclassControl(HWND control, WNDPROC proc) {
    if (!control) return;
    // Stored before the switch, because the new procedure may need it with its very first message.
    // Wrapping a control twice would overwrite the stored procedure.
    SetPropW(control, kControlProcProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrW(control, GWLP_WNDPROC)));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

LRESULT CallControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto own = reinterpret_cast<WNDPROC>(GetPropW(control, kControlProcProperty));
    // The last message a window gets: the wrapper comes off here, while the procedure fetched
    // above still receives the message.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        RemovePropW(control, kControlProcProperty);
    }
    return own ? CallWindowProcW(own, control, message, wParam, lParam) : DefWindowProcW(control, message, wParam, lParam);
}

}  // namespace Forms
