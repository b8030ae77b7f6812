// Failures, their report, and the running of event handlers.
#include "toolkit/Internal.h"

#include "helpers/Ansi.h"

#include <exception>
#include <optional>
#include <utility>

namespace tk {
namespace {

int handlerDepth = 0;
int messagesUp = 0;   // a box of ours is on screen: no handler may run
FailureReporter reporter = nullptr;
MessageShower shower = nullptr;
std::optional<Failure> pending;

std::wstring& Title() {
    static std::wstring title;
    return title;
}

struct DepthGuard {
    DepthGuard() { ++handlerDepth; }
    ~DepthGuard() { --handlerDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

struct MessageGuard {
    MessageGuard() { ++messagesUp; }
    ~MessageGuard() { --messagesUp; }
    MessageGuard(const MessageGuard&) = delete;
    MessageGuard& operator=(const MessageGuard&) = delete;
};

// Windows places a box with MB_TOPMOST among the topmost windows; Wine does
// not for a task-modal one. This hook, set on our thread while the box is
// shown, places it there when it is first activated.
LRESULT CALLBACK PlaceBoxTopmost(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        if (detail::HasClass(window, detail::kMessageBoxClass))
            SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// What ends the notice on screen (a box is modal: one at a time).
bool (*noticeOutdated)() = nullptr;

BOOL CALLBACK CloseMessageBox(HWND window, LPARAM) {
    if (detail::HasClass(window, detail::kMessageBoxClass)) EndDialog(window, IDOK);
    return TRUE;
}

// Ticks in the box's own message loop.
void CALLBACK CheckNotice(HWND, UINT, UINT_PTR, DWORD) {
    if (noticeOutdated && noticeOutdated()) EnumThreadWindows(GetCurrentThreadId(), &CloseMessageBox, 0);
}

// Task-modal: every window of the thread is disabled while the box is up.
// Topmost: the menu window is topmost, and a box below it could not be seen
// or reached. No owner, so the box has a taskbar entry of its own.
void RealMessageBox(const std::wstring& text, MessageKind kind, bool (*outdated)() = nullptr) {
    const HHOOK hook = SetWindowsHookExW(WH_CBT, &PlaceBoxTopmost, nullptr, GetCurrentThreadId());
    noticeOutdated = outdated;
    const UINT_PTR check = outdated ? SetTimer(nullptr, 0, 250, &CheckNotice) : 0;
    const UINT icon = kind == MessageKind::Notice ? MB_ICONINFORMATION : MB_ICONERROR;
    MessageBoxW(nullptr, text.c_str(), AppTitle().c_str(), MB_OK | icon | MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND);
    if (check) KillTimer(nullptr, check);
    noticeOutdated = nullptr;
    if (hook) UnhookWindowsHookEx(hook);
}

}  // namespace

void ShowMessage(const std::wstring& text, MessageKind kind) {
    const MessageGuard up;
    if (shower) shower(text);
    else RealMessageBox(text, kind);
}

void ShowNoticeUntil(const std::wstring& text, bool (*outdated)()) {
    if (outdated()) return;
    const MessageGuard up;
    if (shower) shower(text);
    else RealMessageBox(text, MessageKind::Notice, outdated);
}

bool MessageUp() { return messagesUp > 0; }

void SetMessageShower(MessageShower s) { shower = s; }

void ReportFailure(const Failure& failure) {
    if (reporter) {
        reporter(failure);
        // A reporter must not return; end as the real report would.
        End(1);
    }
    ++messagesUp;   // for good: the process ends when the box is closed
    RealMessageBox(failure.what + L"\n\n" + failure.file, MessageKind::Failure);
    End(1);
}

void SetFailureReporter(FailureReporter r) { reporter = r; }

void SetAppTitle(std::wstring title) { Title() = std::move(title); }
const std::wstring& AppTitle() { return Title(); }

void Dispatch(const std::function<void()>& handler) {
    if (MessageUp() || !handler) return;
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
            failure = Failure{FromAnsi(e.what()), std::wstring()};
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
        if (!pending) pending = Failure{FromAnsi(e.what()), std::wstring()};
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
