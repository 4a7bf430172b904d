#pragma once
// The shapes of the two windows: each routine sizes its window, applies the outline and returns the region, which
// belongs to the window from then on.

#include <windows.h>

class TForm;

HRGN DrawLogoRegion(TForm* Form);
HRGN DrawMenuRegion(TForm* Form);

// The region combination the menu uses; tests put a failing one in place. nullptr restores CombineRgn.
using TCombineRegion = int (*)(HRGN destination, HRGN first, HRGN second, int mode);
void SetRegionCombiner(TCombineRegion combine);
