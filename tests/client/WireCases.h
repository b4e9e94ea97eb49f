// One table of every action's request and answer bytes, as the wrappers must write and read
// them; run against a recording core natively (buffers) and under Wine (COM).
#pragma once
#include <functional>
#include <vector>

#include "WireBytes.h"

namespace ClientTest {

struct WireCase {
    const char* name;
    int32_t code;
    Bytes request;    // what the wrapper must send
    uint32_t status;  // what the recording core answers ...
    Bytes answer;     // ... and writes
    // Runs the wrapper, checks what it read, gives its status. `caller` is a stream object of
    // the caller's own (the byte-file wrappers).
    std::function<uint32_t(CoreClient::CoreStream& caller)> call;
    uint32_t expected;  // the wrapper's status
};

const std::vector<WireCase>& WireCases();

}  // namespace ClientTest
