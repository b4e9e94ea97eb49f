// The start-up and shut-down steps that talk to the core through its client.
#pragma once
#include <cstdint>
#include <string>

#include "AppMain.h"

namespace Velmora {

#ifndef VELMORA_WITHOUT_CORE
Status StepCoreInitialize();
Status StepLoadSettings();
Status StepDecideFlatStyle();
Status StepCheckActiveDesktop();
Status StepRegisterHotkeys();
Status StepGetSolarYearRange();
Status StepSetAutoStart();

void TurnAutoStartOffAtExit();
Status SaveDisplayStatusAtExit();
void FinalizeCoreAtExit(ExitMode mode);

// The program's folder as the core names it; empty when it cannot.
std::wstring ProgramFolder(const std::wstring& program);
#endif

}  // namespace Velmora
