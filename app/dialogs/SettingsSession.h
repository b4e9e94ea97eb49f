// The settings dialog's records and what OK, a preview, Cancel and a reset do with them, apart
// from the window: the pages and the main window are reached through two small interfaces.
#pragma once
#include <string>

#include "SettingsLogic.h"

namespace Dialogs {

// What the dialog's pages give and show.
class SettingsPages {
public:
    virtual ~SettingsPages() {}
    virtual GeneralChecks ReadGeneralChecks() = 0;
    // The colour list's colours into their members (the first failure).
    virtual Status ReadColorList(CoreClient::FontColorDesc& colors) = 0;
    virtual FontNames ReadFontNames() = 0;
    // Shows the fault's words on the font page with the focus on its box; None hides them.
    virtual void ShowFontFault(FontFault fault) = 0;
    virtual Status ReadPriorityTexts(std::wstring& order, std::wstring& enable) = 0;
    // Sends the hotkey page's list; on failure the page shows what failed.
    virtual Status CommitHotkeys() = 0;
    // Shows a page and selects its item in the page list.
    virtual void ShowPage(int index) = 0;
    virtual void ShowMessage(const std::wstring& text) = 0;
};

// What the dialog needs of the main program.
class SettingsMainView {
public:
    virtual ~SettingsMainView() {}
    virtual bool IsLocked() = 0;
    // The main window's present width in twips.
    virtual uint32_t DisplayWidthTwips() = 0;
    // The main window shows the records (a preview: the fonts and colours and the month only).
    virtual void ApplyToMain(const CoreClient::DisplayStatus& status, const CoreClient::AppConfig& config,
                             bool preview) = 0;
    // After a commit: the hotkey page's unlock method, popup menu and lock state.
    virtual void ApplyHotkeyCommit(const CoreClient::DisplayStatus& status) = 0;
};

const int kHotkeyPage = 4;
const int kFontPage = 2;

class SettingsSession {
public:
    // Current values of both records into the working copies, the backup a copy; the first
    // failure is returned and the session stays clear.
    Status Load();
    // The core's defaults into the working copies; the backup stays.
    Status LoadDefaults();
    // Every record cleared.
    void Clear();
    bool Loaded() const { return m_loaded; }
    void SetLoaded() { m_loaded = true; }

    // Reads the pages into the working records and sends them: a preview with the preview flag,
    // OK with the hotkeys first, then the display status and the configuration.
    Status Apply(bool preview, SettingsPages& pages, SettingsMainView& main);
    // Sends the backup back when the month shows anything else; the main window follows.
    void Undo(SettingsPages& pages, SettingsMainView& main);

    CoreClient::DisplayStatus& Working() { return m_working; }
    CoreClient::AppConfig& Config() { return m_config; }
    const CoreClient::DisplayStatus& Backup() const { return m_backup; }

private:
    Status ReadPages(bool preview, SettingsPages& pages);
    Status SendPreview(const CoreClient::DisplayStatus& status);
    void RefreshLiveMembers(SettingsMainView& main);

    bool m_loaded = false;
    CoreClient::DisplayStatus m_working{};
    CoreClient::DisplayStatus m_backup{};
    CoreClient::AppConfig m_config{};
    // What the core shows now after our previews; the working record counts until one is sent.
    bool m_previewSent = false;
    CoreClient::DisplayStatus m_lastPreviewed{};
};

}  // namespace Dialogs
