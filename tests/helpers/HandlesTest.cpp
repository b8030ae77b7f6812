/*
 * Tests the owning wrappers of helpers/Handles.h in two halves. The first half uses a kind whose
 * release always fails, and checks that letting go at end of scope, by reset or by move assignment
 * keeps the caller's last error, while close() reports the release's own error. The second half
 * checks that each real kind is freed once its owner is gone: kernel handle, library, window and
 * memory DCs, GDI object, selection and COM interface. Each check asks the system about the object
 * after its owner's scope has ended.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <utility>
#include <vector>

#include "helpers/Handles.h"
#include "support/TestWindow.h"

namespace {

// ------------------------------------------------------------------ the last error

// A kind whose release fails and says why, as CloseHandle does for a handle
// that is already gone. It notes what it released.
std::vector<int> released;
// The two values are distinct, so the released list shows which one was released: {1} means heldA.
int heldA = 1, heldB = 2;

struct FailingKind : PlainKind<int*> {
    static BOOL Close(int* h) {
        released.push_back(*h);
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
};
using UniqueFailing = UniqueHandle<FailingKind>;

TEST(Handles, ReleaseOnTheWayOutKeepsTheLastError) {
    // Each way an owner lets go of what it holds, after a failing call.
    struct Case {
        const char* name;
        void (*letGo)();
    };
    const Case cases[] = {
        {"end of scope", [] {
             const UniqueFailing owner(&heldA);
             SetLastError(ERROR_FILE_NOT_FOUND);
         }},
        {"reset", [] {
             UniqueFailing owner(&heldA);
             SetLastError(ERROR_FILE_NOT_FOUND);
             // Reset releases heldA, recording 1. The release() that follows hands heldB back, so
             // the end of scope closes nothing more.
             owner.reset(&heldB);
             (void)owner.release();
         }},
        {"moved over", [] {
             UniqueFailing owner(&heldA);
             UniqueFailing other(&heldB);
             SetLastError(ERROR_FILE_NOT_FOUND);
             // Move assignment releases heldA. The expected {1} also requires that other holds
             // nothing after the move; otherwise its end of scope would record 2.
             owner = std::move(other);
             (void)owner.release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        released.clear();
        c.letGo();
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(released, std::vector<int>{1}) << "released once, the first one";
    }
}

TEST(Handles, CloseGivesBackWhatTheReleaseSaid) {
    released.clear();
    UniqueFailing owner(&heldA);
    SetLastError(ERROR_FILE_NOT_FOUND);
    // Unlike the implicit paths above, close() leaves the release's own error
    // (ERROR_INVALID_HANDLE) in place of the caller's.
    EXPECT_EQ(owner.close(), FALSE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(owner);
    EXPECT_EQ(released, std::vector<int>{1});
}

TEST(Handles, ReleasedOwnerLetsGoOfNothing) {
    released.clear();
    int* given = nullptr;
    {
        UniqueFailing owner(&heldA);
        // Release hands the pointer over without calling Close, so the list stays empty.
        given = owner.release();
        EXPECT_FALSE(owner);
    }
    EXPECT_EQ(given, &heldA);
    EXPECT_TRUE(released.empty());
}

// ------------------------------------------------------------------ each kind is released

TEST(Handles, KernelHandleIsClosed) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    { const UniqueKernelHandle owner(event); }
    DWORD flags = 0;
    EXPECT_FALSE(GetHandleInformation(event, &flags));
}

TEST(Handles, LibraryIsFreed) {
    // If another module had already loaded shfolder, the library would stay loaded after the owner
    // frees it, and the last check would fail.
    ASSERT_EQ(GetModuleHandleA("shfolder"), nullptr) << "fixture: nothing else has loaded it";
    {
        const UniqueLibrary owner(LoadLibraryA("shfolder"));
        ASSERT_TRUE(owner);
        EXPECT_EQ(GetModuleHandleA("shfolder"), owner.get());
    }
    EXPECT_EQ(GetModuleHandleA("shfolder"), nullptr);
}

// A plain window of this thread, destroyed with the test.
TEST(Handles, WindowDCIsReleasedForItsWindow) {
    // The system keeps a few device contexts for windows and hands out a
    // released one again; one still in use is never handed out twice.
    const TestWindow window(L"HandlesTestWindow");
    ASSERT_NE(window.hwnd(), nullptr);
    // Both makers return a UniqueWindowDC, which keeps the window its DC must be released for.
    for (auto take : {&ClientDC, &FrameDC}) {
        HDC first = nullptr;
        {
            const UniqueWindowDC owner = take(window.hwnd());
            ASSERT_TRUE(owner);
            first = owner.get();
            EXPECT_EQ(owner.held().window, window.hwnd());
        }
        const UniqueWindowDC again = take(window.hwnd());
        EXPECT_EQ(again.get(), first) << "the first one came back: it was released";
    }
}

TEST(Handles, MemoryDCAndGdiObjectAreDeleted) {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    {
        const UniqueMemoryDC memory = MemoryDC(nullptr);
        const UniqueGdiObject<HBITMAP> owner(CreateCompatibleBitmap(memory.get(), 4, 4));
        ASSERT_TRUE(memory);
        ASSERT_TRUE(owner);
        dc = memory.get();
        bitmap = owner.get();
        EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
        EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    }
    // GetObjectType gives 0 for an object that no longer exists, so both the DC and the bitmap
    // were deleted.
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_EQ(GetObjectType(bitmap), 0u);
}

TEST(Handles, SelectionPutsThePreviousObjectBack) {
    const UniqueMemoryDC memory = MemoryDC(nullptr);
    const UniqueGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(memory.get(), 4, 4));
    ASSERT_TRUE(memory);
    ASSERT_TRUE(bitmap);
    const HGDIOBJ before = GetCurrentObject(memory.get(), OBJ_BITMAP);
    {
        // The owner holds the object that was selected before. The selection is declared after the
        // bitmap, so it is destroyed first and the bitmap is never deleted while it is still
        // selected.
        const UniqueSelection selected = Select(memory.get(), bitmap.get());
        EXPECT_EQ(selected.get(), before);
        EXPECT_EQ(GetCurrentObject(memory.get(), OBJ_BITMAP), bitmap.get());
    }
    EXPECT_EQ(GetCurrentObject(memory.get(), OBJ_BITMAP), before);
}

// A COM object that counts its references.
struct Counted : IUnknown {
    // The count starts at 1, the one reference the owner adopts. put() takes it without AddRef, so
    // 0 at the end means exactly one Release.
    ULONG refs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};

TEST(Handles, ComInterfaceIsReleasedOnce) {
    Counted object;
    {
        UniqueCom<IUnknown> owner;
        *owner.put() = &object;
        EXPECT_EQ(owner.get(), &object);
    }
    EXPECT_EQ(object.refs, 0u);
}

}  // namespace
