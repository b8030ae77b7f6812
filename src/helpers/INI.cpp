#include "helpers/INI.h"

#include "helpers/Ansi.h"
#include "helpers/Paths.h"

#include <windows.h>

namespace {

constexpr DWORD kReadBufferChars = 1000;

// Text as it is; an integer as its decimal digits, a minus sign first when negative.
std::wstring AsText(const IniValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_wstring(*number);
    return std::get<std::wstring>(value);
}

// Removes the blanks at both ends of the whole text.
std::wstring TrimBlanks(const std::wstring& text) {
    const auto first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return {};
    const auto last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

// The profile write for a file whose full path fits in MAX_PATH, the longest
// Windows takes here. Any other is refused at once: Wine would open a file
// under whatever name its own too short buffer happened to hold.
BOOL WINAPI WriteProfileOfFittingPath(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (file && !FullPathFits(FromAnsi(file))) return FALSE;
    return WritePrivateProfileStringA(section, key, value, file);
}

}  // namespace

ProfileApi RealProfileCalls() { return {&WriteProfileOfFittingPath}; }

ProfileApi& ProfileCalls() {
    static ProfileApi calls = RealProfileCalls();
    return calls;
}

bool IniWriteString(const std::wstring& file, const std::wstring& section,
                    const std::wstring& key, const IniValue& value) {
    // The value always goes as a text, never as a null pointer: this never removes a key.
    const std::string sectionA = ToAnsi(section);
    const std::string keyA = ToAnsi(key);
    const std::string valueA = ToAnsi(AsText(value));
    const std::string fileA = ToAnsi(file);
    return ProfileCalls().writePrivateProfileString(sectionA.c_str(), keyA.c_str(), valueA.c_str(),
                                                    fileA.c_str()) != FALSE;
}

std::wstring IniReadString(const std::wstring& file, const std::wstring& section,
                           const std::wstring& key, const IniValue& defaultValue) {
    std::string buffer(kReadBufferChars, '\0');
    const std::string sectionA = ToAnsi(section);
    const std::string keyA = ToAnsi(key);
    const std::string defaultA = ToAnsi(AsText(defaultValue));
    const std::string fileA = ToAnsi(file);
    GetPrivateProfileStringA(sectionA.c_str(), keyA.c_str(), defaultA.c_str(), buffer.data(),
                             kReadBufferChars, fileA.c_str());
    // The whole buffer: the value, then NULs to its end. Trimming it removes only
    // the blanks before the value, since NULs follow any blanks after it.
    return StripNullChars(TrimBlanks(FromAnsi(buffer)));
}

std::wstring StripNullChars(const std::wstring& text) {
    std::wstring result;
    result.reserve(text.size());
    for (const wchar_t c : text) {
        if (c != L'\0') result += c;
    }
    return result;
}
