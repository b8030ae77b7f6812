#pragma once
#include <string>

// True when Path names an existing entry that is neither a folder nor a volume label.
bool FileExists(const std::wstring& Path);
