#pragma once

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/list_model.h"
#include "shared/components/list_screen_base.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/kit/write_run.h"

#include <QCoroTask>
#include <QCursor>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

// An icon button of the screen's rows (and cards), shown to those who may. An exclusive one (a
// deletion) runs on one item at a time: meanwhile it waits on every other item and shows a ring
// on its own, and the cards offer nothing.
template <typename Item>
struct ListScreenRowAction {
    ListAction look;
    std::function<void(const Item&)> run;
    QString permission;  // `permissionOf(ability).toString()`; empty: everyone
    bool exclusive = false;
    bool inTable = true;
    bool inCards = true;
    std::function<bool(const Item&)> shown;  // none: every item (an account's own row has none)
};

// The row actions every list has, in their usual looks and words.
namespace ListScreenActions {

template <typename Item>
ListScreenRowAction<Item> details(std::function<void(const Item&)> run) {
    return {{AppIcons::icon(AppIcon::info, Qt::black), l10n().twin(u"Détails", u"Details"),
             &ColorScheme::primary},
            std::move(run)};
}

// The eye that opens the item's page ("Voir la fiche").
template <typename Item>
ListScreenRowAction<Item> view(std::function<void(const Item&)> run) {
    return {{AppIcons::icon(AppIcon::visibility, Qt::black),
             l10n().twin(u"Voir la fiche", u"View details"), &ColorScheme::primary},
            std::move(run)};
}

template <typename Item>
ListScreenRowAction<Item> edit(std::function<void(const Item&)> run, QString permission) {
    return {{AppIcons::icon(AppIcon::edit, Qt::black), l10n().twin(u"Modifier", u"Edit"),
             &ColorScheme::primary},
            std::move(run),
            std::move(permission)};
}

// Exclusive: one deletion at a time (usually the screen's `removeItem`).
template <typename Item>
ListScreenRowAction<Item> remove(std::function<void(const Item&)> run, QString permission) {
    return {{AppIcons::icon(AppIcon::deleteOutline, Qt::black),
             l10n().twin(u"Supprimer", u"Delete"), &ColorScheme::error},
            std::move(run),
            std::move(permission),
            true};
}

// The action in the table's rows only (the cards offer their own).
template <typename Item>
ListScreenRowAction<Item> tableOnly(ListScreenRowAction<Item> action) {
    action.inCards = false;
    return action;
}

// The button of a painted card that opens the card's menu (`menu`, e.g. the screen's
// `cardMenu`) at the pointer; in the cards only.
template <typename Item>
ListScreenRowAction<Item> cardMenu(ListAction look, std::function<QMenu*(const Item&)> menu) {
    ListScreenRowAction<Item> action{std::move(look), [menu = std::move(menu)](const Item& item) {
                                         menu(item)->popup(QCursor::pos());
                                     }};
    action.inTable = false;
    return action;
}

}  // namespace ListScreenActions

// How the screen deletes one item: the question, the write, and what it says. Without
// `withProgress` the item's ring turns while the write runs and a notice says how it went;
// with it, the save dialog shows the run and its outcome (`refused` when the failure has no
// words of its own). A page with words of its own for a refusal or for a deletion kept in the
// offline queue gives `refusedText` and `queuedText`.
template <typename Item>
struct ListScreenDeletion {
    std::function<ConfirmQuestion(const Item&)> question;
    std::function<QCoro::Task<Result<void>>(const Item&)> remove;
    QString done;
    bool withProgress = false;
    QString refused;  // also said by a notice when the failure has no words of its own
    std::function<bool(const Item&)> removable;          // none: every item
    std::function<QString(const Failure&)> refusedText;  // none: the failure's words
    QString queuedText;                                  // empty: the queue's words
    // With `withProgress`: the words of a deletion kept in the offline queue (none: queuedText,
    // else the queue's notice).
    std::function<std::optional<QString>(const Failure&)> queued;
    SaveProgressOptions progress;  // the save dialog's titles (its timings: the runner's)
};

// A view of the page's own in place of the table and cards (a catalogue in sections of widget
// cards): made for the width (desktop or not, again when that flips), then handed the items on
// every change of the list or of the person's abilities.
template <typename Item>
struct ListScreenView {
    std::function<QWidget*(bool desktop)> make;
    std::function<void(const QList<Item>& items)> show;
};

