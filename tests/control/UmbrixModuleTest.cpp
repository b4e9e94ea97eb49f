// The library's class object and its unload answer, read through its own exports as COM reads
// them: a client that holds the factory or locks the server keeps the library loaded.
#include <windows.h>
#include <unknwn.h>

#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "UmbrixIds.h"

using namespace ControlTest;

namespace {

// The calling convention is part of the type: on 32-bit x86, a call through a pointer without
// __stdcall would unbalance the stack.
typedef HRESULT(__stdcall* GetClassObjectProc)(REFCLSID, REFIID, void**);
typedef HRESULT(__stdcall* CanUnloadNowProc)();

TEST(UmbrixModule, AHeldFactoryOrAServerLockKeepsTheLibraryLoaded) {
    ComApartment apartment;
    HMODULE library = LoadLibraryW(UmbrixPath().c_str());
    ASSERT_NE(nullptr, library);
    auto getClassObject = reinterpret_cast<GetClassObjectProc>(GetProcAddress(library, "DllGetClassObject"));
    auto canUnloadNow = reinterpret_cast<CanUnloadNowProc>(GetProcAddress(library, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject && canUnloadNow);

    // Starts as a non-null value so that the check below proves the failing call itself cleared
    // it. kLibId names the type library, not a class.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject(Umbrix::kLibId, IID_IClassFactory, &none));
    EXPECT_EQ(nullptr, none);
    ASSERT_EQ(S_OK, canUnloadNow());

    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, getClassObject(Umbrix::kClsidShadowLabel, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    EXPECT_EQ(S_FALSE, canUnloadNow()) << "a held factory keeps the library loaded";
    // Any non-null outer object asks for aggregation; the factory simply serves as one.
    IUnknown* aggregated = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(CLASS_E_NOAGGREGATION,
              factory->CreateInstance(factory, IID_IUnknown, reinterpret_cast<void**>(&aggregated)));
    EXPECT_EQ(nullptr, aggregated);
    // The lock is taken before the factory is released, so at the next check it alone keeps the
    // library loaded.
    factory->LockServer(TRUE);
    factory->Release();
    EXPECT_EQ(S_FALSE, canUnloadNow()) << "a server lock keeps the library loaded";

    ASSERT_EQ(S_OK, getClassObject(Umbrix::kClsidShadowLabel, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    // Unlocks through a newly fetched factory: the lock belongs to the library, not to the factory
    // that took it.
    factory->LockServer(FALSE);
    factory->Release();
    EXPECT_EQ(S_OK, canUnloadNow());
    FreeLibrary(library);
}

}  // namespace
