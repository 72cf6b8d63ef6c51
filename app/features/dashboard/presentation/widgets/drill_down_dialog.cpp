/*
 * Shows one region's details in a dialog that starts loading as it is built. load shows the busy
 * view and starts run, which awaits the loader and hands the result to finish; finish swaps in the
 * content, or an error view whose button calls load again. ticket_ tells the newest request from
 * older ones, and content_ points to the loaded column while it is on show, so that the dialog's
 * height can be measured from it. The small widgets paint figures, bars and chips, and the static
 * helpers turn records into rows, labels and colours.
 */
#include "features/dashboard/presentation/widgets/drill_down_dialog.h"

#include "core/logging/app_logger.h"
#include "core/theme/app_text_styles.h"
#include "core/theme/tone_colours.h"
#include "features/dashboard/domain/dashboard_statuses.h"
#include "features/dashboard/presentation/dashboard_l10n.h"
#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/badge_view.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/clamped_text.h"
#include "shared/components/modal_overlay.h"
#include "shared/components/round_icon_button.h"
#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QFont sized(int pointSize, int weight = QFont::Normal) {
    return ChartPainting::font(pointSize, weight);
}

QString joined(const QString& a, const QString& b) {
    // trimmed drops the space left over when one part is empty. Two empty parts give an empty
    // string, which ticketSubtitle tests for.
    return (a + QLatin1Char(' ') + b).trimmed();
}

