/*
 * Builds a complete list over Person items, so a test can load rows, click in the table or the
 * cards and read what came out. PeopleList wires one ListModel with columns, a card, a selection
 * and an avatar fetch, then hands it to a ListContent that offers both views. Callbacks append to
 * calls and avatar requests to fetched. A test fills the model with people(), calls show(), sends
 * input, then calls settle() before it reads those lists.
 */
#pragma once

// A users-like list for the list tests: check boxes, a name with its number and avatar, an e-mail,
// a role chip, a status switch and edit/delete buttons; cards with the same parts. Every click that
// reaches the page is written down as "<what> <id>".

#include "shared/components/app_icons.h"
#include "shared/components/list_card_view.h"
#include "shared/components/list_content.h"
#include "shared/components/list_model.h"
#include "shared/components/list_table_view.h"

#include <QCoroTimer>
#include <QTest>

#include <memory>
#include <vector>

struct Person {
    int id = 0;
    QString name;
    QString matricule;
    QString email;
    QString role;  // empty: none
    bool active = true;
    bool manageable = true;
    QString avatar;  // empty: none

    // Compares every field, so whole lists can be checked with EXPECT_EQ and one changed name or
    // flag is enough to make two items differ.
    bool operator==(const Person&) const = default;
};

// Derives every field it sets from the id, so two calls with the same range give equal items.
// people(1, 3) gives ids 1, 2 and 3, of which only 2 is active; the avatar stays empty and
// manageable stays true.
inline std::vector<Person> people(int first, int count) {
    std::vector<Person> out;
    for (int id = first; id < first + count; ++id) {
        out.push_back({.id = id,
                       .name = QStringLiteral("Personne %1").arg(id),
                       .matricule = QStringLiteral("M-%1").arg(id),
                       .email = QStringLiteral("p%1@korvane.org").arg(id),
                       .role = QStringLiteral("Agent"),
                       .active = id % 2 == 0});
    }
    return out;
}

// An image after a turn of the event loop, as a real fetch would answer.
inline QCoro::Task<QPixmap> fetchLater(QStringList* log, QString key, int delayMs) {
    // A QCoro task runs at once up to its first suspension, so the key is logged during the call
    // itself, before any delay.
    log->append(key);
    QTimer timer;
    timer.setSingleShot(true);
    // Started before the await, so that there is a timeout to resume on. The timer lives in the
    // coroutine's frame and lasts across the suspension.
    timer.start(delayMs);
    co_await timer;
    QPixmap image(64, 64);
    image.fill(Qt::darkCyan);
    co_return image;
}

// The values are column positions, checkColumn being 0 and actionColumn 5, so they must keep the
// order of the list given to setColumns() below.
enum PersonColumn { checkColumn, nameColumn, emailColumn, roleColumn, statusColumn, actionColumn };

class PeopleList {
  public:
    // Positions in the table's {edit, remove} list. The card is given only {remove}, where delete
    // is at 0, so kDelete does not fit there.
    static constexpr int kEdit = 0;
    static constexpr int kDelete = 1;

