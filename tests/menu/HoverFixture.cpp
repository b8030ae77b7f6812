#include "menu/HoverFixture.h"

#include <cmath>
#include <cwctype>

#include "challenge/Variablen.h"
#include "helpers/Paths.h"
#include "menu/Hintergrund.h"
#include "menu/start.h"
#include "support/Scratch.h"

namespace {

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

}  // namespace

std::wstring DataBesideProgram::SourceFile(const std::wstring& name) {
    return HostPath(SOURCE_DIR) + L"\\data\\" + name;
}

DataBesideProgram::DataBesideProgram()
    : folder_(FullPath(WithOneTrailingBackslash(AppPath()) + L"data")) {
    RemoveTree(folder_);
    MakeDirs(folder_);
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((HostPath(SOURCE_DIR) + L"\\data\\*.jpg").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "no pictures in the source tree's data folder";
        return;
    }
    do {
        CopyFileW(SourceFile(found.cFileName).c_str(), File(found.cFileName).c_str(), FALSE);
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

DataBesideProgram::~DataBesideProgram() { RemoveTree(folder_); }

namespace {

// Lets the display's pending pointer events arrive without dispatching any
// of the program's own messages (no timer tick runs).
void SettleInput(DWORD milliseconds) {
    const DWORD begin = GetTickCount();
    MSG msg;
    do {
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        Sleep(5);
    } while (GetTickCount() - begin < milliseconds);
}

}  // namespace

::testing::AssertionResult MoveCursor(int x, int y) {
    // A move can be overtaken by an older pointer event from the display:
    // place the cursor until it stays where it was put.
    POINT now{};
    for (int attempt = 0; attempt < 50; ++attempt) {
        SetCursorPos(x, y);
        SettleInput(30);
        if (GetCursorPos(&now) && now.x == x && now.y == y) {
            SettleInput(30);
            if (GetCursorPos(&now) && now.x == x && now.y == y) return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "cursor stays at " << now.x << ", " << now.y
                                         << " instead of " << x << ", " << y;
}

POINT MenuOrigin() {
    const double left = start.Left() / tk::TwipsPerPixelX();
    const double top = start.Top() / tk::TwipsPerPixelY();
    return POINT{static_cast<LONG>(std::lround(left)), static_cast<LONG>(std::lround(top))};
}

::testing::AssertionResult MoveCursorOnMenu(int dx, int dy) {
    const POINT origin = MenuOrigin();
    return MoveCursor(origin.x + dx, origin.y + dy);
}

void HoverFixture::SetUp() {
    intStep = 1;
    intLanguage = 0;
    Hintergrund.Show();   // loads the background, which loads and shows the menu
    PumpFor(200);         // activation settles: the menu in front of the background
    ASSERT_TRUE(start.Loaded());
    // Whole pixels, so that the cursor can be placed exactly on a bound.
    ASSERT_EQ(std::fmod(start.Left(), tk::TwipsPerPixelX()), 0.0);
    ASSERT_EQ(std::fmod(start.Top(), tk::TwipsPerPixelY()), 0.0);
}

void HoverFixture::FreshMenu() {
    start.Unload();
    start.Show();
    ASSERT_EQ(start.Label1.Caption(), L"Label1");
}

std::wstring HoverFixture::Shown(const tk::Picture& picture) const {
    if (picture.Empty()) return L"(none)";
    const tk::Picture::Source* source = picture.FileSource();
    if (!source) return L"(built-in)";
    const std::wstring prefix = Lower(data_.Folder() + L"\\");
    const std::wstring path = Lower(source->fullPath);
    if (path.compare(0, prefix.size(), prefix) != 0) return source->fullPath;
    return source->fullPath.substr(prefix.size());
}
