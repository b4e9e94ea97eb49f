// Byte files of the main program: its own content, stored with the checksum trailer.
#include "Actions.h"
#include "BinStreamMedium.h"
#include "CAlmacore.h"
#include "Containers.h"
#include "FilePersistence.h"

namespace Calendar {

namespace {
// The largest payload whose file the reader still accepts: the file of an empty payload is the
// whole overhead (header, count and trailer, in whole words, so a payload adds no padding of
// its own up to the limit).
size_t LargestBytesPayload() {
    static const size_t largest = [] {
        ByteArray empty;
        CBinStreamMedium medium(empty, CMedium::kWriting, 1);
        CVector<uint8_t> none;
        return none.SaveTo(medium) == kOk && empty.size() < kMaxStoredFileBytes
                   ? static_cast<size_t>(kMaxStoredFileBytes - empty.size())
                   : 0;
    }();
    return largest;
}
}  // namespace

// A payload the reader would refuse is refused here, before it is encoded or written: the old
// file stays readable instead of being replaced by one that can never be read back.
Status OnWriteBytesToFile(CAlmacore&, CByteStream& in, CByteStream&) {
    std::string path;
    in.GetString(path);
    if (in.Remaining() > LargestBytesPayload()) return kPersistSaveFailed;
    CVector<uint8_t> bytes;
    const ByteArray& request = in.Bytes();
    bytes.assign(request.begin() + in.GetOffset(), request.end());
    return CFilePersistence::Instance().Save(path, kMediumCheckedBinary, bytes);
}

Status OnReadBytesFromFile(CAlmacore&, CByteStream& in, CByteStream& out) {
    std::string path;
    in.GetString(path);
    CVector<uint8_t> bytes;
    Status status = CFilePersistence::Instance().Load(path, kMediumCheckedBinary, bytes);
    if (status != kOk) return status;
    // No count: the reader takes the answer's size.
    for (uint8_t byte : bytes) out.PutByte(byte);
    return kOk;
}

}  // namespace Calendar
