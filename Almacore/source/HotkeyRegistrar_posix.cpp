// Natively there is no window system: a table of (window, id) -> combination stands in for it.
#ifndef _WIN32
#include <map>
#include <mutex>
#include <utility>

#include "HotkeyRegistrar.h"

namespace Calendar {

namespace {
class CTableHotkeyRegistrar : public IHotkeyRegistrar {
public:
    Status Register(Platform::WindowHandle window, uint16_t id, uint32_t modifiers, uint32_t virtualKey) override {
        std::lock_guard<std::mutex> hold(m_lock);
        Combination wanted(modifiers, virtualKey);
        for (const auto& held : m_held) {
            if (held.second == wanted) return kHotkeyAlreadyRegistered;
        }
        // Windows replaces the combination of an id that the same window registers again.
        m_held[Owner(window, id)] = wanted;
        return kOk;
    }
    Status Unregister(Platform::WindowHandle window, uint16_t id) override {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_held.erase(Owner(window, id)) ? kOk : kHotkeyNotRegistered;
    }

private:
    typedef std::pair<Platform::WindowHandle, uint16_t> Owner;
    typedef std::pair<uint32_t, uint32_t> Combination;
    std::mutex m_lock;
    std::map<Owner, Combination> m_held;
};
}  // namespace

IHotkeyRegistrar& SystemHotkeyRegistrar() {
    static CTableHotkeyRegistrar registrar;
    return registrar;
}

}  // namespace Calendar
#endif
