// The XML attribute document: one file per set under the element "root", one element per
// descriptor named after it, nested sets as child elements, vector elements as "value" and map
// entries as "map" with "first" and "second". Texts are GBK bytes (declared as gb2312), numbers
// decimal. The file is printed with four-space indentation and CRLF line ends on every build.
#pragma once
#include <memory>
#include <string>

#include "AttributeSet.h"
#include "FileMediumPolicy.h"

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

namespace Calendar {

class CTinyXmlMedium : public CMedium {
public:
    // Reading loads and parses the file at once; a file that is missing, unparsable or has no
    // "root" leaves the medium without a document, and Begin then fails.
    CTinyXmlMedium(const std::string& path, int mode, int strict);
    ~CTinyXmlMedium() override;

    Status Begin() override;
    Status Load(CAttributeSet* set) override;
    Status Save(CAttributeSet* set) override;

    Status WriteString(const std::string* value) override;
    Status WriteDWORD(const uint32_t* value) override;
    Status WriteWORD(const uint16_t* value) override;
    Status WriteBYTE(const uint8_t* value) override;
    Status WriteInt(const int32_t* value) override;
    Status WriteLong(const int32_t* value) override;
    Status WriteChar(const int8_t* value) override;

    Status ReadString(std::string* target) override;
    Status ReadDWORD(uint32_t* target) override;
    Status ReadWORD(uint16_t* target) override;
    Status ReadBYTE(uint8_t* target) override;
    Status ReadInt(int32_t* target) override;
    Status ReadLong(int32_t* target) override;
    Status ReadChar(int8_t* target) override;

private:
    bool OpenForReading();
    Status AppendText(const std::string& text);
    Status ReadText(std::string& text) const;
    Status ReadUnsigned(uint32_t& value, uint32_t maximum);
    Status ReadSigned(int32_t& value, int32_t minimum, int32_t maximum);
    Status WriteDocument();

    std::string m_path;
    std::unique_ptr<TiXmlDocument> m_document;
    std::unique_ptr<TiXmlElement> m_writeRoot;
    TiXmlNode* m_cursor;
    const CAttrNode* m_current;
    int32_t m_depth;
    int m_strict;
};

class CXMLFileMediumPolicy : public CFileMediumPolicy {
public:
    explicit CXMLFileMediumPolicy(int strict) : m_strict(strict) {}
    Status Save(const std::string& path, const CAttributeSet& set) override;
    Status Load(const std::string& path, CAttributeSet& set) override;

private:
    int m_strict;
};

}  // namespace Calendar
