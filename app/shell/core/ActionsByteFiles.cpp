// The byte-file wrappers over a StreamData object of the caller's own.
#include "Actions.h"
#include "ComCoreLink.h"
#include "CoreInit.h"
#include "ErrCodes.h"

namespace CoreClient {

ClientStatus WriteBytesToFile(const std::wstring& path, IStreamData* bytes) {
    if (!bytes) return kClientFailure;
    ComStream stream(bytes);
    return WriteBytesToFile(path, static_cast<CoreStream&>(stream));
}

ClientStatus ReadBytesFromFile(const std::wstring& path, IStreamData* bytes) {
    if (!bytes) return kClientFailure;
    ComStream stream(bytes);
    return ReadBytesFromFile(path, static_cast<CoreStream&>(stream));
}

}  // namespace CoreClient
