// Writes the shipped default hotkeys, Data\Hotkeys.xml, with the core's own writer.
//   make-hotkey-data <path of Hotkeys.xml>
#include <cstdio>

#include "CHotkeyInfo.h"

using namespace Calendar;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-hotkey-data <path of Hotkeys.xml>\n");
        return 2;
    }
    CHotkeyInfoSet defaults;
    HotkeyRows rows = {
        {90, kHotkeyAlt, TempUnlock, ""},        // Alt+Z
        {187, kHotkeyAlt, EnlargeCalendar, ""},  // Alt and the "=" key
        {189, kHotkeyAlt, ShrinkCalendar, ""},   // Alt and the "-" key
    };
    defaults.ImportRows(rows);
    Status status = defaults.SaveToFile(argv[1]);
    if (status != kOk) {
        std::fprintf(stderr, "make-hotkey-data: writing %s failed with %u\n", argv[1], status);
        return 1;
    }
    return 0;
}
