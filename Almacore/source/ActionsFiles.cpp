// Byte files of the main program: its own content, stored with the checksum trailer.
#include "Actions.h"
#include "CAlmacore.h"
#include "Containers.h"
#include "FilePersistence.h"

namespace Calendar {

Status OnWriteBytesToFile(CAlmacore&, CByteStream& in, CByteStream&) {
    std::string path;
    in.GetString(path);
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
