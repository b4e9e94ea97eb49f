// A form is declared as one table of its controls; Form::Create makes all of them in one call.
#pragma once
#include <windows.h>

#include <vector>

namespace Forms {

// The saved design values of a shadow label (its property bag at design time). Colours are
// GDI values (0x00BBGGRR); the run time sets texts, colours and fonts later.
struct LabelDesign {
    const wchar_t* fontName;
    double fontPoints;
    bool bold;
    long alignment;   // 0 left, 1 right, 2 centre
    short backStyle;  // 0 transparent, 1 opaque
    bool showShadow;
    long foreColor;
    long backColor;
    long shadowColor;
    short charset = 134;  // GB2312 unless said otherwise: the Chinese faces need it for their glyphs
};

// One control. A null class with a label design makes a shadow label ("Umbrix.ShadowLabel")
// hosted by our container; any other class is a plain child window.
struct ControlSpec {
    const wchar_t* className;
    int id;
    int parentId;  // 0: the form itself; otherwise a control made earlier in the table
    int left, top, width, height;  // twips, in the parent's client area
    const wchar_t* text;
    DWORD style;  // WS_CHILD is always added
    DWORD exStyle;
    const LabelDesign* label;
};

typedef std::vector<ControlSpec> ControlTable;

// The form window itself.
struct FormSpec {
    const wchar_t* className;  // registered by the form's module, with its one window procedure
    const wchar_t* caption;
    int width, height;  // twips, the whole window
    DWORD style;
    DWORD exStyle;
};

}  // namespace Forms
