/*
 * Checks how a ticket is shown: the texts and the context menu of its card, the badges for status,
 * priority and category, and the panel that suggests values from keywords. Card rows are tested by
 * painting into a bare widget and collecting the texts that were drawn, so no list view is needed.
 * Badge tests walk the tables of coded values and compare each chip with its row. The last test
 * reads pixels from a grab, and therefore needs a shown page and a theme applied beforehand.
 */
#include "features/tickets/presentation/ticket_card.h"
#include "core/theme/app_theme.h"
#include "core/theme/tone_colours.h"
#include "features/tickets/presentation/ticket_badges.h"
#include "features/tickets/presentation/widgets/ticket_analysis_panel.h"
#include "features/tickets/presentation/widgets/ticket_category_chip.h"
#include "features/tickets/presentation/widgets/ticket_priority_badge.h"
#include "features/tickets/presentation/widgets/ticket_status_badge.h"
#include "l10n/app_localizations.h"
#include "shared/components/badge_view.h"
#include "shared/components/plain_text_labels.h"
#include "support/painted_texts.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const AppLocalizations& ticketCardL10n() {
    return AppLocalizations::current();
}

// A ticket with every shown row filled. The tests copy it and take away one thing at a time, so a
// difference in the result has a single cause.
Ticket cardTicket() {
    Ticket t;
    t.id = 42;
    t.sujet = QStringLiteral("Imprimante hors ligne");
    t.description = QStringLiteral("Plus rien ne sort du bac depuis ce matin");
    t.statut = TicketStatus::enCours;
    t.priorite = TicketPriority::urgente;
    t.categorie = TicketCategory::imprimante;
    // Set in local time, so the expected "02/03/2026 08:15" is the same in whatever time zone the
    // test runs.
    t.dateCreation = QDateTime(QDate(2026, 3, 2), QTime(8, 15), Qt::LocalTime);
    t.createurPrenom = QStringLiteral("Awa");
    t.createurNom = QStringLiteral("Traoré");
    t.technicienPrenom = QStringLiteral("Yao");
    t.technicienNom = QStringLiteral("Koffi");
    t.agentQeltNom = QStringLiteral("Koné Aminata");
    t.agentQeltContact = QStringLiteral("+225 07 00 00 06");
    return t;
}

// One card painted as the list paints it.
class PaintedTicketCard : public QWidget {
  public:
    // Takes the height from the card itself, so the rows are laid out in the space the card asks
    // for. The width of 360 is this test's choice.
    explicit PaintedTicketCard(Ticket ticket) : ticket_(std::move(ticket)) {
        resize(360, TicketCard::kHeight);
    }

  protected:
    // Fills in just the rectangle and the widget of the option and calls the static paint
    // function, with no delegate, model or selection state involved.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionViewItem option;
        option.rect = rect();
        option.widget = this;
        TicketCard::paint(painter, option, ticket_);
    }

  private:
    Ticket ticket_;
};

TEST(TicketCardTexts, NameTheTicketItsDateAndItsAgent) {
    struct Case {
        const char* name;
        Ticket ticket;
        QString title;
        QString created;
        std::optional<QString> agent;
    };
    Ticket withoutId = cardTicket();
    withoutId.id.reset();
    Ticket undated = cardTicket();
    undated.dateCreation.reset();
    Ticket emptyContact = cardTicket();
    // An empty text, not a missing one: the separator dot must disappear here too, leaving the
    // name alone.
    emptyContact.agentQeltContact = QString();
    Ticket noAgent = cardTicket();
    noAgent.agentQeltNom.reset();
    // A missing id is written as "#..." so the title keeps its shape. A missing date gives an
    // empty text, whereas a missing agent gives no line at all, which the optional keeps apart
    // from an empty one.
    const Case cases[] = {
        {"everything", cardTicket(), "#42 Imprimante hors ligne", "02/03/2026 08:15",
         QStringLiteral("Koné Aminata \u2022 +225 07 00 00 06")},
        {"no id", withoutId, "#... Imprimante hors ligne", "02/03/2026 08:15",
         QStringLiteral("Koné Aminata \u2022 +225 07 00 00 06")},
        {"no creation date", undated, "#42 Imprimante hors ligne", "",
         QStringLiteral("Koné Aminata \u2022 +225 07 00 00 06")},
        {"an empty contact", emptyContact, "#42 Imprimante hors ligne", "02/03/2026 08:15",
         QStringLiteral("Koné Aminata")},
        {"no agent", noAgent, "#42 Imprimante hors ligne", "02/03/2026 08:15", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TicketCard::title(c.ticket), c.title);
        EXPECT_EQ(TicketCard::creationText(c.ticket), c.created);
        EXPECT_EQ(TicketCard::agentLine(c.ticket), c.agent);
    }
}

