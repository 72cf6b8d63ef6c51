#pragma once

#include <QProxyStyle>

// Fusion drawn in the brand's look: every control takes its colours from the palette it is given
// (the light or dark scheme, chosen by the palette's window colour) and its variant from dynamic
// properties read at paint time, so a change of palette is only a repaint. What depends on the
// widget rather than on the theme (fonts, the light palette of white islands) is set once, when
// the widget is polished.
//
// Properties, as features set them (set them before the widget is shown, or re-polish it):
//   QPushButton variant="outlined" | "text" | "fab", fill="error", tone="error", chip=true
//   QLabel/QToolButton chip=true; QLabel tone=… (scheme tones, "faint"), role="fieldLabel" |
//   "fieldError" | "dialogTitle"; fields error=true; QLineEdit role="codeDigit"
//   any widget card=true (tint="error"), role="topBar" (elevated=true) | "snackbar" | "divider",
//   surface="light"; QDialog outlined=true; textStyle=<a step of AppTextStyles>
//   any widget wash=<QColor> (washEdge=<QColor>): a box tinted in a colour of its own
//   QCheckBox variant="switch"; QLineEdit variant="search" (the header's search)
//   QToolButton over a coloured band variant="glass" | "bandOutlined" | "bandFilled" |
//   "bandIcon"; QToolButton tone="error"
class AppStyle : public QProxyStyle {
    Q_OBJECT
  public:
    AppStyle();

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    static bool isSwitch(const QWidget* widget);
};
