/*
 * Stores attribute sets as XML files through TinyXML and reads them back. Saving builds a tree
 * under a detached root element while m_cursor marks the element being filled, and the file is
 * written only when the outermost Save ends. Loading parses the whole file in the constructor;
 * Load then moves m_cursor through the tree and notes the descriptor in m_current, against whose
 * name the Read methods check the element. Begin must come before Load, as it places the cursor on
 * the root. The file policy at the end makes a new medium for each call.
 */
#include "TinyXmlMedium.h"

#include <tinyxml.h>

#include "StrUtil.h"
#include "XmlNestingGuard.h"
#include "platform/Platform.h"

namespace Calendar {

namespace {
const char kRootName[] = "root";

// What TinyXML's own file loading does before it parses: CR LF and lone CR become LF.
std::string NormalisedLineEnds(const Platform::Bytes& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = static_cast<char>(bytes[i]);
        if (c == '\r') {
            text.push_back('\n');
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            text.push_back(c);
        }
    }
    return text;
}
}  // namespace

// A constructor cannot return a status, so a failed read drops the document and Begin reports it.
// When reading, the cursor stays null until Begin, and a Load before that fails.
CTinyXmlMedium::CTinyXmlMedium(const std::string& path, int mode, int strict)
    : CMedium(mode), m_path(path), m_cursor(nullptr), m_current(nullptr), m_depth(0), m_strict(strict) {
    m_document.reset(new TiXmlDocument(path));
    if (mode == kWriting) {
        m_writeRoot.reset(new TiXmlElement(kRootName));
        m_cursor = m_writeRoot.get();
    } else if (!OpenForReading()) {
        m_document.reset();
    }
}

// Defined here and not in the header, where the TinyXML classes are only declared: unique_ptr
// needs the full types to delete them.
CTinyXmlMedium::~CTinyXmlMedium() {}

bool CTinyXmlMedium::OpenForReading() {
    Platform::Bytes bytes;
    // The size limit is the same one that WriteDocument applies before it writes.
    if (!Platform::ReadWholeFile(m_path, bytes, kMaxStoredFileBytes)) return false;
    std::string text = NormalisedLineEnds(bytes);
    // Deeper nesting than any stored record has would only exhaust the parser's stack.
    if (!XmlNestingWithin(text, kMaxXmlNesting)) return false;
    // Byte-wise parsing: the texts are GBK whatever the declaration says, and the nesting
    // guard follows exactly this mode.
    m_document->Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    // A file can parse without error and still have another top element, so the root is looked up
    // as well.
    return !m_document->Error() && m_document->FirstChildElement(kRootName) != nullptr;
}

Status CTinyXmlMedium::Begin() {
    if (!m_document) return kGenericFailure;
    if (Mode() == kWriting) {
        if (!m_writeRoot) return kGenericFailure;
        // Empties both trees, since WriteDocument adds its nodes to the document and a second run
        // would otherwise append to the first.
        m_document->Clear();
        m_writeRoot->Clear();
        m_cursor = m_writeRoot.get();
        // A Save that fails returns with the depth still raised, and a later run would then never
        // reach 0 and write nothing.
        m_depth = 0;
        return kOk;
    }
    m_cursor = m_document->FirstChildElement(kRootName);
    m_current = nullptr;
    return m_cursor ? kOk : kGenericFailure;
}

// Adds one element per descriptor under the cursor and lets the descriptor fill it. A descriptor
// that holds a nested set can call back into this method, which then works below the new element.
Status CTinyXmlMedium::Save(CAttributeSet* set) {
    if (Mode() != kWriting) return kPersistWrongMode;
    if (!set || !m_cursor) return kPersistSaveFailed;
    TiXmlNode* parent = m_cursor;
    for (CAttrNode* node : set->GetAttrNodes()) {
        if (!node) return kPersistSaveFailed;
        // LinkEndChild takes ownership of the new element, so nothing is deleted here.
        TiXmlNode* element = parent->LinkEndChild(new TiXmlElement(node->Name()));
        if (!element) return kPersistSaveFailed;
        ++m_depth;
        m_cursor = element;
        Status status = node->Save(this, set);
        // Put back before the status is looked at, so the cursor is right for the next sibling and
        // on failure too.
        m_cursor = parent;
        if (status != kOk) return status;
        --m_depth;
    }
    // Above 0 this call is a nested one and its caller goes on. With one set inside another, the
    // inner call ends at depth 1 and returns here, and the outer call ends at 0 and writes the
    // file once.
    if (m_depth != 0) return kOk;
    return WriteDocument();
}

