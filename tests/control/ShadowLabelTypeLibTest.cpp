// The registered type library, read back as a client sees it: identities, flags, enumerations
// and the fixed DISPIDs in their slot order.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "UmbrixIds.h"

using namespace ControlTest;

namespace {

// Loads the library through its registry entry and hands out type infos whose references live
// until the fixture is destroyed. The control must therefore be registered before these tests run;
// otherwise SetUp fails and the test bodies are skipped.
class RegisteredTypeLib : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(S_OK, LoadRegTypeLib(Umbrix::kLibId, 1, 0, 0, &m_typeLib)); }
    // GoogleTest calls this even after a fatal failure in SetUp, when m_typeLib is still null.
    void TearDown() override {
        if (m_typeLib) m_typeLib->Release();
    }

    // The type information of guid with its attributes (released by the test's end).
    ITypeInfo* Info(REFGUID guid) {
        ITypeInfo* info = nullptr;
        // A fatal ASSERT cannot be used in a function that returns a value, so a failure is
        // recorded here and null is returned; callers must check for null before using the result.
        EXPECT_EQ(S_OK, m_typeLib->GetTypeInfoOfGuid(guid, &info));
        if (info) m_infos.emplace_back(info);
        return info;
    }
    // Returns a copy so that the TYPEATTR can go back to its type info at once. The plain fields
    // stay usable after that, but pointers inside the copy must not be followed. If GetTypeAttr
    // fails, every field is zero.
    static TYPEATTR Attributes(ITypeInfo* info) {
        TYPEATTR* attr = nullptr;
        TYPEATTR copy = {};
        if (SUCCEEDED(info->GetTypeAttr(&attr))) {
            copy = *attr;
            info->ReleaseTypeAttr(attr);
        }
        return copy;
    }
    // Reads the name of one member, or of the type itself when id is MEMBERID_NIL. The caller owns
    // the BSTR that GetDocumentation returns, so it is copied and then freed; a null BSTR gives an
    // empty string, and SysFreeString accepts null.
    static std::wstring Name(ITypeInfo* info, MEMBERID id) {
        BSTR name = nullptr;
        info->GetDocumentation(id, &name, nullptr, nullptr, nullptr);
        std::wstring text = name ? name : L"";
        SysFreeString(name);
        return text;
    }

    // Declared before m_infos and so destroyed after it: the type infos are released while the
    // apartment object still exists.
    ComApartment m_apartment;
    ITypeLib* m_typeLib = nullptr;
    // Owns one reference to a type info. The declared move constructor removes the copy
    // constructor, so when the vector grows its elements are moved, and nulling the source keeps
    // each reference from being released twice.
    struct Releaser {
        explicit Releaser(ITypeInfo* info) : info(info) {}
        Releaser(Releaser&& other) : info(other.info) { other.info = nullptr; }
        ~Releaser() {
            if (info) info->Release();
        }
        ITypeInfo* info;
    };
    std::vector<Releaser> m_infos;
};

// Cuts each wide character down to a char, which is enough for the ASCII names that go into
// failure messages.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

TEST_F(RegisteredTypeLib, LibraryIsUmbrixOneZero) {
    TLIBATTR* attr = nullptr;
    ASSERT_EQ(S_OK, m_typeLib->GetLibAttr(&attr));
    EXPECT_TRUE(IsEqualGUID(Umbrix::kLibId, attr->guid));
    EXPECT_EQ(1, attr->wMajorVerNum);
    EXPECT_EQ(0, attr->wMinorVerNum);
    m_typeLib->ReleaseTLibAttr(attr);
    BSTR name = nullptr, help = nullptr;
    // Index -1 asks for the documentation of the library itself instead of one of its types.
    ASSERT_EQ(S_OK, m_typeLib->GetDocumentation(-1, &name, &help, nullptr, nullptr));
    EXPECT_STREQ(L"Umbrix", name);
    EXPECT_STREQ(L"Umbrix", help);
    SysFreeString(name);
    SysFreeString(help);
}

