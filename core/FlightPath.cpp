// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "FlightPath.h"

#include <cmath>

namespace vortane {

namespace {

// A leg's share of the flight: its zoom in decades, one for a leg that does not zoom.
Real LegWeight(const KeyView& from, const KeyView& to)
{
    // Taking the absolute decade count makes zooming in and out weigh alike: halves 1 and 0.001
    // give 3 either way, and equal halves give 0, so that leg weighs 1.
    const Real decades = std::fabs(std::log10(to.half / from.half));
    return decades > 0 ? decades : 1;
}

FlightFrame AtKey(const KeyView& key)
{
    return {key.xc, key.yc, key.half};
}

}  // namespace

FlightFrame FlightFrameOf(const std::vector<KeyView>& keys, bool ease, std::int32_t k, std::int32_t frames)
{
    if (k <= 0 || keys.size() < 2) {
        return AtKey(keys.front());
    }
    if (k >= frames - 1) {
        return AtKey(keys.back());
    }
    Real u = static_cast<Real>(k) / static_cast<Real>(frames - 1);
    if (ease) {
        // Smooth step: u = 0.25 becomes 0.15625, and u = 0.5 stays 0.5.
        u = u * u * (3 - 2 * u);
    }
    Real total = 0;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        total += LegWeight(keys[i], keys[i + 1]);
    }
    Real at = u * total;
    std::size_t leg = 0;
    // The loop never passes the last leg, so any excess left by rounding lands there, and the fmin
    // below caps t at 1.
    for (; leg + 2 < keys.size(); ++leg) {
        const Real weight = LegWeight(keys[leg], keys[leg + 1]);
        if (at < weight) {
            break;
        }
        at -= weight;
    }
    const KeyView& from = keys[leg];
    const KeyView& to = keys[leg + 1];
    const Real t = std::fmin(at / LegWeight(from, to), 1);
    if (t <= 0) {
        return AtKey(from);
    }
    if (t >= 1) {
        return AtKey(to);
    }
    const Real half = from.half * std::pow(to.half / from.half, t);
    const Real rest = 1 - t;
    // The offsets are in units of the first half-width. At t = 0 the centre is to.xc - from.half *
    // dx = from.xc, and at t = 1 it is to.xc.
    const Real dx = (to.xc - from.xc) / from.half;
    const Real dy = (to.yc - from.yc) / from.half;
    return {to.xc - half * dx * rest, to.yc - half * dy * rest, half};
}

}  // namespace vortane
