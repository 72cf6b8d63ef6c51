/*
 * Turns a DetailDescription into widgets once, in the constructor, and afterwards only moves cards
 * between columns. Building goes from the hero to the sections to the foot; an action marked as
 * not allowed gets no widget at all. Wide sections go straight into a full-width layout, while the
 * others wait in cards_ with their wished column in sides_, two lists that must stay matched index
 * for index. place() deals those cards out, first from the constructor, then from resizeEvent()
 * when the width crosses the limit. The lookups at the end rely on the object names and properties
 * given while building.
 */
#include "shared/components/detail_sheet.h"

#include "core/theme/tone_colours.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/badge_view.h"
#include "shared/components/flow_layout.h"
#include "shared/components/styled_label.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSheetTile = 56;
constexpr int kSheetTileIcon = 30;
constexpr int kSheetRowLabelWidth = 140;
constexpr int kSheetDot = 10;

// The hero's tile: the icon in its tone's colour on a tint of it, repainted with the palette.
class SheetTile : public QWidget {
  public:
    SheetTile(QIcon icon, Tone tone) : icon_(std::move(icon)), tone_(tone) {
        setFixedSize(kSheetTile, kSheetTile);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Worked out on each paint and not stored, so a change of theme shows at the next repaint.
        const QColor colour = ThemeColors::onPage(this, ToneColours::of(tone_));
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeColors::withAlpha(colour, 32));
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
        // Centres the icon: (56 - 30) / 2 leaves 13 pixels on each side.
        const qreal inset = (kSheetTile - kSheetTileIcon) / 2.0;
        AppIcons::paintTinted(painter, icon_, QRectF(inset, inset, kSheetTileIcon, kSheetTileIcon),
                              colour);
    }

  private:
    QIcon icon_;
    Tone tone_;
};

// A section that asks to be looked at first: on a faint tint of the page's accent.
class SheetAccentPanel : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeColors::withAlpha(ThemeColors::of(this).primary, 28));
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

// A moment's dot, in its tone.
class SheetDot : public QWidget {
  public:
    explicit SheetDot(Tone tone) : tone_(tone) { setFixedSize(kSheetDot, kSheetDot); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeColors::onPage(this, ToneColours::of(tone_)));
        painter.drawEllipse(QRectF(rect()));
    }

  private:
    Tone tone_;
};

// The chips in a row that wraps, then the code, if there is one, as a last neutral chip. Callers
// check first that there is something to show, as an empty holder would still take a place in
// their layout.
QWidget* sheetBadges(const QList<ListChip>& chips, const QString& code) {
    auto* holder = new QWidget;
    auto* flow = new FlowLayout(holder, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const ListChip& chip : chips) {
        flow->addWidget(new BadgeView(chip));
    }
    if (!code.isEmpty()) {
        auto* chip = new BadgeView(ListChip{code, ToneColours::of(Tone::neutral), QIcon()});
        chip->setObjectName(QStringLiteral("codeChip"));
        flow->addWidget(chip);
    }
    return holder;
}

}  // namespace

DetailSheet::DetailSheet(DetailDescription description, Options options, QWidget* parent)
    : QWidget(parent), description_(std::move(description)), options_(std::move(options)) {
    // From here on the members are read, as both parameters have been moved from. buildHero()
    // depends on this: it takes everything from description_ and options_.
    setObjectName(QStringLiteral("detailSheet"));
    auto* column = new QVBoxLayout(this);
    const int m = options_.margin;
    column->setContentsMargins(m, m, m, m);
    column->setSpacing(16);
    hero_ = buildHero();
    column->addWidget(hero_);

    // Sits above the columns, so wide sections come first on the page whatever their rank in the
    // description.
    wide_ = new QVBoxLayout;
    wide_->setSpacing(16);
    column->addLayout(wide_);
    columnsRow_ = new QHBoxLayout;
    columnsRow_->setSpacing(24);
    left_ = new QVBoxLayout;
    right_ = new QVBoxLayout;
    for (QVBoxLayout* side : {left_, right_}) {
        side->setSpacing(16);
        // Without the top alignment, the cards of the shorter column could be spread over the
        // height of the longer one.
        side->setAlignment(Qt::AlignTop);
        columnsRow_->addLayout(side, 1);
    }
    column->addLayout(columnsRow_);
    for (const DetailSection& section : description_.sections) {
        QWidget* card = buildSection(section);
        if (section.wide) {
            wide_->addWidget(card);
        } else {
            cards_.append(card);
            sides_.append(section.column);
        }
    }

    auto* foot = new QHBoxLayout;
    foot->setSpacing(10);
    for (const DetailAction& action : description_.footer) {
        if (action.allowed) {
            foot->addWidget(buildAction(action));
        }
    }
    foot->addStretch(1);
    column->addLayout(foot);
    column->addStretch(1);
    // columns_ starts at 0, so this call is not taken for a repeat: it gives the cards their
    // layout and parent before the first resize.
    place(1);
}

