/*
 * The constructor creates the folder, saves the current AppData value with its type if one exists,
 * and writes the folder as REG_SZ. The destructor writes the saved bytes back with their type, or
 * deletes the value when none was saved.
 */
#include "support/MovedAppData.h"

#include <stdexcept>

#include "support/Scratch.h"

namespace {

const wchar_t kUserShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t kAppData[] = L"AppData";

}  // namespace

MovedAppData::MovedAppData(const std::wstring& folder) {
    MakeDirs(folder);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kUserShellFolders, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot open the user's shell folders");
    DWORD size = 0;
    // The size comes first; the value is read only when it exists. A failed second read leaves
    // before_ empty, so the destructor deletes the value.
    if (RegQueryValueExW(key, kAppData, nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<BYTE> bytes(size);
        if (RegQueryValueExW(key, kAppData, nullptr, &type_, bytes.data(), &size) == ERROR_SUCCESS) {
            bytes.resize(size);
            before_ = std::move(bytes);
        }
    }
    const LONG set = RegSetValueExW(key, kAppData, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                                    static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    // The throw comes after the key is closed, so a failed write does not leak the handle.
    if (set != ERROR_SUCCESS) throw std::runtime_error("cannot move the application-data folder");
}

MovedAppData::~MovedAppData() {
    HKEY key = nullptr;
    // If the key cannot be opened, nothing is restored.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kUserShellFolders, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    if (before_) {
        RegSetValueExW(key, kAppData, 0, type_, before_->data(), static_cast<DWORD>(before_->size()));
    } else {
        RegDeleteValueW(key, kAppData);
    }
    RegCloseKey(key);
}