TEST(TicketCardPainting, DrawsEveryRowFromTitleToAgent) {
    PaintedTicketCard card(cardTicket());
    // Collects the texts as they are painted, so a row that is computed but not drawn would be
    // missing here.
    const QStringList texts = PaintedTexts::textsOf(&card);
    const QStringList expected = {"#42 Imprimante hors ligne",
                                  "Awa Traoré",
                                  "Plus rien ne sort du bac depuis ce matin",
                                  "Yao Koffi",
                                  "02/03/2026 08:15",
                                  "Koné Aminata \u2022 +225 07 00 00 06"};
    for (const QString& text : expected) {
        EXPECT_TRUE(texts.contains(text))
            << text.toStdString() << " in " << texts.join(u'|').toStdString();
    }
    // Top to bottom: title, creator, description, technician, agent.
    QList<qreal> tops;
    // The date, expected[4], is left out of the order check and is tested for presence only.
    for (const QString& text : {expected[0], expected[1], expected[2], expected[3], expected[5]}) {
        for (const PaintedTexts::Item& item : PaintedTexts::of(&card)) {
            if (item.text == text) {
                tops << item.at.y();
                // Takes the first match, so one text adds at most one position and the count of 5
                // below means that all five were found.
                break;
            }
        }
    }
    // Has to stop the test on a mismatch, because last() below needs a list that is not empty.
    ASSERT_EQ(tops.size(), 5);
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
    // The lowest row must start above the last 8 pixels of the card. The sort check before it
    // accepts equal heights, so it would not notice rows drawn too low.
    EXPECT_LT(tops.last(), TicketCard::kHeight - 8);

    // Without a date or an agent: the technician stays, nothing else is written.
    Ticket bare = cardTicket();
    // Both technician names are cleared as well, which brings up the "Non assigné" text in place
    // of a name.
    bare.dateCreation.reset();
    bare.agentQeltNom.reset();
    bare.technicienNom.reset();
    bare.technicienPrenom.reset();
    PaintedTicketCard plain(bare);
    const QStringList plainTexts = PaintedTexts::textsOf(&plain);
    EXPECT_TRUE(plainTexts.contains(QStringLiteral("Non assigné")));
    // The texts are joined so that a fragment is found inside any of them. The year stands for the
    // date in whatever format, and "Koné" for the agent with or without a contact.
    EXPECT_FALSE(plainTexts.join(u'|').contains(QStringLiteral("2026")));
    EXPECT_FALSE(plainTexts.join(u'|').contains(QStringLiteral("Koné")));
}

TEST(TicketCardMenu, DeletesOnlyWhenGivenAWayTo) {
    QWidget parent;
    QStringList calls;
    // The callbacks write into calls by reference, so the order of the entries shows which action
    // ran which callback.
    QMenu* withDelete = TicketCard::menu(
        ticketCardL10n(), [&] { calls << "view"; }, [&] { calls << "delete"; }, &parent);
    ASSERT_EQ(withDelete->actions().size(), 2);
    EXPECT_EQ(withDelete->actions()[0]->text(), QStringLiteral("Voir détails"));
    // The data holds a fixed code beside the translated label. The second entry reads "Archiver"
    // while its code is "delete", so code that looks for an action should go by the code.
    EXPECT_EQ(withDelete->actions()[0]->data().toString(), QStringLiteral("view"));
    EXPECT_EQ(withDelete->actions()[1]->text(), QStringLiteral("Archiver"));
    EXPECT_EQ(withDelete->actions()[1]->data().toString(), QStringLiteral("delete"));
    // Triggering the actions directly runs their callbacks without opening the menu, which would
    // need user input.
    withDelete->actions()[0]->trigger();
    withDelete->actions()[1]->trigger();
    EXPECT_EQ(calls, (QStringList{"view", "delete"}));
    // An empty function as the delete callback removes the entry altogether instead of showing it
    // disabled.
    QMenu* viewOnly = TicketCard::menu(
        ticketCardL10n(), [] {}, {}, &parent);
    EXPECT_EQ(viewOnly->actions().size(), 1);
}

