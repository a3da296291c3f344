// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExploreView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "DecimalText.h"
#include "ExactNavigation.h"
#include "PictureDescription.h"
#include "ViewGeometry.h"

namespace vortane {

namespace {

// A box narrower or shorter than this many pixels is not zoomed into.
constexpr int kMinBoxPixels = 3;

// Pixel 0 and pixel width - 1 sit on the two edges, so a row spans width - 1 steps: 801 pixels
// give 800.
std::int32_t SpanX(int width)
{
    return width - 1;
}

std::int32_t SpanY(int height)
{
    return height - 1;
}

// Rejects infinities and NaN as well as magnitudes beyond kMaxPlaneMagnitude.
bool WithinPlaneRange(Real value)
{
    return std::isfinite(value) && std::fabs(value) <= kMaxPlaneMagnitude;
}

// The whole text must be one integer: trailing characters, empty text or a value outside int64 (an
// error from from_chars) give nullopt.
std::optional<std::int64_t> ParseInteger(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// For example, ("degree", "an integer from 2 to 6", "7") gives: degree: an integer from 2 to 6
// (not "7").
std::string Problem(std::string_view field, std::string_view accepted, std::string_view text)
{
    return std::string(field) + ": " + std::string(accepted) + " (not \"" + std::string(text) + "\")";
}

}  // namespace

// Compares every field, exact texts included, so two places that show the same view with different
// texts are different history entries.
bool ExplorePlace::operator==(const ExplorePlace& other) const
{
    return plane == other.plane && degree == other.degree && xc == other.xc && yc == other.yc &&
           half == other.half && px == other.px && py == other.py && limit == other.limit &&
           colors == other.colors && channels.R == other.channels.R && channels.G == other.channels.G &&
           channels.B == other.channels.B && exact == other.exact;
}

// Builds the state from the same description the renderer gets, derives only the shown plane's
// view, then sets the colour channels from the place.
ExplorerState StateForPlace(const ExplorePlace& place, int width, int height)
{
    ExplorerState state = StateOf(DescriptionOf(place, width, height));
    DeriveView(place.plane == PlaneKind::P ? state.PView : state.ZView);
    state.ChanR = place.channels.R;
    state.ChanG = place.channels.G;
    state.ChanB = place.channels.B;
    return state;
}

PlaneView ViewForPlace(const ExplorePlace& place, int width, int height)
{
    const ExplorerState state = StateForPlace(place, width, height);
    return place.plane == PlaneKind::P ? state.PView : state.ZView;
}

EscapeJob JobForPlace(const ExplorePlace& place, int width, int height)
{
    return PlaneJob(StateForPlace(place, width, height), place.plane);
}

// Checks in a fixed order and reports only the first failure. The half-width must give normal
// pixel steps both across and, through the square-pixel half-height, down; 65536 is 0xFFFF + 1.
std::optional<std::string> PlaceProblem(const ExplorePlace& place, int width, int height)
{
    if (width < 2 || height < 2 || width > 0xFFFF + 1 || height > 0xFFFF + 1) {
        return "the view needs 2 to 65536 pixels a side";
    }
    if (place.degree < kMinExploreDegree || place.degree > kMaxExploreDegree) {
        return "degree: 2 to 6";
    }
    if (!WithinPlaneRange(place.xc) || !WithinPlaneRange(place.yc) || !WithinPlaneRange(place.px) ||
        !WithinPlaneRange(place.py)) {
        return "every coordinate at most 1e100 in magnitude";
    }
    if (!(place.half > 0) || !WithinPlaneRange(place.half) || !GivesNormalPixelSteps(place.half, SpanX(width)) ||
        !GivesNormalPixelSteps(SquareHalfY(place.half, SpanX(width), SpanY(height)), SpanY(height))) {
        return "half-width: greater than 0, at most 1e100, and large enough that every pixel step is a normal number";
    }
    if (place.limit < 1) {
        return "limit: 1 to 2147483647";
    }
    if (place.colors < kMinExploreColors || place.colors > kMaxExploreColors) {
        return "colour offset: 1 to 1000";
    }
    // Each channel is stored as the number 0 or 1, not as a character.
    const auto bit = [](std::uint8_t b) { return b == 0 || b == 1; };
    if (!bit(place.channels.R) || !bit(place.channels.G) || !bit(place.channels.B)) {
        return "channels: three digits 0 or 1";
    }
    return std::nullopt;
}

// Keeps degree, limit, colours, channels and parameter and resets centre and half-width; only the
// degree-2 P plane has a centre off 0.
ExplorePlace HomePlace(const ExplorePlace& place, int width, int height)
{
    ExplorePlace home = place;
    const bool p = place.plane == PlaneKind::P;
    home.xc = p && place.degree == 2 ? kHomeXcDegree2 : 0;
    home.yc = 0;
    home.exact.reset();
    // On the P plane the exact texts are dropped altogether.
    if (place.exact && place.plane == PlaneKind::Z) {
        // The Z plane's home keeps its exact parameter.
        home.exact = ExactPlaceTexts{"", "", "", place.exact->px, place.exact->py};
    }
    const Real half = p ? kHomeHalf : kZHomeHalf;
    // The half-height is half * spanY / spanX: in a wide view the half-width grows so that the
    // half-height is not below the home half.
    const Real wide = (half * static_cast<Real>(SpanX(width))) / static_cast<Real>(SpanY(height));
    home.half = std::max(half, wide);
    // An exact home gets the decimals of its new extended values, so its texts and numbers agree.
    if (home.exact) {
        home.exact->xc = ExactDecimal(home.xc);
        home.exact->yc = ExactDecimal(home.yc);
        home.exact->half = ExactDecimal(home.half);
    }
    return home;
}

// Exact texts, where present, take the place of the decimals of the extended values.
ExploreFields FieldsOf(const ExplorePlace& place)
{
    ExploreFields fields;
    fields.degree = std::to_string(place.degree);
    fields.x = place.exact ? place.exact->xc : ExactDecimal(place.xc);
    fields.y = place.exact ? place.exact->yc : ExactDecimal(place.yc);
    fields.half = place.exact ? place.exact->half : ExactDecimal(place.half);
    fields.limit = std::to_string(place.limit);
    fields.colors = std::to_string(place.colors);
    fields.channels = {static_cast<char>('0' + place.channels.R), static_cast<char>('0' + place.channels.G),
                       static_cast<char>('0' + place.channels.B)};
    return fields;
}

// Parses and range-checks each field in turn, returning the first problem. The half-width is only
// parsed here; its range is checked with the rest by PlaceProblem at the end. Plane and parameter
// come from `current`.
FieldsResult PlaceFromFields(const ExploreFields& fields, const ExplorePlace& current, int width, int height)
{
    FieldsResult result;
    ExplorePlace place = current;
    const auto degree = ParseInteger(fields.degree);
    if (!degree || *degree < kMinExploreDegree || *degree > kMaxExploreDegree) {
        result.problem = Problem("degree", "an integer from 2 to 6", fields.degree);
        return result;
    }
    const auto x = ParseDecimal(fields.x);
    const auto y = ParseDecimal(fields.y);
    if (!x || !y || !WithinPlaneRange(*x) || !WithinPlaneRange(*y)) {
        result.problem = Problem("centre", "decimal numbers at most 1e100 in magnitude", fields.x + ", " + fields.y);
        return result;
    }
    const auto half = ParseDecimal(fields.half);
    if (!half) {
        result.problem = Problem("half-width", "a decimal number greater than 0", fields.half);
        return result;
    }
    const auto limit = ParseInteger(fields.limit);
    if (!limit || *limit < 1 || *limit > std::numeric_limits<std::int32_t>::max()) {
        result.problem = Problem("limit", "an integer from 1 to 2147483647", fields.limit);
        return result;
    }
    const auto colors = ParseInteger(fields.colors);
    if (!colors || *colors < kMinExploreColors || *colors > kMaxExploreColors) {
        result.problem = Problem("colour offset", "an integer from 1 to 1000", fields.colors);
        return result;
    }
    const std::string& c = fields.channels;
    if (c.size() != 3 || !std::ranges::all_of(c, [](char ch) { return ch == '0' || ch == '1'; })) {
        result.problem = Problem("channels", "three digits 0 or 1 (red, green, blue)", c);
        return result;
    }
    place.degree = static_cast<int>(*degree);
    place.xc = *x;
    place.yc = *y;
    place.half = *half;
    place.limit = static_cast<std::int32_t>(*limit);
    place.colors = static_cast<std::int32_t>(*colors);
    place.channels = Channels{static_cast<std::uint8_t>(c[0] - '0'), static_cast<std::uint8_t>(c[1] - '0'),
                              static_cast<std::uint8_t>(c[2] - '0')};
    // On the P plane, a new degree with everything else unchanged moves to that degree's home,
    // since only degree 2 has its home off the origin.
    if (place.plane == PlaneKind::P && place.degree != current.degree && place.xc == current.xc &&
        place.yc == current.yc && place.half == current.half) {
        place = HomePlace(place, width, height);
    }
    // Catches what the field checks do not, such as a half-width too small or too large for the
    // view's size.
    if (const auto problem = PlaceProblem(place, width, height)) {
        result.problem = *problem;
        return result;
    }
    result.place = place;
    return result;
}

// Half-height derived for square pixels; an exact place turns the picture's arithmetic to Proved
// and hands over its texts.
PictureDescription DescriptionOf(const ExplorePlace& place, int width, int height, const ColourChoice& colouring)
{
    PictureDescription picture;
    picture.plane = place.plane;
    picture.degree = place.degree;
    picture.xc = place.xc;
    picture.yc = place.yc;
    picture.halfX = place.half;
    picture.halfY = SquareHalfY(place.half, SpanX(width), SpanY(height));  // square pixels
    picture.px = place.px;
    picture.py = place.py;
    picture.limit = place.limit;
    picture.colors = place.colors;
    picture.channels = place.channels;
    picture.width = width;
    picture.height = height;
    picture.colouring = colouring;
    if (place.exact) {
        // The half-height's text of square pixels is the picture layer's (the renderer derives
        // it from the half-width for --square); the words of a place never write it.
        picture.arithmetic = Arithmetic::Proved;
        // The half-width's text fills both half slots.
        picture.exact = ExactViewTexts{place.exact->xc, place.exact->yc, place.exact->half,
                                       place.exact->half, place.exact->px, place.exact->py};
    }
    return picture;
}

std::vector<std::string> PlaceArguments(const ExplorePlace& place, int width, int height, const ColourChoice& colouring)
{
    using enum PictureWord;
    // The arguments for the same picture as a list of words, in a fixed order.
    return PictureWords(DescriptionOf(place, width, height, colouring),
                        {{Plane}, {Degree}, {Centre}, {Half}, {ParamOfZ}, {Limit}, {Colors}, {Channels}, {Size},
                         {Square}, {Colouring}, {PictureWord::Arithmetic}});
}

std::string PlaceCommandLine(const ExplorePlace& place, int width, int height, std::string_view imageName,
                             const ColourChoice& colouring)
{
    using enum PictureWord;
    // No --half-y: --square gives the half-height.
    const PictureDescription picture = DescriptionOf(place, width, height, colouring);
    // Splits the words around --image so the output name sits between the view's words and the
    // size and arithmetic words.
    return "vortane-render " +
           PictureWordsText(picture, {{Plane}, {Degree}, {Centre}, {Half}, {ParamOfZ}, {Limit}, {Colors}, {Channels}}) +
           " --image " + std::string(imageName) + ' ' +
           PictureWordsText(picture, {{Size}, {Square}, {Colouring}, {PictureWord::Arithmetic}});
}

// Sizes below 2 are raised to 2, the smallest PlaceProblem accepts. History starts with the home
// of a default place.
ExploreView::ExploreView(int width, int height) : width_(std::max(width, 2)), height_(std::max(height, 2))
{
    history_.push_back(HomePlace(ExplorePlace{}, width_, height_));
}

PlanePoint ExploreView::PointAt(int u, int v) const
{
    const PlaneView view = View();
    // Pixel offsets are added to the view's Left and Top before converting to the plane.
    return PixelToPlane(view, view.Left + u, view.Top + v);
}

std::pair<std::string, std::string> ExploreView::PointTextsAt(int u, int v) const
{
    // An exact view gets its texts from the navigation, since the extended values cannot resolve
    // its pixels.
    if (Exact()) {
        return navigation_->PointTexts(Place(), width_, height_, u, v);
    }
    const PlanePoint point = PointAt(u, v);
    return {ExactDecimal(point.X), ExactDecimal(point.Y)};
}

void ExploreView::SetExactNavigation(std::shared_ptr<const ExactNavigation> navigation)
{
    navigation_ = std::move(navigation);
    // Only the current entry is settled again; earlier and later history entries keep the form
    // they were stored in.
    history_[index_] = Settled(Place(), width_, height_);
}

ExplorePlace ExploreView::Settled(const ExplorePlace& place, int width, int height) const
{
    // Without exact navigation a place is used as it is.
    return navigation_ ? navigation_->Settled(place, width, height) : place;
}

// Replaces the current entry in place rather than adding a history step; it fails, changing
// nothing, when the place does not suit the new size.
bool ExploreView::Resize(int width, int height)
{
    if (PlaceProblem(Place(), width, height)) {
        return false;
    }
    history_[index_] = Settled(Place(), width, height);
    width_ = width;
    height_ = height;
    return true;
}

// Replaces the current entry in place rather than adding a history step.
bool ExploreView::SetLimit(std::int32_t limit)
{
    ExplorePlace place = Place();
    place.limit = limit;
    if (PlaceProblem(place, width_, height_)) {
        return false;
    }
    // A resize run that began at this place goes on from it with its new limit.
    if (region_ && region_->entry == index_ && region_->fitted == Place()) {
        region_->fitted = place;
    }
    history_[index_] = place;
    return true;
}

// Records the current entry, place, half-width and a size so a later ResizeShowingRegion keeps
// showing that region.
bool ExploreView::KeepRegionOf(int width, int height)
{
    if (PlaceProblem(Place(), width, height)) {
        return false;
    }
    region_ = ShownRegion{index_, Place(), Place().half, width, height};
    return true;
}

// Resizes while keeping the shown half-height, never shrinking the half-width below the region's.
// A place at home becomes the home of the new size and ends any region.
bool ExploreView::ResizeShowingRegion(int width, int height)
{
    if (Place() == HomePlace(Place(), width_, height_)) {
        const ExplorePlace home = Settled(HomePlace(Place(), width, height), width, height);
        if (PlaceProblem(home, width, height)) {
            return false;
        }
        history_[index_] = home;
        width_ = width;
        height_ = height;
        region_.reset();
        return true;
    }
    ExplorePlace place = Place();
    ShownRegion region{index_, place, place.half, width_, height_};
    // A resize following the last one at this entry keeps measuring from the size the run began
    // with, so repeated resizes do not compound rounding.
    if (region_ && region_->entry == index_ && region_->fitted == place) {
        region = *region_;
    }
    // The half-height the region shows, and the half-width that shows it at the new size;
    // one step up wherever the rounding of the product fell below it.
    const Real shownHalfY = SquareHalfY(region.half, SpanX(region.width), SpanY(region.height));
    // Region 801x601 with half 2 shows half-height 1.5; at 1201x601 this gives 3, at 601x601 it
    // gives 1.5 and the max below keeps 2.
    Real half = (shownHalfY * static_cast<Real>(SpanX(width))) / static_cast<Real>(SpanY(height));
    // At most four steps up: the rounding of the product sits within a few units in the last place
    // of the target.
    for (int step = 0; step < 4 && SquareHalfY(half, SpanX(width), SpanY(height)) < shownHalfY; ++step) {
        half = std::nextafter(half, std::numeric_limits<Real>::infinity());
    }
    // Back at the size the run began with: the region's own half-width, exactly.
    place.half = width == region.width && height == region.height ? region.half : std::max(region.half, half);
    if (place.exact && place.half != region.fitted.half) {
        // A view held exactly takes the new half-width's decimal (the region's own text when
        // back at its size).
        place.exact->half = place.half == region.half && region.fitted.exact ? region.fitted.exact->half
                                                                              : ExactDecimal(place.half);
    }
    place = Settled(place, width, height);
    if (PlaceProblem(place, width, height)) {
        return false;
    }
    history_[index_] = place;
    width_ = width;
    height_ = height;
    region.fitted = place;
    region_ = region;
    return true;
}

bool ExploreView::Accept(const ExplorePlace& given)
{
    if (PlaceProblem(given, width_, height_)) {
        return false;
    }
    const ExplorePlace place = Settled(given, width_, height_);
    // A step that settles to the current place succeeds without adding an entry.
    if (place == Place()) {
        return true;
    }
    // Drops any forward history before appending, so Forward after a new step has nowhere to go.
    history_.resize(index_ + 1);
    history_.push_back(place);
    index_ = history_.size() - 1;
    return true;
}

// Merges the entries after `entry` up to the current one into a single step. With entry 2 and
// index 5, entries 3 and 4 go and the old entry 5 becomes 3; if it equals entry 2 it goes too and
// the index returns to 2.
void ExploreView::JoinSince(std::size_t entry)
{
    if (entry >= index_) {
        return;
    }
    history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(entry) + 1,
                   history_.begin() + static_cast<std::ptrdiff_t>(index_));
    index_ = entry + 1;
    if (history_[index_] == history_[entry]) {
        history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(index_));
        index_ = entry;
    }
}

