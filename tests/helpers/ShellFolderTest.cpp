#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <set>
#include <string>
#include <vector>

#include "helpers/ShellFolder.h"
#include "support/MovedAppData.h"
#include "support/Scratch.h"
#include "support/ScopedReplace.h"

namespace {

// ------------------------------------------------------------------ stand-ins
// Each shell call can be replaced by one that records how it was called and
// answers as the test says; the others pass through to the real functions.

struct Record {
    // SHGetSpecialFolderLocation
    int shellCalls = 0;
    int shellFolder = -1;
    HRESULT shellResult = S_OK;
    // Filled by FakeShell with the block it allocated, so a test can check that this same list
    // reached the path call and was freed.
    LPITEMIDLIST shellList = nullptr;
    // SHGetPathFromIDListW
    int pathCalls = 0;
    LPCITEMIDLIST pathList = nullptr;
    bool pathBufferWasBlank = false;
    BOOL pathResult = TRUE;
    // Copied as it is into the caller's buffer. Tests end it with an explicit L'\0' because
    // std::wstring::copy adds no terminator.
    std::wstring pathWritten;
    // LoadLibraryA / GetProcAddress
    int loadCalls = 0;
    std::string loadName;
    bool loadFails = false;
    int procCalls = 0;
    std::string procName;
    bool standInQuery = false;   // GetProcAddress gives the stand-in SHGetFolderPathW
    // SHGetFolderPathW of the stand-in library
    int folderPathCalls = 0;
    int folderPathFolder = -1;
    // Starts at 99, not 0, so the later expectation of flags 0 proves that the fallback really
    // passed them.
    DWORD folderPathFlags = 99;
    bool folderPathBufferWasBlank = false;
    HRESULT folderPathResult = S_OK;
    std::wstring folderPathWritten;
};
Record rec;

// Checks the whole MAX_PATH span for spaces. The code under test is expected to blank its buffer
// before the call, so any other character shows that it did not.
bool AllBlank(const wchar_t* buffer) {
    for (int i = 0; i < MAX_PATH; ++i)
        if (buffer[i] != L' ') return false;
    return true;
}

HRESULT WINAPI FakeShell(HWND, int folder, LPITEMIDLIST* list) {
    ++rec.shellCalls;
    rec.shellFolder = folder;
    if (rec.shellResult == S_OK) {
        // A block is handed out only on S_OK. It is a two-byte item list whose zero cb ends it at
        // once, and it comes from the COM task allocator so that the spy sees its free.
        rec.shellList = static_cast<LPITEMIDLIST>(CoTaskMemAlloc(sizeof(USHORT)));
        rec.shellList->mkid.cb = 0;
        *list = rec.shellList;
    }
    return rec.shellResult;
}

BOOL WINAPI FakePath(LPCITEMIDLIST list, LPWSTR buffer) {
    ++rec.pathCalls;
    rec.pathList = list;
    rec.pathBufferWasBlank = AllBlank(buffer);
    // Writes the scripted text, embedded NULs included, into the buffer. For example, 32
    // characters of the Roaming path followed by \0junk leave "junk" after the terminator for the
    // code under test to ignore.
    rec.pathWritten.copy(buffer, rec.pathWritten.size());
    return rec.pathResult;
}

HMODULE WINAPI CountingLoad(LPCSTR name) {
    ++rec.loadCalls;
    rec.loadName = name;
    // Counts every attempt, even when failure is simulated; a real load passes through so that the
    // real shfolder can answer.
    return rec.loadFails ? nullptr : LoadLibraryA(name);
}

HRESULT WINAPI FakeFolderPath(HWND, int folder, HANDLE, DWORD flags, LPWSTR buffer) {
    ++rec.folderPathCalls;
    rec.folderPathFolder = folder;
    rec.folderPathFlags = flags;
    rec.folderPathBufferWasBlank = AllBlank(buffer);
    rec.folderPathWritten.copy(buffer, rec.folderPathWritten.size());
    return rec.folderPathResult;
}

FARPROC WINAPI RecordingProc(HMODULE module, LPCSTR name) {
    ++rec.procCalls;
    rec.procName = name;
    // Without standInQuery the real export is returned. With it, every name resolves to
    // FakeFolderPath, whose signature matches SHGetFolderPathW.
    if (!rec.standInQuery) return GetProcAddress(module, name);
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&FakeFolderPath));
}

