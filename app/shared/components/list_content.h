#pragma once

#include <QWidget>

#include <functional>

class ListCardView;
class QAbstractScrollArea;
class ListModelBase;
class ListTableView;
class QStackedLayout;

// The content of a list page: its model shown as a table on a desktop-wide window and as a grid of
// cards otherwise; ListPageScaffold::setContent switches it with the window. Both views paint
// from the same model and selection, so switching rebuilds nothing.
//
//   auto* list = new ListContent(model);  // a ListModel<Item>, owned from here if unparented
//   scaffold->setContent(list);
class ListContent : public QWidget {
    Q_OBJECT
  public:
    explicit ListContent(ListModelBase* model, QWidget* parent = nullptr);

    ListModelBase* model() const { return model_; }
    ListTableView* table() const { return table_; }
    ListCardView* cards() const { return cards_; }

    void setDesktop(bool desktop);
    // The height that shows every item at a width: the table's rows with its margins, or every
    // card.
    int naturalHeight(int width) const;
    bool isDesktop() const { return desktop_; }
    // The view the window shows: the table on a desktop, the cards otherwise.
    QAbstractScrollArea* shownView() const;

    // For a list that grows as it is scrolled: `nearEnd` runs whenever the shown view is scrolled,
    // or laid out, to within `distance` pixels of its end (a first page that does not fill the
    // view cannot be scrolled: its end is already in sight). Set once.
    void setOnNearEnd(int distance, std::function<void()> nearEnd);
    bool growsAsScrolled() const { return static_cast<bool>(nearEnd_); }

  Q_SIGNALS:
    // The items or the view changed what naturalHeight says.
    void naturalHeightChanged();

  private:
    ListModelBase* model_;
    QStackedLayout* stack_;
    QWidget* tablePage_;
    ListTableView* table_;
    ListCardView* cards_;
    bool desktop_ = false;
    int nearEndDistance_ = 0;
    std::function<void()> nearEnd_;

    void checkNearEnd(QAbstractScrollArea* view);
};
