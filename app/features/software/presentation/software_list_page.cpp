#include "features/software/presentation/software_list_page.h"

#include "core/router/navigator.h"
#include "core/theme/tone_colours.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/software/domain/software_abilities.h"
#include "features/software/presentation/software_card.h"
#include "features/software/presentation/software_glyphs.h"
#include "features/software/software_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"
#include "shared/components/flow_layout.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/kit/write_run.h"
#include "shared/premium/premium_empty_state.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor kBrand(0x0B, 0x6E, 0x4F);
const QColor kListOrange(0xF7, 0x7F, 0x00);
const QColor kPinned(0x1E, 0x8E, 0x5A);
constexpr int kCardWidth = 440;

QWidget* sectionHeader(const QIcon& icon, const QColor& colour, const QString& title,
                       std::optional<int> count) {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("softwareSection"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* tile = new QLabel;
    tile->setFixedSize(32, 32);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(icon.pixmap(QSize(18, 18), header->devicePixelRatioF()));
    tile->setStyleSheet(QStringLiteral("QLabel { background: rgba(%1,%2,%3,18);"
                                       " border-radius: 8px; }")
                            .arg(colour.red())
                            .arg(colour.green())
                            .arg(colour.blue()));
    row->addWidget(tile);
    auto* label = new QLabel(title);
    label->setObjectName(QStringLiteral("softwareSectionTitle"));
    label->setStyleSheet(QStringLiteral("QLabel { font-size: 13pt; font-weight: 700; }"));
    row->addWidget(label);
    if (count) {
        auto* badge = new QLabel(QString::number(*count));
        badge->setObjectName(QStringLiteral("softwareSectionCount"));
        badge->setStyleSheet(QStringLiteral(
            "QLabel { background: palette(midlight); color: palette(placeholder-text);"
            " border-radius: 9px; padding: 1px 8px; font-size: 8pt; }"));
        row->addWidget(badge);
    }
    row->addStretch();
    return header;
}

}  // namespace

bool SoftwareListPage::matches(const Software& software, const QString& query) {
    if (query.isEmpty()) {
        return true;
    }
    return software.nom.toLower().contains(query) ||
           software.description.value_or(QString()).toLower().contains(query);
}

QList<SoftwareListPage::Section> SoftwareListPage::sectionsOf(const QList<Software>& softwares,
                                                              const QString& query) {
    QList<Section> sections;
    Section pinned;
    QList<Software> rest;
    for (const Software& s : softwares) {
        if (!matches(s, query)) {
            continue;
        }
        (s.enTete ? pinned.entries : rest).append(s);
    }
    if (!pinned.entries.isEmpty()) {
        sections.append(pinned);
    }
    for (const CodedValue<SoftwareCategory>& row : softwareCategories) {
        const SoftwareCategory category = row.value;
        Section section{category, {}};
        for (const Software& s : rest) {
            if (s.categorie == category) {
                section.entries.append(s);
            }
        }
        if (!section.entries.isEmpty()) {
            sections.append(section);
        }
    }
    return sections;
}

SoftwareListPage::SoftwareListPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("softwareListPage"));
    confirm_ = askConfirmation;
    openUrl_ = [](const QUrl& url) {
        QDesktopServices::openUrl(url);
    };
    if (deps_.session) {
        session_ = deps_.session->currentSession();
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new ListPageScaffold(l10n().twin(u"Logiciels", u"Software"));
    layout->addWidget(scaffold_);
    buildHero();
    scaffold_->setFilterBar(buildSearch());
    empty_ = new PremiumEmptyState(
        PremiumEmptyStateType::empty, SoftwareGlyphs::icon(SoftwareGlyph::apps, Qt::black),
        l10n().twin(u"Aucun logiciel disponible", u"No software available"),
        l10n().twin(u"Rechercher un logiciel...", u"Search for software..."));
    scaffold_->setEmptyState(empty_);
    scaffold_->setContentBuilder([this](bool desktop) { return buildContent(desktop); });
    scaffold_->setOnRetry([this] { deps_.softwares->loadSoftwares(); });

    deps_.softwares->listen(this, [this](const SoftwareState&) { render(); });
    if (deps_.session) {
        deps_.session->listenSession(this, [this](const std::optional<UserSession>& session) {
            session_ = session;
            addButton_->parentWidget()->setVisible(mayManage());
            render();
        });
    }
    addButton_->parentWidget()->setVisible(mayManage());
    render();
    // Every visit loads again; the list of an earlier visit stays shown meanwhile.
    QPointer<SoftwareListPage> guard(this);
    QTimer::singleShot(0, this, [guard] {
        if (guard) {
            guard->deps_.softwares->loadSoftwares();
        }
    });
}

