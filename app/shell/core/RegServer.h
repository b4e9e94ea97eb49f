// Registration of a library of the program folder: the one runner both programs share.
#pragma once
#include "common/Regsvr32.h"

namespace CoreClient {

using Calendar::ExecutableFolder;
using Calendar::Regsvr32Runs;
using Calendar::RunRegsvr32;

}  // namespace CoreClient
