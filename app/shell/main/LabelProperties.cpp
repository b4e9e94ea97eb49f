/*
 * Sets single properties of a shadow label through its OLE control site. The font setters fetch
 * the font object through LabelFont and change it in place; colours and the shadow switch go to
 * PutProperty as a VARIANT. Nothing is kept between calls. A null label gives E_POINTER, and other
 * failures come back as the HRESULT of the step that failed.
 */
#include "LabelProperties.h"

#include <olectl.h>

#include "UmbrixIds.h"
#include "common/ComRef.h"

namespace Velmora {
namespace {

// The label's own font object (its Font property), or an error.
HRESULT LabelFont(OleHost::COleControlSite* label, Calendar::ComRef<IFont>& font) {
    // Emptied first, so a failed call leaves the caller no font from earlier.
    font.Reset();
    if (!label) return E_POINTER;
    VARIANT value;
    HRESULT hr = label->GetProperty(Umbrix::kDispIdFont, &value);
    if (FAILED(hr)) return hr;
    if (V_VT(&value) == VT_DISPATCH && V_DISPATCH(&value))
        hr = V_DISPATCH(&value)->QueryInterface(IID_IFont, reinterpret_cast<void**>(font.Receive()));
    else
        hr = E_NOINTERFACE;
    // Drops the reference held by the property value; QueryInterface has already taken a separate
    // one for the caller.
    VariantClear(&value);
    return hr;
}

}  // namespace

HRESULT SetLabelFontSize(OleHost::COleControlSite* label, int points) {
    Calendar::ComRef<IFont> font;
    HRESULT hr = LabelFont(label, font);
    if (FAILED(hr)) return hr;
    CY size, current = {};
    // CY counts ten-thousandths, so 9 points become 90000 and the comparison below is exact.
    size.int64 = static_cast<LONGLONG>(points) * 10000;
    // Most width steps keep the sizes: the label need not measure itself again.
    if (SUCCEEDED(font->get_Size(&current)) && current.int64 == size.int64) return S_OK;
    return font->put_Size(size);
}

HRESULT SetLabelFontName(OleHost::COleControlSite* label, const std::wstring& name) {
    Calendar::ComRef<IFont> font;
    HRESULT hr = LabelFont(label, font);
    if (FAILED(hr)) return hr;
    // A name made only of spaces counts as empty too: the face stays, but italic is still switched
    // off below.
    if (name.find_first_not_of(L' ') != std::wstring::npos) {
        BSTR text = SysAllocStringLen(name.data(), static_cast<UINT>(name.size()));
        hr = text ? font->put_Name(text) : E_OUTOFMEMORY;
        SysFreeString(text);
        if (FAILED(hr)) return hr;
    }
    return font->put_Italic(FALSE);
}

HRESULT SetLabelColor(OleHost::COleControlSite* label, DISPID id, COLORREF color) {
    if (!label) return E_POINTER;
    VARIANT value;
    V_VT(&value) = VT_I4;
    V_I4(&value) = static_cast<LONG>(color);
    return label->PutProperty(id, value);
}

HRESULT SetLabelShowShadow(OleHost::COleControlSite* label, bool show) {
    if (!label) return E_POINTER;
    VARIANT value;
    V_VT(&value) = VT_BOOL;
    V_BOOL(&value) = show ? VARIANT_TRUE : VARIANT_FALSE;
    return label->PutProperty(Umbrix::kDispIdShowShadow, value);
}

HRESULT SetLabelFontBold(OleHost::COleControlSite* label, bool bold) {
    Calendar::ComRef<IFont> font;
    HRESULT hr = LabelFont(label, font);
    if (FAILED(hr)) return hr;
    return font->put_Bold(bold ? TRUE : FALSE);
}

}  // namespace Velmora
