/*
 * Month and year steps go to the month view, today's month comes from a redraw with true, and the
 * width command goes to ResetDisplayWidth; a command outside these six falls through to default
 * and does nothing.
 */
#include "CtrlPanelCommands.h"

#include "AppMainMonth.h"
#include "MainWindowWidth.h"

namespace Velmora {

void RunMonthCommand(PanelCommand command) {
    switch (command) {
    case PanelCommand::PrevMonth:
        ShowPrevMonth();
        break;
    case PanelCommand::NextMonth:
        ShowNextMonth();
        break;
    case PanelCommand::PrevYear:
        ShowPrevYear();
        break;
    case PanelCommand::NextYear:
        ShowNextYear();
        break;
    case PanelCommand::ShowToday:
        RedrawMonthView(true);
        break;
    case PanelCommand::ResetWidth:
        ResetDisplayWidth();
        break;
    default:
        break;
    }
}

}  // namespace Velmora
