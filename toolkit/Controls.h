#pragma once
// Windowless controls: rectangles on a form that the form paints and hit-tests for them.

#include "Classes.h"
#include "Graphics.h"

#include <windows.h>

#include <string>

class TForm;
class TReader;
struct DfmProperty;

enum TAlign { alNone, alClient };

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crHandPoint = -21;
HCURSOR CursorHandle(TCursor cursor);

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TForm* Parent() const { return FParent; }
    virtual void SetParent(TForm* parent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int left) { SetBounds(left, FTop, FWidth, FHeight); }
    void SetTop(int top) { SetBounds(FLeft, top, FWidth, FHeight); }
    void SetWidth(int width) { SetBounds(FLeft, FTop, width, FHeight); }
    void SetHeight(int height) { SetBounds(FLeft, FTop, FWidth, height); }
    virtual void SetBounds(int left, int top, int width, int height);
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    RECT BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool visible);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);  // an explicit colour stops following the parent's
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool parentColor);
    virtual void ParentColorChanged();

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor) { FCursor = cursor; }
    const std::wstring& Hint() const { return FHint; }
    void SetHint(const std::wstring& hint);
    bool ShowHint() const;  // the parent's setting while ParentShowHint
    void SetShowHint(bool showHint);
    void SetParentShowHint(bool parentShowHint);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseMoveEvent OnMouseMove;

    // Draws the control on its parent while the parent paints (PaintCanvas is then set).
    virtual void Paint();
    TCanvas* PaintCanvas() const { return FPaintCanvas; }
    void SetPaintCanvas(TCanvas* canvas) { FPaintCanvas = canvas; }
    virtual void Invalidate() const;

    // Takes one setting from a window definition; false when the control has no such setting.
    virtual bool SetProperty(const DfmProperty& property, TReader& reader);

private:
    TForm* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    bool FVisible = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    TCursor FCursor = crDefault;
    std::wstring FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCanvas* FPaintCanvas = nullptr;
};
