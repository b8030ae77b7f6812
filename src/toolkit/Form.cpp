// Forms: borderless top-level windows, loaded and unloaded as whole units,
// with the activation rule of the program's own forms.
#include "toolkit/Internal.h"

#include <algorithm>
#include <utility>

namespace tk {
namespace {

const wchar_t kFormClass[] = L"LindrovaForm";
// Posted to a form when it became the active one among ours; its activation
// handler runs when this is dispatched, after the handler that caused it.
const UINT kActivated = WM_APP + 1;

std::vector<Form*>& AllForms() {
    static std::vector<Form*> forms;
    return forms;
}

// The form that was last the active one among the program's forms.
Form* lastActive = nullptr;

HICON LoadIconOfSize(int id, int sizeX, int sizeY) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                         GetSystemMetrics(sizeX), GetSystemMetrics(sizeY), LR_SHARED));
}

WindowState ActualState(HWND hwnd) {
    if (IsIconic(hwnd)) return WindowState::Minimized;
    if (IsZoomed(hwnd)) return WindowState::Maximized;
    return WindowState::Normal;
}

void Activate(HWND hwnd) {
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
    return TRUE;
}

DWORD ProcessOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

bool Shown(HWND hwnd) { return IsWindowVisible(hwnd) && !IsIconic(hwnd); }

// The top-level windows and another running copy of this program among them.
struct Desktop {
    std::vector<HWND> windows;   // from the front to the back
    DWORD copy = 0;              // the process of the front form window not ours; 0: none

    Desktop() {
        EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&windows));
        for (HWND hwnd : windows) {
            if (detail::HasClass(hwnd, kFormClass) && ProcessOf(hwnd) != GetCurrentProcessId()) {
                copy = ProcessOf(hwnd);
                break;
            }
        }
    }
    // The copy's front window: the form it made active last, or its message
    // box; nullptr when every window of it is hidden or minimized.
    HWND CopyFront() const {
        for (HWND hwnd : windows) {
            if (ProcessOf(hwnd) == copy && Shown(hwnd)) return hwnd;
        }
        return nullptr;
    }
};

}  // namespace

const std::vector<Form*>& Forms() { return AllForms(); }

RunningCopy BringRunningCopyToFront() {
    const Desktop desktop;
    if (!desktop.copy) return RunningCopy::NotFound;
    // Coming forward runs none of the copy's handlers.
    if (HWND front = desktop.CopyFront())
        return SetForegroundWindow(front) ? RunningCopy::BroughtToFront : RunningCopy::Away;
    for (HWND hwnd : desktop.windows) {
        // The notice of an earlier start that found the copy away: one is enough.
        if (ProcessOf(hwnd) != GetCurrentProcessId() && Shown(hwnd) &&
            detail::HasClass(hwnd, detail::kMessageBoxClass) && detail::HasTitle(hwnd, AppTitle()))
            return SetForegroundWindow(hwnd) ? RunningCopy::BroughtToFront : RunningCopy::Away;
    }
    return RunningCopy::Away;
}

bool RunningCopyShows() {
    const Desktop desktop;
    return desktop.copy && desktop.CopyFront() != nullptr;
}

Form::Form(FormDesign design) : design_(std::move(design)), state_(design_.state) {
    AllForms().push_back(this);
}

