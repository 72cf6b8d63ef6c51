#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

// A small figure of the map: in a rounded box tinted with its colour, the icon, the value in bold
// and the label in the secondary text colour.
class CarteStatChip : public QWidget {
    Q_OBJECT
  public:
    CarteStatChip(const QIcon& icon, const QString& label, int value, const QColor& colour,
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
    QColor colour_;
};
