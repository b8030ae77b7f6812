#include "helpers/Registry.h"

#include "helpers/Ansi.h"
#include "helpers/Handles.h"

#include <type_traits>

namespace {

// Reading asks for query, enumerate and notify only (no standard read right);
// writing for the six value and subkey rights (no standard rights).
constexpr REGSAM kReadAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
constexpr REGSAM kWriteAccess = KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY |
                                KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY | KEY_CREATE_LINK;
static_assert(kReadAccess == 0x19, "read mask");
static_assert(kWriteAccess == 0x3F, "write mask");

// Opens an existing key; never creates one. On failure the status comes back
// and `key` stays empty.
LONG OpenKey(HKEY root, const std::string& subKey, REGSAM access, UniqueHKey& key) {
    HKEY opened = nullptr;
    const LONG status = RegOpenKeyExA(root, subKey.c_str(), 0, access, &opened);
    if (status == ERROR_SUCCESS) key.reset(opened);
    return status;
}

std::wstring SignedDecimal(DWORD bits) {
    // The 32 bits taken as a signed number.
    const long long number = bits <= 0x7FFFFFFFu ? static_cast<long long>(bits)
                                                 : static_cast<long long>(bits) - 0x100000000LL;
    return std::to_wstring(number);
}

LONG SetDword(HKEY key, const std::string& name, std::int32_t number) {
    const auto bits = static_cast<std::uint32_t>(number);
    const BYTE data[4] = {static_cast<BYTE>(bits), static_cast<BYTE>(bits >> 8),
                          static_cast<BYTE>(bits >> 16), static_cast<BYTE>(bits >> 24)};
    return RegSetValueExA(key, name.c_str(), 0, REG_DWORD, data, sizeof data);
}

// The text as the code page holds it, followed by its terminating NUL.
LONG SetText(HKEY key, const std::string& name, const std::string& bytes) {
    return RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.c_str()),
                          static_cast<DWORD>(bytes.size() + 1));
}

}  // namespace

bool RegReadValue(HKEY root, const std::wstring& subKey, const std::wstring& valueName,
                  std::wstring& value) {
    // A name that the code page cannot hold names no key or value we can
    // read: any stand-in for it would name another one.
    const std::optional<std::string> path = TryToAnsi(subKey);
    const std::optional<std::string> name = TryToAnsi(valueName);
    if (!path || !name) return false;

    UniqueHKey key;
    if (OpenKey(root, *path, kReadAccess, key) != ERROR_SUCCESS) return false;

    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), name->c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;

    switch (type) {
    case REG_SZ: {
        // One byte more than the probed size, all blanks; the query is told the
        // probed size, so the last blank always stays.
        std::string buffer(static_cast<size_t>(size) + 1, ' ');
        if (RegQueryValueExA(key.get(), name->c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS)
            return false;
        value = FromAnsi(buffer);
        break;
    }
    case REG_DWORD: {
        DWORD number = 0;
        size = sizeof number;
        if (RegQueryValueExA(key.get(), name->c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(&number), &size) != ERROR_SUCCESS)
            return false;
        value = SignedDecimal(number);
        break;
    }
    default:
        break;   // other types are no failure, and nothing is stored
    }
    return true;
}

LONG RegWriteValue(HKEY root, const std::wstring& subKey, const std::wstring& valueName,
                   const RegData& value) {
    // Every text is converted before the key is opened: when the code page
    // cannot hold one, nothing is opened and nothing is written.
    const std::optional<std::string> path = TryToAnsi(subKey);
    const std::optional<std::string> name = TryToAnsi(valueName);
    if (!path || !name) return ERROR_NO_UNICODE_TRANSLATION;
    std::optional<std::string> text;
    if (const auto* data = std::get_if<std::wstring>(&value)) {
        text = TryToAnsi(*data);
        if (!text) return ERROR_NO_UNICODE_TRANSLATION;
    }

    UniqueHKey key;
    const LONG opened = OpenKey(root, *path, kWriteAccess, key);
    if (opened != ERROR_SUCCESS) return opened;

    const LONG written = std::visit(
        [&](const auto& data) -> LONG {
            using T = std::decay_t<decltype(data)>;
            if constexpr (std::is_same_v<T, std::wstring>) {
                return SetText(key.get(), *name, *text);
            } else if constexpr (std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t>) {
                return SetDword(key.get(), *name, static_cast<std::int32_t>(data));
            }
            return ERROR_SUCCESS;   // any other kind stores nothing
        },
        value);
    const LONG closed = key.close();
    return written != ERROR_SUCCESS ? written : closed;
}
