/*
 * Serves Active Accessibility requests for a form. TFormAccessible::Answer makes one
 * TAccessibleObject on the first request, keeps one reference to it, and hands it to clients
 * through LresultFromObject. If OleAccess() is not available it returns 0, so the system answers
 * instead. Each IAccessible method goes through Guarded: it checks that the form and its window
 * still exist, maps a child id to a focus stop (0 is the form, 1 to n the stops), and turns
 * exceptions into HRESULTs. Disconnect clears the form pointer, so objects that clients still hold
 * answer CO_E_OBJNOTCONNECTED afterwards.
 */
#include "Accessible.h"

#include "FocusModel.h"
#include "Forms.h"
#include "OleAccess.h"

#include <atomic>
#include <new>
#include <optional>
#include <string>

namespace {

// Client, and any value not listed, maps to ROLE_SYSTEM_CLIENT.
LONG RoleCode(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case TAccessibleRole::Link:
        return ROLE_SYSTEM_LINK;
    case TAccessibleRole::Animation:
        return ROLE_SYSTEM_ANIMATION;
    case TAccessibleRole::Client:
        break;
    }
    return ROLE_SYSTEM_CLIENT;
}

// Child ids, role codes and state flags are all returned as VT_I4 variants.
void SetChild(VARIANT* variant, LONG child)
{
    variant->vt = VT_I4;
    variant->lVal = child;
}

void SetEmpty(VARIANT* variant)
{
    variant->vt = VT_EMPTY;
}

