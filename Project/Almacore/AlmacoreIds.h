// The fixed identifiers and names of the core library's COM surface. One header for all who
// need them: the type library (Almacore.idl), the registration, and every program that creates
// or queries the objects (the main program, the setup program, the tests).
//
// Each GUID is written once, as bare text: widl reads it inside uuid(...), and C++ turns the
// same text into a GUID constant and into the braced form of the registry. Every group of
// digits begins with a decimal digit, so that no group can be taken for a macro name.
#ifndef ALMACORE_IDS_H
#define ALMACORE_IDS_H

#define ALMACORE_LIBID_TEXT 1647E55B-1937-423C-986C-2DA29099AC4D
#define ALMACORE_CLSID_ALMCORE_TEXT 3F50D0B6-8918-406C-9A2B-0BFDCE4B2DDE
#define ALMACORE_IID_IALMCORE_TEXT 9DA399A2-2F58-490F-98DF-7661E0FCDC16
#define ALMACORE_CLSID_STREAMDATA_TEXT 09714F04-2349-4770-8285-741CB64DF23D
#define ALMACORE_IID_ISTREAMDATA_TEXT 761ECAA8-89FD-4BF1-9A9C-0EB4133092E1

#ifndef __WIDL__
#include <guiddef.h>

#define ALMACORE_TEXT_OF_(x) #x
#define ALMACORE_TEXT_OF(x) ALMACORE_TEXT_OF_(x)
// "{...}" as the registry and StringFromGUID2 spell it, wide.
#define ALMACORE_BRACED_W(id) L"{" ALMACORE_TEXT_OF(id) L"}"

namespace AlmacoreIds {

namespace Detail {
constexpr unsigned HexValue(char c) {
    return c >= '0' && c <= '9' ? unsigned(c - '0') : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10) : unsigned(c - 'a' + 10);
}
constexpr unsigned long HexAt(const char* text, int first, int digits) {
    unsigned long value = 0;
    for (int i = 0; i < digits; ++i) value = value * 16 + HexValue(text[first + i]);
    return value;
}
// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX"
constexpr GUID GuidOf(const char* t) {
    return GUID{HexAt(t, 0, 8),
                static_cast<unsigned short>(HexAt(t, 9, 4)),
                static_cast<unsigned short>(HexAt(t, 14, 4)),
                {static_cast<unsigned char>(HexAt(t, 19, 2)), static_cast<unsigned char>(HexAt(t, 21, 2)),
                 static_cast<unsigned char>(HexAt(t, 24, 2)), static_cast<unsigned char>(HexAt(t, 26, 2)),
                 static_cast<unsigned char>(HexAt(t, 28, 2)), static_cast<unsigned char>(HexAt(t, 30, 2)),
                 static_cast<unsigned char>(HexAt(t, 32, 2)), static_cast<unsigned char>(HexAt(t, 34, 2))}};
}
}  // namespace Detail

constexpr GUID kLibId = Detail::GuidOf(ALMACORE_TEXT_OF(ALMACORE_LIBID_TEXT));
constexpr GUID kClsidAlmCore = Detail::GuidOf(ALMACORE_TEXT_OF(ALMACORE_CLSID_ALMCORE_TEXT));
constexpr GUID kIidIAlmCore = Detail::GuidOf(ALMACORE_TEXT_OF(ALMACORE_IID_IALMCORE_TEXT));
constexpr GUID kClsidStreamData = Detail::GuidOf(ALMACORE_TEXT_OF(ALMACORE_CLSID_STREAMDATA_TEXT));
constexpr GUID kIidIStreamData = Detail::GuidOf(ALMACORE_TEXT_OF(ALMACORE_IID_ISTREAMDATA_TEXT));

constexpr unsigned short kLibMajorVersion = 1;
constexpr unsigned short kLibMinorVersion = 0;

// ProgIDs: the version-dependent one ends ".1".
constexpr wchar_t kProgIdAlmCore[] = L"Almacore.AlmCore";
constexpr wchar_t kProgIdAlmCore1[] = L"Almacore.AlmCore.1";
constexpr wchar_t kProgIdStreamData[] = L"Almacore.StreamData";
constexpr wchar_t kProgIdStreamData1[] = L"Almacore.StreamData.1";

// The library file in the program folder.
constexpr char kLibraryFileName[] = "Almacore.dll";

}  // namespace AlmacoreIds

#endif  // __WIDL__
#endif  // ALMACORE_IDS_H
