#pragma once

#include "core/theme/app_text_styles.h"
#include "shared/components/clamped_text.h"
#include "shared/components/item_list_view.h"

#include <functional>
#include <utility>
#include <vector>

// One column of a list page's table: its title, how to draw an item's cell, its share of the
// width.
template <typename Item>
struct ListColumn {
    QString title;
    std::function<QWidget*(const Item&)> cell;
    int stretch = 1;
};

// A column showing one line of text per item.
template <typename Item>
ListColumn<Item> textColumn(QString title, std::function<QString(const Item&)> text,
                            int stretch = 1) {
    auto cell = [text = std::move(text)](const Item& item) -> QWidget* {
        auto* label = new ClampedText(text(item), AppTextStyles::bodyMedium);
        label->setSchemeColor(&ColorScheme::onSurface);
        label->setMaxLines(1);
        return label;
    };
    return ListColumn<Item>{std::move(title), std::move(cell), stretch};
}

// The content of a list page, typed by its items: give it the table's columns and the card of an
// item, then its items whenever the state changes.
//
//   auto* list = new ItemList<Ticket>(
//       {textColumn<Ticket>(l10n.twin(u"Titre", u"Title"), [](const Ticket& t) { return t.title; },
//       3),
//        {l10n.twin(u"Statut", u"Status"), [](const Ticket& t) { return statusChip(t); }}},
//       [](const Ticket& t) { return ticketCard(t); });
//   list->setItems(state.tickets);
template <typename Item>
class ItemList : public ItemListView {
  public:
    using CardFactory = std::function<QWidget*(const Item&)>;

    ItemList(QList<ListColumn<Item>> columns, CardFactory card, QWidget* parent = nullptr)
        : ItemListView(headers(columns), parent),
          columns_(std::move(columns)),
          card_(std::move(card)) {}

    void setItems(std::vector<Item> items) {
        items_ = std::move(items);
        rebuild();
    }
    const std::vector<Item>& items() const { return items_; }

  protected:
    int itemCount() const override { return static_cast<int>(items_.size()); }
    QWidget* buildCard(int index) override {
        return card_(items_[static_cast<std::size_t>(index)]);
    }
    QWidget* buildCell(int index, int column) override {
        return columns_[column].cell(items_[static_cast<std::size_t>(index)]);
    }

  private:
    static QList<Column> headers(const QList<ListColumn<Item>>& columns) {
        QList<Column> out;
        for (const ListColumn<Item>& c : columns) {
            out.append(Column{c.title, c.stretch});
        }
        return out;
    }

    QList<ListColumn<Item>> columns_;
    CardFactory card_;
    std::vector<Item> items_;
};