SoftwareListPage::~SoftwareListPage() = default;

void SoftwareListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Below the desktop width the add action is its icon alone (its tooltip names it).
    const bool desktop = ListPageScaffold::isDesktopWidth(event->size().width());
    addButton_->setText(desktop ? l10n().twin(u"Ajouter un logiciel", u"Add software") : QString());
}

bool SoftwareListPage::mayManage() const {
    return session_ && session_->may(SoftwareAbility::manage);
}

void SoftwareListPage::buildHero() {
    scaffold_->setSubtitle(
        l10n().twin(u"Centre de téléchargement des outils IT", u"IT tools download center"));
    scaffold_->setLeadingIcon(SoftwareGlyphs::icon(SoftwareGlyph::apps, kBrand));
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    const QString add = l10n().twin(u"Ajouter un logiciel", u"Add software");
    addButton_ = new QPushButton(AppIcons::icon(AppIcon::add, Qt::white), add);
    addButton_->setObjectName(QStringLiteral("addSoftwareButton"));
    addButton_->setToolTip(add);
    addButton_->setCursor(Qt::PointingHandCursor);
    addButton_->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                       " border-radius: 10px; min-height: 40px; padding: 0 16px;"
                       " font-weight: 600; }"
                       "QPushButton:hover { background-color: %2; }")
            .arg(kListOrange.name(), kListOrange.lighter(110).name()));
    connect(addButton_, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    row->addWidget(addButton_);
    scaffold_->setActions(actions);
}

QWidget* SoftwareListPage::buildSearch() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("softwareSearch"));
    search_->setPlaceholderText(
        l10n().twin(u"Rechercher un logiciel...", u"Search for software..."));
    search_->addAction(AppIcons::icon(AppIcon::search, QColor(0x60, 0x6B, 0x78)),
                       QLineEdit::LeadingPosition);
    search_->setClearButtonEnabled(true);
    search_->setMinimumHeight(40);
    row->addWidget(search_);
    // The catalogue is all here: every change filters at once, no pause.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        query_ = text.toLower();
        render();
    });
    // The scaffold's bar area gives the side margins the hero has.
    row->setContentsMargins(0, 8, 0, 12);
    return bar;
}

QWidget* SoftwareListPage::buildContent(bool desktop) {
    desktop_ = desktop;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("softwareScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    const int side = desktop ? 32 : 16;
    column->setContentsMargins(side, 16, side, 32);
    column->setSpacing(0);
    scroll->setWidget(inner);
    sections_ = inner;
    built_ = false;
    QTimer::singleShot(0, this, [this] { renderSections(); });
    return scroll;
}

void SoftwareListPage::render() {
    const SoftwareState& s = deps_.softwares->state();
    ListBodyState body;
    body.isLoading = s.isLoading && s.softwares.isEmpty();
    if (s.errorMessage && s.softwares.isEmpty()) {
        body.error = *s.errorMessage;
    }
    const QList<Section> sections = sectionsOf(s.softwares, query_);
    body.isEmpty = sections.isEmpty();
    empty_->titleText()->setText(
        query_.isEmpty() ? l10n().twin(u"Aucun logiciel disponible", u"No software available")
                         : l10n().twin(u"Aucun résultat pour « ", u"No result for \"") +
                               search_->text() + l10n().twin(u" »", u"\""));
    scaffold_->setBodyState(body);
    renderSections();
}

void SoftwareListPage::renderSections() {
    if (!sections_) {
        return;
    }
    const QList<Section> sections = sectionsOf(deps_.softwares->state().softwares, query_);
    const bool manage = mayManage();
    if (built_ && sections == shown_ && manage == shownManage_) {
        return;
    }
    built_ = true;
    shown_ = sections;
    shownManage_ = manage;
    auto* column = static_cast<QVBoxLayout*>(sections_->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            delete widget;
        }
        delete item;
    }
    QPointer<SoftwareListPage> self(this);
    for (const Section& section : sections) {
        if (section.category) {
            const QColor colour = ToneColours::of(softwareCategories.tone(*section.category));
            column->addWidget(sectionHeader(SoftwareGlyphs::icon(SoftwareGlyph::folder, colour),
                                            colour, softwareCategories.label(*section.category),
                                            static_cast<int>(section.entries.size())));
        } else {
            column->addWidget(sectionHeader(SoftwareGlyphs::icon(SoftwareGlyph::rocket, kPinned),
                                            kPinned, QStringLiteral("KORVANE"), std::nullopt));
        }
        column->addSpacing(8);
        auto* grid = new QWidget;
        if (desktop_) {
            auto* flow = new FlowLayout(grid, 16, 16);
            flow->setContentsMargins(0, 0, 0, 0);
            flow->setLineAlignment(Qt::AlignTop);
        } else {
            auto* list = new QVBoxLayout(grid);
            list->setContentsMargins(0, 0, 0, 0);
            list->setSpacing(12);
        }
        for (const Software& entry : section.entries) {
            SoftwareCard::Actions actions;
            if (manage) {
                actions.onEdit = [self, entry] {
                    if (self) {
                        self->openForm(entry);
                    }
                };
                actions.onDelete = [self, entry] {
                    if (self) {
                        self->confirmDelete(entry);
                    }
                };
            }
            actions.openUrl = [self](const QUrl& url) {
                if (self && self->openUrl_) {
                    self->openUrl_(url);
                }
            };
            actions.notice = [self](const QString& text) {
                if (self) {
                    self->notice(text, true);
                }
            };
            auto* card = new SoftwareCard(entry, manage, std::move(actions));
            if (desktop_) {
                card->setFixedWidth(kCardWidth);
            }
            grid->layout()->addWidget(card);
        }
        column->addWidget(grid);
        column->addSpacing(24);
    }
    column->addStretch();
}

