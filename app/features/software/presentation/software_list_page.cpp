#include "features/software/presentation/software_list_page.h"

#include "core/router/navigator.h"
#include "core/theme/tone_colours.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/software/domain/software_abilities.h"
#include "features/software/presentation/software_card.h"
#include "features/software/presentation/software_glyphs.h"
#include "features/software/software_paths.h"
#include "shared/components/badge_view.h"
#include "shared/components/clamped_text.h"
#include "shared/components/flow_layout.h"
#include "shared/components/icon_tile.h"
#include "shared/components/styled_label.h"
#include "shared/premium/premium_empty_state.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kSoftwareCardWidth = 440;

// A section's title row: its icon on a light tint of its colour, the title, and its count.
QWidget* softwareSectionHeader(const QIcon& icon, const QColor& colour, const QString& title,
                               std::optional<int> count) {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("softwareSection"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* tile = new IconTile(icon, 32, 8, 18);
    QColor tint = colour;
    tint.setAlpha(18);
    tile->setColors(tint, colour);
    row->addWidget(tile);
    QLabel* label = StyledLabel::text(title, "titleMedium");
    label->setObjectName(QStringLiteral("softwareSectionTitle"));
    row->addWidget(label);
    if (count) {
        auto* badge = new BadgeView({QString::number(*count), colour});
        badge->setObjectName(QStringLiteral("softwareSectionCount"));
        row->addWidget(badge);
    }
    row->addStretch();
    return header;
}

}  // namespace

bool SoftwareListPage::matches(const Software& software, const QString& query) {
    return query.isEmpty() || software.nom.toLower().contains(query) ||
           software.description.value_or(QString()).toLower().contains(query);
}

QList<SoftwareListPage::Section> SoftwareListPage::sectionsOf(const QList<Software>& softwares,
                                                              const QString& query) {
    QList<Section> sections{Section{}};
    for (const CodedValue<SoftwareCategory>& row : softwareCategories) {
        sections.append(Section{row.value, {}});
    }
    for (const Software& s : softwares) {
        if (!matches(s, query)) {
            continue;
        }
        for (Section& section : sections) {
            if (s.enTete ? !section.category : section.category == s.categorie) {
                section.entries.append(s);
                break;
            }
        }
    }
    sections.removeIf([](const Section& section) { return section.entries.isEmpty(); });
    return sections;
}

SoftwareListPage::SoftwareListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<Software>(parent), deps_(std::move(dependencies)) {
    openUrl_ = [](const QUrl& url) {
        QDesktopServices::openUrl(url);
    };
    const std::shared_ptr<SoftwareNotifier> softwares = deps_.softwares;
    const QString manage = permissionOf(SoftwareAbility::manage).toString();

    ListScreenSpec<Software> spec;
    spec.objectName = QStringLiteral("softwareListPage");
    spec.title = l10n().twin(u"Logiciels", u"Software");
    spec.subtitle =
        l10n().twin(u"Centre de téléchargement des outils IT", u"IT tools download center");
    spec.icon = [](const QColor& colour) {
        return SoftwareGlyphs::icon(SoftwareGlyph::apps, colour);
    };
    spec.create = {l10n().twin(u"Ajouter un logiciel", u"Add software"),
                   QStringLiteral("addSoftwareButton"), manage, [this] {
                       openForm(std::nullopt);
                   }};
    spec.searchHint = l10n().twin(u"Rechercher un logiciel...", u"Search for software...");
    // The catalogue is all here: every change filters at once.
    spec.searchPause = std::chrono::milliseconds(0);
    spec.emptyText = spec.searchHint;
    if (deps_.snackBars) {
        spec.notice = noticeThrough(deps_.snackBars, SnackBarKind::success, SnackBarKind::error);
        spec.queuedNotice = queuedNoticeThrough(deps_.snackBars, SnackBarKind::info);
    }
    spec.abilities = abilitiesOf(deps_.session);
    spec.feed = feed();
    spec.key = [](const Software& s) {
        return ListKey(s.id.value_or(0));
    };
    spec.view = ListScreenView<Software>{[this](bool desktop) { return makeSections(desktop); },
                                         [this](const QList<Software>& shown) {
                                             showSections(shown);
                                         }};
    spec.deletion = ListScreenDeletion<Software>{
        [](const Software& s) {
            return ConfirmQuestion{l10n().twin(u"Supprimer le logiciel", u"Delete software"),
                                   l10n().twin(u"Voulez-vous vraiment supprimer « ",
                                               u"Do you really want to delete \"") +
                                       s.nom + l10n().twin(u" » ?", u"\"?"),
                                   l10n().twin(u"Supprimer", u"Delete")};
        },
        [softwares](const Software& s) { return softwares->deleteSoftware(*s.id); },
        l10n().twin(u"Logiciel supprimé", u"Software deleted"),
        false,
        l10n().twin(u"Erreur lors de la suppression", u"Delete failed"),
        [](const Software& s) {
            return s.id.has_value();
        }};
    build(std::move(spec));
}