// The places of an item the server numbers (no id until stored): its detail, and its edit form,
// which is handed the item. With them the screen keys the items by their ids, opens the detail on
// a tap (an item with no detail of its own, only `id`: a tap opens nothing), and ticks and
// deletes only items that have an id.
template <typename Item>
struct ListScreenPlaces {
    std::function<std::optional<int>(const Item&)> id;
    std::function<QString(int id)> detail;
    std::function<QString(int id)> edit;
};

// A list screen as a description: the frame (ListScreenFrame: hero, actions, filters, empty view,
// selection), the feed the items come from, the table's columns (each with its minimum width and
// priority, ListColumnWidth), the card for narrow windows, the row actions with their abilities,
// the deletion, and what opening an item does. See docs/architecture.md, "A list page".
template <typename Item>
struct ListScreenSpec : ListScreenFrame {
    ListFeed<Item> feed;
    std::function<ListKey(const Item&)> key;
    // The table's own columns; the selection's check boxes come first and the row actions last.
    QList<TableColumn<Item>> columns;
    QList<ListScreenRowAction<Item>> rowActions;
    QString actionsTitle = QStringLiteral("ACTIONS");
    ListCardSpec<Item> card;  // its actions are the row actions shown in cards
    std::function<void(const Item&)> open;
    std::function<bool(const Item&)> checkable;  // with a selection; none: every item
    std::optional<ListScreenDeletion<Item>> deletion;
    std::optional<ListScreenView<Item>> view;  // none: the table and the cards
    // Sets `key`, `open`, `checkable` and the deletion's `removable` where they are not.
    std::optional<ListScreenPlaces<Item>> places;
};

namespace ListScreenRuns {

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies).
template <typename Item>
SaveAction removal(ListScreenDeletion<Item> deletion, Item item) {
    return [deletion, item] {
        return deletion.remove(item);
    };
}

inline std::function<std::optional<QString>(const Failure&)> refusalText(
    QString fallback, std::function<QString(const Failure&)> words = {}) {
    if (words) {
        return [words](const Failure& failure) -> std::optional<QString> {
            return words(failure);
        };
    }
    return [fallback](const Failure& failure) -> std::optional<QString> {
        return failure.message().isEmpty() ? fallback : failure.message();
    };
}

// A deletion's question, answered by "Supprimer".
inline ConfirmQuestion deletionQuestion(QString title, QString text) {
    return {std::move(title), std::move(text), l10n().twin(u"Supprimer", u"Delete")};
}

// A refused deletion in the usual words: "Échec de la suppression : " and the failure's.
inline QString deletionRefused(const Failure& failure) {
    return l10n().twin(u"Échec de la suppression : ", u"Delete failed: ") + feedErrorText(failure);
}

inline std::function<std::optional<QString>(const Failure&)> queuedText(QString text) {
    if (text.isEmpty()) {
        return {};
    }
    return [text](const Failure&) -> std::optional<QString> {
        return text;
    };
}

}  // namespace ListScreenRuns

// A list screen built from its ListScreenSpec: the frame of ListScreenBase around a ListModel of
// the items, shown as a table on a desktop-wide window (a narrow table hides its columns of least
// priority before it cuts a value that is never cut) and as cards otherwise. A feature's list page
// derives from it and describes itself in its constructor:
//
//   ServiceListPage::ServiceListPage(Dependencies deps) {
//       ListScreenSpec<Service> spec;
//       spec.title = …; spec.feed = …; spec.columns = {…}; spec.card = …;
//       build(std::move(spec));
//   }
template <typename Item>
class ListScreen : public ListScreenBase {
  public:
    ListModel<Item>* model() const { return model_; }

    // Asks, then deletes the item as the deletion says; one at a time, from a row, a card or
    // anywhere else.
    QCoro::Task<void> removeItem(const Item& item) { return runRemoval(item); }

    // A painted card's menu as the feature makes it, `make(open, remove, parent)`: opening the
    // item as a tap does, and its deletion for those `removePermission` allows (none otherwise).
    using MenuMaker = std::function<QMenu*(std::function<void()> open, std::function<void()> remove,
                                           QWidget* parent)>;
    QMenu* cardMenu(const Item& item, const QString& removePermission, const MenuMaker& make) {
        const QPointer<ListScreen> self(this);
        std::function<void()> remove;
        if (spec_.deletion && may(removePermission)) {
            remove = [self, item] {
                if (self) {
                    self->removeItem(item);
                }
            };
        }
        return make(
            [self, item] {
                if (self && self->spec_.open) {
                    self->spec_.open(item);
                }
            },
            remove, this);
    }