TEST_F(RegisteredTypeLib, CoclassIsAControlWithItsDefaultAndEventInterfaces) {
    ITypeInfo* coclass = Info(Umbrix::kClsidShadowLabel);
    ASSERT_NE(nullptr, coclass);
    TYPEATTR attr = Attributes(coclass);
    EXPECT_EQ(TKIND_COCLASS, attr.typekind);
    EXPECT_TRUE(attr.wTypeFlags & TYPEFLAG_FCONTROL);
    EXPECT_EQ(L"ShadowLabel", Name(coclass, MEMBERID_NIL));
    // The loop below asks for exactly the indexes 0 and 1, so the count has to be right before it
    // starts.
    ASSERT_EQ(2, attr.cImplTypes);
    for (UINT i = 0; i < 2; ++i) {
        HREFTYPE ref = 0;
        ITypeInfo* implemented = nullptr;
        INT flags = 0;
        ASSERT_EQ(S_OK, coclass->GetRefTypeOfImplType(i, &ref));
        ASSERT_EQ(S_OK, coclass->GetRefTypeInfo(ref, &implemented));
        ASSERT_EQ(S_OK, coclass->GetImplTypeFlags(i, &flags));
        // GetRefTypeInfo returned a reference of its own; m_infos takes it over and releases it
        // with the others.
        m_infos.emplace_back(implemented);
        TYPEATTR implementedAttr = Attributes(implemented);
        // The flags, not the index, decide which interface this is, so the test does not depend on
        // the order in which the coclass lists the two.
        if (flags & IMPLTYPEFLAG_FSOURCE) {
            EXPECT_TRUE(IsEqualGUID(Umbrix::kDiidShadowLabelEvents, implementedAttr.guid));
            EXPECT_EQ(L"__ShadowLabel", Name(implemented, MEMBERID_NIL));
            EXPECT_TRUE(implementedAttr.wTypeFlags & TYPEFLAG_FHIDDEN);
            EXPECT_EQ(0, implementedAttr.cFuncs);  // no events of its own
        } else {
            EXPECT_TRUE(flags & IMPLTYPEFLAG_FDEFAULT);
            EXPECT_TRUE(IsEqualGUID(Umbrix::kIidShadowLabel, implementedAttr.guid));
        }
    }
}

// Looks up each enumeration by GUID and compares its members by position, so reordering them in
// the library fails here even if their values stay the same.
TEST_F(RegisteredTypeLib, EnumerationsCarryTheirIdentifiersAndValues) {
    const struct {
        GUID guid;
        const wchar_t* name;
        std::vector<std::pair<std::wstring, LONG>> values;
    } enums[] = {
        {Umbrix::kGuidAlignment, L"Alignment", {{L"AlignLeft", 0}, {L"AlignRight", 1}, {L"AlignCenter", 2}}},
        {Umbrix::kGuidBackStyle, L"BackStyle", {{L"Transparent", 0}, {L"Opque", 1}}},
    };
    for (const auto& expected : enums) {
        ITypeInfo* info = Info(expected.guid);
        ASSERT_NE(nullptr, info) << Narrow(expected.name);
        TYPEATTR attr = Attributes(info);
        EXPECT_EQ(TKIND_ENUM, attr.typekind);
        EXPECT_EQ(expected.name, Name(info, MEMBERID_NIL));
        // Must be fatal: the loop runs to cVars and indexes expected.values with it.
        ASSERT_EQ(expected.values.size(), attr.cVars);
        for (UINT i = 0; i < attr.cVars; ++i) {
            VARDESC* var = nullptr;
            ASSERT_EQ(S_OK, info->GetVarDesc(i, &var));
            EXPECT_EQ(expected.values[i].first, Name(info, var->memid));
            // Members of an enumeration are constants, so their value is read through lpvarValue;
            // it is valid only until ReleaseVarDesc.
            EXPECT_EQ(expected.values[i].second, V_I4(var->lpvarValue));
            info->ReleaseVarDesc(var);
        }
    }
}

