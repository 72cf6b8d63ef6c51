#pragma once

#include <QProxyStyle>

// Fusion with the brand's check box, radio button and switch indicators, painted from the colour
// tokens (a style sheet could only show fixed images for them, and has no switch at all); empty
// boxes and rings take the muted colour of the surface their label sits on. Every other control
// comes from Fusion and the application style sheet.
//
// A QCheckBox with the dynamic property variant="switch" is drawn as a switch.
class AppStyle : public QProxyStyle {
    Q_OBJECT
  public:
    AppStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    static bool isSwitch(const QWidget* widget);
};
