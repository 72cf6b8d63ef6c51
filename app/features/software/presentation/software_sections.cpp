/*
 * Sorts catalogue entries into sections and draws them as one scrolling column of headers and
 * cards. showEntries groups the entries, compares the result with what is on screen, and only on a
 * difference empties the column and fills it again. Headers are read back from the widgets
 * themselves by object name, so the names given when a header is built and those searched for
 * later must change together.
 */
#include "features/software/presentation/software_sections.h"

#include "core/theme/tone_colours.h"
#include "features/software/presentation/software_glyphs.h"
#include "shared/components/badge_view.h"
#include "shared/components/flow_layout.h"
#include "shared/components/icon_tile.h"
#include "shared/components/styled_label.h"

#include <QHBoxLayout>
#include <QLabel>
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
    // Alpha runs to 255, so 18 leaves about 7% of the colour behind the icon.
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

// An absent description counts as empty text, so it can match only an empty query, which accepts
// every entry anyway.
bool SoftwareSections::matches(const Software& software, const QString& query) {
    return query.isEmpty() || software.nom.toLower().contains(query) ||
           software.description.value_or(QString()).toLower().contains(query);
}

QList<SoftwareSections::Section> SoftwareSections::sectionsOf(const QList<Software>& softwares,
                                                              const QString& query) {
    // Starts with the section without a category, for pinned entries, then adds one per row of the
    // category table. Laying all of them out first makes the table decide their order, not the
    // entries.
    QList<Section> sections{Section{}};
    for (const CodedValue<SoftwareCategory>& row : softwareCategories) {
        sections.append(Section{row.value, {}});
    }
    for (const Software& s : softwares) {
        if (!matches(s, query)) {
            continue;
        }
        for (Section& section : sections) {
            // A pinned entry goes to the section without a category whatever its own category is,
            // and the break keeps it from being placed twice. It therefore adds nothing to its
            // category's count.
            if (s.enTete ? !section.category : section.category == s.categorie) {
                section.entries.append(s);
                break;
            }
        }
    }
    sections.removeIf([](const Section& section) { return section.entries.isEmpty(); });
    return sections;
}

SoftwareSections::SoftwareSections(bool desktop, CardActions actions, QWidget* parent)
    : QScrollArea(parent), desktop_(desktop), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("softwareScroll"));
    // The inner widget follows the width of the view, which lets the cards wrap instead of running
    // off the side, where no scroll bar is offered.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    column_ = new QVBoxLayout(inner);
    const int side = desktop ? 32 : 16;
    column_->setContentsMargins(side, 16, side, 32);
    column_->setSpacing(0);
    setWidget(inner);
}

void SoftwareSections::showEntries(const QList<Software>& entries, bool manage) {
    // The empty query lets every entry through: the caller has already filtered them.
    const QList<Section> sections = sectionsOf(entries, QString());
    // Equal content keeps the existing widgets. The built flag covers the first call: no entries
    // and no right to manage would equal the members' initial values, and the column would never
    // be filled.
    if (built_ && sections == shown_ && manage == shownManage_) {
        return;
    }
    built_ = true;
    shown_ = sections;
    shownManage_ = manage;
    // takeAt gives up the item, and deleting an item does not delete its widget, so both are
    // deleted here. Spacings and stretches have no widget, and deleting null does nothing.
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Section& section : sections) {
        const QColor colour = ToneColours::of(
            section.category ? softwareCategories.tone(*section.category) : Tone::success);
        // The pinned section passes no count, so its header gets no badge.
        column_->addWidget(
            section.category
                ? softwareSectionHeader(SoftwareGlyphs::icon(SoftwareGlyph::folder, colour), colour,
                                        softwareCategories.label(*section.category),
                                        static_cast<int>(section.entries.size()))
                : softwareSectionHeader(SoftwareGlyphs::icon(SoftwareGlyph::rocket, colour), colour,
                                        QStringLiteral("KORVANE"), std::nullopt));
        column_->addSpacing(8);
        auto* grid = new QWidget;
        // Held as the common base so that one loop fills either layout; spacing is set in each
        // branch because the two take it differently.
        QLayout* cards = nullptr;
        if (desktop_) {
            auto* flow = new FlowLayout(grid, 16, 16);
            flow->setLineAlignment(Qt::AlignTop);
            cards = flow;
        } else {
            cards = new QVBoxLayout(grid);
            cards->setSpacing(12);
        }
        cards->setContentsMargins(0, 0, 0, 0);
        for (const Software& entry : section.entries) {
            auto* card = new SoftwareCard(entry, manage, actions_(entry, manage));
            if (desktop_) {
                // A fixed width makes the cards line up in rows: two take 880 pixels before any
                // gap.
                card->setFixedWidth(kSoftwareCardWidth);
            }
            cards->addWidget(card);
        }
        column_->addWidget(grid);
        column_->addSpacing(24);
    }
    // Takes the spare height so that a short catalogue stays at the top. The clearing loop removes
    // it too, hence it is added at each rebuild.
    column_->addStretch();
}

QList<SoftwareCard*> SoftwareSections::cards() const {
    return widget()->findChildren<SoftwareCard*>();
}

QList<QPair<QString, QString>> SoftwareSections::headers() const {
    QList<QPair<QString, QString>> out;
    for (QWidget* header : widget()->findChildren<QWidget*>(QStringLiteral("softwareSection"))) {
        auto* title = header->findChild<QLabel*>(QStringLiteral("softwareSectionTitle"));
        auto* count = header->findChild<BadgeView*>(QStringLiteral("softwareSectionCount"));
        // A header without a badge, such as the pinned one, gives an empty count.
        out.append({title ? title->text() : QString(), count ? count->chip().text : QString()});
    }
    return out;
}
