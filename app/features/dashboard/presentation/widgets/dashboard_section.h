#pragma once

#include "features/dashboard/presentation/widgets/dashboard_icons.h"

#include <QColor>
#include <QWidget>

// The frame of a dashboard section: a flat card whose header band, in a diagonal gradient of the
// section's colour, shows a white icon and the title; the body follows with a margin of 16, at a
// fixed height when one is given.
class DashboardSection : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeaderHeight = 48;

    DashboardSection(QString title, DashboardGlyph icon, QColor colour, QWidget* body,
                     int bodyHeight = 0, QWidget* parent = nullptr);

    QWidget* body() const { return body_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString title_;
    DashboardGlyph icon_;
    QColor colour_;
    QWidget* body_;
};
