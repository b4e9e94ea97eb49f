// The core's objects, its start and end, the client's log line and the one message box of the
// main program. Everything runs on the main program's OLE-initialised GUI thread.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

#include "ActionStructs.h"
#include "Almacore_h.h"
#include "common/ComRef.h"

namespace CoreClient {

// The callback the core calls with every event and forwarded window message: the event code by
// reference and a VARIANT holding a fresh StreamData object.
typedef LONG(__stdcall* CoreCallback)(LONG* code, VARIANT* stream);

// Starts the core on `hwnd`: 2004 when already started, 0xFFFF0000 when the shadow-label
// control is not available, 1 when the core's objects cannot be created (also after
// registering the library once), else the status of IAlmCore::Initialize (0xFFFF0000 when the
// call itself failed). A failed start releases the objects as an explicit exit does.
ClientStatus CoreInitialize(HWND hwnd, const std::wstring& productName, CoreCallback callback);
// When started: ends the core, then ReleaseCoreObjects(mode). True (-1) for an explicit exit.
void CoreFinalize(VBool mode);
bool IsCoreReady();

// Creates the three objects, registering the core library once in between when the first
// attempt fails.
bool TryCreateCoreObjects();
// Creates the core and the two streams by ProgID, in-process; a partial creation is released.
bool CreateCoreObjects();
// Releases the three objects. Mode True (-1) before Windows 6.0 then also unregisters the core
// library (awaited) and, with blUnregisterAtExit, the shadow-label control.
void ReleaseCoreObjects(VBool mode);
// True before Windows 6.0: a program running from its folder may register its own libraries.
bool IsSelfRegisterAllowed();

// Writes "CLIENT:" and the text, trimmed of blanks, into the core's log; a blank text, or no log
// path yet, writes nothing. Never fails towards its caller.
void CoreLogWrite(const std::wstring& text);

// The main program's message box: the product name of the executable's version block as caption.
int ShowMsgBox(HWND owner, const std::wstring& text, UINT type);

// A new StreamData object of the core (for the byte-file wrappers), or none.
Calendar::ComRef<IStreamData> NewStreamData();
// The byte-file wrappers over a StreamData object of the caller's.
ClientStatus WriteBytesToFile(const std::wstring& path, IStreamData* bytes);
ClientStatus ReadBytesFromFile(const std::wstring& path, IStreamData* bytes);

// Tests put a stand-in in place of COM's creation by ProgID; null puts COM's back.
typedef HRESULT (*CoreObjectCreator)(const wchar_t* progId, REFIID iid, void** object);
void SetCoreObjectCreator(CoreObjectCreator creator);

}  // namespace CoreClient
