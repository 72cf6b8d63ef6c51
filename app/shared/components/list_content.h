#pragma once

#include <QWidget>

class ListCardView;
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
    bool isDesktop() const { return desktop_; }

  private:
    ListModelBase* model_;
    QStackedLayout* stack_;
    QWidget* tablePage_;
    ListTableView* table_;
    ListCardView* cards_;
    bool desktop_ = false;
};
