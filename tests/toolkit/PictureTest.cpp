// Pictures from files: failures that name the file, and the set that is
// skipped when the target already shows that very file unchanged.
#include <gtest/gtest.h>

#include "toolkit/TestSupport.h"

using namespace testing_tk;

namespace {

// A shown form with one picture box and one image, each a target for file pictures; sizes are in
// twips, 15 to a pixel.
struct PictureForm : tk::Form {
    PictureForm() : tk::Form(FormAt(L"Pictures", 1500, 1500, 3000, 1500)) {}
    tk::PictureBox box{*this, {150, 150, 1500, 750}};
    tk::Image image{*this, {1800, 150, 600, 600}};
};

// Moves the file's last-write time forward by the given count of 100-nanosecond units, going
// through ULARGE_INTEGER so a carry from the low half reaches the high half. The ASSERT_NE returns
// from this function only, not from the calling test.
void ShiftWriteTime(const std::wstring& path, LONGLONG by100ns) {
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FILETIME t;
    GetFileTime(h, nullptr, nullptr, &t);
    ULARGE_INTEGER v;
    v.LowPart = t.dwLowDateTime;
    v.HighPart = t.dwHighDateTime;
    v.QuadPart += static_cast<ULONGLONG>(by100ns);
    t.dwLowDateTime = v.LowPart;
    t.dwHighDateTime = v.HighPart;
    SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
}

}  // namespace

TEST(ToolkitPicture, DecodesAJpegFile) {
    PictureFiles files;
    const tk::Picture p = tk::Picture::FromFile(files.Back());
    EXPECT_EQ(p.WidthPixels(), 160);
    EXPECT_EQ(p.HeightPixels(), 100);
    ASSERT_NE(p.FileSource(), nullptr);
    EXPECT_EQ(p.FileSource()->fullPath, files.Back());
    // The recorded size is the file's byte count, equal to the fixture's bytes written to disk.
    EXPECT_EQ(p.FileSource()->size, fixtures::BackJpeg().size());
}

// Each name fails differently: absent, zero bytes, half a JPEG, plain text, and a folder with a
// picture's name.
TEST(ToolkitPicture, UnreadableFilesFailNamingTheFileAndLeaveTheTarget) {
    PictureFiles files;
    const std::string red = fixtures::RedJpeg();
    WriteFileBytes(files.Path(L"empty.jpg"), "");
    WriteFileBytes(files.Path(L"truncated.jpg"), red.substr(0, red.size() / 2));
    WriteFileBytes(files.Path(L"text.jpg"), "not a picture at all");
    CreateDirectoryW(files.Path(L"folder.jpg").c_str(), nullptr);
    const std::wstring names[] = {L"missing.jpg", L"empty.jpg", L"truncated.jpg", L"text.jpg", L"folder.jpg"};
    for (const std::wstring& name : names) {
        // The target starts on blue.jpg, so after a failure the check can tell it was left
        // untouched.
        tk::Picture target = tk::Picture::FromFile(files.Blue());
        try {
            tk::SetPictureFromFile(target, files.Path(name));
            // Reached only when the load did not throw.
            ADD_FAILURE() << "no failure for " << std::string(name.begin(), name.end());
        } catch (const tk::Failure& f) {
            EXPECT_EQ(f.file, files.Path(name));
            EXPECT_FALSE(f.what.empty());
        }
        ASSERT_NE(target.FileSource(), nullptr);
        EXPECT_EQ(target.FileSource()->fullPath, files.Blue());
    }
}

// A failure raised inside a handler ends that handler at the failing statement and leaves Dispatch
// as a tk::Failure.
TEST(ToolkitPicture, FailingLoadStopsTheHandlerAtThatStatementAndIsReported) {
    PictureFiles files;
    PictureForm form;
    form.Show();
    int step = 0;
    const std::wstring missing = files.Path(L"data\\pic9.jpg");
    try {
        tk::Dispatch([&] {
            step = 1;
            form.box.LoadPicture(files.Red());
            step = 2;
            form.box.LoadPicture(missing);
            step = 3;
        });
        ADD_FAILURE() << "the failure was not reported";
    } catch (const tk::Failure& f) {
        EXPECT_EQ(f.file, missing);
    }
    // Step 2 shows the second load ran and threw, so step = 3 was never reached.
    EXPECT_EQ(step, 2);
    // Leaving by the exception still marks the handler as finished.
    EXPECT_FALSE(tk::InHandler());
    // The box keeps what it showed.
    ASSERT_NE(form.box.CurrentPicture().FileSource(), nullptr);
    EXPECT_EQ(form.box.CurrentPicture().FileSource()->fullPath, files.Red());
}

