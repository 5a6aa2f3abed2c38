/** @file timeline_plot.cpp Drawing the timeline with PLplot's SVG device. */
#include "sim/timeline_plot.h"

#include <plplot/plplot.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/scene_flow.h"

namespace quill::sim {
namespace {

// Draws a run's timeline as a two-panel SVG. WriteTimelinePlot copies the rows into one array per
// curve, sizes the axes from their peaks, then draws the balance panel and the level and city
// panel. PLplot keeps the current colour, line style, width and window as global state, so each
// drawing call depends on the settings made before it, and helpers put back the style they change.
// These values are slots in PLplot's colour map, filled by Palette.
enum Colour : PLINT { kBackground = 0, kInk = 1, kBalance = 2, kLevel = 3, kCity = 4, kUnlock = 5 };

void Palette() {
    plscol0(kBackground, 255, 255, 255);
    plscol0(kInk, 44, 50, 66);
    plscol0(kBalance, 46, 150, 74);
    plscol0(kLevel, 46, 125, 215);
    plscol0(kCity, 232, 69, 60);
    plscol0(kUnlock, 150, 150, 160);
}

/** The dashed lines of the city unlocks across a panel, named at its top. */
void MarkUnlocks(const SimulationResult& result, PLFLT yMin, PLFLT yMax, bool named) {
    plcol0(kUnlock);
    pllsty(2);
    // City 0 is open from the start, so it gets no line.
    for (size_t w = 1; w < result.cityOpened.size(); ++w) {
        if (!result.cityOpened[w]) continue;
        const PLFLT x = *result.cityOpened[w] / 3600.0;
        PLFLT xs[2] = {x, x};
        PLFLT ys[2] = {yMin, yMax};
        plline(2, xs, ys);
        if (named) {
            plschr(0.0, 0.6);
            plptex(x, yMax - (yMax - yMin) * 0.04, 0.0, -1.0, 1.05, std::string(kCityNames[w]).c_str());
            plschr(0.0, 1.0);
        }
    }
    // Back to solid lines, or the curves drawn next would be dashed.
    pllsty(1);
}

}  // namespace

bool WriteTimelinePlot(const SimulationResult& result, const std::filesystem::path& file,
                       std::string& error) {
    std::vector<PLFLT> hours, balance, level, city;
    for (const TimelineRow& row : result.timeline) {
        hours.push_back(row.seconds / 3600.0);
        balance.push_back(row.balanceLog10);
        level.push_back(row.level);
        city.push_back(row.city + 1);
    }
    // The peaks below are read through max_element, which must not be dereferenced on an empty
    // array.
    if (hours.empty()) {
        error = "nothing to plot: the run recorded no minute";
        return false;
    }
    // At least one minute wide, since a window of zero width cannot be drawn.
    const PLFLT xMax = std::max<PLFLT>(hours.back(), 1.0 / 60.0);
    // Leaves 5% above the peak: a highest log10 of 20 gives an axis up to 21.
    const PLFLT bMax = std::max<PLFLT>(1.0, *std::max_element(balance.begin(), balance.end()) * 1.05);
    const PLFLT lMax = std::max<PLFLT>(2.0, *std::max_element(level.begin(), level.end()) * 1.1);

    // Device, file name and page size only take effect when set before plinit.
    plsdev("svg");
    plsfnam(file.c_str());
    plspage(0, 0, 1200, 900, 0, 0);
    Palette();
    plinit();
    plssub(1, 2);

    // The balance: log10 plotted, the axis labelled in powers of ten.
    pladv(1);
    plvpor(0.09, 0.95, 0.12, 0.88);
    plwind(0.0, xMax, 0.0, bMax);
    plcol0(kInk);
    plbox("bcnst", 0.0, 0, "bcnstvl", 0.0, 0);
    pllab("simulated hours", "balance (cash)",
          ("Quillmore: " + result.player + " player, " + std::to_string(result.openedCities) + " cities open")
              .c_str());
    MarkUnlocks(result, 0.0, bMax, true);
    plcol0(kBalance);
    plwidth(2.0);
    plline(static_cast<PLINT>(hours.size()), hours.data(), balance.data());
    plwidth(1.0);

    // The level on the left axis, the city (1 = New York City) on the right.
    pladv(2);
    plvpor(0.09, 0.91, 0.12, 0.88);
    plwind(0.0, xMax, 0.0, lMax);
    plcol0(kInk);
    plbox("bcnst", 0.0, 0, "bnstv", 0.0, 0);
    pllab("simulated hours", "level", "level (blue) and city (red)");
    MarkUnlocks(result, 0.0, lMax, false);
    plcol0(kLevel);
    plwidth(2.0);
    plline(static_cast<PLINT>(hours.size()), hours.data(), level.data());
    // A second window over the same viewport: the level curve is already drawn, and from here y
    // runs from 0 to 13 for the city numbers.
    plwind(0.0, xMax, 0.0, 13.0);
    plcol0(kInk);
    // Draws the right-hand axis alone, with a tick for each city.
    plbox("", 0.0, 0, "cmstv", 1.0, 0);
    plmtex("r", 3.0, 0.5, 0.5, "city");
    plcol0(kCity);
    plline(static_cast<PLINT>(hours.size()), hours.data(), city.data());
    plwidth(1.0);
    // Ends the PLplot session, which finishes and closes the file.
    plend();
    return true;
}

}  // namespace quill::sim
