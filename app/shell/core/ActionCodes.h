// The action codes of the core, as the wrappers name them: the shared list of the core and its
// clients, never a copy of it.
#pragma once
#include "common/ActionCodes.h"

namespace CoreClient {
namespace ActionCodes = Calendar;
}
