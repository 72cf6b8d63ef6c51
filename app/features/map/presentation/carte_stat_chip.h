#pragma once

#include "core/theme/hue.h"

#include <QIcon>
#include <QString>
#include <QWidget>

// A small figure of the map: in a rounded box tinted with its hue, the icon, the value in bold
// and the label in the secondary text colour. The hue is read from the theme at paint time.
class CarteStatChip : public QWidget {
    Q_OBJECT
  public:
    CarteStatChip(const QIcon& icon, const QString& label, int value, Hue hue,
                  QWidget* parent = nullptr);

    void setValue(int value);
    int value() const { return value_; }
    const QString& label() const { return label_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QFont valueFont() const;
    QFont labelFont() const;

    QIcon icon_;
    QString label_;
    int value_;
    Hue hue_;
};
