#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <utility>

class QPainter;
class QWidget;

// What the dashboard's painted charts share: their fonts, the value axis with its grid, the empty
// text and the tooltip bubble. Colours come from the theme of the widget painted on.
class ChartPainting {
  public:
    static QFont font(int pointSize, int weight = QFont::Normal);
    // The width the value axis's labels take.
    static double axisWidth(double top, double step);
    // Dashed horizontal grid lines and their labels at each step from 0 to `top`, in `plot`.
    static void valueAxis(QPainter& p, const QWidget* on, const QRectF& plot, double top,
                          double step);
    static void emptyText(QPainter& p, const QWidget* on, const QString& text);
    // A rounded dark bubble of centred lines, placed above `anchor` (below when there is no room),
    // kept inside `bounds`.
    struct Line {
        QString text;
        QColor colour;
        QFont font;
    };
    static void tooltip(QPainter& p, const QList<Line>& lines, const QPointF& anchor,
                        const QRectF& bounds, const QColor& background = tooltipBackground(),
                        const QColor& border = Qt::transparent);
    static QColor tooltipBackground();
};
