// A property bag holding a form's saved design values for one control. The container loads the
// control from it (IPersistPropertyBag::Load) and a control saving itself writes back into it.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <string>
#include <utility>
#include <vector>

namespace OleHost {

// A font as a form saves it.
struct FontDesign {
    std::wstring name = L"Arial";
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    short charset = 0;
};

class CDesignPropertyBag final : public IPropertyBag {
public:
    // A new, empty bag with one reference held by the caller.
    static CDesignPropertyBag* Create();

    void SetString(const wchar_t* name, const wchar_t* value);
    void SetLong(const wchar_t* name, long value);
    void SetInteger(const wchar_t* name, short value);
    void SetBoolean(const wchar_t* name, bool value);
    // Stores a standard font object made from the design; false when it cannot be made.
    bool SetFont(const wchar_t* name, const FontDesign& font);
    void Remove(const wchar_t* name);
    bool Has(const wchar_t* name) const;
    // The names in the order they were first stored.
    std::vector<std::wstring> Names() const;
    // A copy of the stored value (the caller clears it); false when there is none.
    bool Get(const wchar_t* name, VARIANT* value) const;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // A missing entry answers E_INVALIDARG, as containers do, so that the control uses its default;
    // a font comes back as a fresh copy for each reader.
    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override;
    STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override;

private:
    CDesignPropertyBag() = default;
    ~CDesignPropertyBag();
    // Stores a copy; a font object is cloned, so that later changes to it do not alter the design.
    HRESULT Store(const wchar_t* name, const VARIANT& value);
    int Find(const wchar_t* name) const;

    LONG m_refs = 1;
    std::vector<std::pair<std::wstring, VARIANT>> m_entries;
};

}  // namespace OleHost
