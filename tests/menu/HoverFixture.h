#pragma once
// Fixture of the hover and hidden-button tests: the program's pictures in a
// "data" folder beside the test program, the background and menu windows
// loaded and shown as at start-up, and the cursor placed relative to the
// menu window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/main/Pump.h"
#include "toolkit/Toolkit.h"

// Copies the pictures of the source tree into <program folder>\data and
// removes that folder again.
class DataBesideProgram {
public:
    DataBesideProgram();
    ~DataBesideProgram();
    DataBesideProgram(const DataBesideProgram&) = delete;
    DataBesideProgram& operator=(const DataBesideProgram&) = delete;

    // The full path of a picture in the copy.
    std::wstring File(const std::wstring& name) const { return folder_ + L"\\" + name; }
    const std::wstring& Folder() const { return folder_; }
    // The full path of a picture in the source tree.
    static std::wstring SourceFile(const std::wstring& name);

private:
    std::wstring folder_;
};

// Places the cursor, repeating until the system reports it there.
::testing::AssertionResult MoveCursor(int x, int y);

// The menu window's top-left corner in screen pixels.
POINT MenuOrigin();
// Places the cursor relative to the menu window's top-left corner.
::testing::AssertionResult MoveCursorOnMenu(int dx, int dy);

class HoverFixture : public ::testing::Test {
protected:
    // Loads and shows the windows as the set-up hands over: step 1, German.
    void SetUp() override;
    // Loads the menu window afresh and shows it: every control in its design
    // state, and no tick has run since.
    void FreshMenu();

    // Which file a picture shows: its name inside the data folder,
    // "(built-in)" for a design picture, "(none)" for no picture, or the
    // full path of any other file.
    std::wstring Shown(const tk::Picture& picture) const;

    DataBesideProgram data_;
};
