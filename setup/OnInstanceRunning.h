// The setup program's single instance: the mutex "VelmoraSetup".
#pragma once

namespace Kelvarn {

// True for the first instance. A later one shows "松岩月笺Kelvarn程序已运行"; its caller ends it.
bool CheckSingleInstance();
// Closes the mutex when this instance created it.
void ReleaseSingleInstance();

}  // namespace Kelvarn