  protected:
    explicit ListScreen(QWidget* parent = nullptr) : ListScreenBase(parent) {}

    // The row actions of an item with its places: the eye and the pen in the table, and the
    // deletion (in the cards too unless `removeInCards` is false).
    QList<ListScreenRowAction<Item>> placeActions(QString editPermission, QString removePermission,
                                                  bool removeInCards = true) {
        namespace Actions = ListScreenActions;
        ListScreenRowAction<Item> remove = Actions::remove<Item>(
            [this](const Item& item) { removeItem(item); }, std::move(removePermission));
        remove.inCards = removeInCards;
        return {
            Actions::tableOnly(Actions::view<Item>([this](const Item& item) { openItem(item); })),
            Actions::tableOnly(Actions::edit<Item>(
                [this](const Item& item) { openItem(item, true); }, std::move(editPermission))),
            remove};
    }

    void build(ListScreenSpec<Item> spec) {
        spec_ = std::move(spec);
        if (spec_.places) {
            usePlaces();
        }
        model_ = new ListModel<Item>(spec_.key, this);
        if (spec_.open) {
            model_->setOnOpen(spec_.open);
        }
        if (spec_.selection) {
            model_->setCheckable(spec_.checkable);
        }
        ListFeedCalls calls = spec_.feed;
        ListScreenBase::ViewMaker view;
        if (spec_.view) {
            // A view made afresh shows the items at once.
            view = [this](bool desktop) {
                QWidget* made = spec_.view->make(desktop);
                showInView();
                return made;
            };
        }
        buildFrame(spec_, std::move(calls), model_, std::move(view));
    }

    const ListScreenSpec<Item>& spec() const { return spec_; }

    void showItems() override {
        const QList<Item> items = spec_.feed.items ? spec_.feed.items() : QList<Item>();
        if (spec_.feed.loadMore) {
            model_->extendItems(items);
        } else {
            model_->setItems(items);
        }
        if (spec_.view && spec_.view->show) {
            spec_.view->show(items);
        }
        showStatus(items.isEmpty());
    }

    void abilitiesChanged() override {
        if (!model_) {
            return;
        }
        showInView();
        // The columns again only when the actions the person may use changed.
        quint32 allowed = 0;
        for (int i = 0; i < spec_.rowActions.size() && i < 32; ++i) {
            if (may(spec_.rowActions[i].permission)) {
                allowed |= 1u << i;
            }
        }
        if (!columnsBuilt_ || allowed != allowedActions_) {
            columnsBuilt_ = true;
            allowedActions_ = allowed;
            model_->setColumns(columns());
        }
        model_->setCard(card());
        model_->refresh();
    }

    QList<ListKey> pageKeys() const override { return model_->checkableKeys(); }

  public:
    // The item's detail, or its edit form handed the item (ListScreenPlaces).
    void openItem(const Item& item, bool editing = false) const {
        const std::optional<int> id = spec_.places ? spec_.places->id(item) : std::nullopt;
        if (!id) {
            return;
        }
        if (editing && spec_.places->edit) {
            push(spec_.places->edit(*id), item);
        } else if (!editing && spec_.places->detail) {
            push(spec_.places->detail(*id));
        }
    }

  private:
    void usePlaces() {
        const auto id = spec_.places->id;
        const auto stored = [id](const Item& item) {
            return id(item).has_value();
        };
        if (!spec_.key) {
            spec_.key = [id](const Item& item) {
                return ListKey(id(item).value_or(0));
            };
        }
        if (!spec_.open && spec_.places->detail) {
            spec_.open = [this](const Item& item) {
                openItem(item);
            };
        }
        if (!spec_.checkable) {
            spec_.checkable = stored;
        }
        if (spec_.deletion && !spec_.deletion->removable) {
            spec_.deletion->removable = stored;
        }
    }

    void showInView() {
        if (spec_.view && spec_.view->show) {
            spec_.view->show(spec_.feed.items ? spec_.feed.items() : QList<Item>());
        }
    }

