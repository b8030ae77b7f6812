#pragma once
// The add-on's registry key, HKLM "SOFTWARE\Haldemoor\Kestrana 3": the set-up
// reads the simulator and CD folders from it, the answer check writes the
// bonus marker to it.
#include <windows.h>

#include <string>

// As a fixture: removed when it is made (then created, unless told not to)
// and removed again when it goes.
class AddonKey {
public:
    static const wchar_t kPath[];

    explicit AddonKey(bool create = true);
    ~AddonKey();
    AddonKey(const AddonKey&) = delete;
    AddonKey& operator=(const AddonKey&) = delete;

    static bool Exists();
    static void Create();   // throws when it cannot
    // Removes the key, and "SOFTWARE\Haldemoor" when that is left empty.
    static void Remove();
    // Stores the first `stored` bytes (all by default); bytes after them are
    // not NUL, so the registry adds no terminator of its own.
    static void Set(const char* name, DWORD type, const std::string& bytes, size_t stored = std::string::npos);
    // A value's type and bytes as stored; false when it cannot be read.
    static bool Read(const char* name, DWORD& type, std::string& bytes);
};
