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

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void clearBody();
    // The washes and bars in the shown theme's colours.
    void restyle();

    QLabel* badge_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* categoryIcon_ = nullptr;
    QLabel* category_ = nullptr;
    QLabel* flagIcon_ = nullptr;
    QLabel* priority_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    QList<QLabel*> keywords_;
    QList<QLabel*> scores_;
    QList<QProgressBar*> scoreBars_;
    QString tone_;
};
