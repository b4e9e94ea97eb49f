#include "CtrlPanelLinks.h"

#include "ErrCodes.h"
#include "MainWindowWidth.h"

namespace Velmora {

// The month grid joins the program later: until then the month steps, the shown month and the
// cells have nothing to act on, and no date has a text (so no tip shows).
void RunMonthCommand(PanelCommand command) {
    switch (command) {
    case PanelCommand::ResetWidth:
        ResetDisplayWidth();
        break;
    default:
        break;
    }
}

void GetShownMonthOfView(int32_t& year, uint8_t& month) {
    year = 0;
    month = 0;
}

bool GetCellDayOfView(int, int& day) {
    day = 0;
    return false;
}

uint32_t GetDateInfoTextOfView(int32_t, uint8_t, uint8_t, std::wstring& text) {
    text.clear();
    return CoreClient::kClientFailure;
}

}  // namespace Velmora
