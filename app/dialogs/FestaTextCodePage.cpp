/*
 * Tests a text by a trial conversion that only measures, so no output buffer is needed.
 */
#include "FestaTextCodePage.h"

#include <windows.h>

namespace Dialogs {

bool IsStorableInCodePage(const std::wstring& text) {
    if (text.empty()) return true;
    const UINT kCoreCodePage = 936;
    BOOL usedDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a look-alike replacement would leave usedDefault unset.
    int length = WideCharToMultiByte(kCoreCodePage, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()),
                                     nullptr, 0, nullptr, &usedDefault);
    return length > 0 && !usedDefault;
}

}  // namespace Dialogs
