#include "DrawRegions.h"

#include "RegionTables.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"

namespace {

static_assert(sizeof(DVPoint) == sizeof(POINT) && offsetof(DVPoint, Y) == offsetof(POINT, y));

TCombineRegion combineRegion = CombineRgn;

HRGN RegionOf(const DVPointTable& table)
{
    return CreatePolygonRgn(reinterpret_cast<const POINT*>(table.Points), table.Count, WINDING);
}

struct MenuStep {
    const DVPointTable& Table;
    int Operation;
    const char* Failure;
};

void ApplyShape(TForm* Form, HRGN shape, int width, int height)
{
    Form->SetWidth(width);
    Form->SetHeight(height);
    SetWindowRgn(Form->Handle(), shape, TRUE);
}

} // namespace

void SetRegionCombiner(TCombineRegion combine)
{
    combineRegion = combine ? combine : CombineRgn;
}

HRGN DrawLogoRegion(TForm* Form)
{
    HRGN shape = RegionOf(LogoOutline);
    ApplyShape(Form, shape, 635, 549);
    return shape;
}

HRGN DrawMenuRegion(TForm* Form)
{
    static const char* const cutFailed = "Error cutting region!";
    const MenuStep steps[] = {
        {BarrelSlit, RGN_DIFF, cutFailed},
        {FrameSlit, RGN_DIFF, cutFailed},
        {MenuEmblem, RGN_OR, "Error Adding region!"},
        {CylinderNotch, RGN_DIFF, cutFailed},
        {TriggerGuardOpening, RGN_DIFF, cutFailed},
        {CylinderGap, RGN_DIFF, cutFailed},
        {CylinderSlit, RGN_DIFF, cutFailed},
    };
    HRGN shape = RegionOf(MenuOutline);
    for (const MenuStep& step : steps) {
        HRGN piece = RegionOf(step.Table);
        if (combineRegion(shape, shape, piece, step.Operation) == ERROR)
            ShowMessage(step.Failure);
        DeleteObject(piece);
    }
    ApplyShape(Form, shape, 640, 244);
    return shape;
}
