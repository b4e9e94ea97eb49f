// The display status: where the month window stands and how it looks. The core applies the
// position (at start-up), the z-order mode, the festival order and the visibility chain; the
// rest is kept for the main program. Member names are also the element names of
// User\Display.xml, spelling included (m_dwWeedendDateColor).
#pragma once
#include <cstdint>
#include <string>

#include "AttributeSet.h"
#include "common/ByteStream.h"
#include "common/FontColorList.h"
#include "ConfigData.h"
#include "common/Statuses.h"

namespace Calendar {

class IAlmacore;

// Colours are 0x00RRGGBB; the main program swaps red and blue when it applies them.
class CFontColorDesc : public CAttributeSet {
public:
    CFontColorDesc();
    void SetDefaults();
    int IsEqual(const CFontColorDesc& other) const;
    const AttrNodes& GetAttrNodes() const override;

    std::string m_strFontName;
    std::string m_strCHIFontName;
    int32_t m_blShowShd;
    FONT_COLOR_LIST(FONT_COLOR_DECLARE_MEMBER)

    static const int kColorCount = FONT_COLOR_COUNT;
    // The colours in member order, as they travel on the wire.
    static uint32_t CFontColorDesc::* const kColorMembers[kColorCount];
};

class CDisplayStatus : public CConfigData {
public:
    explicit CDisplayStatus(IAlmacore& core);
    const AttrNodes& GetAttrNodes() const override;

    // The defaults, the position centred on the primary screen included.
    void SetDefaults();
    int IsEqual(const CDisplayStatus& other) const;
    // The host executable's folder followed by "User\Display.xml"; strict XML.
    void GetStorageInfo(std::string& path, MediumType& type) const override;

    // Saved by the user: z-order, festival order and visibility chain; the first failure is
    // the result, and a record with an unusable z-order or chain changes nothing at all.
    Status ApplyOnSave() override;
    // Start-up: the saved position (its failure fails the start), then the rest, logged only.
    Status ApplyAtStartup() override;
    // The settings dialog's live preview: festival order and visibility chain only.
    Status ApplyPreview() override;

    // The action wire: L x, L y, B locked, B relay first, B z-order, L width, S font, S Chinese
    // font, B shadow, 15 x L colours, S priority chain, S enable list.
    void PutWire(CByteStream& out) const;
    // Reads the fields after the position (the position comes from elsewhere); flags as 0/1.
    void GetWireWithoutPosition(CByteStream& in);

    int32_t m_iPosX;
    int32_t m_iPosY;
    int32_t m_blLocked;
    int32_t m_blRelayFestivalFirst;
    uint8_t m_byZOrder;
    uint32_t m_dwDisplayWidth;
    CFontColorDesc m_stFontColorDesc;
    std::string m_strFestaRestrainRule;
    std::string m_strFestaEnableList;

    static const uint32_t kDefaultDisplayWidth = 4000;  // twips

    IAlmacore& Core() const { return *m_core; }

private:
    void SetDefaultPosition();
    // Keeps a saved position from leaving the window wholly off every monitor.
    void ClampToVirtualScreen(int32_t width, int32_t height, int32_t& x, int32_t& y) const;
    void ApplyRelayFestivalFirst() const;

    IAlmacore* m_core;
};

}  // namespace Calendar
