/*
 * Creates a form's window and its controls from a table, and keeps them findable by id until the
 * form is destroyed. Ordinary controls are child windows, while shadow labels are OLE controls,
 * each hosted by a site whose reference the form holds. The label's window, where it has one, is
 * entered beside the ordinary controls, so lookups by id treat both alike. The free functions at
 * the end change a label through its site.
 */
#include "Form.h"

#include "DesignPropertyBag.h"
#include "Twips.h"
#include "UmbrixIds.h"

namespace Forms {
namespace {

// A shadow label's saved design values, as the form's property bag holds them.
OleHost::CDesignPropertyBag* DesignBag(const ControlSpec& control) {
    // The caller must have checked that the control has a label design; it also owns the returned
    // bag and releases it.
    const LabelDesign& design = *control.label;
    OleHost::CDesignPropertyBag* bag = OleHost::CDesignPropertyBag::Create();
    bag->SetString(L"Text", control.text ? control.text : L"");
    OleHost::FontDesign font;
    font.name = design.fontName;
    font.points = design.fontPoints;
    font.bold = design.bold;
    font.charset = design.charset;
    bag->SetFont(L"Font", font);
    bag->SetLong(L"Alignment", design.alignment);
    bag->SetInteger(L"BackStyle", design.backStyle);
    bag->SetBoolean(L"ShowShadow", design.showShadow);
    bag->SetLong(L"ForeColor", design.foreColor);
    bag->SetLong(L"BackColor", design.backColor);
    bag->SetLong(L"ShadowColor", design.shadowColor);
    return bag;
}

// Asks the hosted control for its window. The interface is released at once, since only the handle
// is needed; null means no label, no control or no window.
HWND LabelWindow(OleHost::COleControlSite* label) {
    if (!label || !label->Control()) return nullptr;
    IOleWindow* window = nullptr;
    HWND handle = nullptr;
    if (SUCCEEDED(label->Control()->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
        window->GetWindow(&handle);
        window->Release();
    }
    return handle;
}

}  // namespace

DWORD Form::Create(const FormSpec& form, const ControlTable& controls, HINSTANCE instance, void* param) {
    // A form that is already open is taken down first, so calling Create again neither mixes old
    // and new controls nor leaks labels.
    Destroy();
    // The twips give the outer size here, frame included. Messages sent during creation, such as
    // WM_CREATE, arrive while m_window is still null.
    m_window = CreateWindowExW(form.exStyle, form.className, form.caption, form.style, 0, 0,
                               TwipsToPixelsX(form.width), TwipsToPixelsY(form.height), nullptr, nullptr, instance,
                               param);
    if (!m_window) return GetLastError();
    for (const ControlSpec& control : controls) {
        DWORD status = CreateControl(control, instance);
        if (status != 0) {
            // The status was saved before this, as the clean-up may change the system's last
            // error. A form is either complete or not there at all.
            Destroy();
            return status;
        }
    }
    return 0;
}

DWORD Form::CreateControl(const ControlSpec& control, HINSTANCE instance) {
    // Parents are looked up among the controls made so far, so a container must stand before its
    // children in the table; a parent id of 0 means the form itself.
    HWND parent = control.parentId ? Control(control.parentId) : m_window;
    if (!parent) return ERROR_INVALID_WINDOW_HANDLE;
    RECT rect = TwipsRectToPixels(control.left, control.top, control.width, control.height);
    // An entry without a class name but with a label design becomes a shadow label; the others
    // become ordinary child windows.
    if (!control.className && control.label) {
        OleHost::CDesignPropertyBag* bag = DesignBag(control);
        OleHost::COleControlSite* site = nullptr;
        HRESULT hr = OleHost::COleControlSite::Create(Umbrix::kClsidShadowLabel, parent, rect, bag, &site);
        // The form's own reference to the bag ends here, whether or not the site was created.
        bag->Release();
        // The failure code passes through bit for bit, so E_FAIL arrives as 0x80004005 beside
        // ordinary system error numbers.
        if (FAILED(hr)) return static_cast<DWORD>(hr);
        // The map now holds the site's reference until Destroy. Ids must differ within a table,
        // since a repeated one would replace the earlier entry.
        m_labels[control.id] = site;
        HWND window = LabelWindow(site);
        m_controls[control.id] = window;
        // The label's window carries its id and text too, so that another process (a test's
        // driver, an accessibility tool) can find it and read it like any control.
        if (window) {
            SetWindowLongPtrW(window, GWLP_ID, control.id);
            SetWindowTextW(window, control.text ? control.text : L"");
        }
        return 0;
    }
    HWND window = CreateWindowExW(control.exStyle, control.className, control.text ? control.text : L"",
                                  control.style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
    if (!window) return GetLastError();
    m_controls[control.id] = window;
    return 0;
}

// Can be called repeatedly, and on a form that was never created.
void Form::Destroy() {
    for (auto& label : m_labels) {
        // Labels are closed while their parent window still exists, and only then is the reference
        // given up.
        label.second->Close();
        label.second->Release();
    }
    m_labels.clear();
    m_controls.clear();
    // The maps are already empty here, so messages sent during destruction find no control by id.
    if (m_window) DestroyWindow(m_window);
    m_window = nullptr;
}

HWND Form::Control(int id) const {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

OleHost::COleControlSite* Form::Label(int id) const {
    auto found = m_labels.find(id);
    return found == m_labels.end() ? nullptr : found->second;
}

HRESULT SetLabelText(OleHost::COleControlSite* label, const wchar_t* text) {
    if (!label) return E_POINTER;
    VARIANT value;
    V_VT(&value) = VT_BSTR;
    V_BSTR(&value) = SysAllocString(text);
    HRESULT hr = label->PutProperty(Umbrix::kDispIdText, value);
    // Frees the string allocated above, whether or not the label accepted it.
    VariantClear(&value);
    // The window text follows only when the label took the new text, so the two do not drift
    // apart.
    if (SUCCEEDED(hr)) {
        HWND window = LabelWindow(label);
        if (window) SetWindowTextW(window, text);
    }
    return hr;
}

// A number owns no memory, so this variant needs no clearing, unlike the string in SetLabelText.
HRESULT SetLabelLong(OleHost::COleControlSite* label, DISPID id, long number) {
    if (!label) return E_POINTER;
    VARIANT value;
    V_VT(&value) = VT_I4;
    V_I4(&value) = number;
    return label->PutProperty(id, value);
}

void SetLabelVisible(OleHost::COleControlSite* label, bool visible) {
    HWND window = LabelWindow(label);
    // SW_SHOWNA shows the label without activating it, so the focus stays where it is.
    if (window) ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
}

}  // namespace Forms
