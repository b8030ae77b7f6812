#include "helpers/Ansi.h"

#include "helpers/Failure.h"

std::optional<std::string> TryToAnsi(const std::wstring& text, UINT codePage) {
    // The flags depend on the code page itself, also when the system's is UTF-8.
    if (codePage == CP_ACP) codePage = GetACP();
    if (text.empty()) return std::string();

    // No best fit; a character without an exact counterpart takes the default
    // character and is reported. UTF-8 and UTF-7 hold every character and
    // take neither flag nor report; UTF-8 is told to refuse a lone surrogate.
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* reportDefault = &usedDefault;
    if (codePage == CP_UTF8 || codePage == CP_UTF7) {
        flags = codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : 0;
        reportDefault = nullptr;
    }
    const int length = static_cast<int>(text.size());
    const int n = WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, nullptr,
                                      reportDefault);
    if (n <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), length, bytes.data(), n, nullptr, nullptr);
    return bytes;
}

std::string ToAnsi(const std::wstring& text, UINT codePage) {
    std::optional<std::string> bytes = TryToAnsi(text, codePage);
    if (!bytes) {
        const UINT shown = codePage == CP_ACP ? GetACP() : codePage;
        Raise(L"The folder name contains characters that the system's code page (" +
                  std::to_wstring(shown) + L") cannot represent.",
              text);
    }
    return std::move(*bytes);
}

std::wstring FromAnsi(const std::string& bytes, UINT codePage) {
    if (bytes.empty()) return {};
    const int length = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    std::wstring text(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), length, text.data(), n);
    return text;
}
