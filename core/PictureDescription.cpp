// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PictureDescription.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "ViewGeometry.h"

namespace vortane {

std::string ExactDecimal(Real value)
{
    // The scientific form without a precision has the fewest significant digits with which
    // from_chars reads the same value back; both round correctly, as strtold does, and
    // neither looks at the locale. That many digits, in the general form ("-0.75" rather than
    // "-7.5e-01"), is the same decimal number written for people.
    char text[64];
    // With no precision, the scientific form holds the shortest round-trip digits. Any conversion
    // failure yields an empty string for the caller.
    const auto shortest = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    if (shortest.ec != std::errc()) {
        return {};
    }
    int digits = 0;
    // This counts only the mantissa's digits, skipping the sign and the point and stopping at 'e':
    // "-7.5e-01" gives 2.
    for (const char* c = text; c != shortest.ptr && *c != 'e'; ++c) {
        digits += *c >= '0' && *c <= '9';
    }
    // The general form with that many significant digits overwrites the same buffer; 2 digits of
    // -0.75 gives "-0.75".
    const auto general = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    if (general.ec != std::errc()) {
        return {};
    }
    return std::string(text, general.ptr);
}

PictureDescription DescriptionOf(const ExplorerState& state, PlaneKind plane, const Channels& channels)
{
    const bool p = plane == PlaneKind::P;
    const PlaneView& view = p ? state.PView : state.ZView;
    PictureDescription drawn;
    drawn.plane = plane;
    drawn.degree = state.Degree;
    drawn.xc = view.Xc;
    drawn.yc = view.Yc;
    drawn.halfX = view.HalfX;
    drawn.halfY = view.HalfY;
    drawn.px = state.Px;
    drawn.py = state.Py;
    drawn.limit = p ? state.MNmax : state.JNmax;
    drawn.colors = p ? state.MColors : state.JColors;
    // The width and height stay 0 (the window's own size), and the colouring, supersampling and
    // arithmetic keep their defaults.
    drawn.channels = channels;
    return drawn;
}

ExplorerState StateOf(const PictureDescription& picture)
{
    ExplorerState state;
    InitExplorerState(state);
    const bool p = picture.plane == PlaneKind::P;
    if (p) {
        // The P plane's home view comes before the description's values, so fields the description
        // does not carry come from that view. The Z plane keeps the view from InitExplorerState.
        ResetPView(state, picture.degree);
    }
    PlaneView& view = p ? state.PView : state.ZView;
    view.Xc = picture.xc;
    view.Yc = picture.yc;
    view.HalfX = picture.halfX;
    view.HalfY = picture.halfY;
    // The view is sized only when both dimensions are positive; otherwise the rectangle stays as
    // initialised.
    if (picture.width > 0 && picture.height > 0) {
        SizePlaneView(view, picture.width, picture.height);
    }
    if (p) {
        state.MNmax = picture.limit;
        state.MColors = picture.colors;
    } else {
        state.JNmax = picture.limit;
        state.JColors = picture.colors;
    }
    // Degree is assigned here for both planes; on the Z plane nothing earlier has set it.
    state.Degree = static_cast<std::uint8_t>(picture.degree);
    state.Px = picture.px;
    state.Py = picture.py;
    return state;
}

std::vector<std::string> PictureWords(const PictureDescription& picture, std::initializer_list<WordSpec> words)
{
    std::vector<std::string> out;
    const auto add = [&out](WordForm form, const char* option, const std::string& value) {
        // The split form gives two words, option then value; the joined form gives one.
        if (form == WordForm::Joined) {
            out.push_back(std::string("--") + option + '=' + value);
        } else {
            out.push_back(std::string("--") + option);
            out.push_back(value);
        }
    };
    // Values that may start with '-' are joined to their option, whatever the form.
    const auto joined = [&out](const char* option, const std::string& value) {
        out.push_back(std::string("--") + option + '=' + value);
    };
    const auto pair = [](Real x, Real y) { return ExactDecimal(x) + ',' + ExactDecimal(y); };
    const bool z = picture.plane == PlaneKind::Z;
    const bool proved = picture.arithmetic == Arithmetic::Proved;
    const ExactViewTexts& exact = picture.exact;
    for (const WordSpec& spec : words) {
        switch (spec.word) {
        case PictureWord::Plane:
            add(spec.form, "plane", z ? "z" : "p");
            break;
        case PictureWord::Degree:
            add(spec.form, "degree", std::to_string(picture.degree));
            break;
        case PictureWord::Centre:
            // Proved pictures write their exact texts verbatim. Otherwise each extended value goes
            // through ExactDecimal, e.g. "--centre=-0.75,0".
            joined("centre", proved ? exact.xc + ',' + exact.yc : pair(picture.xc, picture.yc));
            break;
        case PictureWord::Half:
            joined("half", proved ? exact.halfX : ExactDecimal(picture.halfX));
            break;
        case PictureWord::OwnHalfY:
            // Proved pictures compare texts, so "0.5" and "0.50" differ and "--half-y" is still
            // written.
            if (proved ? exact.halfY == exact.halfX : picture.halfY == picture.halfX) {
                break;
            }
            [[fallthrough]];
        case PictureWord::HalfY:
            joined("half-y", proved ? exact.halfY : ExactDecimal(picture.halfY));
            break;
        case PictureWord::Size:
            add(spec.form, "size", std::to_string(picture.width) + 'x' + std::to_string(picture.height));
            break;
        case PictureWord::Square:
            out.emplace_back("--square");
            break;
        case PictureWord::ParamOfZ:
            // On the P plane this emits nothing; on the Z plane it falls through to Param.
            if (!z) {
                break;
            }
            [[fallthrough]];
        case PictureWord::Param:
            joined("param", proved ? exact.px + ',' + exact.py : pair(picture.px, picture.py));
            break;
        case PictureWord::Limit:
            add(spec.form, "limit", std::to_string(picture.limit));
            break;
        case PictureWord::Colors:
            add(spec.form, "colors", std::to_string(picture.colors));
            break;
        case PictureWord::Channels: {
            const Channels& c = picture.channels;
            // Channels are three digits in R, G, B order: red and blue on gives "101".
            add(spec.form, "channels", std::string{c.R ? '1' : '0', c.G ? '1' : '0', c.B ? '1' : '0'});
            break;
        }
        case PictureWord::Colouring: {
            // " --option value" pairs, each value a single word a shell takes literally.
            const std::string words = ColourChoiceWords(picture.colouring);
            std::size_t at = 0;
            while (at < words.size()) {
                // Each round takes the name after "--" up to the next space, and the value up to
                // the following space or the end. For " --colouring log", option is 3, space is 12
                // and end is 16, giving "colouring" and "log". An empty text adds no words.
                const std::size_t option = words.find("--", at) + 2;
                const std::size_t space = words.find(' ', option);
                const std::size_t end = std::min(words.find(' ', space + 1), words.size());
                // Each pair goes back through add, so the caller's form applies to the colouring
                // words too.
                add(spec.form, words.substr(option, space - option).c_str(), words.substr(space + 1, end - space - 1));
                at = end;
            }
            break;
        }
        case PictureWord::Supersample:
            // A supersample of 1 or less writes nothing, which matches the default of 1.
            if (picture.supersample > 1) {
                add(spec.form, "supersample", std::to_string(picture.supersample));
            }
            break;
        case PictureWord::Arithmetic:
            // The x87 arithmetic is left unwritten as the default.
            if (proved) {
                add(spec.form, "arithmetic", "proved");
            }
            break;
        }
    }
    return out;
}

std::string PictureWordsText(const PictureDescription& picture, std::initializer_list<WordSpec> words)
{
    std::string text;
    for (const std::string& word : PictureWords(picture, words)) {
        // Only words after the first get a space before them, so the text has no leading or
        // trailing space.
        if (!text.empty()) {
            text += ' ';
        }
        text += word;
    }
    return text;
}

std::string RenderCommandLine(const PictureDescription& drawn, std::string_view imageName)
{
    using enum PictureWord;
    // The line omits size, colouring, supersampling and arithmetic, so it always draws at the
    // default of each. The image name is appended as given.
    return "vortane-render " +
           PictureWordsText(drawn, {{Plane}, {Degree}, {Centre}, {Half}, {OwnHalfY}, {ParamOfZ}, {Limit}, {Colors}, {Channels}}) +
           " --image " + std::string(imageName);
}

}  // namespace vortane
