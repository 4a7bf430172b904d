#pragma once
// Forms: top-level windows built from their window definition, owning and painting their windowless controls.

#include "BackBuffer.h"
#include "ComponentStream.h"
#include "Controls.h"
#include "FocusModel.h"
#include "Published.h"

#include <windows.h>

#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum TBorderStyle { bsNone, bsSingle };
enum TPosition { poDesigned, poScreenCenter };
enum TCloseAction : int { caNone, caHide };

struct TCreateParams {
    std::wstring Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    UINT WindowClassStyle = 0;
};

class TForm : public TControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // The class name that names the form's definition resource (upper-cased) and its window class.
    virtual const char* ClassName() const = 0;
    // Reads the definition, runs the loaded notifications, then OnCreate, then applies the recorded Visible.
    void InitializeFromDefinition();
    // The form's window definition: the resource named after its class, upper-cased.
    virtual DfmObject Definition() const;
    // The end of the form before it is deleted: hidden, OnDestroy, then its system window.
    void DestroyForm();

    HWND Handle();  // creates the system window when there is none yet
    bool HandleAllocated() const { return FHandle != nullptr; }

    const std::wstring& Caption() const { return FCaption; }
    void SetCaption(const std::wstring& caption);
    TFont& Font() { return FFont; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    void SetClientWidth(int width) { SetWidth(width); }
    void SetClientHeight(int height) { SetHeight(height); }
    void SetFormShowHint(bool showHint);
    bool FormShowHint() const { return FFormShowHint; }

    // Visible, in front, active; centred at its first showing when poScreenCenter. While a box is open the form
    // waits for the boxes to close; once the application is ending it stays hidden.
    void Show();
    void Hide();
    bool WasHidden() const { return FWasHidden; }  // Hide was called: the form is not to show by itself again
    void BoxesClosed();  // the last open box has closed: a form that waited shows now
    void Close();  // close query, OnClose, then hidden, or the application ends for the main form
    void SetVisible(bool visible) override;
    void SetBounds(int left, int top, int width, int height) override;
    void Invalidate() const override;
    void ParentColorChanged() override;

    // Controls on this form in painting order, bottom first.
    const std::vector<TControl*>& Controls() const { return FControls; }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void ControlChanged(TControl* control);  // bounds, visibility or hint changed
    // Whether the window's paint under way will still paint all of `control`, so that a change to it needs no
    // repaint of its own (a frame drawn during a repaint would otherwise ask for the next repaint, without end).
    bool PaintsLater(const TControl* control) const;
    void HintsOff();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    // A key pressed while the form has the focus, and its auto-repeats; a key whose press began on another window
    // is not passed on, nor are system keys (Alt+F4).
    TKeyEvent OnKeyDown;
    // The form came up through the input of message time `inputTime` (the click or key that closed the window
    // before it): presses within the system's double-click time of it finish that input and are not taken.
    void IgnorePressesSoonAfter(LONG inputTime) { FQuietFrom = inputTime; }
    // The controls that take the keyboard focus, the focus cue, and what screen readers are told.
    TFocusModel& KeyboardFocus() { return FFocus; }

    bool SetProperty(const DfmProperty& property, TReader& reader) override;
    // Names the form's published fields and methods, so that its definition can bind to them.
    virtual void Publish(TPublisher& publisher);

protected:
    // The parameters of the system window; overrides may add styles.
    virtual void CreateParams(TCreateParams& params);
    // Handles one message of the system window; messages it does not take go to DefWindowProc.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND FHandle = nullptr;
    std::wstring FCaption;
    TFont FFont;
    TBorderStyle FBorderStyle = bsSingle;
    TPosition FPosition = poDesigned;
    bool FRecordedVisible = false;
    bool FShownBefore = false;
    bool FWasHidden = false;
    bool FShowAfterBoxes = false;
    bool FFormShowHint = false;
    std::vector<TControl*> FControls;
    TControl* FMouseDownControl = nullptr;
    std::bitset<256> FKeysDown;      // keys whose press this form took and whose release it has not seen
    std::optional<LONG> FQuietFrom;  // see IgnorePressesSoonAfter
    HWND FToolTip = nullptr;  // see MakeToolTip
    TBackBuffer FBackBuffer;
    std::vector<const TControl*> FPaintPending;  // while the window paints: controls still to be painted whole
    TFocusModel FFocus{*this};

    friend LRESULT CALLBACK FormWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend class TFocusModel;  // shows the focused control's hint in the form's tool tip
    void CreateHandle();
    UINT EraseFlags() const;  // what showing and raising the window add to SetWindowPos
    void PaintWindow();
    // The form's colour, then the controls bottom first; `onScreen` when the window's own paint asked for it.
    void PaintArea(HDC target, const RECT& area, bool onScreen);
    bool HasControl(const TControl* control) const;
    void Realign();
    TControl* ControlAt(int x, int y) const;
    void MouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool TooSoonForPresses();
    void KeyDown(WPARAM key, LPARAM flags);
    void SetCursorAtPointer() const;  // the cursor of the control under the mouse pointer, or the form's
    // Makes the tool-tip control when the pointer first comes over the form or a key first shows the focused
    // control's hint, if a control shows a hint; true when the form has one.
    bool MakeToolTip();
    void UpdateToolTips();  // one tool per control that shows a hint
};