TEST(ToolkitPicture, TheSameUnchangedFileIsNotLoadedOrPaintedAgain) {
    PictureFiles files;
    PictureForm form;
    form.Show();
    form.box.LoadPicture(files.Red());
    // Lets the first paint finish so the counter below sees only paints caused by the repeated
    // load.
    PumpFor(100);
    {
        MessageCounter paints(form.box.hWnd(), WM_PAINT);
        tk::Picture before = form.box.CurrentPicture();
        tk::Picture target = before;
        // False means nothing was loaded: same path, same write time.
        EXPECT_FALSE(tk::SetPictureFromFile(target, files.Red()));
        form.box.LoadPicture(files.Red());
        PumpFor(150);
        EXPECT_EQ(paints.Count(), 0);
        // Same Source pointer, so the copy still shares the earlier decoding.
        EXPECT_EQ(target.FileSource(), before.FileSource());   // the very same decoded picture
    }
    // A new write time: decoded and painted again.
    ShiftWriteTime(files.Red(), 10000000);
    {
        MessageCounter paints(form.box.hWnd(), WM_PAINT);
        const tk::Picture::Source* old = form.box.CurrentPicture().FileSource();
        const std::wstring path = files.Red();
        tk::Picture copy = form.box.CurrentPicture();
        EXPECT_TRUE(tk::SetPictureFromFile(copy, path));
        form.box.LoadPicture(path);
        EXPECT_NE(form.box.CurrentPicture().FileSource(), old);
        // The repaint arrives through the message queue, so the check waits for it.
        EXPECT_TRUE(PumpUntil([&] { return paints.Count() > 0; }));
    }
}

TEST(ToolkitPicture, ADifferentFileOrSizeIsLoaded) {
    PictureFiles files;
    tk::Picture target = tk::Picture::FromFile(files.Red());
    // The same content under another name.
    WriteFileBytes(files.Path(L"copy.jpg"), fixtures::RedJpeg());
    // Same bytes but a different path still loads, and the recorded path follows.
    EXPECT_TRUE(tk::SetPictureFromFile(target, files.Path(L"copy.jpg")));
    EXPECT_EQ(target.FileSource()->fullPath, files.Path(L"copy.jpg"));
    // Another picture written over the file, with the write time put back.
    HANDLE h = CreateFileW(files.Path(L"copy.jpg").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    FILETIME written;
    GetFileTime(h, nullptr, nullptr, &written);
    CloseHandle(h);
    WriteFileBytes(files.Path(L"copy.jpg"), fixtures::BackJpeg());
    h = CreateFileW(files.Path(L"copy.jpg").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(h, nullptr, nullptr, &written);
    CloseHandle(h);
    EXPECT_TRUE(tk::SetPictureFromFile(target, files.Path(L"copy.jpg")));
    // 160 is back.jpg's width, so the new content was decoded.
    EXPECT_EQ(target.WidthPixels(), 160);
}

TEST(ToolkitPicture, ARelativePathIsTakenFromTheCurrentFolder) {
    PictureFiles files;
    wchar_t old[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, old);
    SetCurrentDirectoryW(files.Dir().Path().c_str());
    tk::Picture target;
    // Resolved against the current folder set just above.
    EXPECT_TRUE(tk::SetPictureFromFile(target, L"blue.jpg"));
    // False because the relative load recorded the full path, which now matches.
    EXPECT_FALSE(tk::SetPictureFromFile(target, files.Blue()));   // the same file by its full path
    // Puts the old folder back before any check can end the test early.
    SetCurrentDirectoryW(old);
    EXPECT_EQ(target.WidthPixels(), 48);
}

TEST(ToolkitPicture, ImageAndFormPicturesSkipAnUnchangedFileToo) {
    PictureFiles files;
    PictureForm form;
    form.Show();
    form.image.LoadPicture(files.Blue());
    form.LoadPicture(files.Back());
    PumpFor(100);
    MessageCounter paints(form.hWnd(), WM_PAINT);
    // Twenty repeats of both loads must add no paint to the form window.
    for (int i = 0; i < 20; ++i) {
        form.image.LoadPicture(files.Blue());
        form.LoadPicture(files.Back());
    }
    PumpFor(150);
    EXPECT_EQ(paints.Count(), 0);
}
