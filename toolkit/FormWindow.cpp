// The system window behind a form: creation, painting of the windowless controls, mouse input, cursors, hints.
#include "Forms.h"

#include "Application.h"
#include "Handles.h"
#include "Text.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* form = static_cast<TForm*>(create->lpCreateParams);
        form->FHandle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form || form->FHandle != window)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window's last message, however it went (its owner's end takes it along): the form lets go of it, so
        // that its own end leaves the dead handle alone.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->FHandle = nullptr;
        form->FToolTip = nullptr;  // destroyed with its owner before this
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    Application->Guard([&] { result = form->WndProc(message, wParam, lParam); });
    return result;
}

void TForm::CreateHandle()
{
    TCreateParams params;
    CreateParams(params);
    const std::wstring className = AnsiToWide(ClassName());
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!GetClassInfoExW(instance, className.c_str(), &windowClass)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = params.WindowClassStyle;
        windowClass.lpfnWndProc = FormWindowProc;
        windowClass.hInstance = instance;
        windowClass.hIcon = Application->Icon();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = className.c_str();
        RegisterClassExW(&windowClass);
    }
    CreateWindowExW(params.ExStyle, className.c_str(), params.Caption.c_str(), params.Style, params.X, params.Y,
                    params.Width, params.Height, params.WndParent, nullptr, instance, this);
    if (!FHandle)
        throw std::runtime_error("Error creating window: " + SystemErrorMessage(GetLastError()));
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT focusAnswer = 0;
    if (FFocus.WindowMessage(message, wParam, lParam, focusAnswer))
        return focusAnswer;
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // painted whole in WM_PAINT, without flicker
    case WM_PAINT:
        PaintWindow();
        return 0;
    case WM_NCACTIVATE:
        // A borderless form has no frame: drawing it would only make Wine rebuild a shaped window's visible region.
        if (FBorderStyle == bsNone)
            return TRUE;
        break;
    case WM_NCPAINT:
        if (FBorderStyle == bsNone)
            return 0;
        break;
    case WM_PRINTCLIENT: {
        // The same picture into a context of the caller's, so the window's look can be captured off screen.
        RECT client;
        GetClientRect(FHandle, &client);
        PaintArea(reinterpret_cast<HDC>(wParam), client, false);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (TooSoonForPresses())
            return 0;
        MouseMessage(message, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        if (!FToolTip && MakeToolTip()) {
            // The tool tip watches the window's mouse messages from its next one on: it is handed this one.
            MSG move{FHandle, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
            SendMessageW(FToolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
        }
        MouseMessage(message, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        MouseMessage(message, wParam, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        // A press that lost the mouse (to a system move, or to another window) ends without a click.
        FMouseDownControl = nullptr;
        break;
    case WM_KEYDOWN:
        KeyDown(wParam, lParam);
        return 0;
    case WM_KEYUP:
        if (wParam < FKeysDown.size())
            FKeysDown.reset(wParam);
        break;
    case WM_KILLFOCUS:
        FKeysDown.reset();  // their releases go elsewhere now
        break;
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT)
            break;
        SetCursorAtPointer();
        return TRUE;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_WINDOWPOSCHANGED: {
        // Moves by the system (dragging) keep Left and Top true.
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!(position->flags & SWP_NOMOVE) && (position->x != Left() || position->y != Top()))
            TControl::SetBounds(position->x, position->y, Width(), Height());
        break;
    }
    default:
        break;
    }
    return DefWindowProcW(FHandle, message, wParam, lParam);
}

void TForm::PaintWindow()
{
    // Through the private DC, not BeginPaint: under Wine every BeginPaint rebuilds the visible region of a shaped
    // window from its thousands of rectangles, while a private DC keeps it until the window moves or changes.
    // Without BeginPaint the window validates its area itself, or WM_PAINT would come again at once. It does so
    // before painting, as BeginPaint does, so an area invalidated during the paint gets a paint of its own.
    RECT area{};
    GetUpdateRect(FHandle, &area, FALSE);
    ValidateRect(FHandle, nullptr);
    const TWindowDC privateDc(FHandle);
    PaintArea(privateDc.Get(), area, true);
}

bool TForm::PaintsLater(const TControl* control) const
{
    return std::find(FPaintPending.begin(), FPaintPending.end(), control) != FPaintPending.end();
}

bool TForm::HasControl(const TControl* control) const
{
    return std::find(FControls.begin(), FControls.end(), control) != FControls.end();
}

void TForm::PaintArea(HDC target, const RECT& area, bool onScreen)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    RECT client;
    GetClientRect(FHandle, &client);
    HDC buffer = width > 0 && height > 0 ? FBackBuffer.Prepare(FHandle, client.right, client.bottom) : nullptr;
    if (buffer) {
        // The buffer is the client area; this paint draws only its area and leaves the context as it found it.
        const int bufferState = SaveDC(buffer);
        IntersectClipRect(buffer, area.left, area.top, area.right, area.bottom);

        const TGdiObject<HBRUSH> background(CreateSolidBrush(ColorToRGB(Color())));
        FillRect(buffer, &area, background.Get());

        // A control's paint may run handlers that destroy controls: the pass goes over a copy and skips the gone.
        const std::vector<TControl*> controls = FControls;
        FPaintPending.clear();
        for (TControl* control : controls) {
            const RECT bounds = control->BoundsRect();
            RECT both;
            if (onScreen && control->Visible() && IntersectRect(&both, &bounds, &area) && EqualRect(&both, &bounds))
                FPaintPending.push_back(control);
        }
        TCanvas canvas;
        canvas.SetHandle(buffer);
        for (TControl* control : controls) {
            std::erase(FPaintPending, control);
            if (!HasControl(control))
                continue;
            const RECT bounds = control->BoundsRect();
            RECT visible;
            // Every control is painted, even one under an opaque neighbour: a control's paint may do more than
            // draw itself (the fire takes a step on every paint).
            if (!control->Visible() || !IntersectRect(&visible, &bounds, &area))
                continue;
            const int saved = SaveDC(buffer);
            IntersectClipRect(buffer, bounds.left, bounds.top, bounds.right, bounds.bottom);
            POINT origin;
            GetWindowOrgEx(buffer, &origin);
            SetWindowOrgEx(buffer, origin.x - control->Left(), origin.y - control->Top(), nullptr);
            control->SetPaintCanvas(&canvas);
            Application->Guard([control] { control->Paint(); });
            if (HasControl(control))
                control->SetPaintCanvas(nullptr);
            RestoreDC(buffer, saved);
        }
        FPaintPending.clear();
        canvas.SetHandle(nullptr);
        FFocus.PaintCue(buffer);

        BitBlt(target, area.left, area.top, width, height, buffer, area.left, area.top, SRCCOPY);
        RestoreDC(buffer, bufferState);
    }
}

TControl* TForm::ControlAt(int x, int y) const
{
    const POINT point{x, y};
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        const RECT bounds = (*it)->BoundsRect();
        if ((*it)->Visible() && PtInRect(&bounds, point))
            return *it;
    }
    return nullptr;
}

