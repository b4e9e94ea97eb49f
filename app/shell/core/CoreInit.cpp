/*
 * Starts and ends the core and owns its module-wide objects. A start creates the core and two
 * streams, retrying once after registering the library, initialises the core with the window and
 * callback, and only then publishes the link that the action wrappers use. The end runs the other
 * way: the core is finalised while its objects still exist, then the link is withdrawn and the
 * references are dropped. The control check must have succeeded before a start.
 */
#include "CoreInit.h"

#include <oleauto.h>

#include <memory>

#include "AlmacoreIds.h"
#include "ComCoreLink.h"
#include "CoreThirdPartCtrlsReg.h"
#include "ErrCodes.h"
#include "RegServer.h"
#include "TextTrim.h"
#include "WindowsVer.h"

namespace CoreClient {

using Calendar::ComRef;

namespace {

const wchar_t kCoreLibrary[] = L"Almacore.dll";
const wchar_t kLogFileAfterFolder[] = L"\\.\\AlmCore.log";

// Module state, one for the whole run.
ComRef<IAlmCore> objCore;
ComRef<IStreamData> objInStream;
ComRef<IStreamData> objOutStream;
bool blCoreReady = false;
std::wstring strCoreLogPath;
std::unique_ptr<ComCoreLink> g_link;

HRESULT CreateByProgId(const wchar_t* progId, REFIID iid, void** object) {
    CLSID clsid;
    HRESULT result = CLSIDFromProgID(progId, &clsid);
    if (FAILED(result)) return result;
    return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object);
}

CoreObjectCreator g_creator = &CreateByProgId;

template <class Interface>
bool Create(const wchar_t* progId, REFIID iid, ComRef<Interface>& object) {
    // A success code with no object counts as a failure too, and the reference is left empty
    // either way.
    HRESULT result = g_creator(progId, iid, reinterpret_cast<void**>(object.Receive()));
    if (SUCCEEDED(result) && object) return true;
    object.Reset();
    return false;
}

// The link is withdrawn before it is destroyed, so no wrapper can pick up a dangling pointer. Also
// used after a partial creation, when some references are still empty.
void ReleaseObjects() {
    SetReadyCoreLink(nullptr);
    g_link.reset();
    objOutStream.Reset();
    objInStream.Reset();
    objCore.Reset();
}

// The executable's folder as a folder name (no trailing separator) and the log beside it, the
// same path text the core makes for its own lines, so that both land in one buffer.
std::wstring CoreLogPath() {
    std::wstring folder = ExecutableFolder();
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder + kLogFileAfterFolder;
}

class Bstr {
public:
    explicit Bstr(const std::wstring& text) : m_value(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { SysFreeString(m_value); }
    // A copy would free the same BSTR twice.
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR Get() const { return m_value; }

private:
    BSTR m_value;
};

}  // namespace

void SetCoreObjectCreator(CoreObjectCreator creator) { g_creator = creator ? creator : &CreateByProgId; }

ComRef<IStreamData> NewStreamData() {
    ComRef<IStreamData> stream;
    Create(AlmacoreIds::kProgIdStreamData, AlmacoreIds::kIidIStreamData, stream);
    return stream;
}

bool IsSelfRegisterAllowed() { return IsVersionLess(GetWindowsVersion(), g_verWinVista); }

bool CreateCoreObjects() {
    // Creation stops at the first failure, so the later objects may never have been tried.
    bool created = Create(AlmacoreIds::kProgIdAlmCore, AlmacoreIds::kIidIAlmCore, objCore) &&
                   Create(AlmacoreIds::kProgIdStreamData, AlmacoreIds::kIidIStreamData, objInStream) &&
                   Create(AlmacoreIds::kProgIdStreamData, AlmacoreIds::kIidIStreamData, objOutStream);
    if (!created) ReleaseObjects();
    return created;
}

bool TryCreateCoreObjects() {
    if (CreateCoreObjects()) return true;
    // Not registered (or registered elsewhere): register the library of the program folder
    // once, and try again only after regsvr32 has ended.
    RunRegsvr32(ExecutableFolder() + kCoreLibrary, false);
    // The result of regsvr32 is not looked at; this second attempt alone decides.
    return CreateCoreObjects();
}

void ReleaseCoreObjects(VBool mode) {
    ReleaseObjects();
    // Any mode but kTrue, and any system from Vista on, ends here with the registrations left as
    // they are.
    if (mode != kTrue || !IsSelfRegisterAllowed()) return;
    // Running from its folder before Vista leaves nothing registered behind.
    RunRegsvr32(ExecutableFolder() + kCoreLibrary, true);
    if (blUnregisterAtExit) RegisterThirdPartCtrls(kFalse);
}

bool IsCoreReady() { return blCoreReady; }

ClientStatus CoreInitialize(HWND hwnd, const std::wstring& productName, CoreCallback callback) {
    if (blCoreReady) return kCoreAlreadyStarted;
    // RegisterThirdPartCtrls(kTrue) has to run first, since it is what sets this flag.
    if (!blCtrlsRegistered) return kClientFailure;
    if (!TryCreateCoreObjects()) return kCoreObjectsNotCreated;
    // Set before Initialize, so a log line written while the core is starting already has its
    // path.
    strCoreLogPath = CoreLogPath();

    VARIANT actProc;
    VariantInit(&actProc);
    actProc.vt = VT_I4;
    actProc.lVal = static_cast<LONG>(reinterpret_cast<uintptr_t>(callback));
    Bstr product(productName);
    long status = static_cast<long>(kClientFailure);
    HRESULT result = objCore->Initialize(static_cast<long>(reinterpret_cast<uintptr_t>(hwnd)), product.Get(), actProc,
                                         &status);
    // A failed call overrides whatever status was written, so a 0 left there cannot pass for a
    // start.
    if (FAILED(result)) status = static_cast<long>(kClientFailure);
    if (status != 0) {
        // Releases as an explicit exit does, which before Vista also undoes the library's
        // registration.
        ReleaseCoreObjects(kTrue);
        return static_cast<ClientStatus>(status);
    }
    // Reached only on status 0. Until the link is published the wrappers answer 2003, even to a
    // callback that arrives during Initialize.
    g_link.reset(new ComCoreLink(objCore.Get(), objInStream.Get(), objOutStream.Get(), &NewStreamData));
    SetReadyCoreLink(g_link.get());
    blCoreReady = true;
    return 0;
}

void CoreFinalize(VBool mode) {
    if (!blCoreReady) return;
    // Finalize needs the live object, so it comes before the release. The cleared flag makes a
    // second call do nothing and allows a new start.
    objCore->Finalize();
    blCoreReady = false;
    ReleaseCoreObjects(mode);
}

void CoreLogWrite(const std::wstring& text) {
    std::wstring line = TrimSpaces(text);
    std::wstring path = TrimSpaces(strCoreLogPath);
    // The object is tested rather than the ready flag, so lines can be logged during Initialize
    // and Finalize. The text "  started " is logged as "CLIENT:started".
    if (line.empty() || path.empty() || !objCore) return;
    Bstr pathValue(path), lineValue(L"CLIENT:" + line);
    objCore->LogWrite(pathValue.Get(), lineValue.Get());
}

}  // namespace CoreClient
