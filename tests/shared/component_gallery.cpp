// Every shared screen component on a few sheets, in the light and the dark theme: an example list
// page (as a feature would write it) on a desktop and a narrow window, the state views, the cards
// and the save-progress dialog in its three phases; the screen kit's list page (filter bar,
// selection bar, export menu open), import reports, detail frame states and a form with errors.
// Not part of the application.
//
//   korvane_component_gallery                 an interactive window (F5 switches the theme)
//   korvane_component_gallery --shots DIR     writes DIR/<sheet>-<light|dark>.png and exits

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_text_styles.h"
#include "core/theme/app_theme.h"
#include "core/time/fixed_clock.h"
#include "l10n/app_localizations.h"
#include "shared/components/ai_insight_card.h"
#include "shared/components/app_error_widget.h"
#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/detail_frame.h"
#include "shared/components/empty_state.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/form_field.h"
#include "shared/components/hero_glow_border.h"
#include "shared/components/import_report_dialog.h"
#include "shared/components/list_card_view.h"
#include "shared/components/list_content.h"
#include "shared/components/list_model.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/list_table_view.h"
#include "shared/components/loading_widget.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/components/selection_bar.h"
#include "shared/components/stat_card.h"
#include "shared/components/theme_colors.h"
#include "shared/kit/form_model.h"
#include "shared/premium/premium_card.h"
#include "shared/premium/premium_empty_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoroTimer>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <vector>

namespace {

// ---- The example list page: what a feature writes ------------------------------------------

struct Person {
    // Serves as the key in the selection, as the number in the photo key and as the index of the
    // avatar colour, so it has to be unique in the list.
    int id;
    QString name;
    QString matricule;
    QString phone;  // empty: none
    QString email;
    QString role;  // empty: none
    // ARGB with the alpha in the top byte, since it is read with QColor::fromRgba. A person
    // without a role has 0 here.
    QRgb roleColour;
    QString region;
    QString structure;
    bool active;
    // Decides three things together: whether the status toggle is enabled, whether the delete
    // action applies and whether the row may be ticked.
    bool manageable;
    bool photo;
};

// The rows cover the awkward cases on purpose: no phone (3 and 7), no matricule (4), neither role
// nor region (6), no structure (8), a very long e-mail (5) and one account that may not be managed
// (1). Ids 3 and 5 are ticked on the sheets, so they must stay manageable.
std::vector<Person> people() {
    constexpr QRgb superAdmin = 0xFFE91E63;
    constexpr QRgb zolt = 0xFFF77F00;
    constexpr QRgb admin = 0xFF9C27B0;
    constexpr QRgb chief = 0xFF2196F3;
    constexpr QRgb viewer = 0xFF1E8E5A;
    return {
        {1, "Awa Traoré", "MAT-00124", "+225 07 58 12 34 90", "awa.traore@korvane.org",
         "Super Admin", superAdmin, "DREN Abidjan 1", "Direction générale", true, false, true},
        {2, "Moussa Diallo", "MAT-00311", "+225 05 44 21 10 02", "m.diallo@korvane.org",
         "Superviseur ZOLT", zolt, "DREN Bouaké", "Zone Centre", true, true, false},
        {3, "Fatou Ndiaye", "MAT-01187", "", "fatou.ndiaye@korvane.org", "Chef de service", chief,
         "DREN Yamoussoukro", "Hôpital de district Nord", true, true, true},
        {4, "Ibrahim Koné", "", "+225 01 02 03 04 05", "i.kone@korvane.org", "Lecteur", viewer,
         "DREN Korhogo", "Centre de santé Sud", false, true, false},
        {5, "Mariam Sow", "MAT-02240", "+225 07 11 22 33 44",
         "mariam.sow.direction.regionale@korvane.org", "Administrateur", admin, "DREN Man",
         "Centre de santé Est", true, true, false},
        {6, "Oumar Cissé", "MAT-02291", "+225 05 66 77 88 99", "o.cisse@korvane.org", "", 0, "",
         "Hôpital régional", true, true, true},
        {7, "Aïcha Bah", "MAT-03050", "", "aicha.bah@korvane.org", "Lecteur", viewer,
         "DREN San-Pédro", "Centre de santé Ouest", false, true, false},
        {8, "Seydou Camara", "MAT-03118", "+225 01 98 76 54 32", "s.camara@korvane.org",
         "Chef de service", chief, "DREN Daloa", "", true, true, false},
    };
}

// Takes the first letter of the first two words, so "Awa Traoré" gives "AT". Repeated spaces are
// skipped, a single word gives one letter and an empty name gives none.
QString initialsOf(const QString& name) {
    const QStringList parts = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString letters;
    for (const QString& part : parts.mid(0, 2)) {
        letters += part.left(1).toUpper();
    }
    return letters;
}

// The photo key, "photo-3" for id 3, is what fetchPortrait takes apart again; without a photo the
// key is empty and the initials remain. An inactive person gets an invalid QColor in place of the
// green.
ListAvatar avatarOf(const Person& p) {
    return {p.photo ? QStringLiteral("photo-%1").arg(p.id) : QString(), initialsOf(p.name),
            ThemeColors::withAlpha(AppColors::chartColor(p.id + 1), 210),
            p.active ? QColor(0x1E, 0x8E, 0x5A) : QColor()};
}

// A portrait for the gallery: a soft backdrop, shoulders in a shirt, a face and hair.
QPixmap portrait(int seed) {
    const QColor skins[] = {QColor(0x8D, 0x55, 0x24), QColor(0x6B, 0x42, 0x26),
                            QColor(0xC6, 0x86, 0x42)};
    const QColor shirts[] = {QColor(0x2B, 0x6C, 0xB0), QColor(0xE0, 0xE4, 0xE8),
                             QColor(0x0B, 0x6E, 0x4F)};
    // The seed picks the skin by its remainder and the shirt by its quotient: seed 6 gives skin 0
    // and shirt 2, seed 3 gives skin 0 and shirt 1. It must not be negative, as the remainder
    // would then be a negative index.
    const QColor skin = skins[seed % 3];
    QPixmap image(96, 96);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient backdrop(0, 0, 0, 96);
    backdrop.setColorAt(0, QColor(0xDD, 0xE6, 0xEE));
    backdrop.setColorAt(1, QColor(0xB8, 0xC6, 0xD3));
    // A new QPixmap has undefined content, so the backdrop has to cover all of it before anything
    // else is painted.
    p.fillRect(image.rect(), backdrop);
    p.setPen(Qt::NoPen);
    p.setBrush(shirts[(seed / 3) % 3]);
    // Runs from 66 down to 116 in an image 96 high, so the lower edge cuts the shoulders off and
    // hides their bottom corners.
    p.drawRoundedRect(QRectF(12, 66, 72, 50), 30, 30);
    p.setBrush(skin.darker(110));
    // The neck goes down before the face, whose ellipse ends at 64 and covers the neck's upper
    // edge at 52; a darker tone sets the two apart.
    p.drawRect(QRectF(40, 52, 16, 18));
    p.setBrush(skin);
    p.drawEllipse(QRectF(29, 20, 38, 44));
    p.setBrush(QColor(0x1F, 0x16, 0x12));
    QPainterPath hair;
    hair.moveTo(28, 40);
    // The first curve runs over the top of the head to the right side, the second comes back along
    // a flatter arc, and together they enclose a crescent of hair above the face.
    hair.cubicTo(26, 14, 70, 12, 68, 40);
    hair.cubicTo(62, 28, 36, 28, 28, 40);
    p.drawPath(hair);
    return image;
}

// The key is taken by value because the coroutine is suspended while it waits, and a reference
// could outlive the caller's string. "photo-3" gives section "3" and so seed 3; a key without a
// number gives 0, which is a valid seed.
QCoro::Task<QPixmap> fetchPortrait(QString key) {
    QTimer timer;
    timer.setSingleShot(true);
    // A short delay makes the picture arrive through the event loop, later than the call, as a
    // real download would.
    timer.start(5);
    co_await timer;
    co_return portrait(key.section(QLatin1Char('-'), 1).toInt());
}

// The users list as a feature describes it: columns, card, what may be ticked, what opens.
ListContent* peopleList(ListSelection* selection) {
    const AppLocalizations& l10n = AppLocalizations::current();
    // The key is the person's id, so select(3) on a selection means the person with id 3 and not
    // the row at index 3.
    auto* model = new ListModel<Person>([](const Person& p) { return ListKey(p.id); });
    const auto dash = [](const QString& text) {
        return text;  // empty texts show the column's "—"
    };
    // The colour is a pointer to a member of ColorScheme, which names a role in the scheme and not
    // a fixed colour, so the same description serves both themes. The handlers do nothing in the
    // gallery.
    const RowAction<Person> edit{{AppIcons::icon(AppIcon::edit, Qt::black),
                                  l10n.twin(u"Modifier", u"Edit"), &ColorScheme::primary},
                                 [](const Person&) {
                                 }};
    // Unlike the edit action this one has a third function, a condition per row: it holds for
    // manageable people and fails for person 1.
    const RowAction<Person> remove{{AppIcons::icon(AppIcon::deleteOutline, Qt::black),
                                    l10n.twin(u"Supprimer", u"Delete"), &ColorScheme::error},
                                   [](const Person&) {},
                                   [](const Person& p) {
                                       return p.manageable;
                                   }};
    // Gives the state, whether it may be changed, and the label to show. The label follows the
    // state, so the two cannot disagree.
    const auto status = [&l10n](const Person& p) {
        return ListToggle{
            p.active, p.manageable,
            p.active ? l10n.twin(u"Actif", u"Active") : l10n.twin(u"Inactif", u"Inactive")};
    };
    using Column = TableColumn<Person>;
    // These columns describe the table and the card specification below describes the same people
    // as cards, both held by one model. A field that should appear in both forms has to be added
    // in both places.
    model->setColumns({
        Column::check(),
        Column::twoLine(l10n.twin(u"NOM ET PRÉNOMS", u"LAST AND FIRST NAMES"), {8, 180},
                        [](const Person& p) {
                            return ListTwoLine{p.name, p.matricule, avatarOf(p)};
                        }),
        Column::text(QStringLiteral("CONTACT"), {5, 110},
                     [dash](const Person& p) { return dash(p.phone); }),
        Column::text(QStringLiteral("EMAIL"), {6, 120}, [](const Person& p) { return p.email; }),
        Column::chip(l10n.twin(u"RÔLE", u"ROLE"), {5, 110},
                     [](const Person& p) {
                         // Person 6 gives an empty text with a fully transparent colour; the
                         // column's placeholder is meant for such rows.
                         return ListChip{p.role, QColor::fromRgba(p.roleColour)};
                     })
            .withPlaceholder(QStringLiteral("N/A")),
        Column::text(
            QStringLiteral("DREN"), {4, 90}, [](const Person& p) { return p.region; }, true),
        Column::toggle(l10n.twin(u"STATUT", u"STATUS"), {3, 118}, status, [](const Person&) {}),
        Column::actions(QStringLiteral("ACTIONS"), {0, 96}, {edit, remove}),
    });
    ListCardSpec<Person> card;
    card.content = [](const Person& p) {
        ListCard c;
        c.avatar = avatarOf(p);
        c.title = p.name;
        c.subtitle = p.email;
        // A card has no placeholder for a chip, so a person without a role gets no chip at all.
        if (!p.role.isEmpty()) {
            c.chips = {{p.role, QColor::fromRgba(p.roleColour)}};
        }
        // The first line is the structure, or the region where there is none: person 8 shows "DREN
        // Daloa". Empty entries are skipped, so person 4, who has no matricule, gets two lines and
        // no gap.
        for (const QString& line :
             {p.structure.isEmpty() ? p.region : p.structure, p.phone, p.matricule}) {
            if (!line.isEmpty()) {
                c.lines << line;
            }
        }
        return c;
    };
    // Cards offer deletion alone; the edit action is left to the table.
    card.actions = {remove};
    card.check = true;
    card.height = 164;
    model->setCard(card);
    // The same condition as for the toggle and the delete action, so a row that cannot be deleted
    // cannot be ticked for a bulk action either.
    model->setCheckable([](const Person& p) { return p.manageable; });
    model->setOnOpen([](const Person&) {});
    // The model is handed a bare pointer, so the selection belongs to the caller and has to live
    // as long as the list. One caller makes it a child of the page, another declares it before the
    // list.
    model->setSelection(selection);
    // Receives the photo key that avatarOf builds; the two have to agree on its form.
    model->setAvatarFetch(fetchPortrait);
    model->setItems(people());
    return new ListContent(model);
}

QPushButton* heroButton(const QString& text, AppIcon glyph) {
    // Pages style their own actions; on the banner they read best as white glass.
    auto* button = new QPushButton(AppIcons::icon(glyph, Qt::white), text);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: rgba(255,255,255,46); color: white;"
        " border: 1px solid rgba(255,255,255,90); border-radius: 8px; min-height: 40px;"
        " padding: 0 16px; }"
        "QPushButton:hover { background-color: rgba(255,255,255,70); }"));
    // Returned without a parent; the layout or page it is added to takes it over.
    return button;
}

