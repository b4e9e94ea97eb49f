// One form: its window and the controls of its table, found again by id.
#pragma once
#include <windows.h>

#include <map>

#include "FormTable.h"
#include "OleControlSite.h"

namespace Forms {

class Form {
public:
    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    ~Form() { Destroy(); }

    // Creates the form window (hidden, at 0,0) with `param` as the creation parameter, then every
    // control of the table in order. On any failure everything made so far is destroyed again
    // and the system's error (or the control's HRESULT) is returned; 0 on success.
    DWORD Create(const FormSpec& form, const ControlTable& controls, HINSTANCE instance, void* param);
    // Closes every hosted label and destroys the window. Safe to call twice.
    void Destroy();

    HWND Window() const { return m_window; }
    // A plain control's window, or a shadow label's own window; null for an unknown id.
    HWND Control(int id) const;
    // A shadow label's site, or null.
    OleHost::COleControlSite* Label(int id) const;

    // Forgets the window without destroying it: the system destroyed it already.
    void WindowDestroyed() { m_window = nullptr; }

private:
    DWORD CreateControl(const ControlSpec& control, HINSTANCE instance);

    HWND m_window = nullptr;
    std::map<int, HWND> m_controls;
    std::map<int, OleHost::COleControlSite*> m_labels;
};

// Label properties the run time sets.
HRESULT SetLabelText(OleHost::COleControlSite* label, const wchar_t* text);
HRESULT SetLabelLong(OleHost::COleControlSite* label, DISPID id, long value);
// Shows or hides a label's window (its Visible property as a form sees it).
void SetLabelVisible(OleHost::COleControlSite* label, bool visible);

}  // namespace Forms
