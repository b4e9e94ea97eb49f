// Every unit test process keeps the desktop hook's values to itself: the tests of this program
// run as many processes at once, and on Windows they would otherwise share one data section.
#include <gtest/gtest.h>

#include "BottomWindowHook.h"

namespace {
struct ProcessPrivateHookValues : ::testing::Environment {
    void SetUp() override { Calendar::UseProcessPrivateHookValuesForTesting(true); }
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new ProcessPrivateHookValues);
}  // namespace
