#pragma once

#include "features/auth/presentation/widgets/sign_in_icons.h"

#include <QColor>
#include <QWidget>

class QLabel;

// One line of the sign-in page's feature list: an icon on a faint tile, then its text, which wraps
// when too long. The icon is drawn, not a widget, so assistive technology reads only the text.
class FeatureItem : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kTile = 36;
    static constexpr int kIcon = 20;
    static constexpr int kGap = 12;

    FeatureItem(SignInGlyph glyph, const QString& text, const QColor& colour,
                QWidget* parent = nullptr);

    QLabel* label() const { return label_; }
    SignInGlyph glyph() const { return glyph_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SignInGlyph glyph_;
    QColor colour_;
    QLabel* label_;
};
