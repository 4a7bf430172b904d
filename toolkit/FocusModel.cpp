/*
 * Moves a keyboard focus among a form's windowless controls and draws it as a cyan frame with a
 * tracking hint tip. Key picks a target and calls Focus, which repaints the old and new stops,
 * moves the hint and tells screen readers. Whether the cue shows is the window's UISF_HIDEFOCUS
 * state: SetCueShown sends WM_CHANGEUISTATE to the form, WindowMessage turns it into
 * WM_UPDATEUISTATE, and UiStateChanged stores it in FHideFocus. The form passes its messages to
 * WindowMessage first and calls PaintCue after its controls are painted.
 */
#include "FocusModel.h"

#include "Forms.h"
#include "Handles.h"

#include <commctrl.h>
#include <windowsx.h>

#include <utility>

namespace {

// PostClick posts this to the form, and WindowMessage runs the click when the queue reaches it.
constexpr UINT WM_CLICKSTOP = WM_USER + 1;  // posted: wParam is the stop to click
// Cyan stands apart from gun metal, wood, brass and the emblem's browns alike.
constexpr COLORREF CueColour = RGB(0, 255, 255);
constexpr int CueWidth = 2;
constexpr UINT_PTR HintTool = 0;  // the form's hover tools are numbered from 1
constexpr int HintGap = 4;        // between the stop's lower edge and its hint

TNavDirection ArrowDirection(unsigned short key)
{
    switch (key) {
    case VK_LEFT:
        return TNavDirection::Left;
    case VK_RIGHT:
        return TNavDirection::Right;
    case VK_UP:
        return TNavDirection::Up;
    default:
        return TNavDirection::Down;
    }
}

bool IsMouseUse(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
           message == WM_MBUTTONDOWN;
}

} // namespace

TFocusModel::TFocusModel(TForm& form)
    : FForm(form), FAccessible(form)
{
}

// The old stop is invalidated while its index still refers to the old list. With FFocused at -1,
// CueShown is false, so UpdateHint takes down any shown hint.
void TFocusModel::SetStops(std::vector<TFocusStop> stops)
{
    InvalidateStop(FFocused);
    FStops = std::move(stops);
    FFocused = -1;
    UpdateHint();
}

// Screen readers number children from 1, child 0 being the client object itself, so stop 0 is
// reported as child 1.
void TFocusModel::Focus(int index)
{
    if (index < 0 || index >= static_cast<int>(FStops.size()))
        return;
    InvalidateStop(FFocused);
    FFocused = index;
    InvalidateStop(FFocused);
    UpdateHint();
    NotifyWinEvent(EVENT_OBJECT_FOCUS, FForm.Handle(), OBJID_CLIENT, index + 1);
}

bool TFocusModel::Key(unsigned short key, TShiftState shift)
{
    const int count = static_cast<int>(FStops.size());
    if (count == 0)
        return false;
    // With no stop focused, Tab and the arrows go to stop 0. Example with 3 stops: Shift+Tab from
    // stop 0 adds count - 1 and gives (0 + 2) % 3 = 2, the last stop; Tab from stop 2 gives (2 +
    // 1) % 3 = 0.
    int target = 0;
    switch (key) {
    case VK_TAB:
        if (FFocused >= 0)
            target = (FFocused + (shift & ssShift ? count - 1 : 1)) % count;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (FFocused >= 0) {
            const int neighbour = Neighbour(FFocused, ArrowDirection(key));
            // With no stop that way the focus stays put, but Focus and SetCueShown still run, so
            // the cue comes back.
            target = neighbour >= 0 ? neighbour : FFocused;
        }
        break;
    case VK_RETURN:
    case VK_SPACE:
        // A command runs only from a stop whose cue the player can see.
        if (CueShown())
            Click(FFocused);
        else
            SetCueShown(true);
        return true;
    default:
        return false;
    }
    Focus(target);
    SetCueShown(true);
    return true;
}

int TFocusModel::Neighbour(int index, TNavDirection direction) const
{
    std::vector<TNavRect> rects;
    for (const TFocusStop& stop : FStops) {
        const RECT r = stop.Control->BoundsRect();
        rects.push_back({r.left, r.top, r.right, r.bottom});
    }
    return NearestInDirection(rects, index, direction);
}

void TFocusModel::PostClick(int index) const
{
    PostMessageW(FForm.Handle(), WM_CLICKSTOP, static_cast<WPARAM>(index), 0);
}

void TFocusModel::Click(int index) const
{
    if (index < 0 || index >= static_cast<int>(FStops.size()))
        return;
    TControl* control = FStops[index].Control;
    if (control->OnClick)
        control->OnClick(control);
}

