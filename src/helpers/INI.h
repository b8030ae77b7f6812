#pragma once
// Single keys of profile files, through the Windows profile functions.
#include <windows.h>

#include <cstdint>
#include <string>
#include <variant>

using IniValue = std::variant<std::wstring, std::int32_t>;

// Sets one key; true when the Windows profile function reports success.
// Both operations raise a Failure for a text that the system's code page
// cannot hold, before anything is read or written.
bool IniWriteString(const std::wstring& file, const std::wstring& section,
                    const std::wstring& key, const IniValue& value);
std::wstring IniReadString(const std::wstring& file, const std::wstring& section,
                           const std::wstring& key, const IniValue& defaultValue);
std::wstring StripNullChars(const std::wstring& text);

// The profile write that IniWriteString and the set-up's key removals make,
// replaceable so that tests can fail one write among many (Wine, run as root,
// never refuses a write to a read-only file). Default: the real function.
struct ProfileApi {
    BOOL (WINAPI* writePrivateProfileString)(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
};
ProfileApi& ProfileCalls();   // the table in use
ProfileApi RealProfileCalls();