// Builds the whole page with fixed contents. The page number reaches the pagination bar alone,
// while the list shows the same eight people each time. With narrow set, the role filter and the
// reset button are left out so that the search field has the row to itself. The caller owns the
// returned page.
ListPageScaffold* userListPage(int page, bool narrow = false) {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* scaffold = new ListPageScaffold(l10n.twin(u"Utilisateurs", u"Users"));
    scaffold->setSubtitle(l10n.twin(u"42 comptes · gestion des accès et des rôles",
                                    u"42 accounts · access and roles"));
    scaffold->setLeadingIcon(AppIcons::icon(AppIcon::people, Qt::black));
    scaffold->setOnBack([] {});
    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addWidget(heroButton(l10n.twin(u"Exporter", u"Export"), AppIcon::download));
    actionRow->addWidget(heroButton(l10n.twin(u"Nouvel utilisateur", u"New user"), AppIcon::add));
    scaffold->setActions(actions);
    // The figures are fixed texts chosen to agree with each other and with the subtitle: 37 active
    // and 5 inactive make 42.
    scaffold->setStats({
        {AppIcons::icon(AppIcon::people, Qt::white), l10n.twin(u"au total", u"in all"), "42"},
        {AppIcons::icon(AppIcon::checkCircle, Qt::white), l10n.twin(u"actifs", u"active"), "37"},
        {AppIcons::icon(AppIcon::cancel, Qt::white), l10n.twin(u"inactifs", u"inactive"), "5"},
        {AppIcons::icon(AppIcon::schedule, Qt::white), l10n.twin(u"cette semaine", u"this week"),
         "+3"},
    });

    auto* filters = new QWidget;
    auto* filterRow = new QHBoxLayout(filters);
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->setSpacing(12);
    // The empty callback means that typing changes nothing in the list. The stretch of 3 against 1
    // gives the search field most of the spare width beside the role filter.
    filterRow->addWidget(
        new DebouncedSearchBar(l10n.twin(u"Rechercher un utilisateur…", u"Search a user…"), {}), 3);
    if (!narrow) {
        auto* roles = new QComboBox;
        roles->addItem(l10n.twin(u"Tous les rôles", u"All roles"));
        filterRow->addWidget(roles, 1);
        auto* reset = new QPushButton(l10n.twin(u"Réinitialiser", u"Reset"));
        reset->setProperty("variant", QStringLiteral("outlined"));
        filterRow->addWidget(reset);
    }
    scaffold->setFilterBar(filters);

    // A child of the page, so it lives as long as the list whose model points to it.
    auto* selection = new ListSelection(scaffold);
    selection->select(3);
    selection->select(5);
    scaffold->setContent(peopleList(selection));
    auto* pagination = new PaginationBar(QStringLiteral("utilisateur(s)"), {});
    // Current page, number of pages, number of records; the last repeats the 42 of the subtitle.
    pagination->setPage(page, 9, 42);
    scaffold->setFooter(pagination);
    // The plain state, with neither loading nor an error set by the page. writeShots puts another
    // state in its place for the error and loading sheets.
    scaffold->setBodyState({});
    return scaffold;
}

