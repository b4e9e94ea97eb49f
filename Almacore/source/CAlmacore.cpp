/*
 * Carries requests and events between the core and its host program, and wraps some window,
 * registry and path calls of the platform layer. Requests run under m_coreLock, which the same
 * thread may take again. PostEvent instead stores the bytes in m_events under m_eventLock and
 * posts a message with the code and id, and TakeEvent later exchanges that pair for the bytes. The
 * locks are separate, so posting an event does not wait for a running action.
 */
#include "CAlmacore.h"

#include "common/ActionCodes.h"
#include "common/WindowMessages.h"
#include "StrUtil.h"

namespace Calendar {

CAlmacore& CAlmacore::Instance() {
    static CAlmacore core;
    return core;
}

Status CAlmacore::Action(int32_t code, CByteStream& in, CByteStream& out) {
    if (!m_initialized) return kNotInitialized;
    CAutoLock hold(m_coreLock);
    return DispatchAction(*this, code, in, out);
}

Status CAlmacore::PostEvent(int32_t code, const CByteStream& stream) {
    if (!m_initialized) return kNotInitialized;
    // Read once, so that the window tested is also the one posted to.
    Platform::WindowHandle window = m_hostWindow;
    if (!window) return kNoHostWindow;
    PendingEvent event;
    try {
        event.bytes = stream.Bytes();  // every byte, whatever the read offset
    } catch (...) {
        return kNoEventMemory;
    }
    event.code = code;
    uint32_t id;
    {
        std::lock_guard<std::mutex> hold(m_eventLock);
        // Ids are never 0: WM_CORE_NOTIFY with lParam 0 belongs to the main program.
        if (++m_nextEventId == 0) ++m_nextEventId;
        id = event.id = m_nextEventId;
        try {
            // Queued before the message is posted: the GUI thread may handle it at once and must
            // find the event.
            m_events.push_back(std::move(event));
        } catch (...) {
            return kNoEventMemory;
        }
    }
    // Posted with m_eventLock released. The cast through uint32_t keeps a negative code from being
    // sign-extended in a 64-bit wParam: -1 travels as 0xFFFFFFFF.
    if (!Platform::PostMessageTo(window, WM_CORE_NOTIFY, static_cast<uintptr_t>(static_cast<uint32_t>(code)),
                                 static_cast<intptr_t>(id))) {
        // Fetched first, before the lock and the erase can disturb the last error.
        Status error = Platform::LastError();
        std::lock_guard<std::mutex> hold(m_eventLock);
        // Searched by id, since other threads may have added or removed events while the lock was
        // free; one already gone is no error.
        for (auto it = m_events.begin(); it != m_events.end(); ++it) {
            if (it->id == id) {
                m_events.erase(it);
                break;
            }
        }
        return error;
    }
    return kOk;
}

bool CAlmacore::TakeEvent(uint32_t id, int32_t code, CByteStream& stream) {
    std::lock_guard<std::mutex> hold(m_eventLock);
    for (auto it = m_events.begin(); it != m_events.end(); ++it) {
        // Both must match; otherwise the event stays queued and the stream untouched. A match is
        // removed, so its bytes are handed out once.
        if (it->id == id && it->code == code) {
            stream.Clear();
            stream.Bytes().swap(it->bytes);
            m_events.erase(it);
            return true;
        }
    }
    return false;
}

size_t CAlmacore::PendingEventCount() {
    std::lock_guard<std::mutex> hold(m_eventLock);
    return m_events.size();
}

void CAlmacore::DropPendingEvents() {
    std::lock_guard<std::mutex> hold(m_eventLock);
    // Messages already posted for these events can still arrive, and TakeEvent then answers false
    // for them.
    m_events.clear();
}

Status CAlmacore::GetOSVersion(uint32_t& major, uint32_t& minor) {
    if (!m_initialized) return kNotInitialized;
    uint32_t version = Platform::GetVersionRaw();
    // The lowest byte is the major number and the next one the minor: 0x0106 gives 6 and 1.
    major = version & 0xFF;
    minor = (version >> 8) & 0xFF;
    return kOk;
}

std::string CAlmacore::GetModulePath(int fullPath) {
    std::string path = Platform::ExecutablePath();
    CStrUtil::Instance().StripChars(path, 1, kStripAll);
    if (path.empty() || fullPath) return path;
    std::string folder;
    if (CStrUtil::Instance().DirectoryOf(path, folder) != kOk) return path;
    return folder;
}

Status CAlmacore::GetHostWindowRect(int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (!Platform::GetWindowRectOf(m_hostWindow, left, top, right, bottom)) return Platform::LastError();
    if (x) *x = left;
    if (y) *y = top;
    if (width) *width = right >= left ? right - left : left - right;
    if (height) *height = bottom >= top ? bottom - top : top - bottom;
    return kOk;
}

Status CAlmacore::ModifyStyle(int index, uint32_t bits, int set) {
    if (index != Platform::kWindowStyle && index != Platform::kExtendedStyle) return kBadStyleIndex;
    Platform::StyleIndex which = static_cast<Platform::StyleIndex>(index);
    uint32_t value = 0;
    if (!Platform::ReadWindowStyle(m_hostWindow, which, value)) return Platform::LastError();
    // Only 1 sets the bits; another value clears them. With value 5 and bits 4, setting gives 5
    // and clearing gives 1, so the remaining bits survive.
    uint32_t changed = set == 1 ? (value | bits) : (value & ~bits);
    if (!Platform::WriteWindowStyle(m_hostWindow, which, changed)) return Platform::LastError();
    return kOk;
}

Status CAlmacore::ModifyHostStyle(uint32_t bits, int set) { return ModifyStyle(Platform::kWindowStyle, bits, set); }

Status CAlmacore::ModifyHostExStyle(uint32_t bits, int set) {
    return ModifyStyle(Platform::kExtendedStyle, bits, set);
}

int CAlmacore::FileExists(const std::string& path) { return Platform::FileExists(path) ? 1 : 0; }

Status CAlmacore::SetAutoRun(int enable, int currentUser) {
    static const char kRunKey[] = "Software\\Microsoft\\windows\\currentVersion\\Run\\";
    Platform::RegistryKey key = 0;
    bool created = false;
    Status status = Platform::RegistryOpenOrCreate(currentUser == 1 ? Platform::kCurrentUser : Platform::kLocalMachine,
                                                   kRunKey, key, created);
    if (status != kOk) return status;
    const std::string name = m_productName;
    if (created) {
        Platform::RegistryClose(key);
        return kGenericFailure;
    }
    // Makes both directions repeatable: enabling leaves a value that is there as it is, and
    // disabling one that is absent succeeds.
    bool exists = Platform::RegistryValueExists(key, name);
    if (enable) {
        if (exists) {
            status = kOk;
        } else {
            std::string path = GetModulePath(1);
            // Quoted, so that a path with blanks cannot be read as another program's.
            status = path.empty() ? kNoModulePath : Platform::RegistrySetString(key, name, "\"" + path + "\"");
        }
    } else {
        status = exists ? Platform::RegistryDeleteValue(key, name) : kOk;
    }
    Platform::RegistryClose(key);
    return status;
}

Status CAlmacore::OpenHelpFile(const std::string& path, Platform::WindowHandle* window) {
    if (path.empty()) return kEmptyHelpPath;
    Platform::WindowHandle help = Platform::ShowHtmlHelp(m_hostWindow, path);
    if (!help) return kNoHelpWindow;
    if (window) *window = help;
    return kOk;
}

}  // namespace Calendar
