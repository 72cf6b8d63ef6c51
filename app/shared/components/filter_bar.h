#pragma once

#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class DebouncedSearchBar;
class FilterChoice;
class QHBoxLayout;
class QToolButton;

// The filter row of a list page: the search field (reported once typing pauses, 400 ms), the
// feature's choices, and a reset button shown only while a filter is active.
//
// The bar shows what it is told (setSearchText, FilterChoice::setValue, setResetVisible) without
// reporting it back, and reports only what the person does. Reset clears the field quietly (a
// pending search report is dropped) and reports once: the controller resets its filters in one
// change, so the list loads once. PagedListBinding ties a bar to a PagedListController.
class FilterBar : public QWidget {
    Q_OBJECT
  public:
    FilterBar(const QString& searchHint, QWidget* parent = nullptr,
              std::chrono::milliseconds debounce = std::chrono::milliseconds(400));

    // Takes the choice; the choices sit after the search field in the order added.
    FilterChoice* addChoice(FilterChoice* choice);
    // Any other widget of the row (a page check box before the search field goes first).
    void insertLeading(QWidget* widget);

    void setOnSearch(std::function<void(const QString& text)> onSearch);
    void setOnReset(std::function<void()> onReset);

    // Shows the controller's search text without reporting it.
    void setSearchText(const QString& text);
    // Follows the filters' search text, called on every change of the list's state: the field
    // is written only when that text changed since the last call and differs from the field's
    // (a reset, a chip, a search restored), never over what is being typed while an answer
    // lands.
    void followSearch(const QString& text);
    void setResetVisible(bool visible);

    DebouncedSearchBar* searchBar() const { return search_; }
    QToolButton* resetButton() const { return reset_; }
    QList<FilterChoice*> choices() const { return choices_; }

  private:
    QHBoxLayout* row_;
    DebouncedSearchBar* search_;
    QToolButton* reset_;
    QList<FilterChoice*> choices_;
    std::function<void(const QString&)> onSearch_;
    std::function<void()> onReset_;
    std::optional<QString> followed_;
};