// ---- Sheets -------------------------------------------------------------------------------

QLabel* caption(const QString& text) {
    auto* label = new QLabel(text);
    // No font or colour is set directly: the two properties name them for the theme, so a caption
    // is right in light and dark alike.
    label->setProperty("textStyle", QStringLiteral("titleSmall"));
    label->setProperty("tone", QStringLiteral("muted"));
    return label;
}

// Gives widgets of different natural heights the same height, so that neighbours in a grid row
// line up. The layout makes the widget a child of the box, which then owns it.
QWidget* framed(QWidget* widget, int height) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    box->setFixedHeight(height);
    return box;
}

// Lays the states out in a grid of three columns, with captions in the even rows and the widgets
// they name in the odd rows below. The statistics skeleton stands outside the grid, in the outer
// column.
QWidget* statesSheet() {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(12);

    auto* emptyList = new PremiumEmptyState(
        PremiumEmptyStateType::empty, AppIcons::icon(AppIcon::inbox, Qt::black),
        l10n.twin(u"Aucun utilisateur", u"No users"),
        l10n.twin(u"Créez le premier compte pour commencer.", u"Create the first account."));
    // The handler is empty, but setting an action is what gives this example its button; the
    // search example next to it has none, so both forms can be compared.
    emptyList->setAction(
        l10n.twin(u"Nouvel utilisateur", u"New user"), [] {},
        AppIcons::icon(AppIcon::add, Qt::black));
    auto* noMatch = new PremiumEmptyState(
        PremiumEmptyStateType::search, AppIcons::icon(AppIcon::searchOff, Qt::black),
        l10n.twin(u"Aucun résultat", u"No results"),
        l10n.twin(u"Essayez d'autres mots ou retirez des filtres.",
                  u"Try other words or remove filters."));
    // The message is fixed French text, as a failure from elsewhere in the app would bring it,
    // while the title follows the language.
    auto* failed = new PremiumEmptyState(
        PremiumEmptyStateType::error, AppIcons::icon(AppIcon::errorOutline, Qt::black),
        l10n.twin(u"Chargement impossible", u"Unable to load"), "Pas de connexion internet");
    failed->setAction(
        QStringLiteral("Réessayer"), [] {}, AppIcons::icon(AppIcon::refresh, {}));

    grid->addWidget(caption("PremiumEmptyState · empty"), 0, 0);
    grid->addWidget(caption("PremiumEmptyState · search"), 0, 1);
    grid->addWidget(caption("PremiumEmptyState · error"), 0, 2);
    grid->addWidget(framed(emptyList, 400), 1, 0);
    grid->addWidget(framed(noMatch, 400), 1, 1);
    grid->addWidget(framed(failed, 400), 1, 2);

    grid->addWidget(caption("EmptyState"), 2, 0);
    grid->addWidget(caption("AppErrorWidget"), 2, 1);
    grid->addWidget(caption("LoadingWidget · card, textLines, circle"), 2, 2);
    grid->addWidget(framed(new EmptyState(l10n.twin(u"Aucune notification", u"No notifications"),
                                          l10n.twin(u"Vous êtes à jour.", u"You are up to date."),
                                          AppIcons::icon(AppIcon::inbox, Qt::black)),
                           330),
                    3, 0);
    grid->addWidget(
        framed(new AppErrorWidget(
                   QStringLiteral("Oups ! Une erreur est survenue"), "Délai de connexion dépassé",
                   [] {}, AppIcons::icon(AppIcon::errorOutline, Qt::black)),
               330),
        3, 1);
    auto* skeletons = new QWidget;
    auto* skeletonColumn = new QVBoxLayout(skeletons);
    skeletonColumn->setContentsMargins(0, 0, 0, 0);
    skeletonColumn->setSpacing(16);
    skeletonColumn->addWidget(new LoadingWidget(LoadingType::card));
    skeletonColumn->addWidget(new LoadingWidget(LoadingType::textLines));
    skeletonColumn->addWidget(new LoadingWidget(LoadingType::circle));
    // Takes up the height left in the frame, so the three skeletons keep their own heights and are
    // not stretched.
    skeletonColumn->addStretch(1);
    grid->addWidget(framed(skeletons, 330), 3, 2);

    grid->addWidget(caption("LoadingWidget · tableRows"), 4, 0, 1, 3);
    grid->addWidget(new LoadingWidget(LoadingType::tableRows), 5, 0, 1, 3);
    // Equal stretch keeps the three columns the same width however long their texts are.
    for (int c = 0; c < 3; ++c) {
        grid->setColumnStretch(c, 1);
    }
    // The statistics grid sizes itself by its width: a column layout honours that.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    // No side margins here, because the grid sheet and the row below bring their own 24 pixels;
    // adding them here would indent both twice.
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(12);
    column->addWidget(sheet);
    auto* gridRow = new QVBoxLayout;
    gridRow->setContentsMargins(24, 0, 24, 0);
    gridRow->setSpacing(12);
    gridRow->addWidget(caption("LoadingWidget · statsGrid (4 columns from a 1024-pixel window)"));
    gridRow->addWidget(new LoadingWidget(LoadingType::statsGrid));
    column->addLayout(gridRow);
    column->addStretch(1);
    return page;
}

