#pragma once
// The user's application-data folder moved elsewhere for one scope, as the
// registry moves it ("User Shell Folders", value AppData, of the user), so
// that the shell reports that folder. The value comes back afterwards.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class MovedAppData {
public:
    // `folder` is created when it is missing.
    explicit MovedAppData(const std::wstring& folder);
    ~MovedAppData();
    MovedAppData(const MovedAppData&) = delete;
    MovedAppData& operator=(const MovedAppData&) = delete;

private:
    DWORD type_ = REG_EXPAND_SZ;
    std::optional<std::vector<BYTE>> before_;   // nothing: there was no value
};