namespace {

bool ShowsHint(const TControl* control)
{
    return control->ShowHint() && !control->Hint().empty();
}

TShiftState ShiftState(WPARAM keys)
{
    TShiftState shift = 0;
    if (keys & MK_SHIFT)
        shift |= ssShift;
    if (keys & MK_CONTROL)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    if (keys & MK_LBUTTON)
        shift |= ssLeft;
    if (keys & MK_RBUTTON)
        shift |= ssRight;
    if (keys & MK_MBUTTON)
        shift |= ssMiddle;
    return shift;
}

} // namespace

void TForm::MouseMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    // While a button is held the control that took the press keeps the mouse.
    TControl* control = FMouseDownControl && GetCapture() == FHandle ? FMouseDownControl : ControlAt(x, y);
    TObject* sender = control ? static_cast<TObject*>(control) : this;
    const TMouseMoveEvent& onMouseMove = control ? control->OnMouseMove : OnMouseMove;
    const int localX = control ? x - control->Left() : x, localY = control ? y - control->Top() : y;

    switch (message) {
    case WM_MOUSEMOVE: {
        TShiftState shift = ShiftState(wParam);
        // The left button counts only while this form holds the mouse for a press it took: not for a press on a
        // window that has gone since, nor after a system move took the press over. Under a window manager Wine
        // reports the button held until it notices the release that the window manager's move swallowed.
        if (GetCapture() != FHandle)
            shift &= ~ssLeft;
        if (onMouseMove)
            onMouseMove(sender, shift, localX, localY);
        break;
    }
    case WM_LBUTTONDOWN:
        FMouseDownControl = control;
        SetCapture(FHandle);
        break;
    case WM_LBUTTONUP: {
        TControl* pressed = FMouseDownControl;
        FMouseDownControl = nullptr;
        if (GetCapture() == FHandle)
            ReleaseCapture();
        if (pressed && pressed == ControlAt(x, y) && pressed->OnClick)
            pressed->OnClick(pressed);
        break;
    }
    case WM_LBUTTONDBLCLK:
        // The second press holds the mouse as the first did, so it can drag; its release is no click of its own.
        FMouseDownControl = nullptr;
        SetCapture(FHandle);
        if (control && control->OnDblClick)
            control->OnDblClick(control);
        break;
    default:
        break;
    }
}