// Shows the card components at fixed example values, one row per kind, followed by the search
// field and the pagination bar. It has no controller and nothing on it reacts to input beyond what
// the components do by themselves.
QWidget* cardsSheet() {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);

    column->addWidget(caption("StatCard"));
    auto* stats = new QHBoxLayout;
    stats->setSpacing(16);
    // Each card takes its own chart colour by index, so a change to the order of the palette
    // changes the look of this row.
    stats->addWidget(new StatCard(l10n.twin(u"Équipements", u"Equipment"), "1 284",
                                  AppIcons::icon(AppIcon::folder, Qt::black),
                                  QColor::fromRgba(AppColors::chartColors[0]),
                                  l10n.twin(u"dont 36 en panne", u"36 out of order")));
    stats->addWidget(new StatCard(l10n.twin(u"Interventions", u"Interventions"), "318",
                                  AppIcons::icon(AppIcon::bolt, Qt::black),
                                  QColor::fromRgba(AppColors::chartColors[1]),
                                  l10n.twin(u"ce mois-ci", u"this month")));
    stats->addWidget(new StatCard(l10n.twin(u"Tickets ouverts", u"Open tickets"), "27",
                                  AppIcons::icon(AppIcon::inbox, Qt::black),
                                  QColor::fromRgba(AppColors::chartColors[2]),
                                  l10n.twin(u"délai moyen 2 j", u"2 days on average")));
    stats->addWidget(new StatCard(l10n.twin(u"Disponibilité", u"Availability"), "97,2 %",
                                  AppIcons::icon(AppIcon::trendingUp, Qt::black),
                                  QColor::fromRgba(AppColors::chartColors[4]),
                                  l10n.twin(u"+1,4 pt sur 30 jours", u"+1.4 pt over 30 days")));
    column->addLayout(stats);

    column->addSpacing(8);
    column->addWidget(caption("PremiumCard · elevated, outlined, glass"));
    auto* premium = new QHBoxLayout;
    premium->setSpacing(16);
    // Holds both languages of each text, because the choice between them is made by twin when the
    // card is built.
    const struct {
        PremiumCardType type;
        const char16_t* fr;
        const char16_t* en;
    } looks[] = {
        {PremiumCardType::elevated, u"Surface et bordure discrète", u"Surface, faint border"},
        {PremiumCardType::outlined, u"Bordure qui s'éclaire au survol", u"Border warms on hover"},
        {PremiumCardType::glass, u"Verre dépoli et ombre douce", u"Frosted glass, soft shadow"},
    };
    for (const auto& look : looks) {
        auto* text = new ClampedText(l10n.twin(look.fr, look.en), AppTextStyles::titleSmall);
        // Names a role of the scheme and not a colour, so the text can follow the theme.
        text->setSchemeColor(&ColorScheme::onSurface);
        auto* body = new QWidget;
        auto* bodyLayout = new QVBoxLayout(body);
        bodyLayout->setContentsMargins(0, 0, 0, 0);
        bodyLayout->addWidget(text);
        auto* more = new ClampedText(l10n.twin(u"Carte de fournisseur, de service ou de structure.",
                                               u"A supplier, service or structure card."),
                                     AppTextStyles::bodySmall);
        more->setSchemeColor(&ColorScheme::onSurfaceVariant);
        bodyLayout->addWidget(more);
        // The cards of the row share one height; the stretch keeps the text at the top of each.
        bodyLayout->addStretch(1);
        PremiumCardOptions options;
        options.type = look.type;
        premium->addWidget(new PremiumCard(body, options));
    }
    column->addLayout(premium);

    column->addSpacing(8);
    column->addWidget(caption("AiInsightCard"));
    // The first insight card gets this figure as an extra widget and the second gets none, so both
    // forms are on the sheet.
    auto* figure = new QLabel("−12 %");
    figure->setProperty("textStyle", QStringLiteral("titleMedium"));
    figure->setProperty("tone", QStringLiteral("error"));
    column->addWidget(new AiInsightCard(
        l10n.twin(u"Maintenance préventive", u"Preventive maintenance"),
        l10n.twin(u"Planifiez la révision des 8 groupes électrogènes avant la saison des pluies.",
                  u"Schedule the service of the 8 generators before the rainy season."),
        AppIcons::icon(AppIcon::bolt, Qt::black), QColor::fromRgba(AppColors::secondary), figure));
    column->addWidget(new AiInsightCard(
        l10n.twin(u"Stock", u"Stock"),
        l10n.twin(u"Trois articles passeront sous le seuil d'alerte d'ici deux semaines.",
                  u"Three items will fall below their alert level within two weeks."),
        AppIcons::icon(AppIcon::trendingUp, Qt::black), QColor::fromRgba(AppColors::primary)));

    column->addSpacing(8);
    column->addWidget(caption("DebouncedSearchBar · PaginationBar"));
    auto* search = new DebouncedSearchBar(l10n.twin(u"Rechercher…", u"Search…"), {});
    column->addWidget(search);
    // Three positions that differ in what can be clicked: a single page, the first of ten, and one
    // in the middle.
    for (const auto& [current, total, items] :
         {std::tuple{1, 1, 3}, std::tuple{1, 10, 48}, std::tuple{4, 10, 48}}) {
        auto* bar = new PaginationBar(QStringLiteral("ticket(s)"), {});
        bar->setPage(current, total, items);
        column->addWidget(bar);
    }
    column->addStretch(1);
    return sheet;
}

// Waits one hour (3,600,000 ms), far longer than the gallery holds the dialog, so the saving phase
// cannot end before its picture is taken.
QCoro::Task<bool> neverEnding() {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(3'600'000);
    co_await timer;
    co_return true;
}

// Answers after 10 ms, through the event loop, so the dialog goes through its saving phase first.
// True leads to the success phase, false to the failure.
QCoro::Task<bool> answer(bool value) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(10);
    co_await timer;
    co_return value;
}

QCoro::Task<Result<void>> queuedAnswer() {
    // The awaited value is not used. The wait is there so that the offline failure arrives later,
    // like a real answer, and not during the call.
    co_await answer(true);
    co_return fail(OfflineFailure());
}