// The top set is complete: declaration, root, and the printed bytes written in one piece.
// Printing ourselves keeps CRLF on both builds (TinyXML's SaveFile follows the C runtime).
Status CTinyXmlMedium::WriteDocument() {
    if (!m_document || !m_writeRoot) return kPersistSaveFailed;
    TiXmlDeclaration declaration("1.0", "gb2312", "yes");
    // InsertEndChild adds copies, so the local declaration may go out of scope and m_writeRoot
    // keeps its own tree.
    if (!m_document->InsertEndChild(declaration) || !m_document->InsertEndChild(*m_writeRoot))
        return kPersistSaveFailed;
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\r\n");
    if (!m_document->Accept(&printer)) return kPersistSaveFailed;
    if (printer.Size() > kMaxStoredFileBytes) return kPersistSaveFailed;  // it could never be read back
    return Platform::WriteFileAtomic(m_path, printer.Str()) ? kOk : kPersistSaveFailed;
}

// Fills the descriptors in the order of the set, not of the file. It stops at the first failure
// without undoing anything, so descriptors handled before that have already been loaded.
Status CTinyXmlMedium::Load(CAttributeSet* set) {
    if (Mode() != kReading) return kPersistWrongMode;
    if (!set || !m_cursor) return kPersistLoadFailed;
    TiXmlNode* parent = m_cursor;
    for (CAttrNode* node : set->GetAttrNodes()) {
        if (!node) return kPersistLoadFailed;
        Status status = kOk;
        if (node->ElementIndex() == 0) {
            // Only the first child of that name is used; later duplicates are ignored.
            TiXmlNode* found = parent->FirstChild(node->Name().c_str());
            if (found) {
                m_current = node;
                m_cursor = found;
                // When the element is absent and m_strict is 0, this call is skipped and the
                // descriptor counts as loaded.
                status = node->Load(this, set);
            } else if (m_strict) {
                status = kPersistLoadFailed;
            }
        } else {
            // A container's children are its elements whatever their names; names are
            // checked only where a value is read.
            for (TiXmlNode* child = parent->FirstChild(); child && status == kOk; child = child->NextSibling()) {
                // Set again for each child, because loading the previous one may have called Load
                // for a nested set and moved both pointers.
                m_current = node;
                m_cursor = child;
                status = node->Load(this, set);
            }
        }
        m_cursor = parent;
        if (status != kOk) return status;
    }
    return kOk;
}

// ---- values -------------------------------------------------------------------------------

Status CTinyXmlMedium::AppendText(const std::string& text) {
    if (!m_cursor) return kPersistSaveFailed;
    // An empty text is still a text node, so that the element prints as <a></a>.
    return m_cursor->LinkEndChild(new TiXmlText(text)) ? kOk : kPersistSaveFailed;
}

Status CTinyXmlMedium::WriteString(const std::string* value) {
    return value ? AppendText(*value) : kPersistSaveFailed;
}
Status CTinyXmlMedium::WriteDWORD(const uint32_t* value) {
    return value ? AppendText(CStrUtil::Instance().UIntToString(*value)) : kPersistSaveFailed;
}
Status CTinyXmlMedium::WriteWORD(const uint16_t* value) {
    return value ? AppendText(CStrUtil::Instance().UIntToString(*value)) : kPersistSaveFailed;
}
Status CTinyXmlMedium::WriteBYTE(const uint8_t* value) {
    return value ? AppendText(CStrUtil::Instance().UIntToString(*value)) : kPersistSaveFailed;
}
Status CTinyXmlMedium::WriteInt(const int32_t* value) {
    return value ? AppendText(CStrUtil::Instance().IntToString(*value)) : kPersistSaveFailed;
}
Status CTinyXmlMedium::WriteLong(const int32_t* value) { return WriteInt(value); }
// Written as a number and not as a character: -5 becomes the text "-5".
Status CTinyXmlMedium::WriteChar(const int8_t* value) {
    return value ? AppendText(CStrUtil::Instance().IntToString(*value)) : kPersistSaveFailed;
}