RECT ScreenRect(HWND window, RECT rect)
{
    // A RECT is laid out as two POINTs, so passing a count of 2 maps both corners from client to
    // screen coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

// One form's object. Child 0 (CHILDID_SELF) is the form, children 1 to n its focus stops in Tab order.
class TAccessibleObject final : public IAccessible {
public:
    explicit TAccessibleObject(TForm& form) : FForm(&form) {}
    void Disconnect() { FForm = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // All three interfaces get the same pointer, since IAccessible derives from IDispatch and
        // IDispatch from IUnknown.
        if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IDispatch)) ||
            IsEqualIID(riid, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The decremented count is kept in a local, so no member is read after `delete this`.
        const ULONG left = --FReferences;
        if (left == 0)
            delete this;
        return left;
    }

    // IDispatch: clients of this object call IAccessible directly; there is no type library to dispatch through.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return Answer(parent, [&](HWND window) {
            // The parent is the system's standard object for the form's window.
            return OleAccess()->CreateStdAccessibleObject(window, OBJID_WINDOW, __uuidof(IDispatch),
                                                          reinterpret_cast<void**>(parent));
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        return Answer(count, [&](HWND) {
            *count = static_cast<LONG>(Focus().Stops().size());
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        // The stops are simple elements, answered by this object itself.
        return AnswerFor(child, object, [&](HWND, int stop) { return stop >= 0 ? S_FALSE : E_INVALIDARG; });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        return AnswerFor(child, name, [&](HWND, int stop) {
            if (stop >= 0)
                return Text(name, Focus().Stops()[stop].Name);
            const std::wstring& own = Focus().Accessibility.Name;
            // With no accessible name set, the form is named by its caption.
            return Text(name, own.empty() ? FForm->Caption() : own);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return AnswerFor(child, value, [](HWND, int) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return AnswerFor(child, description, [&](HWND, int stop) {
            // A stop's description is its control's hint.
            return Text(description,
                        stop >= 0 ? Focus().Stops()[stop].Control->Hint() : Focus().Accessibility.Description);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        return AnswerFor(child, role, [&](HWND, int stop) {
            SetChild(role, RoleCode(stop >= 0 ? Focus().Stops()[stop].Role : Focus().Accessibility.Role));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return AnswerFor(child, state, [&](HWND window, int stop) {
            SetChild(state, State(window, stop));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return AnswerFor(child, help, [](HWND, int) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        // The topic is checked and cleared here, because AnswerFor only deals with the file
        // output.
        if (!topic)
            return E_POINTER;
        *topic = 0;
        return AnswerFor(child, file, [](HWND, int) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return AnswerFor(child, shortcut, [](HWND, int) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override
    {
        return Answer(focused, [&](HWND window) {
            // When the focus is in another window, the answer is S_FALSE with the variant left
            // VT_EMPTY.
            if (GetFocus() != window)
                return S_FALSE;
            SetChild(focused, Focus().Focused() + 1);  // CHILDID_SELF while no stop has the focus
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override
    {
        return Answer(selected, [](HWND) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return AnswerFor(child, action, [&](HWND, int stop) {
            if (stop < 0)
                return S_FALSE;
            // The words Windows uses for these roles.
            return Text(action, Focus().Stops()[stop].Role == TAccessibleRole::Link ? L"Jump" : L"Press");
        });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return GuardedFor(child, [&](HWND, int stop) {
            // Only SELFLAG_TAKEFOCUS on its own is accepted. Combined flags, or the form itself,
            // give E_INVALIDARG.
            if (stop < 0 || flags != SELFLAG_TAKEFOCUS)
                return E_INVALIDARG;
            Focus().Focus(stop);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        if (!left || !top || !width || !height)
            return E_POINTER;
        *left = *top = *width = *height = 0;
        return GuardedFor(child, [&](HWND window, int stop) {
            RECT bounds;
            if (stop >= 0)
                bounds = Focus().Stops()[stop].Control->BoundsRect();
            else
                GetClientRect(window, &bounds);
            // A stop's bounds and the form's client rectangle are both in the form's client
            // coordinates, so one mapping serves both.
            const RECT screen = ScreenRect(window, bounds);
            *left = screen.left;
            *top = screen.top;
            *width = screen.right - screen.left;
            *height = screen.bottom - screen.top;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return AnswerFor(start, end, [&](HWND, int stop) {
            const std::optional<int> target = Navigate(direction, stop);
            if (!target)
                return E_INVALIDARG;
            if (*target < 0)
                return S_FALSE;
            // Stop k is reported as child k + 1.
            SetChild(end, *target + 1);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override
    {
        return Answer(hit, [&](HWND window) {
            POINT point{x, y};
            ScreenToClient(window, &point);
            RECT client;
            GetClientRect(window, &client);
            // A point outside the client area, such as on a border, is S_FALSE.
            if (!PtInRect(&client, point))
                return S_FALSE;
            const std::vector<TFocusStop>& stops = Focus().Stops();
            LONG found = CHILDID_SELF;
            // The last stop containing the point wins. If stops 0 and 2 both contain it, found
            // ends as 3. A point on no stop gives CHILDID_SELF.
            for (size_t i = 0; i < stops.size(); ++i) {
                const RECT bounds = stops[i].Control->BoundsRect();
                if (PtInRect(&bounds, point))
                    found = static_cast<LONG>(i + 1);
            }
            SetChild(hit, found);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        // The command runs from the message loop: a client waiting on this call must not wait for the command's
        // boxes.
        return GuardedFor(child, [&](HWND, int stop) {
            if (stop < 0)
                return DISP_E_MEMBERNOTFOUND;
            Focus().PostClick(stop);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Starts at 1: the reference TFormAccessible holds, given up in its Disconnect.
    std::atomic<ULONG> FReferences{1};
    TForm* FForm;  // null once the form's window has gone

    TFocusModel& Focus() const { return FForm->KeyboardFocus(); }

    // Runs an answer while the form is there; nothing thrown gets out to the client.
    template <typename Body>
    HRESULT Guarded(Body body)
    {
        // Once disconnected, or while the form has no window, every method fails without reaching
        // the body.
        if (!FForm || !FForm->HandleAllocated())
            return CO_E_OBJNOTCONNECTED;
        try {
            return body(FForm->Handle());
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_FAIL;
        }
    }
    // The same for a question about the form (CHILDID_SELF: stop -1) or one of its stops (0 to n - 1).
    template <typename Body>
    HRESULT GuardedFor(const VARIANT& child, Body body)
    {
        return Guarded([&](HWND window) {
            // Valid ids run from 0 to n. With 3 stops, 0 gives stop -1 (the form), 3 gives stop 2,
            // and 4 or a non-VT_I4 variant gives E_INVALIDARG.
            if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > static_cast<LONG>(Focus().Stops().size()))
                return E_INVALIDARG;
            return body(window, static_cast<int>(child.lVal) - 1);
        });
    }
    // Both, with the out value cleared first.
    template <typename Out, typename Body>
    HRESULT Answer(Out* out, Body body)
    {
        if (!out)
            return E_POINTER;
        // Clearing before the guard means the output is defined even when the answer is
        // CO_E_OBJNOTCONNECTED.
        Clear(out);
        return Guarded(body);
    }
    template <typename Out, typename Body>
    HRESULT AnswerFor(const VARIANT& child, Out* out, Body body)
    {
        if (!out)
            return E_POINTER;
        Clear(out);
        return GuardedFor(child, body);
    }

    static void Clear(LONG* value) { *value = 0; }
    static void Clear(BSTR* text) { *text = nullptr; }
    static void Clear(IDispatch** object) { *object = nullptr; }
    static void Clear(VARIANT* variant) { SetEmpty(variant); }

    static HRESULT Text(BSTR* out, const std::wstring& text)
    {
        // An empty text is S_FALSE with the BSTR left null.
        if (text.empty())
            return S_FALSE;
        *out = OleAccess()->SysAllocString(text.c_str());
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    LONG State(HWND window, int stop) const
    {
        LONG state = IsWindowVisible(window) ? 0 : STATE_SYSTEM_INVISIBLE;
        const bool windowFocused = GetFocus() == window;
        if (stop < 0)
            return state | STATE_SYSTEM_FOCUSABLE | (windowFocused && Focus().Focused() < 0 ? STATE_SYSTEM_FOCUSED : 0);
        const TFocusStop& focusStop = Focus().Stops()[stop];
        state |= STATE_SYSTEM_FOCUSABLE;
        if (windowFocused && Focus().Focused() == stop)
            state |= STATE_SYSTEM_FOCUSED;
        if (focusStop.Role == TAccessibleRole::Link)
            state |= STATE_SYSTEM_LINKED;
        POINT cursor;
        GetCursorPos(&cursor);
        const RECT bounds = ScreenRect(window, focusStop.Control->BoundsRect());
        // A stop is hot-tracked only if the window under the cursor is the form's own window, not
        // another window covering it, and the cursor lies within the stop's bounds.
        if (WindowFromPoint(cursor) == window && PtInRect(&bounds, cursor))
            state |= STATE_SYSTEM_HOTTRACKED;
        return state;
    }

    // Where a navigation leads: a stop, -1 for nowhere, or nothing when the navigation does not apply to `stop`.
    std::optional<int> Navigate(LONG direction, int stop) const
    {
        const int count = static_cast<int>(Focus().Stops().size());
        if (stop < 0) {
            // With no stops, both first and last child give -1 (count - 1 = -1), which becomes
            // S_FALSE.
            if (direction == NAVDIR_FIRSTCHILD)
                return count > 0 ? 0 : -1;
            if (direction == NAVDIR_LASTCHILD)
                return count - 1;
            return std::nullopt;
        }
        switch (direction) {
        case NAVDIR_NEXT:
            // Next from the last stop, and previous from stop 0 (0 - 1 = -1), both lead nowhere.
            return stop + 1 < count ? stop + 1 : -1;
        case NAVDIR_PREVIOUS:
            return stop - 1;
        case NAVDIR_LEFT:
            return Focus().Neighbour(stop, TNavDirection::Left);
        case NAVDIR_RIGHT:
            return Focus().Neighbour(stop, TNavDirection::Right);
        case NAVDIR_UP:
            return Focus().Neighbour(stop, TNavDirection::Up);
        case NAVDIR_DOWN:
            return Focus().Neighbour(stop, TNavDirection::Down);
        default:
            // Any other direction, or first or last child asked of a stop, does not apply and
            // gives E_INVALIDARG.
            return std::nullopt;
        }
    }
};

TFormAccessible::~TFormAccessible()
{
    // Clients may still hold the object after the form goes. Disconnecting keeps them from
    // reaching the destroyed form.
    Disconnect();
}

LRESULT TFormAccessible::Answer(WPARAM wParam)
{
    const TOleAccess* ole = OleAccess();
    if (!ole)
        return 0;  // the system then answers for the window as for any other
    // The object is made once and reused for later requests. If the nothrow allocation fails, the
    // request is answered with E_OUTOFMEMORY.
    if (!FObject)
        FObject = new (std::nothrow) TAccessibleObject(FForm);
    if (!FObject)
        return E_OUTOFMEMORY;
    return ole->LresultFromObject(__uuidof(IAccessible), wParam, FObject);
}

void TFormAccessible::Disconnect()
{
    if (!FObject)
        return;
    // The form pointer is cleared before the reference is released. If clients still hold
    // references, the object lives on but answers not-connected; otherwise Release deletes it.
    FObject->Disconnect();
    FObject->Release();
    FObject = nullptr;
}
