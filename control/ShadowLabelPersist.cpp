// The control's persisted state: the container's property bag (the form's saved values) and,
// for containers that keep controls in streams, the same values in a small binary record.
#include <vector>

#include "ShadowLabel.h"
#include "UmbrixIds.h"

namespace Umbrix {

namespace {
// The high byte 0x80 marks an OLE colour as a system colour index, here 15, so the colour drawn
// follows the user's scheme.
const OLE_COLOR kButtonFace = 0x8000000F;
// Stored low byte first, the number stands in the stream as the bytes 55 4D 42 58, the four
// letters in reading order.
const DWORD kStreamMagic = 0x58424D55;  // "UMBX"
// Load accepts this number alone, so a change to the record's layout needs a new one.
const DWORD kStreamVersion = 1;

// One bag entry read as the wanted type. S_FALSE: the bag has no such entry (its default applies).
HRESULT ReadEntry(IPropertyBag* bag, IErrorLog* log, const wchar_t* name, VARTYPE type, VARIANT& value) {
    VariantInit(&value);
    // The preset type tells the bag what is wanted; an answer of another type is converted in
    // place below. On S_OK the caller owns what the VARIANT holds and must clear a string or an
    // object; plain numbers need no clearing.
    V_VT(&value) = type;
    HRESULT hr = bag->Read(name, &value, log);
    if (hr == E_INVALIDARG) {
        VariantClear(&value);
        return S_FALSE;
    }
    if (FAILED(hr)) return hr;
    if (V_VT(&value) == type) return S_OK;
    return VariantChangeType(&value, &value, 0, type);
}

// Takes over the value: it is cleared whether or not the write succeeded, so callers do not free
// it and can refill the same VARIANT for the next entry.
HRESULT WriteEntry(IPropertyBag* bag, const wchar_t* name, VARIANT& value) {
    HRESULT hr = bag->Write(name, &value);
    VariantClear(&value);
    return hr;
}

// Colours pass through as bits: 0x8000000F becomes -2147483633 here, and the cast back to
// OLE_COLOR in Load gives 0x8000000F again.
VARIANT LongValue(long number) {
    VARIANT value;
    V_VT(&value) = VT_I4;
    V_I4(&value) = number;
    return value;
}

HRESULT WriteBytes(IStream* stream, const void* data, ULONG size) {
    ULONG written = 0;
    HRESULT hr = stream->Write(data, size, &written);
    if (FAILED(hr)) return hr;
    return written == size ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT ReadBytes(IStream* stream, void* data, ULONG size) {
    ULONG read = 0;
    HRESULT hr = stream->Read(data, size, &read);
    if (FAILED(hr)) return hr;
    // At the end of a stream Read can succeed with fewer bytes than asked, so a truncated record
    // is caught by the count.
    return read == size ? S_OK : STG_E_READFAULT;
}

// Writes the value's bytes as they lie in memory, so its type fixes the field's width. ReadValue
// must be given a type of the same width, or every later field shifts.
template <class T>
HRESULT WriteValue(IStream* stream, const T& value) {
    return WriteBytes(stream, &value, sizeof value);
}

template <class T>
HRESULT ReadValue(IStream* stream, T& value) {
    return ReadBytes(stream, &value, sizeof value);
}
}  // namespace

STDMETHODIMP CShadowLabel::GetClassID(CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = kClsidShadowLabel;
    return S_OK;
}

// A control that was never saved keeps the state of its initialisation (no shadow, left).
STDMETHODIMP CShadowLabel::InitNew() { return S_OK; }

// S_FALSE is a success code too, so callers must compare with S_OK; SUCCEEDED holds for both
// answers.
STDMETHODIMP CShadowLabel::IsDirty() { return m_dirty ? S_OK : S_FALSE; }

// read properties: each entry in the order it was written, with its default when absent.
STDMETHODIMP CShadowLabel::Load(IPropertyBag* bag, IErrorLog* log) {
    if (!bag) return E_POINTER;
    VARIANT value;
    HRESULT hr = ReadEntry(bag, log, L"Text", VT_BSTR, value);
    if (FAILED(hr)) return hr;
    // A null BSTR is a valid empty string, and SysStringLen gives 0 for it. The caption is set
    // before the VARIANT is cleared, because clearing frees the text.
    if (hr == S_OK) SetCaption(V_BSTR(&value) ? V_BSTR(&value) : L"", SysStringLen(V_BSTR(&value)));
    else SetCaption(L"ShadowLabel1", 12);
    VariantClear(&value);
    // Both labels fit themselves to the caption when the font below is applied.

    hr = ReadEntry(bag, log, L"BackColor", VT_I4, value);
    if (FAILED(hr)) return hr;
    m_backColor = hr == S_OK ? static_cast<OLE_COLOR>(V_I4(&value)) : kButtonFace;

    hr = ReadEntry(bag, log, L"Font", VT_DISPATCH, value);
    if (FAILED(hr)) return hr;
    if (hr == S_OK && V_DISPATCH(&value)) {
        ComRef<IFont> font;
        hr = V_DISPATCH(&value)->QueryInterface(IID_IFont, reinterpret_cast<void**>(font.Receive()));
        // QueryInterface gave the font reference its own count, so the bag's can be released
        // before the check, on both paths.
        VariantClear(&value);
        if (FAILED(hr)) return hr;
        AttachFont(font.Get());
    } else {
        VariantClear(&value);
        ApplyFontToLabels();
    }

    hr = ReadEntry(bag, log, L"ForeColor", VT_I4, value);
    if (FAILED(hr)) return hr;
    // Without an entry the label keeps its present colour, whereas BackColor above falls back to a
    // fixed one.
    if (hr == S_OK) m_label.foreColor = static_cast<OLE_COLOR>(V_I4(&value));

    hr = ReadEntry(bag, log, L"ShadowColor", VT_I4, value);
    if (FAILED(hr)) return hr;
    if (hr == S_OK) m_shadow.foreColor = static_cast<OLE_COLOR>(V_I4(&value));

    hr = ReadEntry(bag, log, L"Alignment", VT_I4, value);
    if (FAILED(hr)) return hr;
    m_alignment = hr == S_OK ? V_I4(&value) : AlignLeft;
    Layout();

    hr = ReadEntry(bag, log, L"BackStyle", VT_I2, value);
    if (FAILED(hr)) return hr;
    if (hr == S_OK) m_backStyle = V_I2(&value);

    hr = ReadEntry(bag, log, L"ShowShadow", VT_BOOL, value);
    if (FAILED(hr)) return hr;
    // VARIANT_TRUE is -1, but any nonzero value counts as true; an absent entry turns the shadow
    // on.
    m_showShadow = hr == S_OK ? V_BOOL(&value) != VARIANT_FALSE : true;

    m_dirty = false;
    Redraw();
    return S_OK;
}

// write properties: every entry, always, in this order.
STDMETHODIMP CShadowLabel::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
    if (!bag) return E_POINTER;
    VARIANT value;
    V_VT(&value) = VT_BSTR;
    V_BSTR(&value) = SysAllocStringLen(m_label.caption.data(), static_cast<UINT>(m_label.caption.size()));
    HRESULT hr = WriteEntry(bag, L"Text", value);
    if (FAILED(hr)) return hr;
    value = LongValue(static_cast<long>(m_backColor));
    if (FAILED(hr = WriteEntry(bag, L"BackColor", value))) return hr;
    V_VT(&value) = VT_DISPATCH;
    V_DISPATCH(&value) = nullptr;
    // QueryInterface adds the reference that WriteEntry releases. Without a font the entry is
    // written as a null object, which Load treats like an absent one.
    if (m_font) m_font->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(&V_DISPATCH(&value)));
    if (FAILED(hr = WriteEntry(bag, L"Font", value))) return hr;
    value = LongValue(static_cast<long>(m_label.foreColor));
    if (FAILED(hr = WriteEntry(bag, L"ForeColor", value))) return hr;
    value = LongValue(static_cast<long>(m_shadow.foreColor));
    if (FAILED(hr = WriteEntry(bag, L"ShadowColor", value))) return hr;
    value = LongValue(m_alignment);
    if (FAILED(hr = WriteEntry(bag, L"Alignment", value))) return hr;
    V_VT(&value) = VT_I2;
    V_I2(&value) = m_backStyle;
    if (FAILED(hr = WriteEntry(bag, L"BackStyle", value))) return hr;
    V_VT(&value) = VT_BOOL;
    V_BOOL(&value) = m_showShadow ? VARIANT_TRUE : VARIANT_FALSE;
    if (FAILED(hr = WriteEntry(bag, L"ShowShadow", value))) return hr;
    // Reached only when every entry was written, so a failed save leaves the dirty flag as it was.
    if (clearDirty) m_dirty = false;
    return S_OK;
}

