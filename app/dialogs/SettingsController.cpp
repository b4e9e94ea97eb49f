/*
 * Opens, resets and closes the settings dialog's parts around one session of working records. Load
 * sets the parts up in a fixed order and notes the successes in flags, which later decide what
 * ReleaseParts takes down. The session is marked loaded only after the last step has succeeded;
 * until then Reset, the colour mode switch and the batch command have no effect. Apply and Undo
 * hand over to the session.
 */
#include "SettingsController.h"

namespace Dialogs {

// Stored rules that the list refuses are replaced by the built-in ones, so they alone do not stop
// the dialog from opening. The status is that of the last attempt.
Status SettingsController::FillPriority(SettingsParts& parts) {
    const CoreClient::DisplayStatus& working = m_session.Working();
    Status status = parts.FillPriorityList(working.m_strFestaRestrainRule, working.m_strFestaEnableList);
    if (status != 0) status = parts.FillPriorityList(kDefaultRestrainRule, kDefaultEnableList);
    m_priorityList = status == 0;
    return status;
}

Status SettingsController::Load(SettingsParts& parts, const std::wstring& flagsPath, CoreClient::CoreStream* flagsBytes) {
    if (m_session.Loaded()) return 0;
    Status status = m_session.Load();
    if (status != 0) return status;
    const CoreClient::FontColorDesc& colors = m_session.Working().m_stFontColorDesc;
    m_flags = flagsBytes ? LoadSettingsFlags(flagsPath, *flagsBytes, colors) : DefaultSettingsFlags(colors);

    // From here a step runs only while status is still 0, so the first failure skips the rest and
    // its code reaches the caller.
    status = parts.SetUpPageList();
    m_pageList = status == 0;
    if (status == 0) {
        status = parts.SetUpColorList(m_flags.commonOnly, colors, m_flags.customColors);
        m_colorList = status == 0;
    }
    if (status == 0) status = FillPriority(parts);
    if (status == 0) {
        parts.FillGeneralPage(GeneralChecksFromRecords(m_session.Working(), m_session.Config()));
        status = parts.SetUpHotkeyPage();
        m_hotkeyPage = status == 0;
    }
    if (status == 0) status = parts.LoadHotkeyPage(false);
    if (status != 0) {
        // Nothing set up here may outlive a failed opening: a frame left subclassed would be
        // destroyed under its renderer, and the next opening would find it "set up".
        ReleaseParts(parts);
        m_session.Clear();
        m_flags = SettingsFlags();
        return status;
    }
    m_session.SetLoaded();
    m_counter.Restart();
    return 0;
}

// Also serves a Load that stopped halfway, since a flagged part is released only if it was set up.
// Clearing the flags afterwards keeps a second call from releasing a part twice.
void SettingsController::ReleaseParts(SettingsParts& parts) {
    if (m_hotkeyPage) parts.ReleaseHotkeyPage();
    if (m_pageList) parts.ReleasePageList();
    if (m_colorList) parts.ReleaseColorList();
    parts.ClearFontPage();
    if (m_priorityList) parts.EmptyPriorityList();
    m_hotkeyPage = m_pageList = m_colorList = m_priorityList = false;
    m_fontPageFilled = false;
}

void SettingsController::Unload(SettingsParts& parts, const std::wstring& flagsPath, CoreClient::CoreStream* flagsBytes) {
    if (m_session.Loaded()) {
        if (m_hotkeyPage) parts.ReleaseHotkeyPage();
        // Dropped at once, so that ReleaseParts below does not release the page again.
        m_hotkeyPage = false;
        // The custom colours live in the list, so they are fetched before the save and before the
        // list is released.
        if (m_colorList) parts.ReadCustomColors(m_flags.customColors);
        if (flagsBytes) SaveSettingsFlags(flagsPath, *flagsBytes, m_flags);
    }
    ReleaseParts(parts);
    m_session.Clear();
    m_flags = SettingsFlags();
    m_flags.commonOnly = false;
    m_counter.Stop();
}

Status SettingsController::Reset(SettingsParts& parts) {
    if (!m_session.Loaded()) return kSettingsFailure;
    Status status = m_session.LoadDefaults();
    if (status != 0) return status;
    const CoreClient::FontColorDesc& colors = m_session.Working().m_stFontColorDesc;
    // The custom colours are not reset: they are read out before the release and passed to the new
    // list. If no list is set up, the fill below is still tried.
    if (m_colorList) parts.ReadCustomColors(m_flags.customColors);
    if (m_colorList) parts.ReleaseColorList();
    status = parts.SetUpColorList(m_flags.commonOnly, colors, m_flags.customColors);
    m_colorList = status == 0;
    if (status != 0) return status;
    if (m_priorityList) parts.EmptyPriorityList();
    status = FillPriority(parts);
    if (status != 0) return status;
    parts.FillGeneralPage(GeneralChecksFromRecords(m_session.Working(), m_session.Config()));
    if (m_fontPageFilled) parts.SelectFonts(colors);
    if (m_hotkeyPage) {
        parts.ClearHotkeyPage();
        // Here true asks for the shipped hotkeys, where Load passes false.
        status = parts.LoadHotkeyPage(true);
        if (status != 0) return status;
    }
    StartPreview();
    return 0;
}

bool SettingsController::SwitchColorMode(SettingsParts& parts, SettingsPages& pages) {
    if (!m_session.Loaded() || !m_colorList) return false;
    CoreClient::FontColorDesc& colors = m_session.Working().m_stFontColorDesc;
    // Edits made in the list are copied to the working record first, because the refill takes its
    // colours from there. If the reading fails, the list and mode stay as they are.
    if (pages.ReadColorList(colors) != 0) return false;
    parts.ReadCustomColors(m_flags.customColors);
    parts.ReleaseColorList();
    m_colorList = false;
    m_flags.commonOnly = !m_flags.commonOnly;
    if (parts.SetUpColorList(m_flags.commonOnly, colors, m_flags.customColors) == 0) {
        m_colorList = true;
        return true;
    }
    // The list is never left empty: the mode that worked before is filled again.
    m_flags.commonOnly = !m_flags.commonOnly;
    m_colorList = parts.SetUpColorList(m_flags.commonOnly, colors, m_flags.customColors) == 0;
    return false;
}

// With batchCleared true this call checks every entry and sets the flag to false; the next call
// clears them all and sets it to true again.
void SettingsController::BatchEnable(SettingsParts& parts) {
    if (!m_session.Loaded()) return;
    parts.SetAllPrioritiesEnabled(m_flags.batchCleared);
    m_flags.batchCleared = !m_flags.batchCleared;
}

Status SettingsController::Apply(bool preview, SettingsPages& pages, SettingsMainView& main) {
    // A final apply cancels the pending preview, while a preview leaves the counter alone.
    if (!preview) m_counter.Stop();
    return m_session.Apply(preview, pages, main);
}

void SettingsController::Undo(SettingsPages& pages, SettingsMainView& main) {
    m_counter.Stop();
    m_session.Undo(pages, main);
}

}  // namespace Dialogs