// The dialog in each phase, side by side on one image.
QImage dialogSheet(bool dark) {
    // Opens the dialog four times, each with a different outcome, and takes a picture of each
    // before the next one opens. Saving, success, offline and failure then stand from left to
    // right.
    const AppLocalizations& l10n = AppLocalizations::current();
    QWidget host;
    host.resize(400, 300);
    // The dialogs are opened with this widget as parent, which is how findChildren gets hold of
    // them below.
    host.show();
    // The holds of one minute keep each result phase on screen well past the 700 ms after which it
    // is photographed. With shorter holds a dialog might already have closed, and its picture
    // would be missing.
    SaveProgressTimings slowHolds;
    slowHolds.gauge = std::chrono::milliseconds(2600);
    slowHolds.successHold = std::chrono::milliseconds(60'000);
    slowHolds.failureHold = std::chrono::milliseconds(60'000);

    SaveProgressOptions saving;
    saving.timings = slowHolds;
    (void)showSaveProgressDialog(&host, neverEnding,
                                 l10n.twin(u"Utilisateur enregistré", u"User saved"), saving);
    // Runs the event loop while waiting, so animations and coroutines go on. 1100 ms is less than
    // the gauge's 2600 ms, so the picture catches it part of the way.
    QTest::qWait(1100);
    QList<QImage> shots;
    for (auto* dialog : host.findChildren<SaveProgressDialog*>()) {
        shots << dialog->grab().toImage();
        // deleteLater takes effect in the event loop, during the short wait below. Without both,
        // findChildren would find this dialog again in the next phase and add its picture a second
        // time.
        dialog->deleteLater();
    }
    QTest::qWait(50);

    SaveProgressOptions ok;
    ok.timings = slowHolds;
    (void)showSaveProgressDialog(
        &host, [] { return answer(true); }, l10n.twin(u"Utilisateur enregistré", u"User saved"),
        ok);
    // Leaves ample time for the 10 ms answer and for the change to the result phase.
    QTest::qWait(700);
    for (auto* dialog : host.findChildren<SaveProgressDialog*>()) {
        shots << dialog->grab().toImage();
        dialog->deleteLater();
    }
    QTest::qWait(50);

    // The same success text is passed in, but the operation ends in an offline failure; this shows
    // what the dialog makes of that case.
    SaveProgressOptions queued;
    queued.timings = slowHolds;
    (void)showSaveProgressDialog(&host, queuedAnswer,
                                 l10n.twin(u"Utilisateur enregistré", u"User saved"), queued);
    QTest::qWait(700);
    for (auto* dialog : host.findChildren<SaveProgressDialog*>()) {
        shots << dialog->grab().toImage();
        dialog->deleteLater();
    }
    QTest::qWait(50);

    SaveProgressOptions failed;
    failed.timings = slowHolds;
    // A function, so the text can be asked for after the operation has failed; a real form would
    // know the reason no earlier.
    failed.failureMessage = [] {
        return std::optional<QString>(QStringLiteral("Cette adresse e-mail est déjà utilisée."));
    };
    (void)showSaveProgressDialog(
        &host, [] { return answer(false); }, l10n.twin(u"Utilisateur enregistré", u"User saved"),
        failed);
    QTest::qWait(700);
    for (auto* dialog : host.findChildren<SaveProgressDialog*>()) {
        shots << dialog->grab().toImage();
        dialog->deleteLater();
    }
    QTest::qWait(50);

    // One gap of 24 before the first picture and one after each: four pictures 300 wide give 24 +
    // 4 * 324 = 1320. The height is that of the tallest picture plus 24 above and 24 below.
    int width = 24;
    int height = 0;
    for (const QImage& shot : shots) {
        width += shot.width() + 24;
        height = qMax(height, shot.height());
    }
    QImage sheet(width, height + 48, QImage::Format_ARGB32);
    // The light sheet gets a mid grey instead of the theme's background, so that the light dialogs
    // stand out from it.
    sheet.fill(dark ? ColorScheme::dark().background : QColor(0x8A, 0x90, 0x96));
    QPainter p(&sheet);
    int x = 24;
    for (const QImage& shot : shots) {
        p.drawImage(x, 24, shot);
        x += shot.width() + 24;
    }
    return sheet;
}

// ---- The screen kit -----------------------------------------------------------------------

QCoro::Task<Result<QByteArray>> noDownload(ExportFormat) {
    // Succeeds at once with no bytes: the export button needs a download function to be built, but
    // no sheet starts an export.
    co_return QByteArray();
}

// A list page built from the kit's pieces, as a feature wires them (the controller left out: the
// bars show what they are told).
ListPageScaffold* kitListPage(ExportMenuButton** exportButton) {
    // The list is the users list again, below a page head that speaks of structures; the point is
    // the bars around it. The exportButton argument is an optional way out for the button, and
    // null is allowed.
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* scaffold = new ListPageScaffold(QStringLiteral("Structures"));
    scaffold->setSubtitle(
        l10n.twin(u"Liste des structures de votre DREN — import Excel/CSV et export",
                  u"List of your DREN's structures — Excel/CSV import and export"));
    scaffold->setLeadingIcon(AppIcons::icon(AppIcon::folder, Qt::black));
    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    FileExport::Dependencies deps;
    deps.download = noDownload;
    deps.fileBase = QStringLiteral("structures");
    // A fixed clock keeps whatever the export derives from the time the same in each run.
    deps.clock = std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    auto* exporter = new ExportMenuButton(
        {{ExportFormat::csv, l10n.twin(u"Exporter en CSV (.csv)", u"Export as CSV (.csv)"), {}},
         {ExportFormat::xlsx,
          l10n.twin(u"Exporter en Excel (.xlsx)", u"Export as Excel (.xlsx)"),
          {}},
         {ExportFormat::pdf, l10n.twin(u"Exporter en PDF (.pdf)", u"Export as PDF (.pdf)"), {}}},
        new FileExport(deps));
    exporter->setTexts(l10n.twin(u"Exporter", u"Export"), l10n.twin(u"Exporter", u"Export"));
    // The button becomes part of the page here, so the pointer handed to the caller is valid for
    // as long as the page exists.
    actionRow->addWidget(exporter);
    actionRow->addWidget(
        heroButton(l10n.twin(u"Nouvelle structure", u"New structure"), AppIcon::add));
    scaffold->setActions(actions);
    if (exportButton) {
        *exportButton = exporter;
    }

    auto* bar = new FilterBar(l10n.twin(u"Rechercher une structure...", u"Search a structure..."));
    // Each choice pairs a label with a value. The label may follow the language; the value is what
    // gets selected and must stay the same.
    auto* type = bar->addChoice(new FilterChoice(
        l10n.twin(u"Tous les types", u"All types"),
        {{QStringLiteral("DREN"), QStringLiteral("dren")},
         {l10n.twin(u"Établissement", u"Establishment"), QStringLiteral("etablissement")}}));
    bar->addChoice(
        new FilterChoice(l10n.twin(u"Toutes les régions", u"All regions"),
                         {{QStringLiteral("Abidjan 1"), 1}, {QStringLiteral("Bouaké"), 2}}));
    // With no controller, the search text, the chosen type and the reset button are set by hand.
    // They have to tell the same story: filters are in use, so the reset button is visible.
    bar->setSearchText(QStringLiteral("Nord"));
    // Takes the value "dren" and not the label "DREN".
    type->setValue(QStringLiteral("dren"));
    bar->setResetVisible(true);
    scaffold->setFilterBar(bar);

    auto* selection = new ListSelection(scaffold);
    // Makes the text from the current count: two ticked rows give "2 sélectionné(s)". The
    // selection is still empty at this point, so the bar has to follow the changes made below.
    auto* selectionBar = new SelectionBar(selection, [&l10n](int n) {
        return QString::number(n) + l10n.twin(u" sélectionné(s)", u" selected");
    });
    selectionBar->addAction(AppIcons::icon(AppIcon::pdfFile, &ColorScheme::onPrimaryContainer),
                            l10n.twin(u"Exporter en PDF", u"Export as PDF"), [] {});
    selectionBar->addAction(
        AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error),
        l10n.twin(u"Supprimer", u"Delete"), [] {}, true);
    scaffold->setSelectionBar(selectionBar);
    selection->select(3);
    selection->select(5);
    // The bar and the list are given the same selection object, which is what keeps the count and
    // the ticks in agreement.
    scaffold->setContent(peopleList(selection));
    auto* pagination = new PaginationBar(QStringLiteral("structure(s)"), {});
    pagination->setPage(1, 3, 24);
    scaffold->setFooter(pagination);
    scaffold->setBodyState({});
    return scaffold;
}

// The page with its export menu open: the menu is a window of its own, drawn onto the page's
// picture where it opened.
QImage shootWithMenu(QWidget* page, ExportMenuButton* button, QSize size) {
    // The button must belong to the page, because its position is mapped into the page's
    // coordinates. Showing, waiting and fixing the glow are done as in shoot; then the menu is
    // opened, both windows are grabbed and the two pictures are joined.
    page->resize(size);
    page->show();
    page->activateWindow();
    (void)QTest::qWaitForWindowActive(page);
    QTest::qWait(1300);
    for (auto* glow : page->findChildren<HeroGlowBorder*>()) {
        // Sets the animated border to one fixed position, so the picture does not depend on the
        // moment it was taken.
        glow->setProgress(0.12);
    }
    QMenu* menu = button->choicesMenu();
    // Where the menu opens under its button, kept inside the window.
    QPoint at = button->mapTo(page, QPoint(0, button->height() + 2));
    // Limits the right side: on a page 1280 wide, a menu 220 wide starts at x = 1044 at the
    // latest, which leaves 16 pixels to the edge.
    at.setX(std::min(at.x(), page->width() - menu->sizeHint().width() - 16));
    // popup returns at once, where exec would block here until the menu was closed and no picture
    // could be taken.
    menu->popup(page->mapToGlobal(at));
    QTest::qWait(150);
    // Highlights the second entry, to show the hovered look. value gives a null action if there is
    // no such entry.
    menu->setActiveAction(menu->actions().value(1));
    QTest::qWait(30);
    // Grabbing the page does not include the menu, which is a separate window, so the menu is
    // grabbed by itself while it is still open.
    QImage image = page->grab().toImage();
    const QImage popup = menu->grab().toImage();
    menu->hide();
    QPainter p(&image);
    // The menu's own shadow is the window manager's: a soft one stands in for it.
    for (int i = 6; i > 0; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 10));
        // Six rectangles, from 6 pixels beyond the menu down to 1, each almost transparent. They
        // overlap towards the menu, so the shadow is darkest at its edge. The size of the picture
        // is in device pixels and is divided by the ratio: 440 pixels at a ratio of 2 make 220 in
        // the painter's units.
        p.drawRoundedRect(
            QRectF(at.x() - i, at.y() - i / 2.0, popup.width() / popup.devicePixelRatio() + 2 * i,
                   popup.height() / popup.devicePixelRatio() + 2 * i),
            10, 10);
    }
    p.drawImage(at, popup);
    // Ends painting before the image is returned, since an image should not be passed on with a
    // painter still active on it.
    p.end();
    page->hide();
    return image;
}

