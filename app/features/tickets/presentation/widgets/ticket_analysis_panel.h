#pragma once

#include "features/tickets/domain/ticket_keyword_analysis.h"

#include <QFrame>

class QLabel;
class QProgressBar;
class QVBoxLayout;

// What the keyword analysis suggests, under the ticket form's fields: the confidence, the
// category and priority chosen from the text, the keywords found and each category's match.
class TicketAnalysisPanel : public QFrame {
    Q_OBJECT
  public:
    explicit TicketAnalysisPanel(QWidget* parent = nullptr);

    void setAnalysis(const TicketKeywordAnalysis& analysis);

    QLabel* confidenceBadge() const { return badge_; }
    QProgressBar* confidenceBar() const { return bar_; }
    // The suggested category and priority, each hidden when none is suggested.
    QLabel* suggestedCategory() const { return category_; }
    QLabel* suggestedPriority() const { return priority_; }
    // The keyword chips and the category rows' texts, as shown.
    QStringList keywordTexts() const;
    QStringList scoreTexts() const;

  private:
    void clearBody();

    QLabel* badge_;
    QProgressBar* bar_;
    QLabel* categoryIcon_;
    QLabel* category_;
    QLabel* flagIcon_;
    QLabel* priority_;
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
    QList<QLabel*> keywords_;
    QList<QLabel*> scores_;
};
