/*
 * Gives each windowless control its bounds, alignment, visibility, colour, cursor, hint and event
 * handlers. Changes are reported to the parent TForm. InsertControl and RemoveControl run on a
 * change of parent, and ControlChanged runs on layout or hint changes. Invalidate marks the
 * control's rectangle on the parent's window for repainting. SetProperty maps the settings of a
 * window definition onto these setters. Subclasses take their own settings first and pass the rest
 * here.
 */
#include "Controls.h"

#include "FormReader.h"
#include "Forms.h"

HCURSOR CursorHandle(TCursor cursor)
{
    // crHandPoint gives the hand cursor. Every other value, crDefault included, gives the arrow.
    return LoadCursorW(nullptr, cursor == crHandPoint ? IDC_HAND : IDC_ARROW);
}

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TControl::~TControl()
{
    // Goes through RemoveControl so that the form stops listing the control before it is gone.
    SetParent(nullptr);
}

void TControl::SetParent(TForm* parent)
{
    // Setting the same parent again does no removal and no reinsertion.
    if (parent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(this);
    FParent = parent;
    if (FParent) {
        FParent->InsertControl(this);
        // A new parent passes on its colour at once while ParentColor is set.
        ParentColorChanged();
    }
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    // The old rectangle is invalidated before the move and the new one after it. Moving a 10×10
    // control from x 0 to x 20 therefore repaints both areas.
    Invalidate();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (FParent)
        FParent->ControlChanged(this);
    Invalidate();
}

void TControl::SetAlign(TAlign align)
{
    FAlign = align;
    if (FParent)
        FParent->ControlChanged(this);
}

void TControl::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    if (FParent)
        FParent->ControlChanged(this);
    Invalidate();
}

void TControl::SetColor(TColor color)
{
    FColor = color;
    FParentColor = false;
    Invalidate();
}

void TControl::SetParentColor(bool parentColor)
{
    FParentColor = parentColor;
    ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    // The colour is copied only while ParentColor is set and a parent exists. Nothing is
    // invalidated here.
    if (FParentColor && FParent)
        FColor = FParent->Color();
}

void TControl::SetHint(const std::wstring& hint)
{
    FHint = hint;
    if (FParent)
        FParent->ControlChanged(this);
}

bool TControl::ShowHint() const
{
    // While ParentShowHint is set, the control's own FShowHint is ignored. Calling SetShowHint
    // clears that flag.
    if (FParentShowHint && FParent)
        return FParent->FormShowHint();
    return FShowHint;
}

void TControl::SetShowHint(bool showHint)
{
    FShowHint = showHint;
    FParentShowHint = false;
    if (FParent)
        FParent->ControlChanged(this);
}

void TControl::SetParentShowHint(bool parentShowHint)
{
    FParentShowHint = parentShowHint;
    if (FParent)
        FParent->ControlChanged(this);
}

void TControl::Paint()
{
}

void TControl::Invalidate() const
{
    // Nothing is invalidated while the parent has no window, or while PaintsLater reports that it
    // will paint this control anyway. FALSE leaves the background unerased.
    if (FParent && FParent->HandleAllocated() && !FParent->PaintsLater(this)) {
        const RECT bounds = BoundsRect();
        InvalidateRect(FParent->Handle(), &bounds, FALSE);
    }
}

bool TControl::SetProperty(const DfmProperty& property, TReader& reader)
{
    const std::string& name = property.Name;
    // Settings apply in stream order. Left, Top, Width and Height each call SetBounds on their
    // own, so each one reaches ControlChanged.
    if (name == "Left")
        SetLeft(static_cast<int>(TReader::Integer(property)));
    else if (name == "Top")
        SetTop(static_cast<int>(TReader::Integer(property)));
    else if (name == "Width")
        SetWidth(static_cast<int>(TReader::Integer(property)));
    else if (name == "Height")
        SetHeight(static_cast<int>(TReader::Integer(property)));
    else if (name == "Align")
        SetAlign(static_cast<TAlign>(TReader::Enum(property, {{"alNone", alNone}, {"alClient", alClient}})));
    else if (name == "Visible")
        SetVisible(TReader::Boolean(property));
    else if (name == "Color")
        SetColor(TReader::Color(property));
    else if (name == "ParentColor")
        SetParentColor(TReader::Boolean(property));
    else if (name == "Cursor")
        SetCursor(TReader::Enum(property, {{"crDefault", crDefault}, {"crArrow", crArrow},
                                           {"crHandPoint", crHandPoint}}));
    else if (name == "Hint")
        SetHint(TReader::String(property));
    else if (name == "ShowHint")
        SetShowHint(TReader::Boolean(property));
    else if (name == "ParentShowHint")
        SetParentShowHint(TReader::Boolean(property));
    else if (name == "OnClick")
        OnClick = reader.Method<TNotifyEvent>(property);
    else if (name == "OnDblClick")
        OnDblClick = reader.Method<TNotifyEvent>(property);
    else if (name == "OnMouseMove")
        OnMouseMove = reader.Method<TMouseMoveEvent>(property);
    else
        return false;
    // True means the setting was taken. False tells the caller that no class in the chain knows
    // the name.
    return true;
}