    // The callbacks made here capture this and the model is given the address of selection, so the
    // object must stay where it was built.
    PeopleList() {
        model = new ListModel<Person>([](const Person& p) { return ListKey(p.id); });
        using Column = TableColumn<Person>;
        // Makes a callback that logs its word and the item's id: note("edit") called for id 3
        // appends "edit 3". Only the pointer to the word is captured, so pass string literals.
        const auto note = [this](const char* what) {
            return [this, what](const Person& p) {
                calls << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(p.id);
            };
        };
        const RowAction<Person> edit{{AppIcons::icon(AppIcon::add, Qt::black),
                                      QStringLiteral("Modifier"), &ColorScheme::primary},
                                     note("edit")};
        // Unlike edit, delete carries a condition on the item, its manageable flag.
        const RowAction<Person> remove{{AppIcons::icon(AppIcon::cancel, Qt::black),
                                        QStringLiteral("Supprimer"), &ColorScheme::error},
                                       note("delete"),
                                       [](const Person& p) {
                                           return p.manageable;
                                       }};
        model->setColumns({
            Column::check(),
            Column::twoLine(QStringLiteral("NOM"), {3, 160},
                            [](const Person& p) {
                                ListTwoLine two{p.name, p.matricule, std::nullopt};
                                // people() leaves avatar empty, so a test that wants a fetch must
                                // set a key on its items first.
                                if (!p.avatar.isEmpty()) {
                                    two.avatar = ListAvatar{p.avatar, QStringLiteral("P"),
                                                            Qt::darkGreen, QColor()};
                                }
                                return two;
                            }),
            Column::text(QStringLiteral("EMAIL"), {3, 120},
                         [](const Person& p) { return p.email; }),
            Column::chip(QStringLiteral("RÔLE"), {2, 100},
                         [](const Person& p) {
                             // Built even when the role is empty; the column's placeholder covers
                             // that case. The card instead adds no chip at all.
                             return ListChip{p.role, Qt::darkMagenta};
                         })
                .withPlaceholder(QStringLiteral("N/A")),
            Column::toggle(
                QStringLiteral("STATUT"), {2, 120},
                [](const Person& p) {
                    return ListToggle{
                        p.active, p.manageable,
                        p.active ? QStringLiteral("Actif") : QStringLiteral("Inactif")};
                },
                note("toggle")),
            Column::actions(QStringLiteral("ACTIONS"), {1, 90}, {edit, remove}),
        });
        ListCardSpec<Person> card;
        card.content = [](const Person& p) {
            ListCard c;
            c.title = p.name;
            c.subtitle = p.email;
            if (!p.role.isEmpty()) {
                c.chips = {{p.role, Qt::darkMagenta}};
            }
            c.lines = {p.matricule};
            // The same two flags as in the table's switch, but with no text beside it.
            c.toggle = ListToggle{p.active, p.manageable, QString()};
            if (!p.avatar.isEmpty()) {
                c.avatar = ListAvatar{p.avatar, QStringLiteral("P"), Qt::darkGreen, QColor()};
            }
            return c;
        };
        card.actions = {remove};
        card.onToggle = note("toggle");
        card.check = true;
        card.height = 132;
        model->setCard(card);
        // The same flag that governs delete and the switch also decides whether a row may be
        // ticked, so one unmanageable person exercises all three.
        model->setCheckable([](const Person& p) { return p.manageable; });
        model->setOnOpen(note("open"));
        model->setSelection(&selection);
        // fetchDelayMs is read at each fetch, so a test may change it after construction.
        model->setAvatarFetch(
            [this](QString key) { return fetchLater(&fetched, std::move(key), fetchDelayMs); });
        content = std::make_unique<ListContent>(model);
    }

    // Picks the layout and size before showing, so the first exposure already has the wanted view.
    void show(bool desktop, QSize size = {1100, 700}) {
        content->setDesktop(desktop);
        content->resize(size);
        content->show();
        // A failed ASSERT leaves only this method; the calling test carries on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(content.get()));
        settle();
    }

    // Runs what the last input queued (clicks reach the page after their event) and the paints.
    static void settle() {
        // Handling one event may post another, hence several rounds. No time is waited for, so an
        // avatar fetch may still be pending afterwards.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    ListTableView* table() const { return content->table(); }
    ListCardView* cards() const { return content->cards(); }

    // Declared before content and therefore destroyed after it, as the model in use there was
    // given its address.
    ListSelection selection;
    ListModel<Person>* model;
    std::unique_ptr<ListContent> content;
    QStringList calls;
    QStringList fetched;
    int fetchDelayMs = 1;
};

// Paints as the list's own delegate does, noting the rows it paints.
template <typename Delegate, typename View>
class CountingDelegate : public Delegate {
  public:
    explicit CountingDelegate(View* view) : Delegate(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Noted before the base class paints. Several cells of one row leave a single entry.
        rows.insert(index.row());
        Delegate::paint(painter, option, index);
    }
    // Mutable because paint() is const. It grows until a test clears it, so it holds the rows
    // painted since then, not the number of paints.
    mutable QSet<int> rows;
};