// The full report: counts, a notice about a shortened file and a long list of errors, enough to
// show how the dialog deals with many lines.
ImportReportView structuresReport() {
    const AppLocalizations& l10n = AppLocalizations::current();
    ImportReportView view;
    view.title = l10n.twin(u"Import terminé", u"Import complete");
    view.summary = {
        QStringLiteral("18") + l10n.twin(u" structure(s) créée(s)", u" structure(s) created"),
        QStringLiteral("4") + l10n.twin(u" structure(s) mise(s) à jour", u" structure(s) updated")};
    view.notice = l10n.twin(u"Fichier limité aux ", u"File limited to the first ") +
                  QStringLiteral("200") + l10n.twin(u" premières lignes sur ", u" lines out of ") +
                  QStringLiteral("350");
    view.errorsHeading = l10n.twin(u"Lignes en erreur", u"Lines with errors");
    const QStringList messages = {
        QStringLiteral("Le code « DREN-ABJ-01 » existe déjà"),
        QStringLiteral("Type inconnu : « lycée »"),
        QStringLiteral("La région est obligatoire"),
        QStringLiteral("Latitude hors limites (91,2)"),
    };
    // Makes 34 errors. The line numbers run 4, 7, 10 and so on up to 33 * 3 + 4 = 103, and the
    // four messages are repeated in turn.
    for (int i = 0; i < 34; ++i) {
        view.errors.append({QString::number(i * 3 + 4), messages[i % messages.size()]});
    }
    return view;
}

// A report without errors. The second count is a plain "0", which shows that a zero is written out
// like the others.
ImportReportView cleanReport() {
    const AppLocalizations& l10n = AppLocalizations::current();
    ImportReportView view;
    view.title = l10n.twin(u"Import terminé", u"Import complete");
    view.summary = {
        QStringLiteral("12") + l10n.twin(u" enregistrement(s) créé(s)", u" record(s) created"),
        QStringLiteral("0") + l10n.twin(u" enregistrement(s) mis à jour", u" record(s) updated")};
    return view;
}

// The compact form: the title carries the count, there is no summary, and the list of errors is
// cut short.
ImportReportView equipmentReport() {
    const AppLocalizations& l10n = AppLocalizations::current();
    ImportReportView view;
    view.title = l10n.twin(u"Import terminé : ", u"Import complete: ") + QStringLiteral("9") +
                 l10n.twin(u" créé(s)", u" created");
    view.errorsHeading =
        QStringLiteral("7") + l10n.twin(u" ligne(s) en erreur :", u" error line(s):");
    for (int i = 0; i < 7; ++i) {
        view.errors.append({QString::number(i + 12), QStringLiteral("Numéro de série en double")});
    }
    // Five of the seven errors are listed, so moreText is left with 2 and gives "...et 2
    // autre(s)".
    view.shownErrors = 5;
    view.moreText = [&l10n](int more) {
        return l10n.twin(u"...et ", u"...and ") + QString::number(more) +
               l10n.twin(u" autre(s)", u" more");
    };
    view.showNoErrors = false;
    return view;
}

// Places the pictures in a row, aligned at the top, with 24 pixels around and between them. An
// empty list still gives a valid image of 24 by 48.
QImage sideBySide(const QList<QImage>& shots, bool dark) {
    int width = 24;
    int height = 0;
    for (const QImage& shot : shots) {
        width += shot.width() + 24;
        height = qMax(height, shot.height());
    }
    QImage sheet(width, height + 48, QImage::Format_ARGB32);
    sheet.fill(dark ? ColorScheme::dark().background : QColor(0x8A, 0x90, 0x96));
    QPainter p(&sheet);
    int x = 24;
    for (const QImage& shot : shots) {
        p.drawImage(x, 24, shot);
        x += shot.width() + 24;
    }
    return sheet;
}

QImage importReportSheet(bool dark) {
    QList<QImage> shots;
    for (const ImportReportView& view : {structuresReport(), equipmentReport(), cleanReport()}) {
        ImportReportDialog dialog(view);
        // show and not exec: a modal loop would wait for someone to close the dialog. The grabbed
        // image is a copy, so the dialog may go at the end of each round.
        dialog.show();
        QTest::qWait(60);
        shots << dialog.grab().toImage();
        dialog.hide();
    }
    return sideBySide(shots, dark);
}

// A detail page's content, as a feature would build it.
QWidget* siteContent() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    auto* hero = new ListPageHero(QStringLiteral("Lycée moderne de Cocody"));
    hero->setSubtitle(QStringLiteral("Établissement · DREN Abidjan 1"));
    column->addWidget(hero);
    auto* body = new QWidget;
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    for (const auto& [label, value] :
         {std::pair{"Code", "ETAB-ABJ-0142"}, std::pair{"Responsable", "Awa Traoré"},
          std::pair{"Téléphone", "+225 07 58 12 34 90"}}) {
        auto* row = new QHBoxLayout;
        // The table holds plain char text with accents, as in "Téléphone", so it has to be decoded
        // as UTF-8 and not as Latin-1.
        auto* name = new QLabel(QString::fromUtf8(label));
        name->setProperty("tone", QStringLiteral("muted"));
        row->addWidget(name);
        // Pushes the value to the right edge and leaves the label on the left.
        row->addStretch(1);
        row->addWidget(new QLabel(QString::fromUtf8(value)));
        lines->addLayout(row);
    }
    column->addWidget(new PremiumCard(body));
    column->addStretch(1);
    return content;
}

