#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// A recorded satisfaction: five stars filled up to the rating, the rating over five in bold, both
// in the rating's colour, and the comment, when there is one, in italics on a faint tint. Painted.
class InterventionRatingView : public QWidget {
    Q_OBJECT
  public:
    InterventionRatingView(int rating, QString comment, QWidget* parent = nullptr);

    // How many of the five stars a rating fills (0 to 5).
    static int filledStars(std::optional<int> rating);

    int rating() const { return rating_; }
    int filled() const { return filledStars(rating_); }
    QString ratingText() const { return QStringLiteral("%1/5").arg(rating_); }
    QString comment() const { return comment_; }
    // The rating's colour as painted on this page.
    QColor colour() const;
    // Where the stars and the comment lie.
    QRect starRect(int index) const;
    QRect commentRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QFont commentFont() const;
    QRect commentTextRect(int width) const;

    int rating_;
    QString comment_;
};
