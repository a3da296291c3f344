// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Colouring.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"
#include "ExtendedReal.h"
#include "LogColouring.h"
#include "PictureDescription.h"

namespace vortane {

class ExactNavigation;

// The exact decimal texts of a view held below the 80-bit wall: the centre, the half-width and
// the Julia parameter, every digit as kept (the half-height follows from the size).
struct ExactPlaceTexts {
    std::string xc;
    std::string yc;
    std::string half;
    std::string px;
    std::string py;
    bool operator==(const ExactPlaceTexts&) const = default;
};

// Where a view looks, everything but its size in pixels: the plane, the degree, the centre,
// the half-width (the half-height follows from the size: square pixels), the Julia
// parameter, the limit, the colour offset and the channel switches.
struct ExplorePlace {
    PlaneKind plane = PlaneKind::P;
    int degree = 2;
    Real xc = kHomeXcDegree2;
    Real yc = 0;
    Real half = kHomeHalf;
    Real px = 0;  // the Julia parameter (Z plane)
    Real py = 0;
    std::int32_t limit = 100;
    std::int32_t colors = 340;
    Channels channels;
    // Where the 80-bit arithmetic cannot resolve the view's pixels: the view's exact decimals,
    // drawn in the proved arithmetic. The extended values above are then the nearest values to
    // them, for what the screen needs only (the interim picture's scale, the depth's limit).
    std::optional<ExactPlaceTexts> exact;

    bool operator==(const ExplorePlace& other) const;
};

inline constexpr int kMinExploreDegree = 2;
inline constexpr int kMaxExploreDegree = 6;
inline constexpr std::int32_t kMinExploreColors = 1;
inline constexpr std::int32_t kMaxExploreColors = 1000;
inline constexpr std::int32_t kDefaultPColors = 340;
inline constexpr std::int32_t kDefaultZColors = 270;

// The explorer state of a place at a size of `width` x `height` pixels, exactly as
// vortane-render builds it for `--size WIDTHxHEIGHT --square` (the plane's rectangle of the
// window resized, the half-height the square-pixel one), with the view derived.
ExplorerState StateForPlace(const ExplorePlace& place, int width, int height);

// The derived view of the plane the place shows, at that size.
PlaneView ViewForPlace(const ExplorePlace& place, int width, int height);

// The job that computes every pixel of the place at that size.
EscapeJob JobForPlace(const ExplorePlace& place, int width, int height);

// Why a place cannot be shown at that size (degree, limit, colour offset or channels out of
// range, a coordinate beyond 1e100, a half-extent whose pixel steps are not normal numbers),
// or nothing when it can.
std::optional<std::string> PlaceProblem(const ExplorePlace& place, int width, int height);

// The home view of a plane at a degree for that size: P centred on (-0.75, 0) at degree 2 and
// on (0, 0) above, Z on (0, 0); the half-width such that both half-extents are at least the
// plane's home half (1.5 for P, 2 for Z). Keeps the parameter, limit and colouring.
ExplorePlace HomePlace(const ExplorePlace& place, int width, int height);

// The texts of the view's fields, each number in its shortest exact decimal.
struct ExploreFields {
    std::string degree;
    std::string x;
    std::string y;
    std::string half;
    std::string limit;
    std::string colors;
    std::string channels;  // "110": red, green, blue
};

ExploreFields FieldsOf(const ExplorePlace& place);

// The place the fields describe, from `current`: the numbers exactly as typed (decimal, '.'
// as the point in any locale); a new degree in the P plane with the centre and half-width as
// they were goes to that degree's home view. Either a place or the message saying which field
// is wrong and what it accepts.
struct FieldsResult {
    std::optional<ExplorePlace> place;
    std::string problem;
};
FieldsResult PlaceFromFields(const ExploreFields& fields, const ExplorePlace& current, int width, int height);

// The picture the place describes at that size in that colouring, with square pixels: the
// half-height is the half-width times (height - 1) / (width - 1), as --square gives it.
PictureDescription DescriptionOf(const ExplorePlace& place, int width, int height,
                                 const ColourChoice& colouring = {});

// The vortane-render arguments (without the program name) that draw the place at that size
// pixel for pixel in that colouring: the plane's options, then `--size WxH --square`, then
// the colour choice's words (`--colouring log` for the log bands, nothing for the palette, the
// renderer's default). Outputs are the caller's to add.
std::vector<std::string> PlaceArguments(const ExplorePlace& place, int width, int height,
                                        const ColourChoice& colouring = {});

// The vortane-render command line that draws the place at that size pixel for pixel in that
// colouring into `imageName`: the plane's line with `--size WxH --square` added, and
// the colour choice's words.
std::string PlaceCommandLine(const ExplorePlace& place, int width, int height, std::string_view imageName,
                             const ColourChoice& colouring = {});

// One view of the explorer: a place at a size, with the history of places visited. Every
// navigation step checks the new place (PlaceProblem) and leaves the view as it was when the
// place cannot be shown; an accepted step that changes the place becomes a history entry.
class ExploreView {
public:
    ExploreView(int width, int height);

