/*
 * Turns constant outline tables into window shapes: each table becomes a polygon region filled
 * with the winding rule. The logo takes its outline as it is, while the menu starts from its
 * outline and combines seven pieces in order, reporting each failed step in a message box and
 * going on. ApplyShape sizes the form, gives the region to the window and returns it.
 */
#include "DrawRegions.h"

#include "RegionTables.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"
#include "toolkit/Handles.h"

#include <utility>

namespace {

// Keeps the reinterpret_cast in RegionOf valid.
static_assert(sizeof(DVPoint) == sizeof(POINT) && offsetof(DVPoint, Y) == offsetof(POINT, y));

TCombineRegion combineRegion = CombineRgn;

HRGN RegionOf(const DVPointTable& table)
{
    return CreatePolygonRgn(reinterpret_cast<const POINT*>(table.Points), table.Count, WINDING);
}

struct MenuStep {
    const DVPointTable& Table;
    int Operation;
    const wchar_t* Failure;
};

// The window takes the region over; it is returned for the caller to keep as the window's shape.
HRGN ApplyShape(TForm* Form, TGdiObject<HRGN> shape, int width, int height)
{
    Form->SetWidth(width);
    Form->SetHeight(height);
    // Once set, the region belongs to the window, so it is detached rather than deleted.
    SetWindowRgn(Form->Handle(), shape.Get(), TRUE);
    return shape.Detach();
}

} // namespace

void SetRegionCombiner(TCombineRegion combine)
{
    // The pointer is never left null.
    combineRegion = combine ? combine : CombineRgn;
}

HRGN DrawLogoRegion(TForm* Form)
{
    return ApplyShape(Form, TGdiObject<HRGN>(RegionOf(LogoOutline)), 635, 549);
}

HRGN DrawMenuRegion(TForm* Form)
{
    static const wchar_t* const cutFailed = L"Error cutting region!";
    const MenuStep steps[] = {
        {BarrelSlit, RGN_DIFF, cutFailed},
        {FrameSlit, RGN_DIFF, cutFailed},
        {MenuEmblem, RGN_OR, L"Error Adding region!"},
        {CylinderNotch, RGN_DIFF, cutFailed},
        {TriggerGuardOpening, RGN_DIFF, cutFailed},
        {CylinderGap, RGN_DIFF, cutFailed},
        {CylinderSlit, RGN_DIFF, cutFailed},
    };
    TGdiObject<HRGN> shape(RegionOf(MenuOutline));
    for (const MenuStep& step : steps) {
        const TGdiObject<HRGN> piece(RegionOf(step.Table));
        // Destination and first source are the same region, so each step acts on the shape built
        // so far.
        if (combineRegion(shape.Get(), shape.Get(), piece.Get(), step.Operation) == ERROR)
            ShowMessage(step.Failure);
    }
    return ApplyShape(Form, std::move(shape), 640, 244);
}
