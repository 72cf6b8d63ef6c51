#pragma once

#include "core/theme/text_style.h"

#include <QColor>
#include <QWidget>

class ClampedText;
class QVariantAnimation;

// Centred, wrapped text that cross-fades to its next value (the old one fades out while the new
// one fades in, in the same place).
class CrossFadeText : public QWidget {
    Q_OBJECT
  public:
    explicit CrossFadeText(int fadeMs, QWidget* parent = nullptr);

    // Starts a cross-fade unless nothing changes.
    void setText(const QString& text, const TextStyle& style, const QColor& colour);
    QString text() const;
    QColor color() const;

  private:
    ClampedText* current_;
    ClampedText* previous_;
    QVariantAnimation* fade_;
};
