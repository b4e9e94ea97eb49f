// The application configuration's actions: GetAppConfig and SetAppConfig.
#include "Actions.h"
#include "AppConfig.h"

namespace Calendar {

// A request without the byte reads as 0 and so asks for the stored record.
Status OnGetAppConfig(CAlmacore& core, CByteStream& in, CByteStream& out) {
    uint8_t defaults = 0;
    in.GetByte(defaults);
    AppConfigToAnswer(core, defaults != 0).WriteTo(out);
    return kOk;
}

// Nothing is written to the answer; the status is all the caller gets.
Status OnSetAppConfig(CAlmacore& core, CByteStream& in, CByteStream&) {
    CAppConfig record(core);
    record.ReadFrom(in);
    return StoreAppConfig(record);
}

}  // namespace Calendar
