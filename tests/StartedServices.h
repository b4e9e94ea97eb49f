// The services that the core's start-up starts and that outlive its stop on purpose: tests
// that start the core on a program folder of their own start them afresh.
#pragma once
#include "BottomWindowHook.h"
#include "CFestaManager.h"
#include "CLunarTable.h"
#include "DesktopPlacement.h"

namespace TestSupport {

inline void ResetStartedServices() {
    Calendar::CLunarTable::Instance().ResetForTesting();
    Calendar::CFestaManager::Instance().ResetForTesting();
    Calendar::CDesktopPlacement::Instance().ResetForTesting();
    Calendar::ResetBottomWindowHookForTesting();
}

}  // namespace TestSupport
