// The festival list file ("*.fst", "Festa Struct Table"): both festival lists in one file, to
// carry them from one installation to another. The file is one checksummed binary attribute
// stream holding two byte lists; each byte list is itself the binary stream of one festival
// set (no trailer, empty Comment), laid out like the user's festival files.
//
//     Status s = CFestaListFile::Instance().Export(path, fixedRows, relayRows);
//     Status s = CFestaListFile::Instance().Import(path, fixedRows, relayRows);
//
// The path is used as given (a full path from a file dialog). Neither operation touches the
// user's festival files: storing an imported list is SetFestaRows / SetRelayFestaRows.
#pragma once
#include <string>

#include "AttributeSet.h"
#include "common/ByteStream.h"
#include "Containers.h"
#include "common/FestaRows.h"

namespace Calendar {

class CFestaListInfo : public CAttributeSet {
public:
    CVector<uint8_t> m_vctFestasBin;       // a CFestaInfosSet
    CVector<uint8_t> m_vctRelayFestasBin;  // a CRelayFestaInfosSet

    const AttrNodes& GetAttrNodes() const override;
};

class CFestaListFile {
public:
    static CFestaListFile& Instance();

    // Both lists are checked (a Check code of either festival set) before anything is
    // written; kEmptyFestaListPath for an empty path; otherwise the save's code.
    Status Export(const std::string& path, const FestaRows& fixed, const RelayFestaRows& relay);
    // kEmptyFestaListPath for an empty path; kPersistLoadFailed when the file is missing or its
    // structure is damaged (a count or length past the bytes left, bytes after a list);
    // kPersistBadChecksum when the checksum fails or the trailer's length does not fit the
    // file; or a Check code. The rows come in key order, a key's festivals in file order. The
    // file is outside input: on any failure both lists are left exactly as they were.
    Status Import(const std::string& path, FestaRows& fixed, RelayFestaRows& relay);

    // The same on the file's bytes in memory.
    Status ExportBytes(const FestaRows& fixed, const RelayFestaRows& relay, ByteArray& bytes);
    Status ImportBytes(const ByteArray& bytes, FestaRows& fixed, RelayFestaRows& relay);

private:
    CFestaListFile() {}
    Status MakeInfo(const FestaRows& fixed, const RelayFestaRows& relay, CFestaListInfo& info);
    Status ReadInfo(CFestaListInfo& info, FestaRows& fixed, RelayFestaRows& relay);
};

}  // namespace Calendar
