#include "Screens.h"

#include <stdexcept>

namespace e2e {

Rect SkipToMenu(const XSession& x)
{
    const Rect logo = x.Geometry(x.WaitForWindow(LogoCaption));
    Sleep(300ms);
    x.DoubleClick(logo.CentreX(), logo.CentreY());
    return x.Geometry(x.WaitForWindow(MenuCaption, 10s));
}

void ClickHotSpot(const XSession& x, const Rect& menu, const HotSpot& spot)
{
    x.Click(menu.x + spot.bounds.CentreX(), menu.y + spot.bounds.CentreY());
}

Window WaitForBox(const XSession& x, const std::string& caption, Clock::duration timeout)
{
    std::optional<Window> box;
    WaitFor(
        [&] {
            for (Window window : x.WindowsNamed(caption))
                if (x.Geometry(window).width > 50)
                    box = window;
            return box.has_value();
        },
        timeout);
    if (!box)
        throw std::runtime_error("no box captioned \"" + caption + "\" appeared");
    return *box;
}

void PressBoxButton(const XSession& x, Window box)
{
    const Rect bounds = x.Geometry(box);
    // The single button is centred about 25 pixels above the bottom edge.
    x.Click(bounds.CentreX(), bounds.y + bounds.height - 22);
}

} // namespace e2e
