/*
 * Checks the light and dark colour schemes and the contrast helpers against minimum contrast
 * ratios. A table pairs each text colour with the surface behind it, both as functions of a
 * scheme, so the same rows are resolved once for each scheme. Each pair is flattened over the page
 * before its ratio is measured. The remaining tests pin the ratio to known values and check how
 * far an ink is moved to become readable.
 */
#include "core/theme/contrast.h"
#include "core/theme/color_scheme.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Role = std::function<QColor(const ColorScheme&)>;

// Turns a pointer to a colour member into a Role, so plain fields and computed colours such as
// tone() share one table. The colour is read when the role is called, not when the table is built.
Role field(QColor ColorScheme::*member) {
    return [member](const ColorScheme& s) {
        return s.*member;
    };
}

struct Pair {
    std::string name;
    Role text;
    Role surface;
    double wanted;
};

// Every text role on each surface it is drawn on. Icons, hues of charts and the timeline's glyphs
// count as large text (3:1); labels as body text (4.5:1).
std::vector<Pair> pairs() {
    using S = ColorScheme;
    constexpr double body = Contrast::kBodyText;
    constexpr double large = Contrast::kLargeText;
    std::vector<Pair> all = {
        {"text on the page", field(&S::onSurface), field(&S::surface), body},
        {"muted text on the page", field(&S::onSurfaceVariant), field(&S::surface), body},
        {"field label over a field", field(&S::onSurfaceVariant),
         field(&S::surfaceContainerHighest), body},
        {"text over a field", field(&S::onSurface), field(&S::surfaceContainerHighest), body},
        {"primary text and text buttons", field(&S::primary), field(&S::surface), body},
        {"error text", field(&S::error), field(&S::surface), body},
        {"on the primary container", field(&S::onPrimaryContainer), field(&S::primaryContainer),
         body},
        {"on the secondary container", field(&S::onSecondaryContainer),
         field(&S::secondaryContainer), body},
        {"on the error container", field(&S::onErrorContainer), field(&S::errorContainer), body},
        {"glyph on primary", field(&S::onPrimary), field(&S::primary), large},
        {"glyph on error", field(&S::onError), field(&S::error), large},
    };
    const std::pair<Tone, const char*> tones[] = {
        {Tone::neutral, "neutral"}, {Tone::info, "info"},     {Tone::warning, "warning"},
        {Tone::caution, "caution"}, {Tone::accent, "accent"}, {Tone::progress, "progress"},
        {Tone::success, "success"}, {Tone::strong, "strong"}, {Tone::danger, "danger"},
    };
    for (const auto& [tone, name] : tones) {
        // The lambdas take the tone by value under a new name because they are called after this
        // loop has ended, and because C++17 does not let a structured binding be captured
        // directly.
        all.push_back({std::string("tone ") + name + " on its fill",
                       [t = tone](const S& s) { return s.tone(t); },
                       [t = tone](const S& s) { return s.toneFill(t); }, body});
        all.push_back({std::string("tone ") + name + " on the page",
                       [t = tone](const S& s) { return s.tone(t); }, field(&S::surface), body});
    }
    for (std::size_t i = 0; i < kSeriesHues.size(); ++i) {
        // The index becomes part of the name, and brandOrangeOnLight finds its exceptions by that
        // name, so reordering kSeriesHues moves the exemption to other colours unless the names
        // there change too.
        all.push_back({"hue " + std::to_string(i) + " on the page",
                       [h = kSeriesHues[i]](const S& s) { return s.hue(h); }, field(&S::surface),
                       large});
    }
    return all;
}

// On the light theme the orange (2.6:1) and the amber (2.1:1) of charts and icons are the brand's
// colours as given; they are never a label's colour there.
bool brandOrangeOnLight(const std::string& name, bool dark) {
    return !dark && (name == "hue 0 on the page" || name == "hue 6 on the page");
}

TEST(Contrast, EveryTextRoleReadsOnTheSurfacesItIsDrawnOnInBothThemes) {
    for (const bool dark : {false, true}) {
        const ColorScheme scheme = dark ? ColorScheme::dark() : ColorScheme::light();
        for (const Pair& pair : pairs()) {
            if (brandOrangeOnLight(pair.name, dark)) {
                continue;
            }
            // A translucent container is seen over the page.
            const QColor surface = Contrast::over(pair.surface(scheme), scheme.surface);
            // The text is laid over the flattened surface, not over the page, since that is what
            // shows when the text colour is translucent as well.
            const QColor text = Contrast::over(pair.text(scheme), surface);
            EXPECT_GE(Contrast::ratio(text, surface), pair.wanted)
                << (dark ? "dark: " : "light: ") << pair.name << " " << text.name().toStdString()
                << " on " << surface.name().toStdString();
        }
    }
}

TEST(Contrast, RatiosOfKnownPairs) {
    // Luminance runs from 0 for black to 1 for white and the ratio adds 0.05 to both sides: 1.05 /
    // 0.05 = 21, the largest value possible.
    EXPECT_NEAR(Contrast::ratio(Qt::black, Qt::white), 21.0, 1e-6);
    EXPECT_NEAR(Contrast::ratio(Qt::white, Qt::white), 1.0, 1e-6);
    EXPECT_NEAR(Contrast::ratio(QColor(0x0B6E4F), Qt::white), 6.25, 0.01);
}

TEST(Contrast, AReadableInkIsTheLeastChangeThatReads) {
    // Every ink here starts below its target. One that started 0.3 or more above it would be
    // returned unchanged and fail the upper bound below.
    const struct {
        const char* name;
        QColor ink;
        QColor background;
        double wanted;
    } cases[] = {
        {"amber on white darkens", QColor(0xE8A317), Qt::white, 4.5},
        {"blue on near-black lightens", QColor(0x2879C0), QColor(0x1A1D21), 4.5},
        {"grey on grey", QColor(0x9E9E9E), QColor(0xF5F5F5), 4.5},
        {"translucent red on white", QColor(0xC6, 0x28, 0x28, 0x80), Qt::white, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor made = Contrast::readable(c.ink, c.background, c.wanted);
        const double reached = Contrast::ratio(made, c.background);
        EXPECT_GE(reached, c.wanted);
        EXPECT_LT(reached, c.wanted + 0.3);  // no further than it takes
        // The translucent red must come back opaque; otherwise the ratio would describe a colour
        // other than the one seen on the background.
        EXPECT_EQ(made.alpha(), 255);
    }
    // An ink that reads is kept as it is.
    EXPECT_EQ(Contrast::readable(QColor(0x1A1D21), Qt::white), QColor(0x1A1D21));
}

}  // namespace
