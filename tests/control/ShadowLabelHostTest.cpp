// The control in our own container: defaults, property bag and stream persistence, property
// notifications, the overflow error and the OLE identities a container reads.
#include <olectl.h>

#include "HostedLabel.h"

using namespace ControlTest;
using namespace Umbrix;

namespace {
// get_Name hands over a string the caller must free; a null one, as after a failed call, reads as
// empty.
std::wstring FontName(IFont* font) {
    BSTR name = nullptr;
    font->get_Name(&name);
    std::wstring text = name ? name : L"";
    SysFreeString(name);
    return text;
}

// Returns the raw CY, which counts ten-thousandths: 8.25 points are 82500.
LONGLONG FontSize(IFont* font) {
    CY size = {};
    font->get_Size(&size);
    return size.int64;
}

// The name a font of that face reports here: the system may realise it with a substitute.
std::wstring RealizedName(const wchar_t* face) {
    FONTDESC desc = {};
    desc.cbSizeofstruct = sizeof desc;
    desc.lpstrName = const_cast<LPOLESTR>(face);
    // 8.25 points, the size the tests expect of the control's default font.
    desc.cySize.int64 = 82500;
    desc.sWeight = FW_NORMAL;
    IFont* font = nullptr;
    if (FAILED(OleCreateFontIndirect(&desc, IID_IFont, reinterpret_cast<void**>(&font)))) return L"";
    std::wstring name = FontName(font);
    font->Release();
    return name;
}

// Starts as FALSE, so a failed call reads as not bold.
BOOL FontBold(IFont* font) {
    BOOL bold = FALSE;
    font->get_Bold(&bold);
    return bold;
}
}  // namespace

// A control that was never saved has no init-properties handler: no shadow, left-aligned.
TEST_F(HostedLabel, NeverSavedControlStartsWithoutShadowAndLeftAligned) {
    // A null bag means that nothing is loaded, so the values below are the control's own starting
    // state.
    OleHost::COleControlSite* site = Host(nullptr);
    ASSERT_NE(nullptr, site);
    EXPECT_EQ(0, GetLong(site, kDispIdShowShadow));
    EXPECT_EQ(AlignLeft, GetLong(site, kDispIdAlignment));
    EXPECT_EQ(L"ShadowLabel1", GetText(site));
    EXPECT_EQ(0x00FFFFFF, GetLong(site, kDispIdForeColor));
    // The literal is unsigned, while GetLong returns a signed 32-bit long, hence the cast to the
    // same bit pattern. The high bit marks an OLE_COLOR as a system colour index.
    EXPECT_EQ(static_cast<long>(0x8000000F), GetLong(site, kDispIdBackColor));
    EXPECT_EQ(Opque, GetLong(site, kDispIdBackStyle));
    EXPECT_EQ(20, GetLong(site, kDispIdShadowXOffset));
    EXPECT_EQ(20, GetLong(site, kDispIdShadowYOffset));
    IFont* font = GetFont(site);
    ASSERT_NE(nullptr, font);
    // Compared with what the system reports for Arial, not with the literal, so the test also
    // holds where another font stands in for it.
    EXPECT_EQ(RealizedName(L"Arial"), FontName(font));
    EXPECT_EQ(82500, FontSize(font));
    font->Release();
}

