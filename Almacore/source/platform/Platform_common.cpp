// Parts of the seam that are the same on both systems, written over the primitives.
#include "Platform.h"

namespace Calendar {
namespace Platform {

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
    return WriteFileAtomic(path, Bytes(bytes.begin(), bytes.end()));
}

}  // namespace Platform
}  // namespace Calendar