// Clients set the properties by number: the numbers, the names and the slot order are fixed.
TEST_F(RegisteredTypeLib, ShadowLabelInterfaceHasTheFixedDispIdsInSlotOrder) {
    ITypeInfo* dispatch = Info(Umbrix::kIidShadowLabel);
    ASSERT_NE(nullptr, dispatch);
    TYPEATTR dispatchAttr = Attributes(dispatch);
    EXPECT_EQ(L"_ShadowLabel", Name(dispatch, MEMBERID_NIL));
    EXPECT_TRUE(dispatchAttr.wTypeFlags & TYPEFLAG_FHIDDEN);
    EXPECT_TRUE(dispatchAttr.wTypeFlags & TYPEFLAG_FDUAL);
    EXPECT_TRUE(dispatchAttr.wTypeFlags & TYPEFLAG_FNONEXTENSIBLE);

    // The vtable side of the dual interface lists exactly its own slots, after IDispatch's seven.
    HREFTYPE ref = 0;
    ITypeInfo* vtable = nullptr;
    // For a dual interface, index -1 on the dispatch side gives the reference to the matching
    // vtable interface, whose functions are checked below.
    ASSERT_EQ(S_OK, dispatch->GetRefTypeOfImplType(-1, &ref));
    ASSERT_EQ(S_OK, dispatch->GetRefTypeInfo(ref, &vtable));
    m_infos.emplace_back(vtable);
    TYPEATTR attr = Attributes(vtable);
    EXPECT_EQ(TKIND_INTERFACE, attr.typekind);

    // Row i describes vtable slot i. A get and a put of one property share a DISPID and differ
    // only in their kind; Font is set by reference, and the two offsets can only be read. The
    // DISPIDs run down from 0x6803000A to 0x68030000 and skip 0x68030001, so they cannot be worked
    // out from the slot number.
    const struct {
        const wchar_t* name;
        INVOKEKIND kind;
        MEMBERID id;
    } slots[] = {
        {L"Text", INVOKE_PROPERTYGET, 0x6803000A},          {L"Text", INVOKE_PROPERTYPUT, 0x6803000A},
        {L"BackColor", INVOKE_PROPERTYGET, 0x68030009},     {L"BackColor", INVOKE_PROPERTYPUT, 0x68030009},
        {L"Font", INVOKE_PROPERTYGET, 0x68030008},          {L"Font", INVOKE_PROPERTYPUTREF, 0x68030008},
        {L"ForeColor", INVOKE_PROPERTYGET, 0x68030007},     {L"ForeColor", INVOKE_PROPERTYPUT, 0x68030007},
        {L"ShadowColor", INVOKE_PROPERTYGET, 0x68030006},   {L"ShadowColor", INVOKE_PROPERTYPUT, 0x68030006},
        {L"Alignment", INVOKE_PROPERTYGET, 0x68030005},     {L"Alignment", INVOKE_PROPERTYPUT, 0x68030005},
        {L"BackStyle", INVOKE_PROPERTYGET, 0x68030004},     {L"BackStyle", INVOKE_PROPERTYPUT, 0x68030004},
        {L"ShadowYOffset", INVOKE_PROPERTYGET, 0x68030003}, {L"ShadowXOffset", INVOKE_PROPERTYGET, 0x68030002},
        {L"ShowShadow", INVOKE_PROPERTYGET, 0x68030000},    {L"ShowShadow", INVOKE_PROPERTYPUT, 0x68030000},
    };
    // Fatal because the loop indexes slots up to cFuncs; the table has 18 rows.
    ASSERT_EQ(sizeof slots / sizeof slots[0], attr.cFuncs);
    for (UINT i = 0; i < attr.cFuncs; ++i) {
        FUNCDESC* func = nullptr;
        ASSERT_EQ(S_OK, vtable->GetFuncDesc(i, &func));
        EXPECT_EQ(slots[i].name, Name(vtable, func->memid)) << "slot " << i;
        EXPECT_EQ(slots[i].kind, func->invkind) << "slot " << i;
        EXPECT_EQ(slots[i].id, func->memid) << "slot " << i;
        // oVft is a byte offset. The IDispatch functions fill slots 0 to 6, so with 4-byte
        // pointers the first own function lies at 7 * 4 = 28 and the last, i = 17, at 24 * 4 = 96.
        EXPECT_EQ(static_cast<SHORT>((7 + i) * sizeof(void*)), func->oVft) << "slot " << i;
        vtable->ReleaseFuncDesc(func);
    }

    // The header's numbers are the library's numbers.
    const struct {
        const wchar_t* name;
        DISPID id;
    } headerIds[] = {{L"Text", Umbrix::kDispIdText},          {L"BackColor", Umbrix::kDispIdBackColor},
                     {L"Font", Umbrix::kDispIdFont},          {L"ForeColor", Umbrix::kDispIdForeColor},
                     {L"ShadowColor", Umbrix::kDispIdShadowColor}, {L"Alignment", Umbrix::kDispIdAlignment},
                     {L"BackStyle", Umbrix::kDispIdBackStyle}, {L"ShadowYOffset", Umbrix::kDispIdShadowYOffset},
                     {L"ShadowXOffset", Umbrix::kDispIdShadowXOffset}, {L"ShowShadow", Umbrix::kDispIdShowShadow}};
    // Resolves each name as a late-bound client would and compares the result with the constant
    // from UmbrixIds.h, so the header and the library cannot drift apart. GetIDsOfNames takes
    // non-const strings, hence the cast.
    for (const auto& expected : headerIds) {
        LPOLESTR name = const_cast<LPOLESTR>(expected.name);
        MEMBERID id = 0;
        ASSERT_EQ(S_OK, dispatch->GetIDsOfNames(&name, 1, &id)) << Narrow(expected.name);
        EXPECT_EQ(expected.id, id) << Narrow(expected.name);
    }
}
