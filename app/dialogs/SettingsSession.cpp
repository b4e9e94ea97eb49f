/*
 * Keeps a working copy of the display status and the configuration, and moves them between the
 * core, the dialog's pages and the main window. Load fills the working copies and a backup, and
 * SetLoaded must follow before Apply, LoadDefaults or Undo do anything. Apply reads the pages into
 * the working records, then sends a preview or commits. The record last accepted by the core is
 * remembered, so that Undo and a later commit can tell whether the month shows something else.
 */
#include "SettingsSession.h"

#include "Actions.h"
#include "TextTrim.h"

namespace Dialogs {

using CoreClient::kFalse;
using CoreClient::kTrue;

namespace {
const wchar_t kCommitFailed[] = L"提交应用程序配置信息失败";
const wchar_t kUndoFailed[] = L"撤销预览效果失败";
}  // namespace

// Success leaves m_loaded false, because Clear resets it and nothing here sets it; the caller does
// so with SetLoaded.
Status SettingsSession::Load() {
    Clear();
    Status status = CoreClient::GetDisplayStatus(m_working, kFalse);
    if (status == 0) status = CoreClient::GetAppConfig(m_config, kFalse);
    if (status != 0) {
        Clear();
        return status;
    }
    m_backup = m_working;
    return 0;
}

Status SettingsSession::LoadDefaults() {
    if (!m_loaded) return kSettingsFailure;
    Status status = CoreClient::GetDisplayStatus(m_working, kTrue);
    if (status == 0) status = CoreClient::GetAppConfig(m_config, kTrue);
    return status;
}

void SettingsSession::Clear() {
    CoreClient::InitDisplayStatus(m_working);
    CoreClient::InitDisplayStatus(m_backup);
    CoreClient::InitDisplayStatus(m_lastPreviewed);
    CoreClient::InitAppConfig(m_config);
    m_previewSent = false;
    m_loaded = false;
}

// Stops at the first page that fails. What was read before it stays in the working records, but
// Apply then sends nothing.
Status SettingsSession::ReadPages(bool preview, SettingsPages& pages) {
    WriteGeneralChecks(pages.ReadGeneralChecks(), preview, m_working, m_config);
    Status status = pages.ReadColorList(m_working.m_stFontColorDesc);
    if (status != 0) return status;
    const FontFault fault = ReadFontNames(pages.ReadFontNames(), preview, m_working.m_stFontColorDesc);
    pages.ShowFontFault(fault);
    if (fault != FontFault::None) return kSettingsFailure;
    std::wstring order, enable;
    status = pages.ReadPriorityTexts(order, enable);
    if (status != 0) return status;
    m_working.m_strFestaRestrainRule = CoreClient::TrimSpaces(order);
    m_working.m_strFestaEnableList = CoreClient::TrimSpaces(enable);
    return 0;
}

// The record is remembered only when the core accepted it, so a failed preview does not change
// what Undo compares with.
Status SettingsSession::SendPreview(const CoreClient::DisplayStatus& status) {
    const Status sent = CoreClient::SetDisplayStatus(status, kTrue);
    if (sent == 0) {
        m_lastPreviewed = status;
        m_previewSent = true;
    }
    return sent;
}

// The lock state, the width and four configuration members can change outside the pages, so they
// are taken afresh just before a commit; otherwise old values from Load would overwrite them. If
// the configuration cannot be read, its four members keep their values.
void SettingsSession::RefreshLiveMembers(SettingsMainView& main) {
    m_working.m_blLocked = main.IsLocked() ? kTrue : kFalse;
    m_working.m_dwDisplayWidth = main.DisplayWidthTwips();
    CoreClient::AppConfig current{};
    if (CoreClient::GetAppConfig(current, kFalse) != 0) return;
    m_config.m_blShowLockTip = current.m_blShowLockTip;
    m_config.m_byShortestWeek = current.m_byShortestWeek;
    m_config.m_blFlatTrayIconUse = current.m_blFlatTrayIconUse;
    m_config.m_blFlatStyleUse = current.m_blFlatStyleUse;
}

Status SettingsSession::Apply(bool preview, SettingsPages& pages, SettingsMainView& main) {
    if (!m_loaded) return kSettingsFailure;
    Status status = ReadPages(preview, pages);
    if (status != 0) return status;
    if (preview) {
        status = SendPreview(m_working);
    } else {
        // The hotkeys go first: if they fail, neither record has been sent and the dialog turns to
        // their page.
        status = pages.CommitHotkeys();
        if (status != 0) {
            pages.ShowPage(kHotkeyPage);
            return status;
        }
        RefreshLiveMembers(main);
        // The core applies nothing for a record equal to the stored one: a previewed change the
        // user took back would outlive the dialog unless the month is shown the working record
        // first.
        if (m_previewSent && !CoreClient::IsSameDisplayStatus(m_lastPreviewed, m_working)) status = SendPreview(m_working);
        if (status == 0) status = CoreClient::SetDisplayStatus(m_working, kFalse);
        if (status == 0) {
            // The accepted record becomes the new backup before the configuration is sent, so a
            // later Undo returns to it even if SetAppConfig fails.
            m_backup = m_working;
            m_lastPreviewed = m_working;
            m_previewSent = true;
            status = CoreClient::SetAppConfig(m_config);
        }
    }
    if (status != 0) {
        pages.ShowMessage(kCommitFailed);
        return status;
    }
    main.ApplyToMain(m_working, m_config, preview);
    if (!preview) main.ApplyHotkeyCommit(m_working);
    return 0;
}

void SettingsSession::Undo(SettingsPages& pages, SettingsMainView& main) {
    if (!m_loaded) return;
    // shown may refer to m_working itself, so the comparison has to come before m_working is
    // overwritten with the backup.
    const CoreClient::DisplayStatus& shown = m_previewSent ? m_lastPreviewed : m_working;
    if (!CoreClient::IsSameDisplayStatus(shown, m_backup)) {
        m_working = m_backup;
        if (SendPreview(m_working) != 0) pages.ShowMessage(kUndoFailed);
    }
    // Runs even when nothing had to be sent back. Only the display status has a backup; the
    // configuration is passed as it stands.
    main.ApplyToMain(m_working, m_config, true);
}

}  // namespace Dialogs
