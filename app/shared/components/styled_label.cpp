/*
 * Creates labels that carry their look as dynamic properties instead of a font or colour set here.
 * Each call returns a new label, which belongs to the parent, or to the caller when there is none.
 */
#include "shared/components/styled_label.h"

#include <QIcon>
#include <QLabel>

QLabel* StyledLabel::text(const QString& text, const char* textStyle, const char* tone,
                          QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setProperty("textStyle", QLatin1String(textStyle));
    // Without a tone the property stays unset rather than empty.
    if (tone) {
        label->setProperty("tone", QLatin1String(tone));
    }
    return label;
}

QLabel* StyledLabel::wrapped(const QString& text, const char* textStyle, const char* tone,
                             QWidget* parent) {
    QLabel* label = StyledLabel::text(text, textStyle, tone, parent);
    label->setWordWrap(true);
    return label;
}

QLabel* StyledLabel::icon(const QIcon& icon, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(size, size);
    // A size of 20 on a screen with ratio 1.5 asks the icon for 30 device pixels.
    label->setPixmap(icon.pixmap(QSize(size, size), label->devicePixelRatioF()));
    return label;
}