TEST_F(HostedLabel, SavedBagWithoutEntriesLoadsTheDefaults) {
    m_bag->SetLong(L"ForeColor", 0x123456);  // a saved control: at least one entry
    OleHost::COleControlSite* site = Host(m_bag);
    ASSERT_NE(nullptr, site);
    // VARIANT_TRUE widened to a long. This is where loading from a bag differs from the never
    // saved control, which starts at 0.
    EXPECT_EQ(-1, GetLong(site, kDispIdShowShadow));  // shown
    EXPECT_EQ(AlignLeft, GetLong(site, kDispIdAlignment));
    EXPECT_EQ(L"ShadowLabel1", GetText(site));
    EXPECT_EQ(static_cast<long>(0x8000000F), GetLong(site, kDispIdBackColor));
    EXPECT_EQ(0x123456, GetLong(site, kDispIdForeColor));
    EXPECT_EQ(Opque, GetLong(site, kDispIdBackStyle));
    IFont* font = GetFont(site);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(RealizedName(L"Arial"), FontName(font));  // the control's own font
    font->Release();
    // Nothing may be reported late, after the listener is attached, and loading must not count as
    // a modification.
    EXPECT_TRUE(notified.empty());
    EXPECT_FALSE(site->Modified());
}

TEST_F(HostedLabel, PropertyBagRoundTripKeepsEveryPropertyInItsOrder) {
    OleHost::FontDesign design;
    design.name = L"Courier New";
    design.points = 12;
    design.bold = true;
    // The text and font come in through the bag and the other properties through puts, so the save
    // below has to cover both ways.
    m_bag->SetString(L"Text", L"\x677E\x5CA9");  // 松岩
    m_bag->SetFont(L"Font", design);
    OleHost::COleControlSite* first = Host(m_bag);
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(S_OK, PutLong(first, kDispIdBackColor, 0x969696));
    ASSERT_EQ(S_OK, PutLong(first, kDispIdForeColor, 0x00DFFFFF));
    ASSERT_EQ(S_OK, PutLong(first, kDispIdShadowColor, 0x000000FF));
    ASSERT_EQ(S_OK, PutLong(first, kDispIdAlignment, 5));  // kept as it is
    ASSERT_EQ(S_OK, PutLong(first, kDispIdBackStyle, Transparent));
    ASSERT_EQ(S_OK, PutLong(first, kDispIdShowShadow, 0));

    OleHost::CDesignPropertyBag* saved = OleHost::CDesignPropertyBag::Create();
    ASSERT_EQ(S_OK, first->Save(saved));
    // Names is compared as a whole, so a missing, extra or reordered entry fails the test.
    const std::vector<std::wstring> order = {L"Text",        L"BackColor", L"Font",      L"ForeColor",
                                             L"ShadowColor", L"Alignment", L"BackStyle", L"ShowShadow"};
    EXPECT_EQ(order, saved->Names());
    // The stored types matter as well as the values: BackStyle and ShowShadow were put as VT_I4
    // but must be saved as VT_I2 and VT_BOOL.
    const VARTYPE types[] = {VT_BSTR, VT_I4, VT_DISPATCH, VT_I4, VT_I4, VT_I4, VT_I2, VT_BOOL};
    for (size_t i = 0; i < order.size(); ++i) {
        VARIANT value;
        ASSERT_TRUE(saved->Get(order[i].c_str(), &value));
        // The names are plain ASCII, so narrowing them character by character is enough for the
        // message.
        EXPECT_EQ(types[i], V_VT(&value)) << std::string(order[i].begin(), order[i].end());
        VariantClear(&value);
    }

    // The second label gets its state from the saved bag alone; the first one stays open beside it
    // until TearDown.
    OleHost::COleControlSite* second = Host(saved);
    saved->Release();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(L"\x677E\x5CA9", GetText(second));
    EXPECT_EQ(0x969696, GetLong(second, kDispIdBackColor));
    EXPECT_EQ(0x00DFFFFF, GetLong(second, kDispIdForeColor));
    EXPECT_EQ(0x000000FF, GetLong(second, kDispIdShadowColor));
    EXPECT_EQ(5, GetLong(second, kDispIdAlignment));
    EXPECT_EQ(Transparent, GetLong(second, kDispIdBackStyle));
    EXPECT_EQ(0, GetLong(second, kDispIdShowShadow));
    IFont* font = GetFont(second);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(RealizedName(L"Courier New"), FontName(font));
    // 12 points in ten-thousandths.
    EXPECT_EQ(120000, FontSize(font));
    EXPECT_TRUE(FontBold(font));
    font->Release();
}

