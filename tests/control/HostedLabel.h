// A shadow label hosted by our own container in a hidden parent window, for the Wine tests.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "DesignPropertyBag.h"
#include "OleControlSite.h"
#include "UmbrixIds.h"

namespace ControlTest {

// Fixture that owns what it hosts: m_sites keeps one reference to each label, so tests use the
// pointers Host returns without releasing them. Everything is undone in TearDown, while the
// apartment member is still alive.
class HostedLabel : public ::testing::Test {
protected:
    void SetUp() override {
        m_parent = CreateWindowExW(0, L"STATIC", L"form", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr, nullptr,
                                   nullptr);
        ASSERT_NE(nullptr, m_parent);
        m_bag = OleHost::CDesignPropertyBag::Create();
    }
    void TearDown() override {
        // The sites go before the parent window, because their controls live in child windows of
        // it; Close comes before the reference is dropped.
        for (OleHost::COleControlSite* site : m_sites) {
            site->Close();
            site->Release();
        }
        // Null when SetUp stopped at its assertion: TearDown still runs then.
        if (m_bag) m_bag->Release();
        DestroyWindow(m_parent);
    }

    // Hosts a label loaded from bag (a new, never saved one when bag is null); the site records
    // every property the control reports as changed in notified.
    OleHost::COleControlSite* Host(IPropertyBag* bag, RECT rect = {0, 0, 200, 60}) {
        OleHost::COleControlSite* site = nullptr;
        HRESULT hr = OleHost::COleControlSite::Create(Umbrix::kClsidShadowLabel, m_parent, rect, bag, &site);
        EXPECT_EQ(S_OK, hr);
        // An ASSERT cannot be used in a function that returns a value, so failure is recorded
        // above and null handed back for the test to check.
        if (!site) return nullptr;
        m_sites.push_back(site);
        // Attached after Create, so notified holds nothing that was reported while the control was
        // being made or loaded. The lambda captures the fixture, which outlives the sites.
        site->SetChangeListener([this](DISPID id) { notified.push_back(id); });
        return site;
    }

    static long GetLong(OleHost::COleControlSite* site, DISPID id) {
        VARIANT value;
        EXPECT_EQ(S_OK, site->GetProperty(id, &value));
        // Widens 16-bit and Boolean values in place, so one getter serves them too; VARIANT_TRUE
        // comes out as -1, not 1.
        VariantChangeType(&value, &value, 0, VT_I4);
        long number = V_I4(&value);
        VariantClear(&value);
        return number;
    }
    static std::wstring GetText(OleHost::COleControlSite* site) {
        VARIANT value;
        EXPECT_EQ(S_OK, site->GetProperty(Umbrix::kDispIdText, &value));
        // A null BSTR is a valid empty string, so both forms read as L"".
        std::wstring text = V_VT(&value) == VT_BSTR && V_BSTR(&value) ? V_BSTR(&value) : L"";
        VariantClear(&value);
        return text;
    }
    static HRESULT PutLong(OleHost::COleControlSite* site, DISPID id, long number) {
        VARIANT value;
        V_VT(&value) = VT_I4;
        V_I4(&value) = number;
        return site->PutProperty(id, value);
    }
    static HRESULT PutText(OleHost::COleControlSite* site, const wchar_t* text) {
        VARIANT value;
        V_VT(&value) = VT_BSTR;
        V_BSTR(&value) = SysAllocString(text);
        HRESULT hr = site->PutProperty(Umbrix::kDispIdText, value);
        // The string still belongs to this side after the put and is freed whether or not it
        // succeeded.
        VariantClear(&value);
        return hr;
    }
    // The control's font object (released by the caller).
    static IFont* GetFont(OleHost::COleControlSite* site) {
        VARIANT value;
        EXPECT_EQ(S_OK, site->GetProperty(Umbrix::kDispIdFont, &value));
        IFont* font = nullptr;
        if (V_VT(&value) == VT_DISPATCH && V_DISPATCH(&value))
            V_DISPATCH(&value)->QueryInterface(IID_IFont, reinterpret_cast<void**>(&font));
        // Drops the reference held by the VARIANT; the one QueryInterface added keeps the font
        // alive for the caller.
        VariantClear(&value);
        return font;
    }

    // Declared first, so COM is initialised before the other members exist and uninitialised after
    // they are gone.
    ComApartment m_apartment;
    HWND m_parent = nullptr;
    OleHost::CDesignPropertyBag* m_bag = nullptr;
    std::vector<OleHost::COleControlSite*> m_sites;
    std::vector<DISPID> notified;
};

}  // namespace ControlTest
