#pragma once

#include <QColor>
#include <QWidget>

// The card a dashboard chart sits in: a header band in a diagonal gradient of its colour with the
// title and subtitle in white (each one line, cut with an ellipsis), then the chart with a margin
// of 12. The card takes the page's surface colour, so it follows the theme.
class StatChartCard : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeaderHeight = 58;

    StatChartCard(QString title, QString subtitle, QColor headerColour, QWidget* chart,
                  QWidget* parent = nullptr);

    QWidget* chart() const { return chart_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString title_;
    QString subtitle_;
    QColor colour_;
    QWidget* chart_;
};
