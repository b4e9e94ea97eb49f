// The settings dialog's module state and its operations apart from the window: loading and
// unloading with each list and page set up and released by its own flag, the reset, the
// colour-list mode switch, the batch command and the preview delay. The window supplies its
// lists and pages through SettingsParts and SettingsPages.
#pragma once
#include <string>

#include "SettingsSession.h"

namespace Dialogs {

// The dialog's lists and pages as loading, reset and unloading see them.
class SettingsParts {
public:
    virtual ~SettingsParts() {}
    // The page list filled and drawn, item 0 selected and page 0 shown.
    virtual Status SetUpPageList() = 0;
    virtual void ReleasePageList() = 0;
    virtual Status SetUpColorList(bool commonOnly, const CoreClient::FontColorDesc& colors,
                                  const uint32_t (&custom)[kCustomColorCount]) = 0;
    // The colour list's custom colours (only called while it is set up).
    virtual void ReadCustomColors(uint32_t (&custom)[kCustomColorCount]) = 0;
    virtual void ReleaseColorList() = 0;
    virtual Status FillPriorityList(const std::wstring& order, const std::wstring& enable) = 0;
    virtual void EmptyPriorityList() = 0;
    virtual void SetAllPrioritiesEnabled(bool enabled) = 0;
    virtual void FillGeneralPage(const GeneralChecks& checks) = 0;
    // The font boxes show the record's names (only while the font page is filled).
    virtual void SelectFonts(const CoreClient::FontColorDesc& colors) = 0;
    virtual void ClearFontPage() = 0;
    virtual Status SetUpHotkeyPage() = 0;
    virtual Status LoadHotkeyPage(bool shippedDefaults) = 0;
    virtual void ClearHotkeyPage() = 0;
    virtual void ReleaseHotkeyPage() = 0;
};

class SettingsController {
public:
    // Records, flags file (`flagsBytes` a fresh stream, or null: the defaults), then every list
    // and page; a failure releases what was set up and is returned. 0 when loaded already.
    Status Load(SettingsParts& parts, const std::wstring& flagsPath, CoreClient::CoreStream* flagsBytes);
    // Saves the flags file (when loaded), releases every part that is set up, clears the state.
    void Unload(SettingsParts& parts, const std::wstring& flagsPath, CoreClient::CoreStream* flagsBytes);
    // Every page to the core's defaults; the failure's status (the caller shows it).
    Status Reset(SettingsParts& parts);
    // The colour list in the other mode; a failure of the new fill fills the previous mode
    // again. False when it failed.
    bool SwitchColorMode(SettingsParts& parts, SettingsPages& pages);
    // Every check mark to the batch flag, then the flag toggles.
    void BatchEnable(SettingsParts& parts);

    // The preview delay: restart on a change; true on the tick that previews.
    void StartPreview() {
        if (m_session.Loaded()) m_counter.Restart();
    }
    bool PreviewTick() { return m_counter.Tick(); }
    void StopPreview() { m_counter.Stop(); }
    bool PreviewPending() const { return m_counter.Running(); }

    Status Apply(bool preview, SettingsPages& pages, SettingsMainView& main);
    void Undo(SettingsPages& pages, SettingsMainView& main);

    bool Loaded() const { return m_session.Loaded(); }
    SettingsSession& Session() { return m_session; }
    const SettingsFlags& Flags() const { return m_flags; }
    bool FontPageFilled() const { return m_fontPageFilled; }
    void SetFontPageFilled() { m_fontPageFilled = true; }

private:
    Status FillPriority(SettingsParts& parts);
    void ReleaseParts(SettingsParts& parts);

    SettingsSession m_session;
    SettingsFlags m_flags;
    PreviewCounter m_counter;
    bool m_fontPageFilled = false;
    // What is set up, each released by its own flag.
    bool m_pageList = false, m_colorList = false, m_priorityList = false, m_hotkeyPage = false;
};

}  // namespace Dialogs