QWidget* detailSheet() {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    // Each state gets a frame of its own with the same texts and height, so the differences on the
    // sheet come from the state passed to render. The load function does nothing, so no frame
    // leaves its state by itself.
    const auto frame = [&l10n] {
        auto* f = new DetailFrame(l10n.twin(u"Structure introuvable", u"Structure not found"));
        f->setOnLoad([] {});
        f->setFixedHeight(340);
        return f;
    };
    // Each state in an outlined panel, so that the four read apart.
    const auto panel = [](QWidget* inside) {
        auto* box = new QFrame;
        box->setObjectName(QStringLiteral("galleryPanel"));
        // The rule names the object because QLabel is a QFrame as well: a bare QFrame rule would
        // draw a border around the labels inside. The colour is read now and written into the
        // style, so the sheet has to be built after the theme is applied.
        box->setStyleSheet(QStringLiteral("QFrame#galleryPanel { border: 1px solid %1;"
                                          " border-radius: 12px; }")
                               .arg(ThemeColors::of(inside).outlineVariant.name()));
        auto* layout = new QVBoxLayout(box);
        // One pixel on each side keeps the content from covering the border.
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(inside);
        return box;
    };
    auto* loading = frame();
    // The default state has not started, which is shown as loading and not as "not found".
    loading->render({});
    auto* error = frame();
    error->render({.started = true, .error = QStringLiteral("Pas de connexion internet")});
    auto* notFound = frame();
    // Started, with no error and no item: this combination is what means "not found".
    notFound->render({.started = true});
    auto* content = frame();
    content->setContent(siteContent());
    // The content is set beforehand; hasItem is what makes the frame show it.
    content->render({.started = true, .hasItem = true});
    grid->addWidget(caption(l10n.twin(u"Chargement", u"Loading")), 0, 0);
    grid->addWidget(panel(loading), 1, 0);
    grid->addWidget(caption(l10n.twin(u"Erreur", u"Error")), 0, 1);
    grid->addWidget(panel(error), 1, 1);
    grid->addWidget(caption(l10n.twin(u"Introuvable", u"Not found")), 2, 0);
    grid->addWidget(panel(notFound), 3, 0);
    grid->addWidget(caption(l10n.twin(u"Contenu", u"Content")), 2, 1);
    grid->addWidget(panel(content), 3, 1);
    return sheet;
}

// A form after a refused submit: the rules' messages and one of the server's under their fields.
QWidget* formSheet() {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* sheet = new QWidget;
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(32, 24, 32, 24);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(14);
    auto* title = new QLabel(l10n.twin(u"Nouvelle structure", u"New structure"));
    title->setProperty("textStyle", QStringLiteral("titleMedium"));
    column->addWidget(title);
    // Belongs to the sheet, so it lives as long as the fields bound to it.
    auto* model = new FormModel(sheet);
    const auto line = [](const QString& text) {
        auto* edit = new QLineEdit;
        edit->setText(text);
        return edit;
    };
    auto* name = new FormField(l10n.twin(u"Nom *", u"Name *"), line(QString()));
    // Breaks the pattern twice, with small letters and a space, but is not empty. The message is
    // therefore the one about the pattern and not the one about the missing code.
    auto* code = new FormField(QStringLiteral("Code *"), line(QStringLiteral("abj 12")));
    auto* email =
        new FormField(QStringLiteral("Email"), line(QStringLiteral("direction@lycee-cocody.ci")));
    auto* regions = new QComboBox;
    regions->addItem(QStringLiteral("Abidjan 1"), 1);
    regions->addItem(QStringLiteral("Bouaké"), 2);
    regions->setPlaceholderText(l10n.twin(u"Choisir une région", u"Choose a region"));
    // A combo box selects its first item by itself when items are added to an empty one. Index -1
    // undoes that, so the placeholder shows and the required rule fails.
    regions->setCurrentIndex(-1);
    auto* region = new FormField(l10n.twin(u"Région *", u"Region *"), regions);
    auto* notes = new QPlainTextEdit(QStringLiteral("Établissement secondaire général."));
    notes->setFixedHeight(72);
    auto* description = new FormField(QStringLiteral("Description"), notes);
    auto* opened = new FormField(l10n.twin(u"Date d'ouverture", u"Opening date"),
                                 new QDateEdit(QDate(2019, 9, 2)));
    // The cast relies on the editor being the QDateEdit passed in just above; if that widget is
    // changed, this line has to change too.
    static_cast<QDateEdit*>(opened->editor())->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Fields stay at the top of the row when their neighbour grows by an error message; centred,
    // their input boxes would no longer line up.
    row->addWidget(name, 2, Qt::AlignTop);
    row->addWidget(code, 1, Qt::AlignTop);
    column->addLayout(row);
    column->addWidget(email);
    auto* second = new QHBoxLayout;
    second->setSpacing(12);
    second->addWidget(region, 1, Qt::AlignTop);
    second->addWidget(opened, 1, Qt::AlignTop);
    column->addLayout(second);
    column->addWidget(description);
    auto* submit = new QPushButton(l10n.twin(u"Enregistrer", u"Save"));
    column->addWidget(submit);
    model->bind(QStringLiteral("nom"), name,
                {FormRules::required(l10n.twin(u"Le nom est requis", u"Name is required"))});
    model->bind(QStringLiteral("code"), code,
                {FormRules::required(l10n.twin(u"Le code est requis", u"Code is required")),
                 FormRules::pattern(QRegularExpression(QStringLiteral("[A-Z0-9-]+")),
                                    l10n.twin(u"Majuscules, chiffres et tirets seulement",
                                              u"Capitals, digits and dashes only"))});
    // Bound without rules, so it passes the check below. The name is still needed: it is the key
    // under which the server's message finds its field.
    model->bind(QStringLiteral("email"), email);
    model->bind(QStringLiteral("region_id"), region,
                {FormRules::required(l10n.twin(u"La région est requise", u"Region is required"))});
    model->bind(QStringLiteral("description"), description,
                {FormRules::maxLength(500, QStringLiteral("500"))});
    // The rules run first, as on a real submit, and put messages under name, code and region. The
    // description is far below 500 characters and stays clean. The server's message for "email" is
    // added afterwards.
    model->validate();
    model->showServerErrors(
        ValidationFailure(QStringLiteral("Données invalides"),
                          {{QStringLiteral("email"),
                            {l10n.twin(u"Cette adresse e-mail est déjà utilisée.",
                                       u"This e-mail address is already in use.")}}}));
    outer->addWidget(new PremiumCard(body));
    outer->addStretch(1);
    return sheet;
}

// The pointer over the second item of a list, for its hovered look.
void hoverList(QWidget* sheet) {
    // The sheet may be the list itself or a page that contains one, so both are tried. Sheets
    // without a list, or with fewer than two rows, are left alone, which lets shoot call this for
    // each sheet.
    auto* list = qobject_cast<ListContent*>(sheet);
    if (!list) {
        list = sheet->findChild<ListContent*>();
    }
    if (!list || list->model()->size() < 2) {
        return;
    }
    // Row 1 is the second person and column 3 the e-mail, counted after the check box, the name
    // and the contact. A plain text cell is aimed at, so no button or toggle takes the hover.
    const QModelIndex second = list->model()->index(1, 3);
    if (list->isDesktop()) {
        QWidget* viewport = list->table()->viewport();
        // Goes to the corner first, so that the second move is a real change of position inside
        // the viewport wherever the pointer was before.
        QTest::mouseMove(viewport, QPoint(2, 2));
        QTest::mouseMove(viewport, list->table()->visualRect(second).center());
    } else {
        QWidget* viewport = list->cards()->viewport();
        const QRect card = list->cards()->visualRect(list->model()->index(1, 0));
        QTest::mouseMove(viewport, QPoint(2, 2));
        // Aims below the centre by a quarter of the height, 41 pixels on a card 164 high, and so
        // three quarters of the way down.
        QTest::mouseMove(viewport, card.center() + QPoint(0, card.height() / 4));
    }
    QTest::qWait(20);
}

