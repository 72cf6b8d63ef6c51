#pragma once

#include "core/domain/tone.h"
#include "features/tickets/domain/ticket_keyword_analysis.h"

#include <QFrame>

class BadgeView;
class QLabel;
class QVBoxLayout;

// What the keyword analysis suggests, under the ticket form's fields: the confidence, the
// category and priority chosen from the text, the keywords found and each category's match.
// Painted in the theme's tones at paint time: a theme change only repaints it.
class TicketAnalysisPanel : public QFrame {
    Q_OBJECT
  public:
    explicit TicketAnalysisPanel(QWidget* parent = nullptr);

    void setAnalysis(const TicketKeywordAnalysis& analysis);

    BadgeView* confidenceBadge() const { return badge_; }
    // The confidence's tone: caution above one half, danger otherwise.
    Tone confidenceTone() const { return tone_; }
    // The suggested category and priority, each hidden when none is suggested.
    QLabel* suggestedCategory() const { return category_; }
    QLabel* suggestedPriority() const { return priority_; }
    // The keyword chips and the category rows' texts, as shown.
    QStringList keywordTexts() const;
    QStringList scoreTexts() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void clearBody();

    BadgeView* badge_ = nullptr;
    QWidget* bar_ = nullptr;
    QWidget* categoryIcon_ = nullptr;
    QLabel* category_ = nullptr;
    QWidget* flagIcon_ = nullptr;
    QLabel* priority_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    QList<BadgeView*> keywords_;
    QList<QLabel*> scores_;
    Tone tone_ = Tone::danger;
    double confidence_ = 0;
    bool urgent_ = false;
};