    QList<TableColumn<Item>> columns() const {
        QList<TableColumn<Item>> out;
        if (spec_.selection) {
            out.append(TableColumn<Item>::check());
        }
        out.append(spec_.columns);
        QList<RowAction<Item>> actions;
        for (int i = 0; i < spec_.rowActions.size(); ++i) {
            if (spec_.rowActions[i].inTable && (allowedActions_ & (1u << i))) {
                actions.append(rowAction(spec_.rowActions[i]));
            }
        }
        if (!actions.isEmpty()) {
            out.append(TableColumn<Item>::actions(spec_.actionsTitle, {0, 96}, actions));
        }
        return out;
    }

    ListCardSpec<Item> card() const {
        ListCardSpec<Item> card = spec_.card;
        card.check = spec_.selection && spec_.selection->inCards;
        card.actions.clear();
        const QPointer<const ListScreenBase> self(this);
        for (int i = 0; i < spec_.rowActions.size(); ++i) {
            if (spec_.rowActions[i].inCards && (allowedActions_ & (1u << i))) {
                RowAction<Item> action = rowAction(spec_.rowActions[i]);
                // A card cannot show a ring: while a run goes, the cards offer nothing.
                action.shown = [self, shown = spec_.rowActions[i].shown](const Item& item) {
                    return self && !self->busyKey() && (!shown || shown(item));
                };
                action.enabled = {};
                action.busy = {};
                card.actions.append(action);
            }
        }
        return card;
    }

    RowAction<Item> rowAction(const ListScreenRowAction<Item>& spec) const {
        RowAction<Item> action{spec.look, spec.run, spec.shown, {}, {}};
        if (spec.exclusive) {
            const QPointer<const ListScreenBase> self(this);
            const std::function<ListKey(const Item&)> key = spec_.key;
            action.enabled = [self](const Item&) {
                return self && !self->busyKey();
            };
            action.busy = [self, key](const Item& item) {
                return self && self->busyKey() == key(item);
            };
        }
        return action;
    }

    QCoro::Task<void> runRemoval(Item item) {
        if (!spec_.deletion || busyKey() ||
            (spec_.deletion->removable && !spec_.deletion->removable(item))) {
            co_return;
        }
        QPointer<ListScreen> self(this);
        const ListScreenDeletion<Item> deletion = *spec_.deletion;
        const ListKey key = spec_.key(item);
        const ConfirmQuestion question = deletion.question(item);
        setBusyKey(key);
        if (deletion.withProgress) {
            SaveProgressOptions options = deletion.progress;
            options.refusalMessage =
                ListScreenRuns::refusalText(deletion.refused, deletion.refusedText);
            options.queuedMessage =
                deletion.queued ? deletion.queued : ListScreenRuns::queuedText(deletion.queuedText);
            co_await confirmed().run(this, question, ListScreenRuns::removal(deletion, item),
                                     deletion.done, options);
            if (self) {
                self->setBusyKey(std::nullopt);
            }
            co_return;
        }
        const ConfirmSeam confirm = confirmed().confirm();
        const bool yes = co_await confirm(this, question);
        if (!self) {
            co_return;
        }
        if (!yes) {
            self->setBusyKey(std::nullopt);
            co_return;
        }
        const Result<void> removed = co_await deletion.remove(item);
        if (!self) {
            co_return;
        }
        self->setBusyKey(std::nullopt);
        switch (writeEnding(removed)) {
            case WriteEnding::stored:
                self->notice(deletion.done, false);
                break;
            case WriteEnding::queued:
                // Kept in the offline queue: said as queued, not as a fault.
                if (deletion.queuedText.isEmpty()) {
                    self->queuedNotice(removed.error().message());
                } else {
                    self->notice(deletion.queuedText, false);
                }
                break;
            case WriteEnding::refused: {
                const QString words = deletion.refusedText ? deletion.refusedText(removed.error())
                                                           : removed.error().message();
                self->notice(words.isEmpty() ? deletion.refused : words, true);
                break;
            }
        }
    }

    ListScreenSpec<Item> spec_;
    ListModel<Item>* model_ = nullptr;
    quint32 allowedActions_ = 0;
    bool columnsBuilt_ = false;
};
