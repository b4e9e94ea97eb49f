// The bridge from the core's events to the main program's callback ActProc.
#pragma once
#include <windows.h>

#include <cstdint>

#include "common/ByteStream.h"

struct IStreamData;

namespace AlmacoreServer {

// The main program's callback: the event code by reference, the stream in a VARIANT by reference.
typedef LONG(__stdcall* ActProcFunction)(LONG* code, VARIANT* stream);

void StoreActProc(LONG address);
void ClearActProc();
bool HasActProc();

// A new StreamData object made in-process (no registration needed) holding a copy of every
// byte of `stream`, read offset 0; the caller owns the one reference. Null when there is no memory.
IStreamData* WrapStreamData(const Calendar::CByteStream& stream);

// The core's event sink: hands one event to ActProc and answers what it returned, or E_FAIL
// when there is no callback or no StreamData object can be made.
uint32_t CallActProc(int32_t code, Calendar::CByteStream& stream);

}  // namespace AlmacoreServer
