#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

class QPainter;

// A technician's completion rate: a 40 x 8 bar filled to the rate and the rate in whole percent,
// in green from 80 up, orange from 50 up, red below.
class TauxIndicator {
  public:
    static constexpr double kBarWidth = 40;
    static constexpr double kBarHeight = 8;
    static constexpr double kGap = 6;

    static QColor colour(double rate);
    // Rounded to the nearest whole number, followed by "%".
    static QString text(double rate);
    // How much of the bar is filled, from 0 to 1.
    static double fill(double rate);
    // Painted centred on `centre`.
    static void paint(QPainter& p, const QPointF& centre, double rate);
};