bool TForm::TooSoonForPresses()
{
    if (!FQuietFrom)
        return false;
    // Message times are milliseconds that wrap around: their difference is right across the wrap.
    if (static_cast<DWORD>(GetMessageTime()) - static_cast<DWORD>(*FQuietFrom) < GetDoubleClickTime())
        return true;
    FQuietFrom.reset();
    return false;
}

void TForm::KeyDown(WPARAM key, LPARAM flags)
{
    const bool repeat = (flags & (1 << 30)) != 0;  // the key was down already
    if (key >= FKeysDown.size() || (repeat && !FKeysDown[key]))
        return;  // held since before this form had the focus: another window's key
    if (!repeat && TooSoonForPresses())
        return;
    FKeysDown.set(key);
    if (!OnKeyDown)
        return;
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    OnKeyDown(this, static_cast<unsigned short>(key), shift);
}

void TForm::SetCursorAtPointer() const
{
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(FHandle, &point);
    const TControl* control = ControlAt(point.x, point.y);
    ::SetCursor(CursorHandle(control ? control->Cursor() : Cursor()));
}

bool TForm::MakeToolTip()
{
    // A tool-tip control costs milliseconds to make, which a new window would add to the wait for it: a form makes
    // one only when a hint can first be wanted, and only once a control shows one.
    if (FToolTip)
        return true;
    if (!FHandle || std::none_of(FControls.begin(), FControls.end(), ShowsHint))
        return false;
    FToolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FHandle, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    UpdateToolTips();
    return FToolTip != nullptr;
}

void TForm::UpdateToolTips()
{
    if (!FToolTip)
        return;
    // One tool per control that shows a hint, identified by its place in the painting order.
    const int count = static_cast<int>(SendMessageW(FToolTip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = count - 1; i >= 0; --i) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        SendMessageW(FToolTip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(FToolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    for (size_t i = 0; i < FControls.size(); ++i) {
        TControl* control = FControls[i];
        if (!ShowsHint(control))
            continue;
        std::wstring text = control->Hint();
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = FHandle;
        tool.uId = i + 1;
        tool.rect = control->BoundsRect();
        tool.lpszText = text.data();
        SendMessageW(FToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TForm::HintsOff()
{
    if (FToolTip)
        SendMessageW(FToolTip, TTM_ACTIVATE, FALSE, 0);
}
