// Whether a text can be stored in the core's code page (936) as it stands: a character the code
// page lacks would be written as "?" instead.
#pragma once
#include <string>

namespace Dialogs {

bool IsStorableInCodePage(const std::wstring& text);

}  // namespace Dialogs