QPushButton* DetailSheet::buildAction(const DetailAction& action) {
    auto* button = new QPushButton(action.icon, action.text);
    button->setObjectName(action.name);
    button->setCursor(Qt::PointingHandCursor);
    if (action.look != DetailAction::Look::filled) {
        button->setProperty("variant", QStringLiteral("outlined"));
    }
    if (action.look == DetailAction::Look::danger) {
        button->setProperty("tone", QStringLiteral("error"));
    }
    if (!action.unavailable.isEmpty()) {
        button->setEnabled(false);
        button->setToolTip(action.unavailable);
    }
    // Copied into the click handler: the hero passes actions from a list local to buildHero(),
    // gone long before the click. An action without `run` gives a button that does nothing.
    const std::function<void()> run = action.run;
    connect(button, &QPushButton::clicked, this, [run] {
        if (run) {
            run();
        }
    });
    return button;
}

QWidget* DetailSheet::buildHero() {
    const DetailHero& hero = description_.hero;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("detailHero"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    // A widget made by the description wins over the icon. When its maker is absent or returns
    // null, the icon's tile is used, and without an icon the text starts at the edge.
    QWidget* leading = hero.leading ? hero.leading() : nullptr;
    if (leading) {
        leading->setObjectName(QStringLiteral("heroLeading"));
        row->addWidget(leading, 0, Qt::AlignTop);
    } else if (!hero.icon.isNull()) {
        row->addWidget(new SheetTile(hero.icon, hero.tone), 0, Qt::AlignTop);
    }
    auto* text = new QVBoxLayout;
    text->setSpacing(8);
    QLabel* title = StyledLabel::wrapped(hero.title, "headlineSmall");
    title->setObjectName(QStringLiteral("detailTitle"));
    text->addWidget(title);
    if (!hero.badges.isEmpty() || !hero.code.isEmpty()) {
        text->addWidget(sheetBadges(hero.badges, hero.code));
    }
    if (!hero.subtitle.isEmpty()) {
        text->addWidget(StyledLabel::wrapped(hero.subtitle, "bodyMedium", "muted"));
    }
    row->addLayout(text, 1);
    if (options_.close) {
        auto* close = new QPushButton(
            AppIcons::icon(AppIcon::close, &ColorScheme::onSurfaceVariant), QString());
        close->setObjectName(QStringLiteral("close"));
        close->setProperty("variant", QStringLiteral("text"));
        close->setToolTip(AppLocalizations::current().twin(u"Fermer", u"Close"));
        close->setAccessibleName(close->toolTip());
        close->setCursor(Qt::PointingHandCursor);
        const std::function<void()> onClose = options_.close;
        connect(close, &QPushButton::clicked, this, [onClose] { onClose(); });
        row->addWidget(close, 0, Qt::AlignTop);
    }
    column->addLayout(row);
    // Filtered beforehand, so that a hero with no allowed action gets no empty row, with its
    // spacing, under the title.
    QList<DetailAction> shown;
    for (const DetailAction& action : hero.actions) {
        if (action.allowed) {
            shown.append(action);
        }
    }
    if (!shown.isEmpty()) {
        auto* actions = new QHBoxLayout;
        actions->setSpacing(10);
        for (const DetailAction& action : shown) {
            actions->addWidget(buildAction(action));
        }
        actions->addStretch(1);
        column->addLayout(actions);
    }
    return box;
}

// Each row is a push button with a layout of its own, tappable or not, so that rowValue() finds
// them all in the same way: by the shared name detailRow, then by the rowLabel property.
QWidget* DetailSheet::buildRow(const DetailRow& row) {
    // Spaces alone count as blank: "  " trims to nothing and shows the description's placeholder,
    // muted, while " Paris " shows as "Paris".
    const bool known = row.value && !row.value->trimmed().isEmpty();
    auto* line = new QPushButton;
    line->setObjectName(QStringLiteral("detailRow"));
    line->setProperty("rowLabel", row.label);
    line->setProperty("variant", QStringLiteral("text"));
    line->setAccessibleName(row.label);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(12);
    QLabel* name = StyledLabel::wrapped(row.label, "bodySmall", "muted");
    name->setFixedWidth(kSheetRowLabelWidth);
    layout->addWidget(name, 0, Qt::AlignVCenter);
    QLabel* value = known ? StyledLabel::wrapped(row.value->trimmed(), "titleSmall")
                          : StyledLabel::wrapped(description_.blank, "bodyMedium", "muted");
    value->setObjectName(QStringLiteral("rowValue"));
    layout->addWidget(value, 1, Qt::AlignVCenter);
    if (row.open) {
        auto* go =
            StyledLabel::icon(AppIcons::icon(AppIcon::chevronRight, &ColorScheme::primary), 16);
        layout->addWidget(go, 0, Qt::AlignVCenter);
        line->setCursor(Qt::PointingHandCursor);
        const std::function<void()> open = row.open;
        connect(line, &QPushButton::clicked, this, [open] { open(); });
    } else {
        // A plain row reads like text: no hover, no focus, no click.
        line->setFocusPolicy(Qt::NoFocus);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    line->setMinimumHeight(40);
    // A push button is fixed in height by default; Minimum lets the row grow when its label or
    // value wraps over several lines.
    line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return line;
}

QWidget* DetailSheet::buildSection(const DetailSection& section) {
    QWidget* card = section.accent ? new SheetAccentPanel : new QWidget;
    card->setObjectName(QStringLiteral("detailSection"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(section.accent ? QMargins(16, 14, 16, 14) : QMargins());
    column->setSpacing(6);
    if (!section.title.isEmpty()) {
        if (!section.accent) {
            auto* divider = new QFrame;
            divider->setProperty("role", QStringLiteral("divider"));
            divider->setFrameShape(QFrame::HLine);
            column->addWidget(divider);
        }
        column->addWidget(StyledLabel::text(section.title,
                                            section.accent ? "labelMedium" : "titleMedium",
                                            section.accent ? "primary" : nullptr));
    }
    // Set by each part that adds content but not by the title, so a section with only a title
    // still shows its `empty` words.
    bool holds = false;
    if (!section.lead.isEmpty()) {
        QLabel* lead = StyledLabel::wrapped(section.lead, "titleMedium");
        lead->setObjectName(QStringLiteral("sectionLead"));
        column->addWidget(lead);
        holds = true;
    }
    if (!section.badges.isEmpty()) {
        column->addWidget(sheetBadges(section.badges, QString()));
        holds = true;
    }
    for (const DetailRow& row : section.rows) {
        column->addWidget(buildRow(row));
        holds = true;
    }
    if (!section.links.isEmpty()) {
        auto* links = new QWidget;
        auto* flow = new FlowLayout(links, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const DetailLink& link : section.links) {
            auto* button = new QPushButton(link.text);
            button->setObjectName(link.name);
            button->setProperty("variant", QStringLiteral("outlined"));
            button->setCursor(Qt::PointingHandCursor);
            const std::function<void()> open = link.open;
            connect(button, &QPushButton::clicked, this, [open] {
                if (open) {
                    open();
                }
            });
            flow->addWidget(button);
        }
        column->addWidget(links);
        holds = true;
    }
    for (const DetailEvent& event : section.timeline) {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        auto* dot = new SheetDot(event.tone);
        line->addWidget(dot, 0, Qt::AlignTop);
        auto* text = new QVBoxLayout;
        text->setSpacing(2);
        text->addWidget(StyledLabel::wrapped(event.title, "titleSmall"));
        if (!event.detail.isEmpty()) {
            text->addWidget(StyledLabel::wrapped(event.detail, "bodySmall", "muted"));
        }
        line->addLayout(text, 1);
        if (!event.when.isEmpty()) {
            line->addWidget(StyledLabel::text(event.when, "bodySmall", "muted"), 0, Qt::AlignTop);
        }
        // Adding the line to the column gives its widgets the card as parent; until then they have
        // none.
        column->addLayout(line);
        holds = true;
    }
    if (!section.text.isEmpty()) {
        column->addWidget(StyledLabel::wrapped(section.text, "bodyMedium"));
        holds = true;
    }
    if (section.widget) {
        // The maker may return null, which counts as no content and lets the `empty` words
        // through.
        if (QWidget* own = section.widget()) {
            column->addWidget(own);
            holds = true;
        }
    }
    if (!holds && !section.empty.isEmpty()) {
        column->addWidget(StyledLabel::wrapped(section.empty, "bodyMedium", "muted"));
    }
    return card;
}

// Deals the cards out for one or two columns, moving the same widgets, so their state is kept. It
// acts only when the count changes: otherwise the cards stay where they are, even if their heights
// have changed since.
void DetailSheet::place(int columns) {
    if (columns == columns_) {
        return;
    }
    columns_ = columns;
    for (QWidget* card : cards_) {
        // removeWidget() ignores a card the layout does not hold, so both sides can be asked
        // without knowing where it was.
        left_->removeWidget(card);
        right_->removeWidget(card);
    }
    // Two columns: each card goes to its own column, or else under the shorter one, in order.
    int leftHeight = 0;
    int rightHeight = 0;
    for (int i = 0; i < cards_.size(); ++i) {
        QWidget* card = cards_[i];
        const int height = card->sizeHint().height();
        const int side = sides_[i];
        // With one column everything goes left. With two, a side of 1 or 2 is obeyed, and any
        // other value goes to the lower total, left on a tie. Free cards 100, 60 and 50 high go
        // left (0 against 0), right (100 against 0) and right (100 against 60); the totals are
        // then 100 and 110, so a fourth would go left.
        if (columns == 1 || side == 1 || (side != 2 && leftHeight <= rightHeight)) {
            left_->addWidget(card);
            leftHeight += height;
        } else {
            right_->addWidget(card);
            rightHeight += height;
        }
    }
    // The first column weighs firstColumnShare against 1 for the second: 2 gives it about two
    // thirds of the width, and 0 is raised to 1. With one column, the empty right side gets no
    // share.
    columnsRow_->setStretch(0, columns == 1 ? 1 : std::max(1, description_.firstColumnShare));
    columnsRow_->setStretch(1, columns == 1 ? 0 : 1);
}

void DetailSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The sheet's own width counts, limit included: with a limit of 960, 960 pixels give two
    // columns and 959 give one.
    place(event->size().width() >= options_.twoColumnsFrom ? 2 : 1);
}

// Searches nested children too and returns the first match, so a name has to be unique on the
// sheet to be found reliably; null when nothing has it.
QPushButton* DetailSheet::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

QString DetailSheet::rowValue(const QString& label) const {
    // When two rows have the same label, the first one found answers.
    for (QPushButton* row : findChildren<QPushButton*>(QStringLiteral("detailRow"))) {
        if (row->property("rowLabel").toString() == label) {
            if (auto* value = row->findChild<QLabel*>(QStringLiteral("rowValue"))) {
                return value->text();
            }
        }
    }
    return {};
}

QStringList DetailSheet::badgeTexts() const {
    QStringList texts;
    for (const BadgeView* badge : findChildren<BadgeView*>()) {
        texts.append(badge->chip().text);
    }
    return texts;
}