// Four tiles of one figure each: the value large in its colour over its label.
class DrillDownFigures : public QWidget {
  public:
    struct Figure {
        QString label;
        qint64 value;
        QColor colour;
    };
    explicit DrillDownFigures(QList<Figure> figures) : figures_(std::move(figures)) {
        setFixedHeight(78);
        setObjectName(QStringLiteral("drillDownFigures"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int n = static_cast<int>(figures_.size());
        const double gap = 10;
        // The gaps come off first: four tiles in 672 pixels are (672 - 30) / 4 = 160.5 wide and
        // start 170.5 apart.
        const double w = (width() - gap * (n - 1)) / n;
        for (int i = 0; i < n; ++i) {
            const Figure& f = figures_[i];
            const QRectF tile(i * (w + gap) + 0.5, 0.5, w - 1, height() - 1);
            QPainterPath shape;
            shape.addRoundedRect(tile, 12, 12);
            p.fillPath(shape, ThemeColors::withAlpha(f.colour, 20));
            p.setPen(QPen(ThemeColors::withAlpha(f.colour, 60), 1));
            p.drawPath(shape);
            p.setFont(sized(18, QFont::Bold));
            p.setPen(f.colour);
            // The tile runs from 0.5 to 77.5. The figure stands on a bottom edge at 43 and the
            // label hangs from 45, so a larger font grows away from the gap between them.
            p.drawText(tile.adjusted(4, 8, -4, -tile.height() / 2 + 4),
                       Qt::AlignHCenter | Qt::AlignBottom, QString::number(f.value));
            p.setFont(sized(8));
            p.setPen(ThemeColors::island().faint);
            const QFontMetrics m(p.font());
            p.drawText(tile.adjusted(4, tile.height() / 2 + 6, -4, -6),
                       Qt::AlignHCenter | Qt::AlignTop,
                       m.elidedText(f.label, Qt::ElideRight, static_cast<int>(tile.width() - 8)));
        }
    }

  private:
    QList<Figure> figures_;
};

// One bar per record: its key in a 120-pixel column, the bar filled to its share of the largest
// total, the total at the right.
class DrillDownBars : public QWidget {
  public:
    struct Bar {
        QString label;
        qint64 total;
        QColor colour;
    };
    static constexpr int kRow = 24;

    explicit DrillDownBars(QList<Bar> bars) : bars_(std::move(bars)) {
        // The height follows from the number of records: three make 72 pixels, none make 0.
        setFixedHeight(static_cast<int>(bars_.size()) * kRow);
        setObjectName(QStringLiteral("drillDownBars"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        qint64 largest = 0;
        for (const Bar& b : bars_) {
            largest = std::max(largest, b.total);
        }
        const QFont label = sized(9);
        const QFont total = sized(9, QFont::DemiBold);
        const QColor text = ThemeColors::island().onSurface;
        for (int i = 0; i < bars_.size(); ++i) {
            const Bar& b = bars_[i];
            const double y = i * kRow;
            p.setFont(label);
            p.setPen(text);
            const QFontMetrics m(label);
            p.drawText(QRectF(0, y, 116, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                       m.elidedText(b.label, Qt::ElideRight, 116));
            // The label's 116 pixels and a gap of 4 come before the track; the 40 after it hold
            // the 32-pixel total and a gap of 8. A widget narrower than 160 pixels gets a track of
            // width 0 instead of a negative one.
            const QRectF track(120, y + (kRow - 16) / 2.0, std::max(0, width() - 120 - 40), 16);
            QPainterPath shape;
            shape.addRoundedRect(track, 4, 4);
            p.fillPath(shape, ThemeColors::island().track);
            // Shares are measured against the largest total, not the sum: totals of 8, 6 and 0 on
            // a 512-pixel track fill 512, 384 and nothing. When no total reaches 1 the share is 0,
            // which avoids dividing by zero.
            const double share = largest >= 1 ? static_cast<double>(b.total) / largest : 0.0;
            if (share > 0) {
                QPainterPath filled;
                filled.addRoundedRect(QRectF(track.left(), track.top(),
                                             track.width() * std::clamp(share, 0.0, 1.0), 16),
                                      4, 4);
                p.fillPath(filled, b.colour);
            }
            p.setFont(total);
            p.setPen(text);
            p.drawText(QRectF(width() - 32, y, 32, kRow), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(b.total));
        }
    }

  private:
    QList<Bar> bars_;
};

// A small rounded label in its colour on a wash of it.
class DrillDownChip : public QWidget {
  public:
    DrillDownChip(QString text, QColor colour) : text_(std::move(text)), colour_(colour) {
        // With a fixed policy the layout gives the chip exactly its sizeHint.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        // This has to be the font paintEvent draws with, or the measured width no longer fits the
        // text. The additions leave 8 pixels at each side and 3 above and below.
        const QFontMetrics m(sized(8, QFont::DemiBold));
        return {m.horizontalAdvance(text_) + 16, m.height() + 6};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(shape, ThemeColors::withAlpha(colour_, 30));
        p.setFont(sized(8, QFont::DemiBold));
        p.setPen(colour_);
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

  private:
    QString text_;
    QColor colour_;
};

QLabel* heading(const QString& text) {
    // It has no parent yet; the layout it is added to gives it one.
    auto* label = new QLabel(text);
    label->setFont(sized(11, QFont::DemiBold));
    return label;
}

// The section's title and, 8 pixels to its right, a badge with the whole list's count.
QWidget* titleWithCount(const QString& title, qsizetype count) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(heading(title));
    auto* badge = new BadgeView({QString::number(count), ToneColours::of(Tone::neutral), {}},
                                BadgeStyle::pill(11, false));
    badge->setObjectName(QStringLiteral("drillDownBadge"));
    layout->addWidget(badge);
    layout->addStretch(1);
    return row;
}

QWidget* listRow(const DrillDownDialog::Row& r) {
    const ColorScheme& island = ThemeColors::island();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("drillDownRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);
    auto* icon = new QLabel;
    // The second argument is the device pixel ratio: 44 by 44 pixels are shown at 22 by 22, which
    // keeps the icon sharp on dense screens.
    icon->setPixmap(DashboardIcons::icon(r.icon, r.iconColour).pixmap(QSize(22, 22), 2.0));
    icon->setFixedSize(22, 22);
    layout->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* title = new ClampedText(r.title, AppTextStyles::bodyMedium);
    title->setMaxLines(1);
    title->setColor(island.onSurface);
    texts->addWidget(title);
    // A row without a subtitle gets no second label, so no blank line is left under its title.
    if (!r.subtitle.isEmpty()) {
        auto* subtitle = new ClampedText(r.subtitle, AppTextStyles::bodySmall);
        subtitle->setMaxLines(1);
        subtitle->setColor(ThemeColors::island().faint);
        texts->addWidget(subtitle);
    }
    // The texts take the width that is left over, which pushes the chip to the right edge.
    layout->addLayout(texts, 1);
    layout->addWidget(new DrillDownChip(r.chip, r.chipColour), 0, Qt::AlignVCenter);
    return row;
}

QList<DrillDownBars::Bar> barsOf(const QList<RegionalDetail::Count>& counts,
                                 const std::function<QColor(const QString&)>& colour) {
    QList<DrillDownBars::Bar> bars;
    for (const RegionalDetail::Count& c : counts) {
        // The key serves both as the bar's label and as the code for its colour; the order of the
        // counts is kept.
        bars.append({c.key, c.total, colour(c.key)});
    }
    return bars;
}

}  // namespace

DrillDownDialog::DrillDownDialog(qint64 regionId, QString regionName, RegionalDetailLoader loader,
                                 AppLogger& logger, QWidget* parent)
    : QWidget(parent),
      regionId_(regionId),
      regionName_(std::move(regionName)),
      loader_(std::move(loader)),
      logger_(logger) {
    setObjectName(QStringLiteral("drillDownDialog"));
    // A dialog keeps the light look in both themes.
    setProperty("surface", QStringLiteral("light"));
    // paintEvent fills the rounded shape itself, so a style sheet's background must not fill the
    // square corners around it.
    setAttribute(Qt::WA_StyledBackground, false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    // paintEvent draws the coloured band behind this widget at the same height, which is why its
    // texts and button are white.
    header->setFixedHeight(kHeaderHeight);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(24, 12, 12, 12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    // The name is read from the member, because the parameter has already been moved from.
    auto* title = new ClampedText(l10n().twin(u"Détails - %1", u"Details - %1").arg(regionName_),
                                  TextStyle{18, 700, 1.3, 0});
    title->setObjectName(QStringLiteral("drillDownTitle"));
    title->setMaxLines(1);
    title->setColor(Qt::white);
    auto* subtitle = new ClampedText(
        l10n().twin(u"Analyse détaillée par région", u"Detailed analysis by region"),
        AppTextStyles::bodySmall);
    subtitle->setMaxLines(1);
    subtitle->setColor(ThemeColors::withAlpha(Qt::white, 200));
    titles->addWidget(title);
    titles->addWidget(subtitle);
    headerRow->addLayout(titles, 1);
    auto* close = new RoundIconButton(AppIcon::close, l10n().twin(u"Fermer", u"Close"));
    close->setObjectName(QStringLiteral("drillDownClose"));
    close->setColor(Qt::white);
    close->setFocusPolicy(Qt::StrongFocus);
    // The dialog does not close itself: it emits closeRequested, which showDrillDownDialog
    // connects to the overlay.
    connect(close, &QAbstractButton::clicked, this, &DrillDownDialog::closeRequested);
    headerRow->addWidget(close, 0, Qt::AlignVCenter);
    column->addWidget(header);

    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(body_, 1);

    // Loading comes last because load puts its view into body_, which has to exist by then.
    load();
}

void DrillDownDialog::load() {
    loading_ = true;
    error_.reset();
    showView(loadingView());
    // Each load takes a new number, which makes the results of earlier loads stale.
    const quint64 ticket = ++ticket_;
    // Loader and logger go along as arguments so that run does not have to read them from a dialog
    // that may be gone.
    run(regionId_, loader_, &logger_, ticket);
}

QCoro::Task<void> DrillDownDialog::run(qint64 regionId, RegionalDetailLoader loader,
                                       AppLogger* logger, quint64 ticket) {
    // The dialog can be destroyed while the loader is awaited. After that point nothing may touch
    // this until self has been checked; regionId, loader, logger and ticket live in the
    // coroutine's own frame.
    QPointer<DrillDownDialog> self(this);
    Result<RegionalDetail> result = co_await loader(regionId);
    if (!result) {
        // Logged even when the dialog has closed meanwhile; the server's text stays in the log.
        logger->error(
            QStringLiteral("Erreur de chargement du détail régional (region %1)").arg(regionId),
            QStringLiteral("DASHBOARD"), result.error().message());
    }
    if (!self) {
        co_return;
    }
    // finish goes through self, which the check above has shown to be still alive.
    self->finish(std::move(result), ticket);
}

void DrillDownDialog::finish(Result<RegionalDetail> result, quint64 ticket) {
    // If load ran twice, the requests carry 1 and 2 and ticket_ is 2. The result of 1 is dropped
    // even when it arrives last, so it cannot replace the newer view.
    if (ticket != ticket_) {
        return;
    }
    loading_ = false;
    if (result) {
        // The record is stored before the view is built, since contentView works from the stored
        // one.
        detail_ = std::move(*result);
        showView(contentView(*detail_));
    } else {
        // errorView reads error_, so the text has to be set before the view is made. It is a
        // general message; the detailed one goes to the log in run.
        error_ = l10n().twin(u"Impossible de charger le détail régional.",
                             u"Unable to load regional detail.");
        showView(errorView());
    }
}

void DrillDownDialog::showView(QWidget* view) {
    // The old view can hold the Retry button whose click led here, so it must outlive the signal
    // it is still sending; deleteLater waits for the event loop. Hiding it at once takes it out of
    // the layout's space until then.
    if (view_) {
        view_->hide();
        view_->deleteLater();
    }
    view_ = view;
    body_->addWidget(view_);
    // The new view may need another height, so the parent layout is told to ask for the size
    // again.
    updateGeometry();
}

QWidget* DrillDownDialog::loadingView() {
    // Clearing this keeps heightForWidth from measuring the column of a view that is about to be
    // replaced.
    content_ = nullptr;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("drillDownLoading"));
    // The layout holds just the indicator; this minimum is what heightForWidth falls back on while
    // loading.
    view->setMinimumHeight(180);
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(new BusyIndicator(40), 0, Qt::AlignCenter);
    return view;
}

QWidget* DrillDownDialog::errorView() {
    content_ = nullptr;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("drillDownError"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(12);
    auto* icon = new QLabel;
    icon->setPixmap(DashboardIcons::icon(DashboardGlyph::errorCircle, ThemeColors::onCard(Hue::red))
                        .pixmap(QSize(48, 48), 2.0));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    // value_or gives an empty text if no error is set, where dereferencing the optional would be
    // undefined.
    auto* text =
        new QLabel(l10n().twin(u"Erreur : %1", u"Error: %1").arg(error_.value_or(QString())));
    text->setObjectName(QStringLiteral("drillDownErrorText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* retry = new QPushButton(AppIcons::icon(AppIcon::refresh, Qt::white),
                                  l10n().twin(u"Réessayer", u"Retry"));
    retry->setObjectName(QStringLiteral("drillDownRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    // Retry goes through load, so it gets a new ticket and shows the busy view like the first
    // attempt.
    connect(retry, &QPushButton::clicked, this, &DrillDownDialog::load);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    return view;
}

QWidget* DrillDownDialog::contentView(const RegionalDetail& d) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("drillDownContent"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The column takes the viewport's width, so labels are elided to fit and the horizontal bar
    // can stay off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("drillDownColumn"));
    column->setProperty("surface", QStringLiteral("light"));
    // The dialog's own white shows through in both themes.
    scroll->viewport()->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(10);

    const AppLocalizations& t = l10n();
    layout->addWidget(new DrillDownFigures({
        {t.twin(u"Équipements", u"Equipment"), d.totalEquipements, ThemeColors::onCard(Hue::blue)},
        {t.twin(u"Maintenances", u"Maintenance"), d.totalMaintenances,
         ThemeColors::onCard(Hue::orange)},
        {QStringLiteral("Tickets"), d.totalTickets, ThemeColors::onCard(Hue::red)},
        {QStringLiteral("Struct"), d.totalStructures, ThemeColors::onCard(Hue::purple)},
    }));

    // This comes on top of the layout's own spacing of 10 and sets sections further apart than the
    // lines inside them.
    const auto gap = [layout] {
        layout->addSpacing(10);
    };
    // The section appears when there are counts by type or single structures. With structures but
    // no counts it shows the "no data" line in place of the bars, and the active and inactive
    // totals follow in both cases.
    if (!d.structuresParType.isEmpty() || !d.structures.isEmpty()) {
        gap();
        layout->addWidget(heading(t.twin(u"Structures par type", u"Structures by type")));
        if (!d.structuresParType.isEmpty()) {
            layout->addWidget(new DrillDownBars(barsOf(d.structuresParType, &structureTypeColour)));
        } else {
            auto* none = new QLabel(t.twin(u"Aucune donnée régionale", u"No regional data"));
            none->setObjectName(QStringLiteral("drillDownNoTypes"));
            none->setFont(sized(9));
            none->setProperty("tone", "faint");
            layout->addWidget(none);
        }
        auto* active = new QLabel(QStringLiteral("Act.: %1 · Inact.: %2")
                                      .arg(d.structuresActives)
                                      .arg(d.structuresInactives));
        active->setFont(sized(9));
        active->setProperty("tone", "faint");
        layout->addWidget(active);
    }
    if (!d.repartitionEtat.isEmpty()) {
        gap();
        layout->addWidget(heading(t.twin(u"Répartition par état", u"Breakdown by status")));
        layout->addWidget(new DrillDownBars(barsOf(d.repartitionEtat, &statusColour)));
    }
    if (!d.repartitionCategorie.isEmpty()) {
        gap();
        layout->addWidget(heading(t.twin(u"Répartition par catégorie", u"Breakdown by category")));
        // Categories have no colours of their own, so the key is ignored and the bars share one
        // blue.
        layout->addWidget(new DrillDownBars(barsOf(d.repartitionCategorie, [](const QString&) {
            return ThemeColors::onCard(Hue::blue);
        })));
    }
    // Empty lists have been left out already, so a heading made here has at least one record
    // behind its count.
    for (const ListSection& section : listSectionsOf(d, t)) {
        gap();
        layout->addWidget(titleWithCount(section.title, section.count));
        for (const Row& row : section.rows) {
            layout->addWidget(listRow(row));
        }
    }
    // When the viewport is taller than the content, the stretch takes the surplus and the rows
    // stay together at the top.
    layout->addStretch(1);
    // The column gets its layout before this call, as QScrollArea requires.
    scroll->setWidget(column);
    // setWidget turns autoFillBackground on, so switching it off has to come after it.
    column->setAutoFillBackground(false);
    // heightForWidth measures this column, because the scroll area around it has no layout of its
    // own.
    content_ = column;
    return scroll;
}

QList<DrillDownDialog::ListSection> DrillDownDialog::listSectionsOf(const RegionalDetail& d,
                                                                    const AppLocalizations& t) {
    QList<ListSection> out;
    // Equipment, maintenances and tickets share this lookup, so the same code gets the same label
    // and colour in the three lists.
    const auto status = [&t](const QString& code) {
        return std::pair{DashboardL10n::dashboardStatusLabel(t, code), statusColour(code)};
    };
    // A list without records adds no section at all, neither title nor badge.
    const auto add = [&out](QString title, qsizetype count, QList<Row> rows) {
        if (count > 0) {
            out.append({std::move(title), count, std::move(rows)});
        }
    };
    QList<Row> rows;
    // mid copes with a shorter list by returning what there is. Records are taken in the order
    // they arrive; nothing is sorted or filtered here.
    for (const auto& e : d.equipements.mid(0, kRowsShown)) {
        const auto [label, colour] = status(e.etat);
        rows.append(
            {DashboardGlyph::devices, ThemeColors::onCard(Hue::blue),
             e.marque + QLatin1Char(' ') + e.modele + QStringLiteral(" - ") + e.numeroInventaire,
             e.categorie, label, colour});
    }
    // The count is the full list's size, not the number of rows: with more than kRowsShown records
    // the badge shows the larger figure. rows is passed as a copy, so it can be cleared and filled
    // again for the next list.
    add(t.twin(u"Derniers équipements", u"Latest equipment"), d.equipements.size(), rows);
    rows.clear();
    for (const auto& m : d.maintenances.mid(0, kRowsShown)) {
        const auto [label, colour] = status(m.statut);
        rows.append({DashboardGlyph::wrench, ThemeColors::onCard(Hue::orange),
                     m.marque + QLatin1Char(' ') + m.modele, m.descriptionPanne, label, colour});
    }
    add(t.twin(u"Dernières maintenances", u"Latest maintenances"), d.maintenances.size(), rows);
    rows.clear();
    for (const auto& k : d.tickets.mid(0, kRowsShown)) {
        const auto [label, colour] = status(k.statut);
        rows.append({DashboardGlyph::assignment, ThemeColors::onCard(Hue::red), ticketTitle(k),
                     ticketSubtitle(k), label, colour});
    }
    add(t.twin(u"Tickets ouverts", u"Open tickets"), d.tickets.size(), rows);
    rows.clear();
    for (const auto& s : d.structures.mid(0, kRowsShown)) {
        QString subtitle = s.code;
        // The dash is added together with the town, so a structure without one shows its bare
        // code.
        if (!s.ville.isEmpty()) {
            subtitle += QStringLiteral(" — ") + s.ville;
        }
        rows.append({DashboardGlyph::building, ThemeColors::onCard(Hue::purple), s.libelle,
                     subtitle, structureTypeLabel(s.type, t), structureTypeColour(s.type)});
    }
    add(t.twin(u"Dernières structures", u"Latest structures"), d.structures.size(), rows);
    return out;
}

QColor DrillDownDialog::statusColour(const QString& s) {
    // The shared table of statuses is asked first, and the cases below apply just to codes it does
    // not know.
    if (const std::optional<Tone> tone = DashboardStatuses::toneOf(s)) {
        return ToneColours::of(*tone);
    }
    // Another spelling of an intervention's "done", which has no label of its own.
    if (s == u"termine") {
        return ToneColours::of(interventionStatuses.tone(InterventionStatus::terminee));
    }
    // An unknown code still gets a colour, so its bar and chip are drawn like the others.
    return ToneColours::of(Tone::neutral);
}

QColor DrillDownDialog::structureTypeColour(const QString& type) {
    // Codes are compared exactly, including case. Whatever matches none of the three, an empty
    // type included, is shown in blue. structureTypeLabel tests the same codes, so a new type has
    // to be added in both.
    if (type == u"dren") {
        return ThemeColors::onCard(Hue::purple);
    }
    if (type == u"service") {
        return ThemeColors::onCard(Hue::green);
    }
    if (type == u"direction") {
        return ThemeColors::onCard(Hue::orange);
    }
    return ThemeColors::onCard(Hue::blue);
}

QString DrillDownDialog::structureTypeLabel(const QString& type, const AppLocalizations& t) {
    if (type == u"dren") {
        return QStringLiteral("DREN");
    }
    if (type == u"service") {
        return QStringLiteral("Service");
    }
    if (type == u"direction") {
        return t.twin(u"Direction", u"Directorate");
    }
    // This is the same fallback group that structureTypeColour paints blue.
    return t.twin(u"Établissement", u"Establishment");
}

QString DrillDownDialog::ticketTitle(const RegionalDetail::Ticket& k) {
    // The device names the ticket as soon as its make or model is known; the subject comes second
    // and the plain word "Ticket" last, so the title is not left blank for want of these fields.
    if (!k.marque.isEmpty() || !k.modele.isEmpty()) {
        return joined(k.marque, k.modele);
    }
    return k.sujet.isEmpty() ? QStringLiteral("Ticket") : k.sujet;
}

QString DrillDownDialog::ticketSubtitle(const RegionalDetail::Ticket& k) {
    const QString declarant = joined(k.declarantPrenom, k.declarantNom);
    // With one part missing, the other stands alone without a dash. With both missing the result
    // is empty, and listRow then leaves the second line out.
    if (declarant.isEmpty() || k.description.isEmpty()) {
        return declarant.isEmpty() ? k.description : declarant;
    }
    return k.description + QStringLiteral(" — ") + declarant;
}

int DrillDownDialog::heightForWidth(int width) const {
    // This height serves until a view with a layout is in place, and it matches the loading view's
    // minimum.
    int body = 180;
    if (content_ && content_->layout()) {
        // The whole column counts here, including what would have to be scrolled, so the dialog
        // asks for enough height to show its content in full.
        body = content_->layout()->totalHeightForWidth(width);
    } else if (view_ && view_->layout()) {
        // The loading and error views are measured by their own layout, but no lower than their
        // minimum: 180 while loading.
        body = std::max(view_->minimumHeight(), view_->layout()->totalHeightForWidth(width));
    }
    return kHeaderHeight + body;
}

QSize DrillDownDialog::sizeHint() const {
    // The height is worked out for the preferred width of 720, so the hint changes with the view:
    // the header plus 180 during loading, the header plus the column afterwards.
    return {720, heightForWidth(720)};
}

void DrillDownDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 20, 20);
    // The island colours are used here, not those of the current theme, which fits the light look
    // set in the constructor.
    p.fillPath(shape, ThemeColors::island().surface);
    p.save();
    // The clip cuts the band's square top corners to the dialog's radius of 20; its lower edge
    // stays straight.
    p.setClipPath(shape);
    const QRectF band(0, 0, width(), kHeaderHeight);
    QLinearGradient gradient(band.topLeft(), band.bottomRight());
    gradient.setColorAt(0, ThemeColors::onCard(Hue::green));
    gradient.setColorAt(1, ThemeColors::island().brandDeep);
    p.fillRect(band, gradient);
    p.restore();
}

ModalOverlay* showDrillDownDialog(QWidget* context, RegionalDetailLoader loader, qint64 regionId,
                                  const QString& regionName) {
    // The constructor has already started loading, so the overlay opens on a dialog that has a
    // view and a size hint.
    auto* dialog =
        new DrillDownDialog(regionId, regionName, std::move(loader), AppLogger::instance());
    ModalOverlay* overlay = ModalOverlay::open(context, dialog);
    // The close button reaches the overlay through this signal, which leaves the dialog free of
    // any knowledge of what holds it.
    QObject::connect(dialog, &DrillDownDialog::closeRequested, overlay, &ModalOverlay::dismiss);
    return overlay;
}
