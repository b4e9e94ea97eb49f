// The hotkey files: XML documents in the core's attribute layout, read strictly.
#include <tinyxml.h>

#include "CHotkeyInfo.h"
#include "StrUtil.h"
#include "platform/Platform.h"

namespace Calendar {

namespace {
const Status kLoadFailed = 1002;
const Status kSaveFailed = 1003;
const Status kNoDocument = 1005;
const Status kEmptyPath = 1007;
// 4 * 1,048,576 = 4,194,304 bytes, the limit given to the read.
const uint64_t kMaxFileBytes = 4u << 20;

// InsertEndChild stores a copy, so the local element may go out of scope, but it has to be
// complete before it is inserted.
void AppendValue(TiXmlElement& parent, const char* name, const std::string& text) {
    TiXmlElement element(name);
    element.InsertEndChild(TiXmlText(text));
    parent.InsertEndChild(element);
}

// The first child element of that name; strict documents fail when it is missing.
const TiXmlElement* Member(const TiXmlNode& parent, const char* name) {
    const TiXmlNode* node = parent.FirstChild(name);
    return node ? node->ToElement() : nullptr;
}

// A missing element is a failure, an empty one is not: it has no child node and gives an empty
// string, as for a hotkey without parameters.
Status ReadText(const TiXmlNode& parent, const char* name, std::string& text) {
    const TiXmlElement* element = Member(parent, name);
    if (!element) return kLoadFailed;
    const TiXmlNode* child = element->FirstChild();
    text = child && child->Value() ? child->Value() : "";
    return kOk;
}

// Fails only when the element is missing. An action code that reads as 0 therefore loads, and is
// reported later by Check as kHotkeyNoAction.
Status ReadUnsigned(const TiXmlNode& parent, const char* name, uint32_t& value) {
    std::string text;
    Status status = ReadText(parent, name, text);
    if (status != kOk) return status;
    int error = 0;
    value = CStrUtil::Instance().StringToUInt(text, error);
    if (error) value = 0;  // a malformed number reads as 0, it is not a failure
    return kOk;
}

// Stops at the first missing element, which can leave key and info partly filled; the caller drops
// both on failure.
Status ReadEntry(const TiXmlNode& pair, CHotkeyInfoKey& key, CHotkeyInfo& info) {
    const TiXmlElement* first = Member(pair, "first");
    const TiXmlElement* second = Member(pair, "second");
    if (!first || !second) return kLoadFailed;
    Status status = ReadUnsigned(*first, "m_dwKey", key.m_dwKey);
    if (status == kOk) status = ReadUnsigned(*first, "m_dwShift", key.m_dwShift);
    if (status == kOk) status = ReadUnsigned(*second, "m_dwActionCode", info.m_dwActionCode);
    if (status == kOk) status = ReadText(*second, "m_strParams", info.m_strParams);
    return status;
}
}  // namespace

// Builds the tree from the innermost elements outwards, since each insertion copies what is there
// at that moment. Key 65 with Ctrl and Alt (2 + 1) becomes a "map" element whose "first" holds 65
// and 3 and whose "second" holds the action code and parameters.
Status CHotkeyInfoSet::SaveToFile(const std::string& path) const {
    if (path.empty()) return kEmptyPath;
    const CStrUtil& text = CStrUtil::Instance();
    TiXmlElement map("m_mapHotkeyInfos");
    for (const auto& entry : m_mapHotkeyInfos) {
        TiXmlElement first("first");
        AppendValue(first, "m_dwKey", text.UIntToString(entry.first.m_dwKey));
        AppendValue(first, "m_dwShift", text.UIntToString(entry.first.m_dwShift));
        TiXmlElement second("second");
        AppendValue(second, "m_dwActionCode", text.UIntToString(entry.second.m_dwActionCode));
        AppendValue(second, "m_strParams", entry.second.m_strParams);
        TiXmlElement pair("map");
        pair.InsertEndChild(first);
        pair.InsertEndChild(second);
        map.InsertEndChild(pair);
    }
    TiXmlElement root("root");
    root.InsertEndChild(map);
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "gb2312", "yes"));
    document.InsertEndChild(root);
    // Printed by hand: the same bytes on both builds, CRLF line ends.
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\r\n");
    // The printer collects the text in memory, so the file is not touched until the whole document
    // has been printed.
    if (!document.Accept(&printer)) return kSaveFailed;
    return Platform::WriteFileAtomic(path, printer.Str()) ? kOk : kSaveFailed;
}

// Entries gather in a separate map that is swapped in at the very end, so a failure at any step
// leaves the set as it was. Unreadable or unparsable content and a missing root give kNoDocument;
// a missing element below the root gives kLoadFailed. A map element without children loads as an
// empty set.
Status CHotkeyInfoSet::LoadFromFile(const std::string& path) {
    if (path.empty()) return kEmptyPath;
    Platform::Bytes bytes;
    if (!Platform::ReadWholeFile(path, bytes, kMaxFileBytes)) return kNoDocument;
    std::string content(bytes.begin(), bytes.end());
    TiXmlDocument document;
    document.Parse(content.c_str());
    if (document.Error()) return kNoDocument;
    const TiXmlElement* root = document.FirstChildElement("root");
    if (!root) return kNoDocument;
    const TiXmlElement* map = Member(*root, "m_mapHotkeyInfos");
    if (!map) return kLoadFailed;
    HotkeyInfoMap loaded;
    // Each child node is taken as an entry whatever its name or kind, so even an XML comment
    // between two entries fails the load, having no "first" or "second".
    for (const TiXmlNode* pair = map->FirstChild(); pair; pair = pair->NextSibling()) {
        CHotkeyInfoKey key;
        CHotkeyInfo info;
        Status status = ReadEntry(*pair, key, info);
        if (status != kOk) return status;
        loaded[key] = info;  // a key stored twice keeps its last value
    }
    m_mapHotkeyInfos.swap(loaded);
    return kOk;
}

}  // namespace Calendar
