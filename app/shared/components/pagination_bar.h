#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class ClampedText;
class FlowLayout;
class RoundIconButton;

// The footer of list pages: previous arrow, page chips around the current page (first and last
// pages behind an ellipsis), next arrow and "42 utilisateur(s) — Page 2/9". With a single page
// only the count shows. The bar keeps no page of its own: it shows what it is given and asks
// `onPageChanged` for another page.
class PaginationBar : public QWidget {
    Q_OBJECT
  public:
    using PageChanged = std::function<void(int page)>;

    PaginationBar(const QString& itemLabel, PageChanged onPageChanged, QWidget* parent = nullptr);

    void setPage(int currentPage, int totalPages, int totalItems);
    void setItemLabel(const QString& itemLabel);

    int currentPage() const { return current_; }
    int totalPages() const { return total_; }
    // What the bar shows, in order: arrows, chips, ellipses and the count text.
    QList<QWidget*> items() const { return items_; }
    RoundIconButton* previousButton() const { return previous_; }
    RoundIconButton* nextButton() const { return next_; }
    QString summary() const;

  private:
    void rebuild();
    ClampedText* addText(const QString& text);
    void addChip(int page);
    void request(int page);

    QString itemLabel_;
    PageChanged onPageChanged_;
    int current_ = 1;
    int total_ = 0;
    int totalItems_ = 0;
    bool built_ = false;
    FlowLayout* flow_;
    QList<QWidget*> items_;
    RoundIconButton* previous_ = nullptr;
    RoundIconButton* next_ = nullptr;
    ClampedText* summary_ = nullptr;
};