bool TFocusModel::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    // The update is sent, not posted, so FHideFocus holds the new state as soon as SetCueShown
    // returns; answering true keeps the default procedure out.
    case WM_CHANGEUISTATE:
        // A top-level window keeps its own state: it changes only when the request changes it.
        if ((HIWORD(wParam) & UISF_HIDEFOCUS) &&
            ((LOWORD(wParam) == UIS_SET && !FHideFocus) || (LOWORD(wParam) == UIS_CLEAR && FHideFocus)))
            SendMessageW(FForm.Handle(), WM_UPDATEUISTATE, wParam, 0);
        return true;
    case WM_UPDATEUISTATE:
        UiStateChanged(LOWORD(wParam), HIWORD(wParam));
        return true;
    case WM_QUERYUISTATE:
        result = FHideFocus ? UISF_HIDEFOCUS : 0;
        return true;
    case WM_GETOBJECT:
        // The object id comes as a 32-bit value in a wider parameter.
        if (static_cast<LONG>(lParam) != OBJID_CLIENT)
            return false;
        result = FAccessible.Answer(wParam);
        return true;
    case WM_CLICKSTOP:
        Click(static_cast<int>(wParam));
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // False lets the form handle these too. Regaining the keyboard announces the focused stop
        // again.
        FWindowFocused = message == WM_SETFOCUS;
        UpdateHint();
        if (FWindowFocused && FFocused >= 0)
            NotifyWinEvent(EVENT_OBJECT_FOCUS, FForm.Handle(), OBJID_CLIENT, FFocused + 1);
        return false;
    case WM_DESTROY:
        FAccessible.Disconnect();
        return false;
    default:
        if (IsMouseUse(message))
            MouseUsed(message, lParam);
        return false;
    }
}

void TFocusModel::SetCueShown(bool shown)
{
    // The cursor's place at the key press lets MouseUsed ignore move messages sent while the mouse
    // itself stays still.
    if (shown)
        GetCursorPos(&FKeyCursor);
    SendMessageW(FForm.Handle(), WM_CHANGEUISTATE, MAKEWPARAM(shown ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS), 0);
}

void TFocusModel::UiStateChanged(WORD action, WORD flags)
{
    if (!(flags & UISF_HIDEFOCUS) || (action != UIS_SET && action != UIS_CLEAR))
        return;
    FHideFocus = action == UIS_SET;
    InvalidateStop(FFocused);
    UpdateHint();
}

void TFocusModel::MouseUsed(UINT message, LPARAM lParam)
{
    if (FHideFocus)
        return;
    if (message == WM_MOUSEMOVE) {
        // A window or a tip that moves under a still mouse sends moves too: only a moved mouse counts.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Mouse coordinates are client ones and FKeyCursor is in screen ones, so the point is
        // converted before the comparison.
        ClientToScreen(FForm.Handle(), &point);
        if (point.x == FKeyCursor.x && point.y == FKeyCursor.y)
            return;
    }
    SetCueShown(false);
}

void TFocusModel::InvalidateStop(int index) const
{
    if (index >= 0 && index < static_cast<int>(FStops.size()))
        FStops[index].Control->Invalidate();
}

void TFocusModel::UpdateHint() const
{
    // Focus sets FFocused only in range, and SetStops sets it to -1, so CueShown makes this index
    // valid.
    const TControl* control = CueShown() && FWindowFocused ? FStops[FFocused].Control : nullptr;
    if (control && (!control->ShowHint() || control->Hint().empty()))
        control = nullptr;
    if (!control && !FForm.FToolTip)
        return;  // nothing shown, nothing to take down
    if (!FForm.MakeToolTip())
        return;
    HWND tip = FForm.FToolTip;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = FForm.Handle();
    tool.uId = HintTool;
    // The one tracking tool is removed and added again on each update, so a single tip follows the
    // focus; with no control, removing it is all that happens.
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (!control)
        return;
    std::wstring text = control->Hint();
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.lpszText = text.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // TTF_ABSOLUTE puts the tip at this exact point: HintGap pixels below the control's lower-left
    // corner, in screen coordinates.
    POINT below{control->Left(), control->Top() + control->Height() + HintGap};
    ClientToScreen(tool.hwnd, &below);
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(below.x, below.y));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void TFocusModel::PaintCue(HDC dc) const
{
    if (!CueShown())
        return;
    HWND window = FForm.Handle();
    const RECT bounds = FStops[FFocused].Control->BoundsRect();
    const TGdiObject<HRGN> area(CreateRectRgnIndirect(&bounds));
    // GetWindowRgn copies into an existing region, so an empty one is made for it. ERROR means the
    // form has no shape, and the whole control rectangle is framed.
    const TGdiObject<HRGN> shape(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(window, shape.Get()) != ERROR) {
        // The cue keeps to the form's shape: the shape is in window coordinates, the picture in client ones.
        RECT frame;
        GetWindowRect(window, &frame);
        POINT client{0, 0};
        ClientToScreen(window, &client);
        // Example: a window frame at screen x 100 with its client area at x 108 shifts the shape
        // by -8, into client coordinates.
        OffsetRgn(shape.Get(), frame.left - client.x, frame.top - client.y);
        CombineRgn(area.Get(), area.Get(), shape.Get(), RGN_AND);
    }
    const TGdiObject<HBRUSH> brush(CreateSolidBrush(CueColour));
    FrameRgn(dc, area.Get(), brush.Get(), CueWidth, CueWidth);
}