TEST_F(HostedLabel, StreamRoundTripKeepsEveryProperty) {
    OleHost::COleControlSite* first = Host(m_bag);
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(S_OK, PutText(first, L"Stream"));
    ASSERT_EQ(S_OK, PutLong(first, kDispIdAlignment, AlignCenter));
    ASSERT_EQ(S_OK, PutLong(first, kDispIdShadowColor, 0x00112233));
    IStream* stream = nullptr;
    // TRUE ties the memory block to the stream, so the last Release frees both.
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &stream));
    IPersistStreamInit* persist = nullptr;
    ASSERT_EQ(S_OK, first->Control()->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist)));
    // IsDirty answers with two success codes, S_OK for changed and S_FALSE for unchanged, so
    // SUCCEEDED could not tell them apart.
    EXPECT_EQ(S_OK, persist->IsDirty());
    // TRUE asks the control to clear its dirty flag, which the next line checks.
    ASSERT_EQ(S_OK, persist->Save(stream, TRUE));
    EXPECT_EQ(S_FALSE, persist->IsDirty());
    persist->Release();

    // Starts with the text ShadowLabel1, left-aligned and without a shadow, so the differing
    // values checked after the load must have come from the stream.
    OleHost::COleControlSite* second = Host(nullptr);
    ASSERT_NE(nullptr, second);
    LARGE_INTEGER start = {};
    // Saving left the position at the end of the data; without the seek, Load would find nothing
    // to read.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ASSERT_EQ(S_OK, second->Control()->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist)));
    EXPECT_EQ(S_OK, persist->Load(stream));
    persist->Release();
    stream->Release();
    EXPECT_EQ(L"Stream", GetText(second));
    EXPECT_EQ(AlignCenter, GetLong(second, kDispIdAlignment));
    EXPECT_EQ(0x00112233, GetLong(second, kDispIdShadowColor));
    // A never saved label has 0 here, so the load itself must have turned the shadow on.
    EXPECT_EQ(-1, GetLong(second, kDispIdShowShadow));  // shown, as after the bag's load
}

TEST_F(HostedLabel, EveryPutNotifiesItsOwnProperty) {
    OleHost::COleControlSite* site = Host(m_bag);
    ASSERT_NE(nullptr, site);
    // One new value for each writable numeric property. ShowShadow takes -1 because that is how
    // VARIANT_TRUE reads back as a long.
    const struct {
        DISPID id;
        long value;
    } puts[] = {{kDispIdBackColor, 0x10}, {kDispIdForeColor, 0x20},   {kDispIdShadowColor, 0x30},
                {kDispIdAlignment, 2},    {kDispIdBackStyle, 0},      {kDispIdShowShadow, -1}};
    for (const auto& put : puts) {
        // Emptied before each put, so the comparison with a one-element list also catches a second
        // notification or one left from the previous property.
        notified.clear();
        ASSERT_EQ(S_OK, PutLong(site, put.id, put.value));
        EXPECT_EQ(std::vector<DISPID>{put.id}, notified) << std::hex << put.id;
        EXPECT_EQ(put.value, GetLong(site, put.id)) << std::hex << put.id;
    }
    notified.clear();
    // An empty text is a real value: it must be stored and reported, not replaced by the default
    // text.
    ASSERT_EQ(S_OK, PutText(site, L""));
    EXPECT_EQ(std::vector<DISPID>{kDispIdText}, notified);
    EXPECT_EQ(L"", GetText(site));
    EXPECT_TRUE(site->Modified());
    // The offsets are read-only and stay 20.
    EXPECT_NE(S_OK, PutLong(site, kDispIdShadowXOffset, 40));
    // Read back after the refused put, to show that it had no effect.
    EXPECT_EQ(20, GetLong(site, kDispIdShadowXOffset));
    EXPECT_EQ(20, GetLong(site, kDispIdShadowYOffset));
}

