#pragma once
// MouseOver: hover highlighting by polling the cursor.
#include <windows.h>

#include "toolkit/Toolkit.h"
#include <cstdint>
#include <string>

// Cursor position relative to the window's top-left corner, in pixels.
struct HoverPoint { double x, y; };
HoverPoint CursorRelativeTo(tk::Form& window);

// One reading of the cursor (GetCursorPos) that serves every hover operation
// while it lives; without one, each operation reads the cursor itself.
class CursorReading {
public:
    CursorReading();
    ~CursorReading();
    CursorReading(const CursorReading&) = delete;
    CursorReading& operator=(const CursorReading&) = delete;
    POINT Cursor() const { return cursor_; }
private:
    POINT cursor_{0, 0};
    const CursorReading* previous_;
};
// The hover test: inside when xMin <= x <= xMax and yMin <= y <= yMax.
bool HoverTest(tk::Form& window, std::int16_t xMin, std::int16_t xMax,
               std::int16_t yMin, std::int16_t yMax);

void HoverStepButton(tk::Form& window, tk::Control& control, std::int16_t xMin, std::int16_t xMax,
                     std::int16_t yMin, std::int16_t yMax);
void HoverCloseButton(tk::Form& window, tk::Control& control, std::int16_t xMin, std::int16_t xMax,
                      std::int16_t yMin, std::int16_t yMax);
void ShowCursorPos(tk::Form& window, tk::Label& label);

void HoverAddonButton(tk::Form& window, tk::Control& control, std::int16_t xMin, std::int16_t xMax,
                      std::int16_t yMin, std::int16_t yMax);
void HoverExtrasButton(tk::Form& window, tk::Control& control, std::int16_t xMin, std::int16_t xMax,
                       std::int16_t yMin, std::int16_t yMax);
void HoverTrafficButton(tk::Form& window, tk::Control& control, std::int16_t xMin, std::int16_t xMax,
                        std::int16_t yMin, std::int16_t yMax);
void HoverLanguageButton(tk::Form& window, tk::Control& control, std::int16_t xMin, std::int16_t xMax,
                         std::int16_t yMin, std::int16_t yMax);

// Shortest decimal text of a number, as the cursor caption shows it.
std::wstring NumberText(double value);