// Only the order and the widths locate the fields: a 12-byte header, the caption, 20 bytes of
// values, then the font. The caption "Hello" takes 10 bytes, so its font begins at byte 42. Load
// must read the same sequence.
STDMETHODIMP CShadowLabel::Save(LPSTREAM stream, BOOL clearDirty) {
    if (!stream) return E_POINTER;
    DWORD length = static_cast<DWORD>(m_label.caption.size());
    SHORT showShadow = m_showShadow ? VARIANT_TRUE : VARIANT_FALSE;
    HRESULT hr;
    if (FAILED(hr = WriteValue(stream, kStreamMagic)) || FAILED(hr = WriteValue(stream, kStreamVersion)) ||
        FAILED(hr = WriteValue(stream, length)) ||
        FAILED(hr = WriteBytes(stream, m_label.caption.data(), length * sizeof(wchar_t))) ||
        FAILED(hr = WriteValue(stream, m_backColor)) || FAILED(hr = WriteValue(stream, m_label.foreColor)) ||
        FAILED(hr = WriteValue(stream, m_shadow.foreColor)) || FAILED(hr = WriteValue(stream, m_alignment)) ||
        FAILED(hr = WriteValue(stream, m_backStyle)) || FAILED(hr = WriteValue(stream, showShadow)))
        return hr;
    ComRef<IPersistStream> font;
    // With no font, hr still holds the success of the last write, so the return below turns it
    // into E_UNEXPECTED.
    if (!m_font || FAILED(hr = m_font->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(font.Receive()))))
        return FAILED(hr) ? hr : E_UNEXPECTED;
    // OleSaveToStream puts the font's class identifier before its data; OleLoadFromStream needs it
    // to create the object.
    if (FAILED(hr = OleSaveToStream(font.Get(), stream))) return hr;
    if (clearDirty) m_dirty = false;
    return S_OK;
}

