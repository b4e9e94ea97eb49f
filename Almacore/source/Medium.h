// The medium an attribute set is written to or read from, and the kinds of stored file.
//
// A medium is made for one top-level pass (LoadFrom or SaveTo) and is either reading or
// writing for its whole life. The attribute sets drive the pass; the medium only knows how to
// encode one value and how to walk one set's descriptors.
#pragma once
#include <cstdint>
#include <string>

#include "common/Statuses.h"

namespace Calendar {

class CAttributeSet;

// How a file is stored. Lenient XML keeps a member whose element is missing; strict XML fails
// the load instead, so that settings fall back to their defaults.
enum MediumType : uint8_t {
    kMediumLenientXml = 0,
    kMediumStrictXml = 1,
    kMediumBinary = 2,
    kMediumCheckedBinary = 3,  // binary with the checksum trailer
};

// Stored files are small (the largest shipped one is under 8 KB); anything larger than this is
// refused before it is read, so that a damaged or hostile file cannot exhaust memory.
const uint64_t kMaxStoredFileBytes = 16u * 1024u * 1024u;

class CMedium {
public:
    enum Mode : int { kReading = 0, kWriting = 1 };

    explicit CMedium(int mode) : m_mode(mode) {}
    virtual ~CMedium() {}

    // Prepares the medium for one top-level pass.
    virtual Status Begin() { return kOk; }
    virtual Status Load(CAttributeSet* set) = 0;
    virtual Status Save(CAttributeSet* set) = 0;

    // Each write takes the value's address (kPersistSaveFailed when null).
    virtual Status WriteString(const std::string* value) = 0;
    virtual Status WriteDWORD(const uint32_t* value) = 0;
    virtual Status WriteWORD(const uint16_t* value) = 0;
    virtual Status WriteBYTE(const uint8_t* value) = 0;
    virtual Status WriteInt(const int32_t* value) = 0;
    virtual Status WriteLong(const int32_t* value) = 0;
    virtual Status WriteChar(const int8_t* value) = 0;

    // Each read takes the target's address (kPersistLoadFailed when null).
    virtual Status ReadString(std::string* target) = 0;
    virtual Status ReadDWORD(uint32_t* target) = 0;
    virtual Status ReadWORD(uint16_t* target) = 0;
    virtual Status ReadBYTE(uint8_t* target) = 0;
    virtual Status ReadInt(int32_t* target) = 0;
    virtual Status ReadLong(int32_t* target) = 0;
    virtual Status ReadChar(int8_t* target) = 0;

    int Mode() const { return m_mode; }

private:
    const int m_mode;
};

}  // namespace Calendar