// The same colour, symbol and label for a value wherever it is shown: the status after a dot,
// the priority and the category after their icons.
TEST(TicketBadges, PairEachValueWithItsColourSymbolAndLabel) {
    const AppLocalizations& l10n = ticketCardL10n();
    // Runs over the table itself, so a status added there is covered without a change here.
    for (const CodedValue<TicketStatus>& row : ticketStatuses) {
        const ListChip chip = TicketBadges::status(row.value);
        EXPECT_EQ(chip.text, ticketStatuses.label(row.value, l10n));
        EXPECT_EQ(chip.colour, ToneColours::of(row.tone));
        // A status carries no icon, as a dot stands before it, unlike the two kinds below.
        EXPECT_TRUE(chip.icon.isNull());
    }
    // Gathers the keys of priorities and categories together, so an icon shared between the two
    // kinds is found as well. A set drops duplicates: if two of ten keys were equal, its size
    // would be 9 against 10.
    QList<qint64> icons;
    for (const CodedValue<TicketPriority>& row : ticketPriorities) {
        const TicketPriority priority = row.value;
        const ListChip chip = TicketBadges::priority(priority);
        EXPECT_EQ(chip.text, ticketPriorities.label(priority, l10n));
        EXPECT_EQ(chip.colour, ToneColours::of(row.tone));
        // Tested before the keys are compared, since null icons could not show that the pictures
        // differ. Copies of a QIcon share their cache key, while icons built separately get
        // different ones.
        ASSERT_FALSE(chip.icon.isNull());
        // Made once: the list's pictures are named by it.
        EXPECT_EQ(chip.icon.cacheKey(), TicketBadges::priority(priority).icon.cacheKey());
        icons << chip.icon.cacheKey();
    }
    for (const CodedValue<TicketCategory>& row : ticketCategories) {
        const TicketCategory category = row.value;
        const ListChip chip = TicketBadges::category(category);
        EXPECT_EQ(chip.text, ticketCategories.label(category, l10n));
        EXPECT_EQ(chip.colour, ToneColours::of(row.tone));
        ASSERT_FALSE(chip.icon.isNull());
        icons << chip.icon.cacheKey();
    }
    // Every priority and category has an icon of its own.
    EXPECT_EQ(QSet<qint64>(icons.begin(), icons.end()).size(), icons.size());
}

TEST(TicketBadges, WidgetsWriteTheirLabelAndAreSmallerWhenCompact) {
    QWidget holder;
    auto* row = new QHBoxLayout(&holder);
    auto* status = new TicketStatusBadge(TicketStatus::resolu);
    auto* priority = new TicketPriorityBadge(TicketPriority::haute);
    auto* category = new TicketCategoryChip(TicketCategory::reseau);
    auto* compact = new TicketCategoryChip(TicketCategory::reseau, true);
    for (QWidget* w : {static_cast<QWidget*>(status), static_cast<QWidget*>(priority),
                       static_cast<QWidget*>(category), static_cast<QWidget*>(compact)}) {
        // Adding a widget to the layout makes holder its parent, so the four badges are freed with
        // it.
        row->addWidget(w);
    }
    holder.show();
    // The whole list is compared, so a badge that draws a second text, or the same one twice,
    // fails too.
    EXPECT_EQ(PaintedTexts::textsOf(status), QStringList{"Résolu"});
    EXPECT_EQ(PaintedTexts::textsOf(priority), QStringList{"Haute"});
    EXPECT_EQ(PaintedTexts::textsOf(category), QStringList{"Réseau"});
    // The + 1 allows equal heights: against a normal chip of 20 pixels, a compact one of 20 passes
    // and one of 21 fails. The width has to be strictly smaller.
    EXPECT_LT(compact->sizeHint().height(), category->sizeHint().height() + 1);
    EXPECT_LT(compact->sizeHint().width(), category->sizeHint().width());
}