ListFeed<Software> SoftwareListPage::feed() {
    const std::shared_ptr<SoftwareNotifier> softwares = deps_.softwares;
    ListFeed<Software> feed;
    feed.items = [this, softwares] {
        const QString query = typed_.toLower();
        QList<Software> shown;
        for (const Software& s : softwares->state().softwares) {
            if (matches(s, query)) {
                shown.append(s);
            }
        }
        return shown;
    };
    feed.status = [this, softwares] {
        const SoftwareState& s = softwares->state();
        ListFeedStatus status;
        status.isLoading = s.isLoading;
        status.error = s.errorMessage;
        status.search = typed_;
        return status;
    };
    feed.listen = [softwares](QObject* context, std::function<void()> changed) {
        softwares->listen(context, [changed](const SoftwareState&) { changed(); });
    };
    // Every visit loads again; the list of an earlier visit stays shown meanwhile.
    feed.load = [softwares] {
        softwares->loadSoftwares();
    };
    feed.search = [this](const QString& text) {
        typed_ = text;
        showItems();
    };
    return feed;
}

void SoftwareListPage::showItems() {
    emptyState()->titleText()->setText(
        typed_.isEmpty() ? l10n().twin(u"Aucun logiciel disponible", u"No software available")
                         : l10n().twin(u"Aucun résultat pour « ", u"No result for \"") + typed_ +
                               l10n().twin(u" »", u"\""));
    ListScreen<Software>::showItems();
}

QWidget* SoftwareListPage::makeSections(bool desktop) {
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
    return scroll;
}

void SoftwareListPage::showSections(const QList<Software>& shown) {
    const QList<Section> sections = sectionsOf(shown, QString());
    const bool manage = may(permissionOf(SoftwareAbility::manage).toString());
    if (!sections_ || (built_ && sections == shown_ && manage == shownManage_)) {
        return;
    }
    built_ = true;
    shown_ = sections;
    shownManage_ = manage;
    auto* column = static_cast<QVBoxLayout*>(sections_->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QPointer<SoftwareListPage> self(this);
    for (const Section& section : sections) {
        const QColor colour = ToneColours::of(
            section.category ? softwareCategories.tone(*section.category) : Tone::success);
        column->addWidget(
            section.category
                ? softwareSectionHeader(SoftwareGlyphs::icon(SoftwareGlyph::folder, colour), colour,
                                        softwareCategories.label(*section.category),
                                        static_cast<int>(section.entries.size()))
                : softwareSectionHeader(SoftwareGlyphs::icon(SoftwareGlyph::rocket, colour), colour,
                                        QStringLiteral("KORVANE"), std::nullopt));
        column->addSpacing(8);
        auto* grid = new QWidget;
        QLayout* cards = nullptr;
        if (desktop_) {
            auto* flow = new FlowLayout(grid, 16, 16);
            flow->setLineAlignment(Qt::AlignTop);
            cards = flow;
        } else {
            cards = new QVBoxLayout(grid);
        }
        cards->setContentsMargins(0, 0, 0, 0);
        if (!desktop_) {
            cards->setSpacing(12);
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
                        self->removeItem(entry);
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
                card->setFixedWidth(kSoftwareCardWidth);
            }
            cards->addWidget(card);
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
        auto* count = header->findChild<BadgeView*>(QStringLiteral("softwareSectionCount"));
        out.append({title ? title->text() : QString(), count ? count->chip().text : QString()});
    }
    return out;
}

void SoftwareListPage::openForm(std::optional<Software> software) {
    if (deps_.navigator) {
        deps_.navigator->push(SoftwarePaths::create(), software ? std::any(*software) : std::any());
    }
}
