/*
 * Keeps named VARIANT values in a list and serves them to a control through IPropertyBag. The
 * typed setters and Write go through Store, which puts in a copy owned by the bag, and Read hands
 * out copies converted to the type the control asks for. Fonts are cloned on the way in and again
 * in Read. The object is reference counted and deletes itself on the last Release.
 */
#include "DesignPropertyBag.h"

#include <olectl.h>

#include <new>

#include "common/ComRef.h"

namespace OleHost {

namespace {
// Puts a font object of its own into `target` when `source` is a font; S_FALSE when it is not.
HRESULT CloneFont(IUnknown* source, VARIANT* target) {
    Calendar::ComRef<IFont> font, clone;
    // S_FALSE leaves the target untouched, which lets the callers fall back to a plain copy; a
    // failure code means a font that could not be cloned.
    if (!source || FAILED(source->QueryInterface(IID_IFont, reinterpret_cast<void**>(font.Receive())))) return S_FALSE;
    HRESULT hr = font->Clone(clone.Receive());
    if (FAILED(hr)) return hr;
    V_VT(target) = VT_DISPATCH;
    hr = clone->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&V_DISPATCH(target)));
    // The type was set before the query, so it is taken back here; otherwise a later VariantClear
    // would treat the target as holding an object.
    if (FAILED(hr)) V_VT(target) = VT_EMPTY;
    return hr;
}
}  // namespace

CDesignPropertyBag* CDesignPropertyBag::Create() { return new (std::nothrow) CDesignPropertyBag(); }

CDesignPropertyBag::~CDesignPropertyBag() {
    // A VARIANT has no destructor, so the vector alone would leak the strings and object
    // references.
    for (auto& entry : m_entries) VariantClear(&entry.second);
}

int CDesignPropertyBag::Find(const wchar_t* name) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (lstrcmpiW(m_entries[i].first.c_str(), name) == 0) return static_cast<int>(i);
    return -1;
}

HRESULT CDesignPropertyBag::Store(const wchar_t* name, const VARIANT& value) {
    VARIANT copy;
    VariantInit(&copy);
    bool holdsObject = V_VT(&value) == VT_DISPATCH || V_VT(&value) == VT_UNKNOWN;
    // Reading the pointer as IUnknown fits both types, because they share the union's storage and
    // IDispatch derives from IUnknown.
    HRESULT hr = holdsObject ? CloneFont(V_UNKNOWN(&value), &copy) : S_FALSE;
    if (FAILED(hr)) return hr;
    if (hr == S_FALSE && FAILED(hr = VariantCopy(&copy, const_cast<VARIANT*>(&value)))) return hr;
    // The copy is complete before the old entry is touched, so a failed copy leaves the stored
    // value as it was.
    int index = Find(name);
    if (index < 0) {
        // The entry takes over what the copy owns, which is why the copy is not cleared here or
        // below. A replaced entry keeps its place and the spelling of its first name.
        m_entries.emplace_back(name, copy);
    } else {
        VariantClear(&m_entries[index].second);
        m_entries[index].second = copy;
    }
    return S_OK;
}

void CDesignPropertyBag::SetString(const wchar_t* name, const wchar_t* value) {
    VARIANT variant;
    V_VT(&variant) = VT_BSTR;
    V_BSTR(&variant) = SysAllocString(value);
    Store(name, variant);
    // Store made its own string, so the temporary one is freed here; the number setters below own
    // nothing to free.
    VariantClear(&variant);
}

void CDesignPropertyBag::SetLong(const wchar_t* name, long value) {
    VARIANT variant;
    V_VT(&variant) = VT_I4;
    V_I4(&variant) = value;
    Store(name, variant);
}

void CDesignPropertyBag::SetInteger(const wchar_t* name, short value) {
    VARIANT variant;
    V_VT(&variant) = VT_I2;
    V_I2(&variant) = value;
    Store(name, variant);
}

