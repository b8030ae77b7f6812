/*
 * Each operation opens the HKLM key at kPath, does one thing, and closes it again. As a fixture,
 * it removes the key when made, creates it unless told not to, and removes it when it goes. Set
 * gives up silently when the key cannot be opened, and Read returns false.
 */
#include "support/AddonKey.h"

#include <algorithm>
#include <stdexcept>

const wchar_t AddonKey::kPath[] = L"SOFTWARE\\Haldemoor\\Kestrana 3";

AddonKey::AddonKey(bool create) {
    Remove();
    if (create) Create();
}

AddonKey::~AddonKey() { Remove(); }

bool AddonKey::Exists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

void AddonKey::Create() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot create the add-on's registry key");
    RegCloseKey(key);
}

void AddonKey::Remove() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kPath);   // the key itself too
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Haldemoor");   // only when empty
}

void AddonKey::Set(const char* name, DWORD type, const std::string& bytes, size_t stored) {
    HKEY key = nullptr;
    // A missing key means nothing is written and no error is raised.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPath, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(std::min(stored, bytes.size())));
    RegCloseKey(key);
}

bool AddonKey::Read(const char* name, DWORD& type, std::string& bytes) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    // The first query passes no buffer, only to learn the size. The second fills a buffer of that
    // size, and the resize keeps only the bytes it reports.
    LONG status = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
        bytes.assign(size, '\0');
        status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&bytes[0]), &size);
        bytes.resize(size);
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}
