#pragma once
// One registry value read or written per call; the key is
// opened for the call and closed before it returns, and never created.
#include <windows.h>
#include <cstdint>
#include <string>
#include <variant>

// What a caller hands to RegWriteValue. Text and the two integer widths are
// stored; every other kind (a number with a fraction, a truth value, nothing)
// opens and closes the key and stores nothing.
using RegData = std::variant<std::monostate, std::wstring, std::int16_t, std::int32_t, double, bool>;

// Reads one value into `value`. REG_SZ arrives as the stored text, its NUL and
// the one blank the reader's buffer keeps; REG_DWORD as its signed decimal
// digits. Any other type: true, `value` untouched. Failure: false, untouched;
// a key path or value name that the system's code page cannot hold is one.
bool RegReadValue(HKEY root, const std::wstring& subKey, const std::wstring& valueName,
                  std::wstring& value);

// Writes one value. Returns the failing status of the open, else the failing
// status of the write, else the status of closing the key: ERROR_SUCCESS
// only when the value was stored (or, for a kind that stores nothing, the key
// opened and closed).
// A key path, value name or text that the system's code page cannot hold
// writes nothing and gives ERROR_NO_UNICODE_TRANSLATION.
LONG RegWriteValue(HKEY root, const std::wstring& subKey, const std::wstring& valueName,
                   const RegData& value);