TEST_F(HostedLabel, BackStyleBeyondSixteenBitsIsRefusedWithOverflowAndNothingChanges) {
    OleHost::COleControlSite* site = Host(m_bag);
    ASSERT_NE(nullptr, site);
    // Gives BackStyle a known value to keep. This put itself notifies and marks the control as
    // modified, so both records are cleared before the refusals.
    ASSERT_EQ(S_OK, PutLong(site, kDispIdBackStyle, Transparent));
    notified.clear();
    site->ClearModified();
    // 32768 and -32769 lie just outside the 16-bit range of -32768 to 32767. 70000 would become
    // 4464 if its upper bits were cut off, so a silent truncation would show up too.
    for (long refused : {70000L, -32769L, 32768L}) {
        EXPECT_EQ(CTL_E_OVERFLOW, PutLong(site, kDispIdBackStyle, refused)) << refused;
        EXPECT_EQ(Transparent, GetLong(site, kDispIdBackStyle));
    }
    EXPECT_TRUE(notified.empty());
    EXPECT_FALSE(site->Modified());
    // The error reaches a late-bound caller as the control's exception.
    DISPID named = DISPID_PROPERTYPUT;
    VARIANT argument;
    V_VT(&argument) = VT_I4;
    V_I4(&argument) = 70000;
    // One argument, and that one named: a property put through IDispatch must label its new value
    // DISPID_PROPERTYPUT.
    DISPPARAMS params = {&argument, &named, 1, 1};
    EXCEPINFO exception = {};
    // Called on the control directly, Invoke returns the general exception code and leaves the
    // specific error in scode, whereas PutProperty above returned the specific one.
    EXPECT_EQ(DISP_E_EXCEPTION, site->Control()->Invoke(kDispIdBackStyle, IID_NULL, 0, DISPATCH_PROPERTYPUT,
                                                        &params, nullptr, &exception, nullptr));
    EXPECT_EQ(CTL_E_OVERFLOW, exception.scode);
    // The strings of a filled EXCEPINFO belong to the caller; SysFreeString accepts null for those
    // left unset.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
}

TEST_F(HostedLabel, FontPutWithAnEqualFontStillNotifiesFont) {
    OleHost::COleControlSite* site = Host(m_bag);
    ASSERT_NE(nullptr, site);
    IFont* font = GetFont(site);
    ASSERT_NE(nullptr, font);
    IFont* equal = nullptr;
    // Clone makes a separate font object with the same attributes, so the put brings a new pointer
    // but no visible change.
    ASSERT_EQ(S_OK, font->Clone(&equal));
    IDispatch* equalDispatch = nullptr;
    ASSERT_EQ(S_OK, equal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&equalDispatch)));
    notified.clear();
    EXPECT_EQ(S_OK, site->PutPropertyRef(kDispIdFont, equalDispatch));
    // Only the last notification is fixed; the test leaves open how many come before it.
    ASSERT_FALSE(notified.empty());
    EXPECT_EQ(kDispIdFont, notified.back());
    // Read through the pointer fetched before the put, which must still show the same font.
    EXPECT_EQ(RealizedName(L"Arial"), FontName(font));
    EXPECT_EQ(82500, FontSize(font));
    equalDispatch->Release();
    equal->Release();
    font->Release();
}

