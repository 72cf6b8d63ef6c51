#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class FormField;
class InterventionRatingTiles;
class QLabel;
class QPlainTextEdit;

// The satisfaction part of a completion: the five rating tiles and, once a rating is chosen, an
// optional comment of at most 500 characters with its counter. Reports the chosen rating and
// every change of the comment's whole text. The rating and the comment are form fields, so that the
// server's word on either shows under it.
class InterventionFeedbackWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kCommentLimit = 500;

    explicit InterventionFeedbackWidget(QWidget* parent = nullptr);

    void setOnSatisfactionChanged(std::function<void(int)> f) { onSatisfaction_ = std::move(f); }
    void setOnFeedbackChanged(std::function<void(const QString&)> f) { onFeedback_ = std::move(f); }

    std::optional<int> satisfaction() const;
    InterventionRatingTiles* tiles() const { return tiles_; }
    QWidget* commentPart() const { return commentPart_; }
    QPlainTextEdit* commentEdit() const { return comment_; }
    FormField* ratingField() const { return ratingField_; }
    FormField* commentField() const { return commentField_; }
    QLabel* counter() const { return counter_; }

  private:
    void commentEdited();

    std::function<void(int)> onSatisfaction_;
    std::function<void(const QString&)> onFeedback_;
    InterventionRatingTiles* tiles_;
    FormField* ratingField_;
    FormField* commentField_;
    QWidget* commentPart_;
    QPlainTextEdit* comment_;
    QLabel* counter_;
};
