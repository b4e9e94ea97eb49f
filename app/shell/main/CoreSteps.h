// The start-up and shut-down steps that talk to the core through its client.
#pragma once
#include <string>

#include "ActionStructs.h"
#include "AppMain.h"
#include "ErrCodes.h"

namespace Velmora {

Status StepCoreInitialize();
Status StepLoadSettings();
Status StepDecideFlatStyle();
Status StepCheckActiveDesktop();
Status StepRegisterHotkeys();
Status StepGetSolarYearRange();
Status StepSetAutoStart();

// The shut-down's steps with the core: auto-start off (explicit exit only), the display status
// saved (after a finished start), the core ended.
void TurnAutoStartOffAtExit();
Status SaveDisplayStatusAtExit();
void FinalizeCoreAtExit(ExitMode mode);

// The program's folder as the core names it; empty when it cannot.
std::wstring ProgramFolder(const std::wstring& program);

// The first and last year the core's lunar table covers.
// The display status the start-up read (step 6); its width, fonts and colours are applied later.
const CoreClient::DisplayStatus& StartupDisplayStatus();
const CoreClient::AppConfig& StartupAppConfig();
int32_t GetMinSolarYear();
int32_t GetMaxSolarYear();

}  // namespace Velmora