// Shows the widget at the given size, lets it settle and returns its picture. A height of 0 or
// less means "as high as the content needs". The widget is hidden afterwards and stays with the
// caller.
QImage shoot(QWidget* sheet, QSize size) {
    if (size.height() <= 0) {
        // heightForWidth gives -1 when the layout does not depend on the width; the size hint is
        // used then.
        const int fitted = sheet->heightForWidth(size.width());
        size.setHeight(fitted > 0 ? fitted : sheet->sizeHint().height());
    }
    sheet->resize(size);
    sheet->show();
    sheet->activateWindow();
    (void)QTest::qWaitForWindowActive(sheet);
    // Let entrances finish and the glow settle at a flattering angle.
    QTest::qWait(1300);
    for (auto* glow : sheet->findChildren<HeroGlowBorder*>()) {
        glow->setProgress(0.12);
    }
    // After the wait, so that entrance animations have ended and the rows no longer move under the
    // pointer.
    hoverList(sheet);
    QTest::qWait(10);
    QImage image = sheet->grab().toImage();
    sheet->hide();
    return image;
}

// Writes each sheet once per theme and prints the paths. Every sheet is built, photographed and
// destroyed in its own block before the next one, so no widget of one theme is left when the other
// is applied.
int writeShots(const QString& folder) {
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        // Before any sheet is built, because some colours, such as the panel borders of the detail
        // sheet, are read once during building.
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
        const auto save = [&](const char* name, const QImage& image) {
            const QString path = folder + QLatin1Char('/') + QLatin1String(name) + suffix;
            image.save(path);
            std::printf("%s\n", qPrintable(path));
        };
        {
            std::unique_ptr<QWidget> page(userListPage(4));
            save("list-desktop", shoot(page.get(), {1280, 860}));
        }
        {
            std::unique_ptr<QWidget> page(userListPage(1));
            save("list-narrow", shoot(page.get(), {720, 1100}));
        }
        for (const bool wide : {true, false}) {
            // Declared before the list, so it is destroyed after it; the list's model keeps a
            // pointer to it.
            ListSelection selection;
            selection.select(3);
            selection.select(5);
            std::unique_ptr<ListContent> list(peopleList(&selection));
            // Sets the form by hand, so that the table and the cards can each be photographed
            // without a page around them.
            list->setDesktop(wide);
            save(wide ? "list-table" : "list-cards",
                 shoot(list.get(), wide ? QSize(1360, 620) : QSize(760, 760)));
        }
        {
            std::unique_ptr<QWidget> page(userListPage(1));
            // Holds because userListPage returns a ListPageScaffold; the pointer was merely stored
            // as a QWidget.
            auto* scaffold = static_cast<ListPageScaffold*>(page.get());
            scaffold->setBodyState({.error = QStringLiteral("Pas de connexion internet")});
            scaffold->setOnRetry([] {});
            save("list-error", shoot(page.get(), {1000, 760}));
        }
        {
            // A phone-narrow window: no icon box under 380 pixels, the spinner while loading.
            std::unique_ptr<QWidget> page(userListPage(1, true));
            static_cast<ListPageScaffold*>(page.get())->setBodyState({.isLoading = true});
            save("list-loading-narrow", shoot(page.get(), {380, 760}));
        }
        {
            std::unique_ptr<QWidget> hero(new ListPageHero(QStringLiteral("Magasins")));
            auto* h = static_cast<ListPageHero*>(hero.get());
            h->setSubtitle(
                QStringLiteral("Stocks par magasin, articles sous le seuil d'alerte et "
                               "mouvements récents de tous les magasins de la région"));
            h->setOnBack([] {});
            h->setStats({{AppIcons::icon(AppIcon::folder, {}), "magasins", "12"},
                         {AppIcons::icon(AppIcon::inbox, {}), "articles", "1 284"}});
            auto* add = heroButton(QStringLiteral("Nouveau"), AppIcon::add);
            h->setActions(add);
            // Height 0 lets shoot work out the height, which matters here: at 420 pixels the long
            // subtitle may need several lines.
            save("hero-narrow", shoot(hero.get(), {420, 0}));
        }
        {
            std::unique_ptr<QWidget> sheet(statesSheet());
            save("states", shoot(sheet.get(), {1280, 0}));
        }
        {
            std::unique_ptr<QWidget> sheet(cardsSheet());
            save("cards", shoot(sheet.get(), {1280, 1060}));
        }
        // Builds and photographs its dialogs by itself, so it does not go through shoot.
        save("dialog", dialogSheet(dark));
        {
            std::unique_ptr<QWidget> page(kitListPage(nullptr));
            save("kit-list", shoot(page.get(), {1280, 860}));
        }
        {
            ExportMenuButton* button = nullptr;
            // The button filled in here belongs to the page and must not be used after this block.
            std::unique_ptr<QWidget> page(kitListPage(&button));
            save("kit-export-menu", shootWithMenu(page.get(), button, {1280, 520}));
        }
        save("kit-import-report", importReportSheet(dark));
        {
            std::unique_ptr<QWidget> sheet(detailSheet());
            save("kit-detail", shoot(sheet.get(), {1280, 0}));
        }
        {
            std::unique_ptr<QWidget> sheet(formSheet());
            save("kit-form", shoot(sheet.get(), {760, 0}));
        }
    }
    return 0;
}

class GalleryWindow : public QScrollArea {
  public:
    GalleryWindow() {
        // Lets the page take the window's width; the scroll bar then deals with the height.
        setWidgetResizable(true);
        rebuild();
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F5) {
            dark_ = !dark_;
            AppTheme::apply(dark_ ? AppTheme::darkTheme() : AppTheme::lightTheme());
            // Building everything again is needed because colours read while a sheet was built
            // would otherwise stay those of the old theme.
            rebuild();
            return;
        }
        // Passes other keys on, so the arrow and page keys still scroll.
        QScrollArea::keyPressEvent(event);
    }

  private:
    void rebuild() {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        auto* list = userListPage(2);
        // The list page can shrink to fit, so in a column with other sheets it needs a minimum
        // height to keep its rows visible.
        list->setMinimumHeight(820);
        column->addWidget(list);
        column->addWidget(statesSheet());
        column->addWidget(cardsSheet());
        // The scroll area owns its widget and deletes the previous page at this point, so pointers
        // into the old page must not be kept across a rebuild.
        setWidget(page);
    }

    // Has to start as false because main applies the light theme before it creates the window.
    bool dark_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Loaded before the theme is applied and before any widget exists, so that the first layout
    // already measures text with these fonts.
    AppFonts::load();
    AppTheme::apply(AppTheme::lightTheme());
    const QStringList args = QCoreApplication::arguments();
    const qsizetype shots = args.indexOf(QStringLiteral("--shots"));
    if (shots >= 0) {
        // With "--shots" as the last argument there is no folder, and value gives "gallery"
        // instead. app.exec is not needed on this path, since the waits inside run the event loop.
        return writeShots(args.value(shots + 1, QStringLiteral("gallery")));
    }
    GalleryWindow window;
    window.resize(1280, 900);
    window.show();
    return app.exec();
}
