#pragma once
// The constant outlines of the two windows, traced from their pictures by tools/trace_outlines
// (MenuTables.cpp and LogoTable.cpp are generated; tools/regenerate_regions.sh remakes them).

#include <cstdint>

// One corner of an outline in window pixels, x to the right and y downwards. Laid out like the
// platform's POINT, so a table goes to the region calls as it is.
struct DVPoint {
    std::int32_t X;
    std::int32_t Y;

    friend bool operator==(const DVPoint&, const DVPoint&) = default;
};

// A closed outline: the last point repeats the first, and Count includes it. Outlines run
// counter-clockwise on the screen, cuts clockwise; filled with the winding rule, each gives back
// exactly the pixels it was traced from.
struct DVPointTable {
    const DVPoint* Points;
    int Count;
};

// The logo window's flame silhouette, 635 x 549.
extern const DVPointTable LogoOutline;

// The menu window, 640 x 244: the revolver, cut by its six openings, plus the emblem.
extern const DVPointTable MenuOutline;
extern const DVPointTable BarrelSlit;
extern const DVPointTable FrameSlit;
extern const DVPointTable MenuEmblem;
extern const DVPointTable CylinderNotch;
extern const DVPointTable TriggerGuardOpening;
extern const DVPointTable CylinderGap;
extern const DVPointTable CylinderSlit;
