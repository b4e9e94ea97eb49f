// Any text given to the XML loader as a file, lenient and strict, into records of every shape:
// a failure is fine, a crash (deep nesting included), a leak or undefined behaviour is not.
// The loads run on a thread with the 1 MiB stack a Windows program's main thread has, so that
// recursion the native 8 MiB stack would hide overflows here as it would there.
#include <pthread.h>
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

const size_t kWindowsStackBytes = 1024 * 1024;

template <class Record>
void Exercise(MediumType type) {
    Record record;
    CFilePersistence::Instance().Load(InputPath(), type, record);
}

void* LoadEveryShape(void*) {
    for (MediumType type : {kMediumLenientXml, kMediumStrictXml}) {
        Exercise<CAppConfigLike>(type);
        Exercise<CDerivedRecord>(type);
        Exercise<CBlobRecord>(type);
        Exercise<CListRecord>(type);
        Exercise<CHotkeySetLike>(type);
    }
    return nullptr;
}

void RunOnWindowsSizedStack(void* (*work)(void*)) {
    pthread_attr_t attributes;
    pthread_t thread;
    if (pthread_attr_init(&attributes) != 0 || pthread_attr_setstacksize(&attributes, kWindowsStackBytes) != 0 ||
        pthread_create(&thread, &attributes, work, nullptr) != 0)
        std::abort();
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    RunOnWindowsSizedStack(LoadEveryShape);
    return 0;
}
