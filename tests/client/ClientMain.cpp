// The real-core client tests' program: besides the tests, it saves and puts back the prefix's
// registrations for its runner script.
//   core_client_tests.exe --save-registrations=FILE | --restore-registrations=FILE | gtest flags
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClientProgram.h"

namespace {
std::wstring WideOf(const char* text) { return std::wstring(text, text + std::strlen(text)); }
}  // namespace

int main(int argc, char** argv) {
    const char kSave[] = "--save-registrations=";
    const char kRestore[] = "--restore-registrations=";
    if (argc == 2 && std::strncmp(argv[1], kSave, sizeof kSave - 1) == 0) {
        ClientProgram::SaveRegistrations(WideOf(argv[1] + sizeof kSave - 1));
        return 0;
    }
    if (argc == 2 && std::strncmp(argv[1], kRestore, sizeof kRestore - 1) == 0) {
        ClientProgram::RestoreRegistrations(WideOf(argv[1] + sizeof kRestore - 1));
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
