// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "Gradient.h"

#include <algorithm>

#include "LinearLight.h"

namespace vortane {

namespace {

constexpr Colour Rgb(std::uint32_t rrggbb)
{
    // Moves red to the low byte, green to the next and blue above them, which is the packing
    // FromOkLab builds: 0x206BCB becomes 0xCB6B20.
    return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}

constexpr std::uint32_t At(double position)
{
    // Rounds a 0..1 position to stop units, half up, so At(1) is kStopOne itself.
    return static_cast<std::uint32_t>(position * kStopOne + 0.5);
}

std::vector<Gradient> MakeBuiltins()
{
    return {
        {"sky", {{At(0), Rgb(0x000764)}, {At(0.16), Rgb(0x206BCB)}, {At(0.42), Rgb(0xEDFFFF)},
                 {At(0.6425), Rgb(0xFFAA00)}, {At(0.8575), Rgb(0x000200)}, {At(1), Rgb(0x000764)}}},
        {"fire", {{At(0), Rgb(0x100000)}, {At(0.3), Rgb(0xC81E00)}, {At(0.55), Rgb(0xFFB000)},
                  {At(0.75), Rgb(0xFFFFE0)}, {At(1), Rgb(0x100000)}}},
        {"ice", {{At(0), Rgb(0x000010)}, {At(0.35), Rgb(0x1E5AA0)}, {At(0.65), Rgb(0xBEEBFF)},
                 {At(1), Rgb(0x000010)}}},
        {"grey", {{At(0), Rgb(0x000000)}, {At(0.5), Rgb(0xFFFFFF)}, {At(1), Rgb(0x000000)}}},
        {"spectrum", {{At(0), Rgb(0xFF0000)}, {At(1.0 / 6), Rgb(0xFFFF00)}, {At(2.0 / 6), Rgb(0x00FF00)},
                      {At(0.5), Rgb(0x00FFFF)}, {At(4.0 / 6), Rgb(0x0000FF)}, {At(5.0 / 6), Rgb(0xFF00FF)},
                      {At(1), Rgb(0xFF0000)}}},
        {"ramp", {{At(0), Rgb(0x000000)}, {At(1), Rgb(0xFFFFFF)}}},
    };
}

double LinearOf(std::uint8_t code)
{
    // Divides by 65535, the unit that CodeOf multiplies by on the way back.
    return Linear(code) / 65535.0;
}

std::uint8_t CodeOf(double linear)
{
    // Interpolated colours can leave the displayable range, so each channel is clamped to 0..1
    // before rounding.
    const double clipped = std::clamp(linear, 0.0, 1.0);
    // Round half up to 1/65535 units: a multiplication, an addition and a truncation.
    const auto units = static_cast<std::uint64_t>(clipped * 65535.0 + 0.5);
    return NearestCode(units, 1);
}

}  // namespace

double CubeRoot(double x)
{
    // The negated test sends zero, negatives and NaN to 0.
    if (!(x > 0)) {
        return 0;
    }
    // Start above the root (max(1, x) >= cbrt(x)); Newton's steps for y^3 = x then decrease
    // monotonically to it, and 64 of them reach it from any x >= 2^-40 (linear light of the
    // darkest nonzero code is about 2^-20).
    double y = x > 1 ? x : 1.0;
    for (int i = 0; i < 64; ++i) {
        // Newton's step for y^3 = x: for x = 8, starting from y = 8, it gives 5.375, then about
        // 3.676, and falls towards 2.
        y = (2.0 * y + x / (y * y)) / 3.0;
    }
    return y;
}

OkLab ToOkLab(Colour colour)
{
    const double r = LinearOf(RedOf(colour));
    const double g = LinearOf(GreenOf(colour));
    const double b = LinearOf(BlueOf(colour));
    // Linear RGB goes through a matrix, each result takes its cube root, and a second matrix mixes
    // them into L, a and b; the coefficients are those of the Oklab colour space.
    const double l = CubeRoot(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = CubeRoot(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = CubeRoot(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Colour FromOkLab(const OkLab& lab)
{
    const double l1 = lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double m1 = lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double s1 = lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    // The inverse path cubes to undo the cube roots, then applies the matrix back to linear RGB.
    const double l = l1 * l1 * l1;
    const double m = m1 * m1 * m1;
    const double s = s1 * s1 * s1;
    const std::uint8_t r = CodeOf(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s);
    const std::uint8_t g = CodeOf(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s);
    const std::uint8_t b = CodeOf(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s);
    return Colour{r} | (Colour{g} << 8) | (Colour{b} << 16);
}

const std::vector<Gradient>& BuiltinGradients()
{
    // Built once, on first use; later calls share the same vector.
    static const std::vector<Gradient> builtins = MakeBuiltins();
    return builtins;
}

std::optional<Gradient> BuiltinGradient(std::string_view name)
{
    for (const Gradient& g : BuiltinGradients()) {
        // The match is exact and case-sensitive; the first gradient with the name wins and is
        // returned as a copy.
        if (g.name == name) {
            return g;
        }
    }
    return std::nullopt;
}

GradientTable MakeGradientTable(const Gradient& gradient)
{
    GradientTable table{};
    const std::vector<GradientStop>& stops = gradient.stops;
    if (stops.empty()) {
        // A gradient without stops gives a black table, so front() is never read on an empty
        // vector.
        table.fill(clBlack);
        return table;
    }
    std::vector<OkLab> labs;
    labs.reserve(stops.size());
    for (const GradientStop& s : stops) {
        // Each stop is converted once, so the loop below only interpolates.
        labs.push_back(ToOkLab(s.colour));
    }
    std::size_t next = 0;  // the first stop beyond the entry's position
    for (int i = 0; i < kGradientEntries; ++i) {
        // Entry i sits at (2i + 1) / 8192 = (2i + 1) * 8 / 65536.
        const std::uint32_t position = static_cast<std::uint32_t>(2 * i + 1) * (kStopOne / kGradientEntries / 2);
        // With stops sorted by position, next only moves forward, and a stop exactly at the
        // entry's position counts as passed. Since a.position <= position < b.position, the
        // divisor below is never zero, even with two stops at one position.
        while (next < stops.size() && stops[next].position <= position) {
            ++next;
        }
        // Entries before the first stop or after the last take that stop's colour unchanged.
        if (next == 0) {
            table[static_cast<std::size_t>(i)] = stops.front().colour;
        } else if (next == stops.size()) {
            table[static_cast<std::size_t>(i)] = stops.back().colour;
        } else {
            const GradientStop& a = stops[next - 1];
            const GradientStop& b = stops[next];
            const double t = static_cast<double>(position - a.position) / static_cast<double>(b.position - a.position);
            const OkLab& la = labs[next - 1];
            const OkLab& lb = labs[next];
            // Mixes each OkLab component linearly by t in [0, 1), then converts back to a colour
            // code.
            table[static_cast<std::size_t>(i)] =
                FromOkLab({la.L + t * (lb.L - la.L), la.a + t * (lb.a - la.a), la.b + t * (lb.b - la.b)});
        }
    }
    return table;
}

}  // namespace vortane
