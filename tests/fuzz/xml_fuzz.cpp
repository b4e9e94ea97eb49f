// Any text given to the XML loader as a file, lenient and strict, into records of every shape:
// a failure is fine, a crash (deep nesting included), a leak or undefined behaviour is not.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FilePersistence.h"
#include "PersistTestRecords.h"

using namespace PersistTest;

namespace {
const std::string& InputPath() {
    static const std::string path = [] {
        static char folder[] = "/tmp/alm-fuzz-xml-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        std::atexit([] {
            std::remove((std::string(folder) + "/input.xml").c_str());
            rmdir(folder);
        });
        return std::string(folder) + "/input.xml";
    }();
    return path;
}

template <class Record>
void Exercise(MediumType type) {
    Record record;
    CFilePersistence::Instance().Load(InputPath(), type, record);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    for (MediumType type : {kMediumLenientXml, kMediumStrictXml}) {
        Exercise<CAppConfigLike>(type);
        Exercise<CDerivedRecord>(type);
        Exercise<CBlobRecord>(type);
        Exercise<CListRecord>(type);
        Exercise<CHotkeySetLike>(type);
    }
    return 0;
}