QList<SoftwareCard*> SoftwareListPage::cards() const {
    return sections_ ? sections_->findChildren<SoftwareCard*>() : QList<SoftwareCard*>();
}

QList<QPair<QString, QString>> SoftwareListPage::sectionHeaders() const {
    QList<QPair<QString, QString>> out;
    if (!sections_) {
        return out;
    }
    for (QWidget* header : sections_->findChildren<QWidget*>(QStringLiteral("softwareSection"))) {
        auto* title = header->findChild<QLabel*>(QStringLiteral("softwareSectionTitle"));
        auto* count = header->findChild<QLabel*>(QStringLiteral("softwareSectionCount"));
        out.append({title ? title->text() : QString(), count ? count->text() : QString()});
    }
    return out;
}

void SoftwareListPage::notice(const QString& text, bool error) {
    if (deps_.snackBars) {
        deps_.snackBars->showSnackBar(text, error ? SnackBarKind::error : SnackBarKind::success);
    }
}

void SoftwareListPage::queuedNotice(const QString& text) {
    if (deps_.snackBars) {
        deps_.snackBars->showSnackBar(text, SnackBarKind::info);
    }
}

void SoftwareListPage::openForm(std::optional<Software> software) {
    if (!deps_.navigator) {
        return;
    }
    deps_.navigator->push(SoftwarePaths::create(), software ? std::any(*software) : std::any());
}

void SoftwareListPage::confirmDelete(const Software& software) {
    runDelete(software);
}

QCoro::Task<void> SoftwareListPage::runDelete(Software software) {
    if (!software.id) {
        co_return;
    }
    QPointer<SoftwareListPage> self(this);
    const ConfirmQuestion question{
        l10n().twin(u"Supprimer le logiciel", u"Delete software"),
        l10n().twin(u"Voulez-vous vraiment supprimer « ", u"Do you really want to delete \"") +
            software.nom + l10n().twin(u" » ?", u"\"?"),
        l10n().twin(u"Supprimer", u"Delete")};
    const ConfirmSeam confirm = confirm_;
    const bool yes = co_await confirm(this, question);
    if (!self || !yes) {
        co_return;
    }
    const std::shared_ptr<SoftwareNotifier> softwares = deps_.softwares;
    const Result<void> deleted = co_await softwares->deleteSoftware(*software.id);
    if (!self) {
        co_return;
    }
    switch (writeEnding(deleted)) {
        case WriteEnding::stored:
            self->notice(l10n().twin(u"Logiciel supprimé", u"Software deleted"), false);
            break;
        case WriteEnding::queued:
            // Sent when the connection comes back: the queue's notice, not a failure.
            self->queuedNotice(deleted.error().message());
            break;
        case WriteEnding::refused: {
            const QString text = deleted.error().message();
            self->notice(text.isEmpty()
                             ? l10n().twin(u"Erreur lors de la suppression", u"Delete failed")
                             : text,
                         true);
            break;
        }
    }
}
