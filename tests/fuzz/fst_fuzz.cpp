// Any bytes given to the festival list file's import: as they are (almost always refused by
// the checksum) and resealed with a valid trailer, so that the lists inside are reached. A
// failure is fine; a crash, a leak, undefined behaviour or a runaway allocation is not. What
// imports must export, and import again to the same rows.
#include <cstdint>
#include <cstdlib>

#include "CFestaListFile.h"
#include "PersistTestRecords.h"

using namespace Calendar;
using PersistTest::Sealed;

namespace {

// The set data of a file: the first `length` bytes when its trailer's length fits, else all.
ByteArray SetDataGuess(const ByteArray& bytes) {
    if (bytes.size() < 8) return bytes;
    uint32_t length = 0, at = static_cast<uint32_t>(bytes.size() - 4);
    CByteCodec::Instance().ReadInt32(bytes, length, &at);
    if (length > bytes.size() - 8) return bytes;
    return ByteArray(bytes.begin(), bytes.begin() + length);
}

template <class Row>
bool SameFesta(const Row& a, const Row& b) {
    return a.name == b.name && a.detail == b.detail && a.startYear == b.startYear && a.enabled == b.enabled;
}
bool Same(const FestaRow& a, const FestaRow& b) {
    return a.month == b.month && a.day == b.day && a.kind == b.kind && SameFesta(a, b);
}
bool Same(const RelayFestaRow& a, const RelayFestaRow& b) {
    return a.month == b.month && a.sequence == b.sequence && a.weekday == b.weekday && SameFesta(a, b);
}
template <class Rows>
bool Same(const Rows& a, const Rows& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}

void Exercise(const ByteArray& file) {
    CFestaListFile& lists = CFestaListFile::Instance();
    FestaRows fixed;
    RelayFestaRows relay;
    if (lists.ImportBytes(file, fixed, relay) != kOk) {
        if (!fixed.empty() || !relay.empty()) std::abort();  // a failed import changes nothing
        return;
    }
    ByteArray again;
    FestaRows fixedAgain;
    RelayFestaRows relayAgain;
    if (lists.ExportBytes(fixed, relay, again) != kOk) std::abort();
    if (lists.ImportBytes(again, fixedAgain, relayAgain) != kOk) std::abort();
    if (!Same(fixed, fixedAgain) || !Same(relay, relayAgain)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteArray bytes(data, data + size);
    Exercise(bytes);
    Exercise(Sealed(SetDataGuess(bytes)));
    return 0;
}
