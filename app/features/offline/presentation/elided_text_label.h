#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

// Wrapped text limited to a number of lines, the last one cut with an ellipsis when the text does
// not fit. QLabel can elide one line only.
class ElidedTextLabel : public QWidget {
    Q_OBJECT
  public:
    explicit ElidedTextLabel(int maxLines, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setColor(const QColor& color);

    // The lines as shown at a given width.
    QStringList linesForWidth(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int maxLines_;
    QString text_;
    QColor color_;
};