// Watches the shell allocator, to see which blocks are freed.
class FreeWatch : public IMallocSpy {
public:
    std::set<void*> freed;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IMallocSpy) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts: the spy is a stack object that is revoked before its scope ends, and the
    // counts are not used to delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return size; }
    void* STDMETHODCALLTYPE PostAlloc(void* p) override { return p; }
    // Records each pointer that is about to be freed and passes it on unchanged.
    void* STDMETHODCALLTYPE PreFree(void* p, BOOL) override {
        freed.insert(p);
        return p;
    }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* p, SIZE_T size, void** out, BOOL) override {
        *out = p;
        return size;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* p, BOOL) override { return p; }
    void* STDMETHODCALLTYPE PreGetSize(void* p, BOOL) override { return p; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* p, BOOL) override { return p; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}
};

class SpecialFolder : public ::testing::Test {
protected:
    // A fresh Record for each test, since rec is global and the tests compare counters as absolute
    // values.
    void SetUp() override { rec = Record(); }
    const ScopedReplace<ShellFolderApi> calls_{ShellFolderCalls()};   // each test puts its own calls

    // The shell fails; the fallback's query is the stand-in.
    void UseFallbackStandIns() {
        rec.shellResult = E_FAIL;
        rec.standInQuery = true;
        // The entries go in this order: location, path from item list, library load, procedure
        // lookup.
        ShellFolderCalls() = {&FakeShell, &FakePath, &CountingLoad, &RecordingProc};
    }
};

std::wstring Environment(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    // A missing variable leaves the zeroed buffer, which gives an empty string.
    GetEnvironmentVariableW(name, value, MAX_PATH);
    return value;
}