// The attributes are copied into the control's own font object; the given object is not kept.
TEST_F(HostedLabel, FontPutCopiesTheAttributesIntoTheControlsOwnFont) {
    OleHost::COleControlSite* site = Host(m_bag);
    ASSERT_NE(nullptr, site);
    // This reference is held until the end of the test, so the address cannot be reused by a new
    // font and the pointer comparison below is meaningful.
    IFont* before = GetFont(site);
    OleHost::FontDesign design;
    design.name = L"Times New Roman";
    design.points = 14.25;
    design.bold = true;
    design.italic = true;
    // The bag serves here as a font maker: SetFont takes the design and Get returns it as a font
    // object inside a VARIANT.
    OleHost::CDesignPropertyBag* source = OleHost::CDesignPropertyBag::Create();
    ASSERT_TRUE(source->SetFont(L"Font", design));
    VARIANT given;
    ASSERT_TRUE(source->Get(L"Font", &given));
    EXPECT_EQ(S_OK, site->PutPropertyRef(kDispIdFont, V_DISPATCH(&given)));
    IFont* after = GetFont(site);
    ASSERT_NE(nullptr, after);
    // The same object before and after: a client that already holds the control's font sees the
    // new attributes through it.
    EXPECT_EQ(before, after);
    EXPECT_NE(static_cast<IUnknown*>(V_DISPATCH(&given)), static_cast<IUnknown*>(after));
    EXPECT_EQ(RealizedName(L"Times New Roman"), FontName(after));
    // 14.25 points in ten-thousandths, so the fraction survives the copy.
    EXPECT_EQ(142500, FontSize(after));
    EXPECT_TRUE(FontBold(after));
    BOOL italic = FALSE;
    after->get_Italic(&italic);
    EXPECT_TRUE(italic);
    after->Release();
    before->Release();
    // Releases the reference to the given font that Get put into the VARIANT.
    VariantClear(&given);
    source->Release();
}

TEST_F(HostedLabel, ContainerReadsMiscStatusClassInfoAndAmbientUserMode) {
    OleHost::COleControlSite* site = Host(m_bag);
    ASSERT_NE(nullptr, site);
    IOleObject* object = nullptr;
    ASSERT_EQ(S_OK, site->Control()->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)));
    DWORD status = 0;
    EXPECT_EQ(S_OK, object->GetMiscStatus(DVASPECT_CONTENT, &status));
    EXPECT_EQ(kMiscStatus, status);
    IOleClientSite* clientSite = nullptr;
    EXPECT_EQ(S_OK, object->GetClientSite(&clientSite));
    // The site has several COM interfaces, each with its own address inside the object; the cast
    // picks the one that GetClientSite hands out.
    EXPECT_EQ(static_cast<IOleClientSite*>(site), clientSite);
    // GetClientSite adds a reference for its caller, which would otherwise keep the site alive
    // after TearDown.
    if (clientSite) clientSite->Release();
    object->Release();

    IProvideClassInfo2* classInfo = nullptr;
    ASSERT_EQ(S_OK, site->Control()->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&classInfo)));
    GUID events = {};
    // Asks for the default outgoing dispatch interface, the one a container connects to for the
    // control's events.
    EXPECT_EQ(S_OK, classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events));
    EXPECT_TRUE(IsEqualGUID(kDiidShadowLabelEvents, events));
    ITypeInfo* info = nullptr;
    EXPECT_EQ(S_OK, classInfo->GetClassInfo(&info));
    if (info) info->Release();
    classInfo->Release();

    // The site's ambient UserMode: the form runs.
    VARIANT userMode;
    // A property read takes no arguments, but Invoke still needs a DISPPARAMS structure.
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    ASSERT_EQ(S_OK, static_cast<IDispatch*>(site)->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0,
                                                          DISPATCH_PROPERTYGET, &none, &userMode, nullptr, nullptr));
    EXPECT_EQ(VT_BOOL, V_VT(&userMode));
    EXPECT_EQ(VARIANT_TRUE, V_BOOL(&userMode));

    // In place active in the parent window.
    IOleInPlaceObject* inPlace = nullptr;
    ASSERT_EQ(S_OK, site->Control()->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)));
    HWND window = nullptr;
    EXPECT_EQ(S_OK, inPlace->GetWindow(&window));
    // The control's window must be a direct child of the host window, with no window of the site
    // in between.
    EXPECT_EQ(m_parent, GetParent(window));
    inPlace->Release();
}
