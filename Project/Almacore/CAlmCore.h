// The core's COM class. It holds no state of the core: each call converts its arguments and
// goes to the process-wide core object.
#pragma once
#include "Almacore_h.h"
#include "DispatchObject.h"

namespace AlmacoreServer {

class CAlmCore : public CDispatchObject<IAlmCore> {
public:
    static HRESULT Create(REFIID iid, void** object);

    STDMETHODIMP Initialize(LONG lngHwnd, BSTR strProductName, VARIANT ActProc, LONG* plngRet) override;
    STDMETHODIMP Action(LONG lngActCode, VARIANT inPara, VARIANT outPara, LONG* plngRet) override;
    STDMETHODIMP Finalize() override;
    STDMETHODIMP LogWrite(BSTR strLogPath, BSTR strLogText) override;

private:
    CAlmCore();
};

}  // namespace AlmacoreServer
