/*
 * Keeps one current set of hotkeys in memory, registers it with the system through a replaceable
 * registrar and mirrors it to a user file. Init only loads a set; nothing is registered until
 * SetRows or Reapply sends one through ApplySet, which releases the old set, then registers and
 * saves the new one, rolling back or carrying on when a step fails. OnHotkey looks incoming
 * messages up in that same current set. The mark and id on each entry record what the system
 * holds, so they change only together with a registrar call or on a fresh copy.
 */
#include "CHotkeyManager.h"

#include "CAlmacore.h"
#include "Log.h"
#include "StrUtil.h"

namespace Calendar {

namespace {
// Both paths are joined to GetModulePath(0) by plain concatenation, so that folder has to end in a
// separator.
const char kUserFile[] = "User\\Hotkeys.xml";
const char kDefaultsFile[] = "Data\\Hotkeys.xml";

HotkeyFailRow FailRowOf(const CHotkeyInfoKey& key, const CHotkeyInfo& info, Status status) {
    HotkeyFailRow fail;
    fail.row.virtualKey = key.m_dwKey;
    fail.row.modifiers = key.m_dwShift;
    fail.row.action = info.m_dwActionCode;
    fail.row.parameters = info.m_strParams;
    fail.status = status;
    return fail;
}
}  // namespace

CHotkeyManager& CHotkeyManager::Instance() {
    static CHotkeyManager manager;
    return manager;
}

CHotkeyManager::CHotkeyManager()
    : m_initialized(false), m_core(nullptr), m_registrar(&SystemHotkeyRegistrar()) {}

// Swap registrars only while nothing is registered: UnregisterOne asks whichever registrar is set
// at that moment, and a new one knows nothing of ids the previous one took.
void CHotkeyManager::SetRegistrarForTesting(IHotkeyRegistrar* registrar) {
    m_registrar = registrar ? registrar : &SystemHotkeyRegistrar();
}

Status CHotkeyManager::Init(IAlmacore* core) {
    if (m_initialized) return kHotkeyManagerStarted;
    if (!core) return kNoCoreObject;
    std::string folder = core->GetModulePath(0);
    // Set before LoadStartSet, which both reads this path and may write the defaults to it.
    m_userFilePath = folder + kUserFile;
    Status status = LoadStartSet(folder);
    if (status != kOk) {
        m_userFilePath.clear();
        m_current.Clear();
        return status;
    }
    m_core = core;
    m_initialized = true;
    return kOk;
}

// The user's set when it loads and is valid; otherwise the shipped defaults. Only a missing
// user file is created from them: a damaged one stays on disk untouched until the next
// successful save, like every other settings file.
Status CHotkeyManager::LoadStartSet(const std::string& folder) {
    bool userFileExists = Platform::FileExists(m_userFilePath);
    if (userFileExists) {
        CHotkeyInfoSet user;
        Status status = user.LoadFromFile(m_userFilePath);
        if (status == kOk) status = user.Check();
        if (status == kOk) {
            m_current = user;
            m_current.ClearRegistration();
            return kOk;
        }
        // Taking an invalid set as current would make every later apply fail on it.
        ALM_LOG("ERR:Unusable hotkey file, shipped defaults used instead,errCode:%u,filepath:%s", status,
                m_userFilePath.c_str());
    }
    CHotkeyInfoSet defaults;
    Status status = defaults.LoadFromFile(folder + kDefaultsFile);
    if (status == kOk) status = defaults.Check();
    if (status != kOk) return status;
    m_current = defaults;
    m_current.ClearRegistration();
    // A failed write is returned and makes Init fail, although the defaults themselves loaded and
    // passed Check.
    if (!userFileExists) return SaveSet(m_current, m_userFilePath);
    return kOk;
}

void CHotkeyManager::Uninit() {
    if (!m_initialized) return;
    m_userFilePath.clear();
    // Has to come before m_core is dropped, because UnregisterOne needs the host window. Failures
    // are logged in UnregisterSet and do not stop the shutdown.
    UnregisterSet(m_current);
    m_current.Clear();
    m_core = nullptr;
    m_initialized = false;
}

// The failed rows are cleared in RegisterSet, so a return before that point, such as a set that
// does not pass Check, leaves the caller's list as it was. Judge the outcome by the status first.
Status CHotkeyManager::SetRows(const HotkeyRows& rows, HotkeyFailRows& failed, int mode) {
    if (!m_initialized) return kHotkeyManagerNotStarted;
    CHotkeyInfoSet newSet;
    newSet.ImportRows(rows);
    return ApplySet(newSet, failed, mode);
}

Status CHotkeyManager::Reapply(HotkeyFailRows& failed, int mode) {
    if (!m_initialized) return kHotkeyManagerNotStarted;
    CHotkeyInfoSet copy = m_current;
    // ApplySet refuses a set with registered entries, so the copy drops its marks. m_current keeps
    // its own, which ApplySet needs to release the old registrations.
    copy.ClearRegistration();
    return ApplySet(copy, failed, mode);
}

// The entries stay in m_current and only lose their registration, so a later Reapply can bring
// them back.
Status CHotkeyManager::UnregisterAll() {
    if (!m_initialized) return kHotkeyManagerNotStarted;
    return UnregisterSet(m_current);
}

Status CHotkeyManager::GetRows(HotkeyRows& rows, int defaults) {
    if (!m_initialized) return kHotkeyManagerNotStarted;
    if (defaults != 1) {
        m_current.ExportRows(rows);
        return kOk;
    }
    CHotkeyInfoSet shipped;
    Status status = shipped.LoadFromFile(m_core->GetModulePath(0) + kDefaultsFile);
    if (status != kOk) return status;
    shipped.ExportRows(rows);
    return kOk;
}

Status CHotkeyManager::QueryRegistered(uint32_t key, uint32_t modifiers, int& registered) {
    if (!m_initialized) return kHotkeyManagerNotStarted;
    auto found = m_current.m_mapHotkeyInfos.find(CHotkeyInfoKey(key, modifiers));
    if (found == m_current.m_mapHotkeyInfos.end()) return kNoSuchHotkey;
    registered = found->second.m_registered;
    return kOk;
}

Status CHotkeyManager::OnHotkey(uintptr_t wParam, intptr_t lParam) {
    if (!m_initialized) return kHotkeyManagerNotStarted;
    // WM_HOTKEY packs the modifiers in the low word and the virtual key in the high word. Ctrl+F5
    // arrives as 0x00740002, giving key 0x74 and modifiers 2.
    uint32_t bits = static_cast<uint32_t>(lParam);
    CHotkeyInfoKey key(bits >> 16, bits & 0xFFFF);
    auto found = m_current.m_mapHotkeyInfos.find(key);
    // The id must match as well as the combination, so a message still queued from an earlier
    // registration under another id is not taken for the present entry.
    if (found == m_current.m_mapHotkeyInfos.end() || !found->second.IsRegistered() ||
        found->second.m_hotkeyId != wParam)
        return kNoSuchHotkey;
    // A registered entry passed Check; the test stays here because the event code is what
    // the main program trusts.
    if (!IsHotkeyAction(found->second.m_dwActionCode)) return kHotkeyNoAction;
    if (!m_core) return kNoCoreObject;
    CByteStream event;
    event.PutString(found->second.m_strParams);
    return m_core->PostEvent(static_cast<int32_t>(found->second.m_dwActionCode), event);
}

Status CHotkeyManager::ApplySet(CHotkeyInfoSet& newSet, HotkeyFailRows& failed, int mode) {
    Status status = newSet.Check();
    if (status != kOk) return status;
    if (newSet.AnyRegistered()) return kHotkeyEntryRegistered;
    // Read before UnregisterSet clears the marks. RollBack uses it to avoid registering a set that
    // was only loaded or had been released by UnregisterAll.
    bool currentWasRegistered = m_current.AnyRegistered() == 1;
    // The old set goes first because RegisterSet numbers every set from kFirstHotkeyId, so two
    // sets held at once would claim the same ids.
    status = UnregisterSet(m_current);
    if (status != kOk) return status;

    Status result = kOk;
    status = RegisterSet(newSet, failed);
    if (status != kOk) {
        if (mode == kApplyAllOrNothing) return RollBack(newSet, currentWasRegistered, status);
        result = status;
    }
    status = SaveSet(newSet, m_userFilePath);
    if (status != kOk) {
        if (mode == kApplyAllOrNothing) {
            ALM_LOG("ERR:Failed to Save HotkeyInfoSet to File,errCode:%u,filepath:%s", status, m_userFilePath.c_str());
            return RollBack(newSet, currentWasRegistered, status);
        }
        // In keep-going mode a save failure replaces an earlier registration failure in the
        // result; the failed rows still tell which entries did not register. The new set becomes
        // current even though the file was not updated.
        result = status;
    }
    m_current = newSet;
    return result;
}

// Works because m_current is replaced only at the end of ApplySet, so it still holds the previous
// set here. The original failure is returned when the undo succeeds; the two rollback codes mean
// that the system and the previous set may no longer agree.
Status CHotkeyManager::RollBack(CHotkeyInfoSet& newSet, bool currentWasRegistered, Status failure) {
    if (UnregisterSet(newSet) != kOk) return kHotkeyRollbackUnregisterFailed;
    if (!currentWasRegistered) return failure;
    // A separate list, since RegisterSet clears the one it is given and the caller still needs the
    // rows that caused the failure.
    HotkeyFailRows scratch;
    if (RegisterSet(m_current, scratch) != kOk) return kHotkeyRollbackRegisterFailed;
    return failure;
}

// Tries the entries in map order and goes on after a failure, returning the last failing status.
// An entry already marked registered ends the loop at once, since registering it again would lose
// the id the system knows it by.
Status CHotkeyManager::RegisterSet(CHotkeyInfoSet& set, HotkeyFailRows& failed) {
    failed.clear();
    Status status = set.Check();
    if (status != kOk) return status;
    Status result = kOk;
    uint32_t id = kFirstHotkeyId;
    for (auto& entry : set.m_mapHotkeyInfos) {
        CHotkeyInfo& info = entry.second;
        if (info.IsRegistered()) {
            failed.push_back(FailRowOf(entry.first, info, kHotkeyEntryRegistered));
            return kHotkeyEntryRegistered;
        }
        // The range 0xC000 to 0xFFFF gives 16384 ids, so entry 16385 is the first to fail here.
        // The counter is 32 bits wide and can pass 0xFFFF without wrapping back to ids in use.
        if (id > kLastHotkeyId) {
            failed.push_back(FailRowOf(entry.first, info, kHotkeyNoIdLeft));
            result = kHotkeyNoIdLeft;
        } else {
            info.m_hotkeyId = static_cast<uint16_t>(id);
            status = RegisterOne(entry.first, info);
            if (status != kOk) {
                failed.push_back(FailRowOf(entry.first, info, status));
                result = status;
            }
        }
        // Advances after a failure too, so an id depends only on the entry's place in the set.
        ++id;
    }
    return result;
}

// Whatever is registered is unregistered, valid or not: a set that cannot be checked must
// still give its combinations back to the system.
Status CHotkeyManager::UnregisterSet(CHotkeyInfoSet& set) {
    Status result = kOk;
    for (auto& entry : set.m_mapHotkeyInfos) {
        CHotkeyInfo& info = entry.second;
        if (!info.IsRegistered()) continue;
        Status status = UnregisterOne(info);
        if (status != kOk) {
            ALM_LOG("ERR:Failed to Unreg Hotkey,errCode:%u;Key=%u,Shift=%u,ActCode=%u;Params:%s", status,
                    entry.first.m_dwKey, entry.first.m_dwShift, info.m_dwActionCode, info.m_strParams.c_str());
            result = status;
        }
    }
    return result;
}

// The caller assigns m_hotkeyId beforehand. When the registrar refuses, the id is reset to 0, so
// an unregistered entry does not keep an id that was never granted.
Status CHotkeyManager::RegisterOne(const CHotkeyInfoKey& key, CHotkeyInfo& info) {
    Status status = key.Validate();
    if (status == kOk) status = info.Validate();
    if (status != kOk) return status;
    if (info.IsRegistered()) return kHotkeyEntryRegistered;
    if (!m_core) return kNoCoreObject;
    status = m_registrar->Register(m_core->GetHostWindow(), info.m_hotkeyId, key.m_dwShift, key.m_dwKey);
    if (status != kOk) {
        info.m_hotkeyId = 0;
        return status;
    }
    info.m_registered = 1;
    return kOk;
}

Status CHotkeyManager::UnregisterOne(CHotkeyInfo& info) {
    if (!info.IsRegistered()) return kHotkeyEntryNotRegistered;
    if (!m_core) return kNoCoreObject;
    Status status = m_registrar->Unregister(m_core->GetHostWindow(), info.m_hotkeyId);
    if (status != kOk) return status;  // still held by the system: it stays marked registered
    info.ClearRegistration();
    return kOk;
}

// The folder of the user file is made when missing, so that a program folder copied without
// an empty User\ still keeps its hotkeys.
Status CHotkeyManager::SaveSet(const CHotkeyInfoSet& set, const std::string& path) {
    // The result of making the folder is not looked at; SaveToFile's status is the one that
    // reaches the caller.
    std::string folder;
    if (CStrUtil::Instance().DirectoryOf(path, folder) == kOk && !folder.empty() && !Platform::DirectoryExists(folder))
        Platform::MakeDirectory(folder);
    return set.SaveToFile(path);
}

}  // namespace Calendar