// The value of the element under the cursor, which must carry the current descriptor's name
// (so every child of a vector of values must be "value").
Status CTinyXmlMedium::ReadText(std::string& text) const {
    if (!m_cursor || !m_current) return kPersistLoadFailed;
    // m_current must therefore be set by Load before any value is read.
    if (m_cursor->ValueStr() != m_current->Name()) return kPersistLoadFailed;
    // An element like <a></a> is parsed without a child, so a missing child means an empty text,
    // not an error.
    const TiXmlNode* child = m_cursor->FirstChild();
    text = child ? child->ValueStr() : std::string();
    return kOk;
}

// Malformed numbers read as 0 without failure; numbers too large for the target fail.
Status CTinyXmlMedium::ReadUnsigned(uint32_t& value, uint32_t maximum) {
    std::string text;
    Status status = ReadText(text);
    if (status != kOk) return status;
    int error = 0;
    value = CStrUtil::Instance().StringToUInt(text, error);
    // For a WORD the maximum is 65535, so "70000" ends here with the value 0 and
    // kPersistOutOfRange.
    if (value > maximum) {
        value = 0;
        return kPersistOutOfRange;
    }
    return kOk;
}

Status CTinyXmlMedium::ReadSigned(int32_t& value, int32_t minimum, int32_t maximum) {
    std::string text;
    Status status = ReadText(text);
    if (status != kOk) return status;
    int error = 0;
    value = CStrUtil::Instance().StringToInt(text, error);
    if (value < minimum || value > maximum) {
        value = 0;
        return kPersistOutOfRange;
    }
    return kOk;
}

Status CTinyXmlMedium::ReadString(std::string* target) {
    return target ? ReadText(*target) : kPersistLoadFailed;
}

Status CTinyXmlMedium::ReadDWORD(uint32_t* target) {
    return target ? ReadUnsigned(*target, 0xFFFFFFFFu) : kPersistLoadFailed;
}

Status CTinyXmlMedium::ReadWORD(uint16_t* target) {
    if (!target) return kPersistLoadFailed;
    // Read into a wider variable so that the range check sees the full number before it is
    // narrowed.
    uint32_t value = 0;
    Status status = ReadUnsigned(value, 0xFFFF);
    // An out-of-range number sets the target to 0 as well as failing, while a wrong element name
    // leaves the target unchanged.
    if (status == kOk || status == kPersistOutOfRange) *target = static_cast<uint16_t>(value);
    return status;
}

Status CTinyXmlMedium::ReadBYTE(uint8_t* target) {
    if (!target) return kPersistLoadFailed;
    uint32_t value = 0;
    Status status = ReadUnsigned(value, 0xFF);
    if (status == kOk || status == kPersistOutOfRange) *target = static_cast<uint8_t>(value);
    return status;
}

Status CTinyXmlMedium::ReadInt(int32_t* target) {
    return target ? ReadSigned(*target, INT32_MIN, INT32_MAX) : kPersistLoadFailed;
}

Status CTinyXmlMedium::ReadLong(int32_t* target) { return ReadInt(target); }

Status CTinyXmlMedium::ReadChar(int8_t* target) {
    if (!target) return kPersistLoadFailed;
    int32_t value = 0;
    // The text "200" is out of range here: the target becomes 0 and the status kPersistOutOfRange.
    Status status = ReadSigned(value, -128, 127);
    if (status == kOk || status == kPersistOutOfRange) *target = static_cast<int8_t>(value);
    return status;
}

// ---- the file policy ----------------------------------------------------------------------

Status CXMLFileMediumPolicy::Save(const std::string& path, const CAttributeSet& set) {
    if (path.empty()) return kPersistEmptyPath;
    // Creating the medium does not touch the file. It is written only after the top set is
    // complete, so a failure before that leaves the old file as it was.
    CTinyXmlMedium medium(path, CMedium::kWriting, m_strict);
    return set.SaveTo(medium);
}

Status CXMLFileMediumPolicy::Load(const std::string& path, CAttributeSet& set) {
    if (path.empty()) return kPersistEmptyPath;
    // The file is read and parsed right here, but a failure shows only once Begin is called on the
    // medium.
    CTinyXmlMedium medium(path, CMedium::kReading, m_strict);
    return set.LoadFrom(medium);
}

}  // namespace Calendar
