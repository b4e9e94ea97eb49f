// Owns the current hotkey set, registers it on the host window, keeps User\Hotkeys.xml in
// step with it and turns WM_HOTKEY into the hotkey's event for the main program.
#pragma once
#include <cstdint>
#include <string>

#include "CHotkeyInfo.h"
#include "HotkeyRegistrar.h"
#include "common/Statuses.h"
#include "common/WireRows.h"

namespace Calendar {

class IAlmacore;

// How a new set is applied when part of it fails.
enum HotkeyApplyMode {
    kApplyAllOrNothing = 0,  // undo everything: the previous set stays current and registered
    kApplyKeepGoing = 1,     // keep what registered, write the file, the new set becomes current
};

class CHotkeyManager {
public:
    static const uint32_t kFirstHotkeyId = 0xC000;
    static const uint32_t kLastHotkeyId = 0xFFFF;

    static CHotkeyManager& Instance();

    Status Init(IAlmacore* core);
    void Uninit();
    Status SetRows(const HotkeyRows& rows, HotkeyFailRows& failed, int mode);
    Status Reapply(HotkeyFailRows& failed, int mode);
    Status UnregisterAll();
    Status GetRows(HotkeyRows& rows, int defaults);
    Status QueryRegistered(uint32_t key, uint32_t modifiers, int& registered);
    // WM_HOTKEY: 0 when handled.
    Status OnHotkey(uintptr_t wParam, intptr_t lParam);

    bool IsInitialized() const { return m_initialized; }
    const CHotkeyInfoSet& CurrentSet() const { return m_current; }
    const std::string& UserFilePath() const { return m_userFilePath; }

    // Tests drive the manager with a registrar that fails on purpose; null restores the system's.
    void SetRegistrarForTesting(IHotkeyRegistrar* registrar);

private:
    CHotkeyManager();

    Status ApplySet(CHotkeyInfoSet& newSet, HotkeyFailRows& failed, int mode);
    // Undoes a failed all-or-nothing apply; `failure` is what made it fail.
    Status RollBack(CHotkeyInfoSet& newSet, bool currentWasRegistered, Status failure);
    Status RegisterSet(CHotkeyInfoSet& set, HotkeyFailRows& failed);
    Status UnregisterSet(CHotkeyInfoSet& set);
    Status RegisterOne(const CHotkeyInfoKey& key, CHotkeyInfo& info);
    Status UnregisterOne(CHotkeyInfo& info);
    Status LoadStartSet(const std::string& folder);
    Status SaveSet(const CHotkeyInfoSet& set, const std::string& path);

    bool m_initialized;
    IAlmacore* m_core;
    IHotkeyRegistrar* m_registrar;
    CHotkeyInfoSet m_current;
    std::string m_userFilePath;
};

}  // namespace Calendar