// The suggestion line writes the category and the priority as themselves, each as its own text,
// whatever the application does with labels' markup.
TEST(TicketAnalysisPanelLine, WritesTheSuggestionWithoutMarkup) {
    // Installed on the application before the panel is made, so its labels are created with the
    // plain text handling already in place.
    PlainTextLabels::install(qApp);
    TicketAnalysisPanel panel;
    panel.resize(520, 260);
    panel.show();
    // This sentence has to lead to the network category and the urgent priority, the two values
    // looked for below.
    panel.setAnalysis(TicketKeywordAnalysis::of(QStringLiteral("Panne totale du wifi"), {}));
    const QStringList texts = PaintedTexts::textsOf(&panel);
    for (const QString& text : texts) {
        EXPECT_FALSE(markupIn(text).has_value()) << text.toStdString();
    }
    // The category must be a text of its own, so it is searched for in the list. The priority is
    // searched for in the joined texts and may be part of a longer one.
    EXPECT_TRUE(texts.contains(QStringLiteral("Réseau"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("Urgente")))
        << texts.join(u'|').toStdString();
}

// The keyword chips stand out from the panel in both themes, and follow a change of theme.
TEST(TicketAnalysisPanelLine, KeywordChipsStandOutInBothThemes) {
    // On a page, as the form shows it: the panel's tint lies over the page's colour.
    QWidget page;
    // Makes the page paint its own background, which gives the translucent panel a defined colour
    // to lie on in the grab.
    page.setAutoFillBackground(true);
    auto* column = new QHBoxLayout(&page);
    auto& panel = *new TicketAnalysisPanel;
    // The layout makes the page the owner of the panel, so the reference stays valid as long as
    // the page does.
    column->addWidget(&panel);
    page.resize(520, 260);
    page.show();
    // The chip's position and size are read further down, and they are reliable only once the
    // window has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    panel.setAnalysis(TicketKeywordAnalysis::of(QStringLiteral("Imprimante bloquée"), {}));
    // The chips are built again in the new theme: looked up after each change.
    const auto chipOf = [&panel]() -> BadgeView* {
        for (BadgeView* badge : panel.findChildren<BadgeView*>()) {
            if (badge->chip().text == QStringLiteral("imprimante")) {
                return badge;
            }
        }
        return nullptr;
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        // Lets pending events run, so the chips are rebuilt and placed before one is looked up and
        // measured.
        QApplication::processEvents();
        BadgeView* chip = chipOf();
        ASSERT_NE(chip, nullptr);
        const QImage shot = page.grab().toImage();
        // Maps the chip to page coordinates, the ones the grab uses, since its own position is
        // relative to its direct parent.
        const QRect box(chip->mapTo(&page, QPoint(0, 0)), chip->size());
        const int y = box.center().y();
        // Samples 3 pixels to either side of the left edge at mid height, clear of the corners
        // and, so near the edge, of the chip's text.
        const int inside = qGray(shot.pixel(box.left() + 3, y));
        const int beside = qGray(shot.pixel(box.left() - 3, y));
        // Compares brightness on a scale of 0 to 255, in whichever direction: 230 beside 240
        // differs by 10 and passes, 230 beside 235 differs by 5 and fails.
        EXPECT_GE(qAbs(inside - beside), 8) << inside << " on " << beside;
    }
    // The theme applies to the whole application, so the light one is put back for tests that run
    // later in the same process.
    AppTheme::apply(AppTheme::lightTheme());
}

}  // namespace