STDMETHODIMP CShadowLabel::Load(LPSTREAM stream) {
    if (!stream) return E_POINTER;
    DWORD magic = 0, version = 0, length = 0;
    HRESULT hr;
    if (FAILED(hr = ReadValue(stream, magic)) || FAILED(hr = ReadValue(stream, version)) ||
        FAILED(hr = ReadValue(stream, length)))
        return hr;
    // The length is checked before it sizes the buffer: at most 0x100000 characters, which is 2
    // MiB of text.
    if (magic != kStreamMagic || version != kStreamVersion || length > 0x100000) return E_FAIL;
    std::vector<wchar_t> text(length);
    // Everything, the font included, is read into locals first, so a short or unreadable record
    // returns before any member has changed.
    OLE_COLOR backColor = 0, foreColor = 0, shadowColor = 0;
    long alignment = 0;
    SHORT backStyle = 0, showShadow = 0;
    if ((length && FAILED(hr = ReadBytes(stream, text.data(), length * sizeof(wchar_t)))) ||
        FAILED(hr = ReadValue(stream, backColor)) || FAILED(hr = ReadValue(stream, foreColor)) ||
        FAILED(hr = ReadValue(stream, shadowColor)) || FAILED(hr = ReadValue(stream, alignment)) ||
        FAILED(hr = ReadValue(stream, backStyle)) || FAILED(hr = ReadValue(stream, showShadow)))
        return hr;
    ComRef<IFont> font;
    if (FAILED(hr = OleLoadFromStream(stream, IID_IFont, reinterpret_cast<void**>(font.Receive())))) return hr;

    SetCaption(text.data(), text.size());
    m_backColor = backColor;
    m_label.foreColor = foreColor;
    m_shadow.foreColor = shadowColor;
    m_alignment = alignment;
    m_backStyle = backStyle;
    m_showShadow = showShadow != VARIANT_FALSE;
    AttachFont(font.Get());
    Layout();
    m_dirty = false;
    return S_OK;
}

// Offers no upper bound: the size is zeroed so that the caller does not read an unset value, and a
// null pointer is tolerated here.
STDMETHODIMP CShadowLabel::GetSizeMax(ULARGE_INTEGER* size) {
    if (size) size->QuadPart = 0;
    return E_NOTIMPL;
}

}  // namespace Umbrix