    const ExplorePlace& Place() const { return history_[index_]; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    PlaneView View() const { return ViewForPlace(Place(), width_, height_); }
    EscapeJob Job() const { return JobForPlace(Place(), width_, height_); }

    // The plane point of pixel (u, v), (0, 0) the top-left pixel.
    PlanePoint PointAt(int u, int v) const;
    // The same point's exact decimal texts: of the extended point, or for a view held exactly
    // the exact rational point rounded far below a pixel.
    std::pair<std::string, std::string> PointTextsAt(int u, int v) const;

    // The exact arithmetic used below the 80-bit wall: with it every step settles the new
    // place (exact texts where 80 bits cannot resolve its pixels, none where they can) and a
    // place held exactly is navigated exactly. Without it every place is an extended one.
    void SetExactNavigation(std::shared_ptr<const ExactNavigation> navigation);

    // A new size in pixels (at least 2 x 2); the centre and half-width stay. Not a history
    // entry. Refused (false) when the half-height's steps would not be normal numbers.
    bool Resize(int width, int height);
    // A new size in pixels that shows at least the region the view showed at its size before
    // a run of such resizes began: the centre stays, and the half-width grows where the new
    // shape is wider, so that the whole half-height stays in view. Resizes that follow one
    // another start from the same region, so a window made wider and back again shows the
    // region it started with instead of drifting outward. Not a history entry. Refused
    // (false) as Resize is.
    // The home view stays the home view: its region is the plane's home square, fitted to
    // the new shape.
    bool ResizeShowingRegion(int width, int height);
    // The region the next resizes keep is the shown place's at `width` x `height` pixels (a
    // view kept from an earlier run at the size it had there), until the place changes. False
    // (nothing changes) when the place cannot be shown at that size.
    bool KeepRegionOf(int width, int height);

    // Goes to a place; false (nothing changes) when it cannot be shown.
    bool Go(const ExplorePlace& place);
    // Starts a new history whose only entry is the place; false (nothing changes) when it
    // cannot be shown.
    bool Restart(const ExplorePlace& place);

    // Multiplies the half-width by `factor` keeping the plane point under pixel (u, v) under it.
    bool ZoomAbout(int u, int v, Real factor);
    // Multiplies the half-width by `factor` about the view's centre, which stays exactly.
    bool Zoom(Real factor);
    // Moves the picture by (du, dv) pixels (right and down positive): the plane point under
    // one pixel goes under the pixel (du, dv) away.
    bool Pan(int du, int dv);
    // A drag: the plane point under pixel `from` goes under pixel `to` (exactly, as for the
    // wheel, whenever the arithmetic can place it there).
    bool Drag(int fromU, int fromV, int toU, int toV);
    // Shows the box with corners (u0, v0) and (u1, v1): its middle is the new centre, and the
    // whole box fits. A box less than 3 pixels wide or high is refused.
    bool ZoomToBox(int u0, int v0, int u1, int v1);
    // The home view of the plane at the place's degree.
    bool Home();
    // Sets the limit of the place shown, in its history entry (not a new one); false (nothing
    // changes) when the place cannot be shown with it.
    bool SetLimit(std::int32_t limit);

    // The history entry shown (0 the first) and the number of entries.
    std::size_t HistoryIndex() const { return index_; }
    std::size_t HistorySize() const { return history_.size(); }
    // Makes the steps taken since history entry `entry` one step: the entries after it up to
    // the shown one become the shown one alone (none, when it is `entry`'s place again), so
    // that Back returns to `entry`. Nothing changes when `entry` is not before the shown one.
    void JoinSince(std::size_t entry);

    bool CanGoBack() const { return index_ > 0; }
    bool CanGoForward() const { return index_ + 1 < history_.size(); }
    bool Back();
    bool Forward();

private:
    bool Accept(const ExplorePlace& place);
    ExplorePlace Settled(const ExplorePlace& place, int width, int height) const;
    bool Exact() const { return navigation_ != nullptr && Place().exact.has_value(); }
    // The place with half-width `half` whose pixel (toU, toV) shows the plane point that pixel
    // (fromU, fromV) shows now.
    ExplorePlace Anchored(int fromU, int fromV, int toU, int toV, Real half) const;

    // The region a run of ResizeShowingRegion calls keeps in view: the place and size before
    // the first of them, and the place the last of them left in the history, so that any
    // other step (which changes the place) ends the run.
    struct ShownRegion {
        std::size_t entry = 0;
        ExplorePlace fitted;
        Real half = 0;
        int width = 0;
        int height = 0;
    };
    int width_;
    int height_;
    std::shared_ptr<const ExactNavigation> navigation_;
    std::optional<ShownRegion> region_;
    std::vector<ExplorePlace> history_;
    std::size_t index_ = 0;
};

// The centre coordinate c such that `shown(c)` (the coordinate a fixed pixel shows with centre
// c) is `target`: starting from `guess`, the nearest representable centres are tried in turn
// and the first that shows `target` exactly is taken; when none of the nearest 64 on either
// side does (the rounding of the sum cannot reach `target`), the one that comes closest.
template <class Shown>
Real SolveCentre(Real guess, Real target, Shown&& shown);

}  // namespace vortane

#include "ExploreViewSolve.h"