bool ExploreView::Go(const ExplorePlace& place)
{
    return Accept(place);
}

// Clears all history, back and forward, leaving the settled place as the only entry.
bool ExploreView::Restart(const ExplorePlace& place)
{
    if (PlaceProblem(place, width_, height_)) {
        return false;
    }
    history_.assign(1, Settled(place, width_, height_));
    index_ = 0;
    return true;
}

// Finds the centre for half-width `half` that puts the point under pixel (fromU, fromV) under
// pixel (toU, toV), solving through the same ViewForPlace the renderer uses so the pixel maps
// exactly.
ExplorePlace ExploreView::Anchored(int fromU, int fromV, int toU, int toV, Real half) const
{
    const PlanePoint target = PointAt(fromU, fromV);
    ExplorePlace next = Place();
    next.half = half;
    // PlaneX is (column * StepX) + (Xc - HalfX): the product does not depend on the centre,
    // so the centre that shows the target is near target - product + half, and the rounding
    // of the two sums is settled by trying the neighbouring centres.
    const PlaneView steps = ViewForPlace(next, width_, height_);
    const int col = steps.Left + toU;
    const int row = steps.Top + toV;
    // Pixel offsets are counted from Left across and from Bottom up, matching the geometry where
    // row v shows height - 1 - v steps above the bottom.
    const Real guessX = (target.X - static_cast<Real>(col - steps.Left) * steps.StepX) + steps.HalfX;
    const Real guessY = (target.Y - static_cast<Real>(row - steps.Bottom) * steps.StepY) + steps.HalfY;
    next.xc = SolveCentre(guessX, target.X, [&](Real xc) {
        ExplorePlace trial = next;
        trial.xc = xc;
        return PlaneX(ViewForPlace(trial, width_, height_), col);
    });
    next.yc = SolveCentre(guessY, target.Y, [&](Real yc) {
        ExplorePlace trial = next;
        trial.yc = yc;
        return PlaneY(ViewForPlace(trial, width_, height_), row);
    });
    return next;
}

