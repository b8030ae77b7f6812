#pragma once
// The design of a test form: a title, a place and a size (in twips), the
// rest as the toolkit leaves it.
#include "toolkit/Toolkit.h"

inline tk::FormDesign FormAt(const wchar_t* title, int left, int top, int width, int height) {
    tk::FormDesign d;
    d.title = title;
    d.left = left;
    d.top = top;
    d.width = width;
    d.height = height;
    return d;
}
