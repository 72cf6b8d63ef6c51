#pragma once

#include <QColor>

#include <array>

// The colours of the sign-in screens' artwork (the moving aurora, the glass card, the illustrated
// photograph pane), per theme. Only those screens draw with them.
struct BrandArt {
    QColor auroraFrom;                  // the diagonal base, top left …
    QColor auroraTo;                    // … to bottom right
    std::array<QColor, 4> auroraBlobs;  // at the alpha each blob is drawn with
    QColor glassFill;
    QColor glassOutline;
    QColor glassShadowNear;  // the card's two shadows
    QColor glassShadowFar;
    QColor veil;              // the deep green laid over the photograph
    QColor illustrationFrom;  // the illustration's green, light …
    QColor illustrationTo;    // … to deep
    QColor glow;              // its cool light
    QColor spark;             // its warm nodes
    QColor quietPage;         // the warm off-white of the password change page

    static BrandArt light();
    static BrandArt dark();

    bool operator==(const BrandArt&) const = default;
};