bool ExploreView::ZoomAbout(int u, int v, Real factor)
{
    const Real half = Place().half * factor;
    // A factor that overflows the half-width fails before any change; too small a result is
    // rejected later by Accept's PlaceProblem.
    if (!std::isfinite(half)) {
        return false;
    }
    if (Exact()) {
        // The exact path gets the factor, not the rounded product, so the half-width is scaled in
        // exact arithmetic.
        return Accept(navigation_->Anchored(Place(), width_, height_, u, v, u, v, factor));
    }
    return Accept(Anchored(u, v, u, v, half));
}

bool ExploreView::Zoom(Real factor)
{
    // The centre itself stays, exactly: with an even number of pixels no pixel lies on it, and
    // keeping the point under a pixel beside it would move the view by half a pixel.
    ExplorePlace next = Place();
    next.half = next.half * factor;
    if (!std::isfinite(next.half)) {
        return false;
    }
    if (Exact()) {
        return Accept(navigation_->Zoomed(Place(), factor));
    }
    return Accept(next);
}

bool ExploreView::Pan(int du, int dv)
{
    // Anchored at a pixel from which the moved one stays inside the picture's span; any pixel
    // works the same, one inside keeps the numbers within the view's own range.
    const int fromU = du >= 0 ? 0 : width_ - 1;
    const int fromV = dv >= 0 ? 0 : height_ - 1;
    return Drag(fromU, fromV, fromU + du, fromV + dv);
}