Form::~Form() {
    if (lastActive == this) lastActive = nullptr;
    DestroyOwnWindow();   // the controls are gone already (members of the derived form)
    auto& forms = AllForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

void Form::Register(Control& control) { controls_.push_back(&control); }
void Form::Register(Timer& timer) { timers_.push_back(&timer); }

void Form::Load() {
    if (hwnd_) return;
    const DWORD exStyle = design_.taskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    if (!CreateOwnWindow(kFormClass, 0, exStyle, design_.title.c_str(), WS_POPUP | WS_CLIPCHILDREN,
                         detail::PixelsX(design_.left), detail::PixelsY(design_.top),
                         detail::PixelsX(design_.width), detail::PixelsY(design_.height), nullptr))
        Raise(L"Cannot create the window", design_.title);
    state_ = design_.state;
    shownSinceLoad_ = false;
    width_ = design_.width;
    height_ = design_.height;
    if (design_.iconId) {
        if (HICON big = LoadIconOfSize(design_.iconId, SM_CXICON, SM_CYICON))
            SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        if (HICON small = LoadIconOfSize(design_.iconId, SM_CXSMICON, SM_CYSMICON))
            SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    }
    picture_ = design_.pictureId ? Picture::FromResource(design_.pictureId) : Picture();

    for (Control* control : controls_) control->ResetToDesign();
    // Child windows: a control declared earlier lies above a later one.
    HWND above = HWND_TOP;
    for (Control* control : controls_) {
        if (!control->IsWindowed()) continue;
        control->Create(hwnd_);
        if (HWND child = control->WindowIfLoaded()) {
            SetWindowPos(child, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            above = child;
        }
    }
    for (Timer* timer : timers_) {
        timer->ResetToDesign();
        timer->Start();
    }
    Form_Load();
}

void Form::Unload() {
    if (!hwnd_) return;
    for (Timer* timer : timers_) timer->Stop();
    for (Control* control : controls_) control->Destroy();
    if (lastActive == this) lastActive = nullptr;
    DestroyOwnWindow();
    picture_ = Picture();
}

void Form::Show() {
    Load();
    if (!IsWindowVisible(hwnd_)) {
        if (!shownSinceLoad_ && design_.centred) {
            RECT r;
            GetWindowRect(hwnd_, &r);
            const int w = r.right - r.left, h = r.bottom - r.top;
            SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                         (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        shownSinceLoad_ = true;
        ApplyState(state_);
    }
    // In front (a topmost form stays topmost) and active.
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Activate(hwnd_);
}

void Form::Hide() {
    Load();
    if (!IsWindowVisible(hwnd_)) return;
    state_ = ActualState(hwnd_);
    // The active form hands activation to the program's next visible form
    // behind it, not to whatever window the system would choose.
    Form* next = nullptr;
    if (GetActiveWindow() == hwnd_) {
        for (HWND w = GetWindow(hwnd_, GW_HWNDNEXT); w && !next; w = GetWindow(w, GW_HWNDNEXT))
            if (IsWindowVisible(w)) next = detail::FormOf(w);
    }
    if (lastActive == this) lastActive = nullptr;
    ShowWindow(hwnd_, SW_HIDE);
    if (next && GetActiveWindow() != next->hwnd_) Activate(next->hwnd_);
}

bool Form::Visible() {
    Load();
    return IsWindowVisible(hwnd_) != FALSE;
}

WindowState Form::State() {
    Load();
    return IsWindowVisible(hwnd_) ? ActualState(hwnd_) : state_;
}

void Form::SetState(WindowState state) {
    Load();
    if (state == State()) return;
    state_ = state;
    if (IsWindowVisible(hwnd_)) ApplyState(state);
}

void Form::ApplyState(WindowState state) {
    const bool visible = IsWindowVisible(hwnd_) != FALSE;
    switch (state) {
    case WindowState::Normal:
        ShowWindow(hwnd_, visible ? SW_RESTORE : SW_SHOWNORMAL);
        // A form minimized from maximized comes back maximized first.
        if (IsZoomed(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
        break;
    case WindowState::Minimized:
        ShowWindow(hwnd_, visible ? SW_MINIMIZE : SW_SHOWMINIMIZED);
        break;
    case WindowState::Maximized:
        ShowWindow(hwnd_, visible ? SW_MAXIMIZE : SW_SHOWMAXIMIZED);
        break;
    }
}

int Form::Left() {
    Load();
    RECT r;
    GetWindowRect(hwnd_, &r);
    return detail::TwipsX(r.left);
}

int Form::Top() {
    Load();
    RECT r;
    GetWindowRect(hwnd_, &r);
    return detail::TwipsY(r.top);
}

int Form::Width() {
    Load();
    RECT r;
    GetWindowRect(hwnd_, &r);
    return detail::TwipsX(r.right - r.left);
}

int Form::Height() {
    Load();
    RECT r;
    GetWindowRect(hwnd_, &r);
    return detail::TwipsY(r.bottom - r.top);
}

void Form::SetLeft(int twips) {
    Load();
    RECT r;
    GetWindowRect(hwnd_, &r);
    SetWindowPos(hwnd_, nullptr, detail::PixelsX(twips), r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetTop(int twips) {
    Load();
    RECT r;
    GetWindowRect(hwnd_, &r);
    SetWindowPos(hwnd_, nullptr, r.left, detail::PixelsY(twips), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetWidth(int twips) {
    Load();
    RECT r;
    GetWindowRect(hwnd_, &r);
    width_ = std::max(twips, 0);
    SetWindowPos(hwnd_, nullptr, 0, 0, detail::PixelsX(width_), r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetHeight(int twips) {
    Load();
    RECT r;
    GetWindowRect(hwnd_, &r);
    height_ = std::max(twips, 0);
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, detail::PixelsY(height_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND Form::hWnd() {
    Load();
    return hwnd_;
}

void Form::LoadPicture(const std::wstring& path) {
    Load();
    if (SetPictureFromFile(picture_, path)) Invalidate(nullptr);
}

void Form::Invalidate(const RECT* pixels) {
    if (hwnd_) InvalidateRect(hwnd_, pixels, FALSE);
}

bool Form::HandleTab(bool backwards) {
    std::vector<HWND> order;
    const std::vector<Control*>& controls = tabOrder_.empty() ? controls_ : tabOrder_;
    for (Control* control : controls) {
        const HWND child = control->WindowIfLoaded();
        if (child && IsWindowVisible(child)) order.push_back(child);
    }
    if (order.empty()) return false;
    const HWND focus = GetFocus();
    const auto at = std::find_if(order.begin(), order.end(),
                                 [focus](HWND child) { return child == focus || IsChild(child, focus); });
    const size_t n = order.size();
    size_t index;
    if (at == order.end()) index = backwards ? n - 1 : 0;
    else index = (static_cast<size_t>(at - order.begin()) + (backwards ? n - 1 : 1)) % n;
    SetFocus(order[index]);
    return true;
}

void Form::PaintClient(HDC dc, const RECT& area) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (!dc || w <= 0 || h <= 0) return;
    RECT client;
    GetClientRect(hwnd_, &client);
    // Drawn off screen first: colour, picture, then the windowless controls,
    // the last declared first, so that earlier ones lie above.
    const UniqueMemoryDC memory = MemoryDC(dc);
    const UniqueGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, w, h));
    if (!memory || !bitmap) return;
    const UniqueSelection select = Select(memory.get(), bitmap.get());
    SetWindowOrgEx(memory.get(), area.left, area.top, nullptr);
    detail::Fill(memory.get(), area, design_.back.Resolve());
    picture_.Draw(memory.get(), 0, 0, client.right, client.bottom);
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control* control = *it;
        if (control->IsWindowed()) continue;
        const RECT r = control->PixelRect();
        const int saved = SaveDC(memory.get());
        IntersectClipRect(memory.get(), r.left, r.top, r.right, r.bottom);
        control->Paint(memory.get());
        RestoreDC(memory.get(), saved);
    }
    BitBlt(dc, area.left, area.top, w, h, memory.get(), area.left, area.top, SRCCOPY);
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        const UniquePaintDC painting = BeginPainting(hwnd_);
        PaintClient(painting.get(), painting.held().paint.rcPaint);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(hwnd_, &client);
        PaintClient(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && lastActive != this) {
            lastActive = this;
            PostMessageW(hwnd_, kActivated, 0, 0);
        }
        break;
    case kActivated:
        // No handler runs while a box of ours is up: the form's next
        // activation runs it instead.
        if (MessageUp()) {
            if (lastActive == this) lastActive = nullptr;
            return 0;
        }
        detail::FromWindow([this] { Dispatch([this] { Form_Activate(); }); });
        return 0;
    case WM_TIMER:
        for (Timer* timer : timers_) {
            if (timer->Id() == wParam) {
                detail::FromWindow([timer] { timer->OnTick(); });
                return 0;
            }
        }
        break;
    case WM_SETCURSOR:
        // The form's pointer over its own area and its windowless controls;
        // child windows choose their own.
        if (reinterpret_cast<HWND>(wParam) != hwnd_) return FALSE;
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(detail::CursorFor(design_.pointer, IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_CLOSE:
        End();   // Alt+F4 or the taskbar's close ends the program like its close button
    default:
        break;
    }
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

}  // namespace tk
