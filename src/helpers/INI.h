#pragma once
// Module INI: single keys of profile files, through the Windows profile functions.
#include <cstdint>
#include <string>
#include <variant>

using IniValue = std::variant<std::wstring, std::int32_t>;

void IniWriteString(const std::wstring& file, const std::wstring& section,
                    const std::wstring& key, const IniValue& value);
std::wstring IniReadString(const std::wstring& file, const std::wstring& section,
                           const std::wstring& key, const IniValue& defaultValue);
std::wstring StripNullChars(const std::wstring& text);