bool ExploreView::Drag(int fromU, int fromV, int toU, int toV)
{
    if (Exact()) {
        // A factor of 1 keeps the half-width's text unchanged.
        return Accept(navigation_->Anchored(Place(), width_, height_, fromU, fromV, toU, toV, 1));
    }
    return Accept(Anchored(fromU, fromV, toU, toV, Place().half));
}

bool ExploreView::ZoomToBox(int u0, int v0, int u1, int v1)
{
    // Corners may be given in either order; the absolute differences give the box size.
    const int boxWidth = std::abs(u1 - u0);
    const int boxHeight = std::abs(v1 - v0);
    if (boxWidth < kMinBoxPixels || boxHeight < kMinBoxPixels) {
        return false;
    }
    // The box's share of the view's width or of its height, whichever is larger, so that the
    // whole box fits.
    const Real share = std::max(static_cast<Real>(boxWidth) / static_cast<Real>(SpanX(width_)),
                                static_cast<Real>(boxHeight) / static_cast<Real>(SpanY(height_)));
    if (Exact()) {
        return Accept(navigation_->Boxed(Place(), width_, height_, u0, v0, u1, v1, share));
    }
    const PlanePoint a = PointAt(u0, v0);
    const PlanePoint b = PointAt(u1, v1);
    ExplorePlace next = Place();
    // The new centre is the midpoint of the corners' plane points, so the box's centre becomes the
    // view's.
    next.xc = (a.X + b.X) / 2;
    next.yc = (a.Y + b.Y) / 2;
    next.half = Place().half * share;
    return Accept(next);
}

// A step like any other, so Back returns to where the view was.
bool ExploreView::Home()
{
    return Accept(HomePlace(Place(), width_, height_));
}

bool ExploreView::Back()
{
    // The current entry moves back one; history itself is unchanged, so Forward can return.
    if (!CanGoBack()) {
        return false;
    }
    --index_;
    return true;
}

bool ExploreView::Forward()
{
    if (!CanGoForward()) {
        return false;
    }
    ++index_;
    return true;
}

}  // namespace vortane
