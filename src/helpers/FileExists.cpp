#include "helpers/FileExists.h"

#include "helpers/Ansi.h"

#include <windows.h>

namespace {

constexpr DWORD kFolderOrVolumeLabel = FILE_ATTRIBUTE_DIRECTORY | 0x8;   // 16 | 8 (volume label)
static_assert(kFolderOrVolumeLabel == 24, "folder and volume-label bits");

// No "insert a disk" box for a drive without a medium while we ask.
class QuietErrors {
public:
    QuietErrors() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_); }
    ~QuietErrors() { SetThreadErrorMode(previous_, nullptr); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;
private:
    DWORD previous_ = 0;
};

}  // namespace

FileAttributesQuery& FileAttributesCall() {
    static FileAttributesQuery query = &GetFileAttributesA;
    return query;
}

bool FileExists(const std::wstring& Path) {
    // A NUL inside the path would cut it short at the call: no valid name holds one.
    if (Path.find(L'\0') != std::wstring::npos) return false;
    // A name that the code page cannot hold names no file we can test: any
    // stand-in for it would name another one.
    const std::optional<std::string> path = TryToAnsi(Path);
    if (!path) return false;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    {
        const QuietErrors quiet;
        attributes = FileAttributesCall()(path->c_str());
    }
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return (attributes & kFolderOrVolumeLabel) == 0;
}
