// Any bytes given to the binary loader, with and without the checksum trailer, into records
// of every shape: a failure is fine, a crash, a leak or undefined behaviour is not. What loads
// must save and load again to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "PersistTestRecords.h"

using namespace PersistTest;

namespace {
template <class Record>
void Exercise(const ByteArray& bytes, int checksum) {
    Record record;
    if (Decode(bytes, record, checksum) != kOk) return;
    ByteArray again = Encode(record, checksum);
    Record reloaded;
    if (again.empty() || Decode(again, reloaded, checksum) != kOk || Encode(reloaded, checksum) != again) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteArray bytes(data, data + size);
    for (int checksum : {0, 1}) {
        Exercise<CByteAndText>(bytes, checksum);
        Exercise<CDerivedRecord>(bytes, checksum);
        Exercise<CBlobRecord>(bytes, checksum);
        Exercise<CListRecord>(bytes, checksum);
        Exercise<CHotkeySetLike>(bytes, checksum);
    }
    return 0;
}