bool EndsWith(const std::wstring& s, const std::wstring& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// ------------------------------------------------------------------ the real shell

TEST_F(SpecialFolder, ApplicationDataFoldersAsTheShellReportsThem) {
    // All real calls except the counting load, so the test can prove that shfolder was never
    // loaded.
    ShellFolderCalls() = {&SHGetSpecialFolderLocation, &SHGetPathFromIDListW, &CountingLoad, &GetProcAddress};
    const std::wstring user = GetSpecialFolder(26, false);
    EXPECT_EQ(user, Environment(L"APPDATA"));
    EXPECT_TRUE(EndsWith(user, L"\\AppData\\Roaming")) << user.c_str();
    EXPECT_EQ(GetSpecialFolder(26, true), user);
    EXPECT_EQ(GetSpecialFolder(35, false), L"C:\\ProgramData");
    // The shell answered: shfolder was never loaded.
    EXPECT_EQ(rec.loadCalls, 0);
}

TEST_F(SpecialFolder, RealShfolderAnswersWhenTheShellFails) {
    rec.shellResult = E_FAIL;
    ShellFolderCalls() = {&FakeShell, &SHGetPathFromIDListW, &CountingLoad, &RecordingProc};
    EXPECT_EQ(GetSpecialFolder(35, false), L"C:\\ProgramData");
    EXPECT_EQ(GetSpecialFolder(26, false), Environment(L"APPDATA"));
    EXPECT_EQ(rec.loadCalls, 2);
    EXPECT_EQ(rec.loadName, "shfolder");
    EXPECT_EQ(rec.procName, "SHGetFolderPathW");
}

// A folder whose name the system's code page may not hold ("\u0141" is not in
// 1252, 1251 or 932) comes as the shell holds it, by both ways of asking:
// not as the folder that best fit would make of it, which is there too.
TEST_F(SpecialFolder, FolderNameComesAsTheShellHoldsIt) {
    const ScratchDir users;
    const std::wstring moved = users / L"\u0141ukasz\\AppData\\Roaming";
    MakeDirs(users / L"Lukasz\\AppData\\Roaming");
    const MovedAppData appData(moved);

    ShellFolderCalls() = {&SHGetSpecialFolderLocation, &SHGetPathFromIDListW, &CountingLoad, &RecordingProc};
    EXPECT_EQ(GetSpecialFolder(26, false), moved);
    EXPECT_EQ(rec.loadCalls, 0);

    rec.shellResult = E_FAIL;
    // The same moved folder, now through the fallback: the real SHGetFolderPathW must also give
    // the wide name.
    ShellFolderCalls() = {&FakeShell, &SHGetPathFromIDListW, &CountingLoad, &RecordingProc};
    EXPECT_EQ(GetSpecialFolder(26, false), moved);
    EXPECT_EQ(rec.procName, "SHGetFolderPathW");
}

// ------------------------------------------------------------------ stand-ins

TEST_F(SpecialFolder, CreateFlagSetsBit0x8000ForBothWaysOfAsking) {
    struct Case {
        std::int32_t folder;
        bool create;
        int passed;
    };
    // Worked values: 26 with create becomes 26|0x8000 = 0x801A, and 35 becomes 0x8023. A folder
    // that already has 0x8000 keeps it whether or not create is set, and the shell and the
    // fallback must both receive the same value.
    const std::vector<Case> cases = {
        {26, false, 26}, {26, true, 0x801A}, {0x8023, true, 0x8023}, {0x8023, false, 0x8023}, {35, true, 0x8023}};
    for (const Case& c : cases) {
        UseFallbackStandIns();
        rec.folderPathWritten = std::wstring(L"C:\\X\0", 5);
        EXPECT_EQ(GetSpecialFolder(c.folder, c.create), L"C:\\X");
        EXPECT_EQ(rec.shellFolder, c.passed) << c.folder << " " << c.create;
        EXPECT_EQ(rec.folderPathFolder, c.passed) << c.folder << " " << c.create;
    }
}

TEST_F(SpecialFolder, ShellPathIsTheBlankBufferUpToItsFirstNul) {
    FreeWatch watch;
    // The spy must be registered before the call so that it sees the item list's free. It is
    // revoked before the assertions, while watch is still alive.
    ASSERT_EQ(CoRegisterMallocSpy(&watch), S_OK);
    rec.pathWritten = std::wstring(L"C:\\users\\me\\AppData\\Roaming\0junk", 32);
    ShellFolderCalls() = {&FakeShell, &FakePath, &CountingLoad, &RecordingProc};
    const std::wstring path = GetSpecialFolder(26, false);
    CoRevokeMallocSpy();
    EXPECT_EQ(path, L"C:\\users\\me\\AppData\\Roaming");
    EXPECT_TRUE(rec.pathBufferWasBlank);
    EXPECT_EQ(rec.pathList, rec.shellList);
    EXPECT_EQ(watch.freed.count(rec.shellList), 1u);   // the item list was freed
    EXPECT_EQ(rec.loadCalls, 0);
}

TEST_F(SpecialFolder, ItemListWithoutPathGivesEmptyAndIsStillFreed) {
    FreeWatch watch;
    ASSERT_EQ(CoRegisterMallocSpy(&watch), S_OK);
    rec.pathResult = FALSE;
    // Text is written but must be ignored, because the path call reports FALSE.
    rec.pathWritten = std::wstring(L"ignored\0", 8);
    ShellFolderCalls() = {&FakeShell, &FakePath, &CountingLoad, &RecordingProc};
    const std::wstring path = GetSpecialFolder(26, false);
    CoRevokeMallocSpy();
    EXPECT_EQ(path, L"");
    EXPECT_EQ(rec.pathCalls, 1);
    EXPECT_EQ(watch.freed.count(rec.shellList), 1u);
    EXPECT_EQ(rec.loadCalls, 0);   // no fallback: the shell did answer
}

TEST_F(SpecialFolder, FallbackAnswersWhateverTheQueryReturns) {
    struct Case {
        HRESULT result;
        std::wstring written;
        std::wstring expected;
    };
    // Only S_OK yields a path. S_FALSE and E_FAIL give an empty result even though text was
    // written, and a trailing backslash is kept as it is.
    const std::vector<Case> cases = {
        {S_OK, std::wstring(L"C:\\ProgramData\0", 15), L"C:\\ProgramData"},
        {S_OK, std::wstring(L"C:\\With Trailing\\\0", 18), L"C:\\With Trailing\\"},   // nothing removed
        {S_FALSE, std::wstring(L"C:\\Not Yet\0", 11), L""},
        {E_FAIL, std::wstring(L"C:\\Broken\0", 10), L""},
    };
    for (const Case& c : cases) {
        UseFallbackStandIns();
        rec.folderPathResult = c.result;
        rec.folderPathWritten = c.written;
        EXPECT_EQ(GetSpecialFolder(35, false), c.expected);
        EXPECT_EQ(rec.loadCalls, 1);
        EXPECT_EQ(rec.loadName, "shfolder");
        EXPECT_EQ(rec.procName, "SHGetFolderPathW");
        EXPECT_EQ(rec.folderPathCalls, 1);
        EXPECT_EQ(rec.folderPathFlags, 0u);
        EXPECT_TRUE(rec.folderPathBufferWasBlank);
        EXPECT_EQ(rec.pathCalls, 0);
        // Reset so that each case's counters start from zero; UseFallbackStandIns sets only the
        // scripted fields.
        rec = Record();
    }
}

TEST_F(SpecialFolder, LibraryThatWillNotLoadGivesEmpty) {
    UseFallbackStandIns();
    rec.loadFails = true;
    EXPECT_EQ(GetSpecialFolder(26, false), L"");
    EXPECT_EQ(rec.shellCalls, 1);
    EXPECT_EQ(rec.loadCalls, 1);
    // A failed load stops before the procedure lookup, so neither GetProcAddress nor the folder
    // query runs.
    EXPECT_EQ(rec.procCalls, 0);
    EXPECT_EQ(rec.folderPathCalls, 0);
}

}  // namespace
