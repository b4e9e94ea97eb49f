#include "CFestaListFile.h"

#include "BinStreamMedium.h"
#include "FestaRowConvert.h"
#include "FestaStatus.h"
#include "FilePersistence.h"
#include "platform/Platform.h"

namespace Calendar {

namespace {

// Rows to a fresh set with an empty Comment, checked as the store checks its own lists.
template <class Set, class Rows>
Status SetOfRows(const Rows& rows, Set& set) {
    set.Reset();
    AddRowsToMap(rows, set.FestaInfosMap);
    return set.Check();
}

Status EncodeSet(const CAttributeSet& set, ByteArray& bytes) {
    CBinStreamMedium medium(bytes, CMedium::kWriting, 0);
    return set.SaveTo(medium);
}

// A medium that tells how far it read, so that a stream must be taken up to its last byte.
class CWholeStreamMedium : public CBinStreamMedium {
public:
    explicit CWholeStreamMedium(ByteArray& bytes) : CBinStreamMedium(bytes, kReading, 0) {}
    bool AllRead() const { return m_offset == m_bytes.size(); }
};

// Loads a set from exactly these bytes. Every count and length is checked by the loader against
// the bytes left before anything is made for it; bytes after the set are damage too
// (kPersistLoadFailed).
Status LoadWhole(ByteArray& bytes, CAttributeSet& set) {
    CWholeStreamMedium medium(bytes);
    Status status = set.LoadFrom(medium);
    if (status == kOk && !medium.AllRead()) status = kPersistLoadFailed;
    return status;
}

// The set data of a checksummed stream. The trailer must add up and its stored length must
// fit the file, so that no count inside can reach into the padding, checksum or length.
Status SetDataOf(const ByteArray& file, ByteArray& data) {
    if (file.size() < 8 || file.size() % 4 != 0 || CBinStreamMedium::Checksum(file) != 0) return kPersistBadChecksum;
    uint32_t length = 0, at = static_cast<uint32_t>(file.size() - 4);
    CByteCodec::Instance().ReadInt32(file, length, &at);
    const size_t padded = (static_cast<size_t>(length) + 3) / 4 * 4;
    if (padded != file.size() - 8) return kPersistBadChecksum;
    for (size_t i = length; i < padded; ++i)
        if (file[i] != 0) return kPersistBadChecksum;
    data.assign(file.begin(), file.begin() + length);
    return kOk;
}

template <class Set, class Rows>
Status RowsOfBlob(ByteArray& blob, Rows& rows) {
    Set set;
    Status status = LoadWhole(blob, set);
    if (status == kOk) status = set.Check();
    if (status != kOk) return status;
    AppendRowsOfMap(set.FestaInfosMap, rows);
    return kOk;
}

}  // namespace

const AttrNodes& CFestaListInfo::GetAttrNodes() const {
    static const CAttrNodeList list = CAttrNodeList()
                                          .Add("m_vctFestasBin", &CFestaListInfo::m_vctFestasBin)
                                          .Add("m_vctRelayFestasBin", &CFestaListInfo::m_vctRelayFestasBin);
    return list.Nodes();
}

CFestaListFile& CFestaListFile::Instance() {
    static CFestaListFile instance;
    return instance;
}

Status CFestaListFile::MakeInfo(const FestaRows& fixed, const RelayFestaRows& relay, CFestaListInfo& info) {
    CFestaInfosSet fixedSet;
    CRelayFestaInfosSet relaySet;
    Status status = SetOfRows(fixed, fixedSet);
    if (status == kOk) status = SetOfRows(relay, relaySet);
    if (status == kOk) status = EncodeSet(fixedSet, info.m_vctFestasBin);
    if (status == kOk) status = EncodeSet(relaySet, info.m_vctRelayFestasBin);
    return status;
}

// Both lists are decoded and checked into scratch rows; the caller's rows change only when
// everything passed.
Status CFestaListFile::ReadInfo(CFestaListInfo& info, FestaRows& fixed, RelayFestaRows& relay) {
    FestaRows fixedRows;
    RelayFestaRows relayRows;
    Status status = RowsOfBlob<CFestaInfosSet>(info.m_vctFestasBin, fixedRows);
    if (status == kOk) status = RowsOfBlob<CRelayFestaInfosSet>(info.m_vctRelayFestasBin, relayRows);
    if (status != kOk) return status;
    fixed.swap(fixedRows);
    relay.swap(relayRows);
    return kOk;
}

Status CFestaListFile::Export(const std::string& path, const FestaRows& fixed, const RelayFestaRows& relay) {
    CFestaListInfo info;
    Status status = MakeInfo(fixed, relay, info);
    if (status != kOk) return status;
    if (path.empty()) return kEmptyFestaListPath;
    return CFilePersistence::Instance().Save(path, kMediumCheckedBinary, info);
}

// Read by hand rather than through the file persistence: the file is outside input, and its
// trailer is checked in full before the set data alone is decoded.
Status CFestaListFile::Import(const std::string& path, FestaRows& fixed, RelayFestaRows& relay) {
    if (path.empty()) return kEmptyFestaListPath;
    ByteArray bytes;
    if (!Platform::ReadWholeFile(path, bytes, kMaxStoredFileBytes)) return kPersistLoadFailed;
    return ImportBytes(bytes, fixed, relay);
}

Status CFestaListFile::ExportBytes(const FestaRows& fixed, const RelayFestaRows& relay, ByteArray& bytes) {
    CFestaListInfo info;
    Status status = MakeInfo(fixed, relay, info);
    if (status != kOk) return status;
    ByteArray encoded;
    CBinStreamMedium medium(encoded, CMedium::kWriting, 1);
    status = info.SaveTo(medium);
    if (status == kOk) bytes.swap(encoded);
    return status;
}

Status CFestaListFile::ImportBytes(const ByteArray& bytes, FestaRows& fixed, RelayFestaRows& relay) {
    ByteArray data;
    Status status = SetDataOf(bytes, data);
    if (status != kOk) return status;
    CFestaListInfo info;
    status = LoadWhole(data, info);
    if (status != kOk) return status;
    return ReadInfo(info, fixed, relay);
}

}  // namespace Calendar
