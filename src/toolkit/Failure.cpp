// Failures, their report, and the running of event handlers.
#include "toolkit/Internal.h"

#include <exception>
#include <optional>
#include <utility>

namespace tk {
namespace {

int handlerDepth = 0;
bool reporting = false;   // the real report is on screen: no handler may run
FailureReporter reporter = nullptr;
std::optional<Failure> pending;

std::wstring& Title() {
    static std::wstring title;
    return title;
}

std::wstring Widen(const char* text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n <= 1) return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], n);
    wide.resize(static_cast<size_t>(n - 1));
    return wide;
}

struct DepthGuard {
    DepthGuard() { ++handlerDepth; }
    ~DepthGuard() { --handlerDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

}  // namespace

void ReportFailure(const Failure& failure) {
    if (reporter) {
        reporter(failure);
        // A reporter must not return; end as the real report would.
        ExitProcess(1);
    }
    reporting = true;
    const std::wstring text = failure.what + L"\n\n" + failure.file;
    MessageBoxW(nullptr, text.c_str(), AppTitle().c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(1);
}

void SetFailureReporter(FailureReporter r) { reporter = r; }

void SetAppTitle(std::wstring title) { Title() = std::move(title); }
const std::wstring& AppTitle() { return Title(); }

void Dispatch(const std::function<void()>& handler) {
    if (reporting || !handler) return;
    std::optional<Failure> failure;
    {
        DepthGuard guard;
        try {
            handler();
        } catch (const detail::ReportedFailure&) {
            throw;   // reported where it happened; pass it on
        } catch (const Failure& f) {
            failure = f;
        } catch (const std::exception& e) {
            failure = Failure{Widen(e.what()), std::wstring()};
        } catch (...) {
            failure = Failure{L"Unexpected failure", std::wstring()};
        }
    }
    if (failure) ReportFailure(*failure);
}

bool InHandler() { return handlerDepth > 0; }

namespace detail {

void FromWindow(const std::function<void()>& event) {
    try {
        event();
    } catch (const Failure& f) {
        if (!pending) pending = f;
    } catch (const std::exception& e) {
        if (!pending) pending = Failure{Widen(e.what()), std::wstring()};
    } catch (...) {
        if (!pending) pending = Failure{L"Unexpected failure", std::wstring()};
    }
}

void ThrowPendingFailure() {
    if (!pending) return;
    ReportedFailure failure;
    failure.what = std::move(pending->what);
    failure.file = std::move(pending->file);
    pending.reset();
    throw failure;
}

}  // namespace detail
}  // namespace tk