void CDesignPropertyBag::SetBoolean(const wchar_t* name, bool value) {
    VARIANT variant;
    V_VT(&variant) = VT_BOOL;
    V_BOOL(&variant) = value ? VARIANT_TRUE : VARIANT_FALSE;
    Store(name, variant);
}

bool CDesignPropertyBag::SetFont(const wchar_t* name, const FontDesign& font) {
    FONTDESC desc = {};
    desc.cbSizeofstruct = sizeof(FONTDESC);
    desc.lpstrName = const_cast<LPOLESTR>(font.name.c_str());
    // The size is a currency value scaled by 10000, rounded by the added half: 8.25 points become
    // 82500.
    desc.cySize.int64 = static_cast<LONGLONG>(font.points * 10000 + 0.5);
    desc.sWeight = static_cast<SHORT>(font.bold ? FW_BOLD : FW_NORMAL);
    desc.sCharset = font.charset;
    desc.fItalic = font.italic;
    desc.fUnderline = font.underline;
    desc.fStrikethrough = font.strikethrough;
    VARIANT variant;
    V_VT(&variant) = VT_DISPATCH;
    if (FAILED(OleCreateFontIndirect(&desc, IID_IDispatch, reinterpret_cast<void**>(&V_DISPATCH(&variant)))))
        return false;
    HRESULT hr = Store(name, variant);
    // Store cloned the font, so this releases the one created above whether or not storing
    // succeeded.
    VariantClear(&variant);
    return SUCCEEDED(hr);
}

void CDesignPropertyBag::Remove(const wchar_t* name) {
    int index = Find(name);
    if (index < 0) return;
    VariantClear(&m_entries[index].second);
    m_entries.erase(m_entries.begin() + index);
}

bool CDesignPropertyBag::Has(const wchar_t* name) const { return Find(name) >= 0; }

std::vector<std::wstring> CDesignPropertyBag::Names() const {
    std::vector<std::wstring> names;
    for (const auto& entry : m_entries) names.push_back(entry.first);
    return names;
}

bool CDesignPropertyBag::Get(const wchar_t* name, VARIANT* value) const {
    // Initialised first, so the caller can clear the value even after a false answer.
    VariantInit(value);
    int index = Find(name);
    // For a font this adds a reference to the stored object, unlike Read, which clones it.
    return index >= 0 && SUCCEEDED(VariantCopy(value, const_cast<VARIANT*>(&m_entries[index].second)));
}

STDMETHODIMP CDesignPropertyBag::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyBag)) {
        *object = static_cast<IPropertyBag*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CDesignPropertyBag::AddRef() { return InterlockedIncrement(&m_refs); }

STDMETHODIMP_(ULONG) CDesignPropertyBag::Release() {
    LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0) delete this;
    return refs;
}

STDMETHODIMP CDesignPropertyBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
    if (!name || !value) return E_POINTER;
    // The caller passes the wanted type in the value itself, so it is read before VariantInit
    // wipes it.
    VARTYPE wanted = V_VT(value);
    int index = Find(name);
    if (index < 0) return E_INVALIDARG;
    VariantInit(value);
    VARIANT* stored = &m_entries[index].second;
    // Every control loading a font gets a font object of its own, as from a form's saved values:
    // a shared object would carry one control's font changes into all the others.
    if (V_VT(stored) == VT_DISPATCH) {
        HRESULT hr = CloneFont(V_DISPATCH(stored), value);
        if (hr != S_FALSE) return hr;
    }
    // VT_EMPTY asks for the value in its stored type. Otherwise a difference is converted, such as
    // a stored VT_I2 read as VT_I4, and a failed conversion is returned to the control.
    if (wanted == VT_EMPTY || wanted == V_VT(stored)) return VariantCopy(value, stored);
    return VariantChangeType(value, stored, 0, wanted);
}

STDMETHODIMP CDesignPropertyBag::Write(LPCOLESTR name, VARIANT* value) {
    if (!name || !value) return E_POINTER;
    return Store(name, *value);
}

}  // namespace OleHost
