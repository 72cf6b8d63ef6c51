/*
 * Works out the texts of a job's card, paints the card and builds its menu. The painting runs
 * downwards with a moving `top`: frame, heading row, fault, badges, then the people, each block
 * starting where the one before left it. The button's place comes from menuButtonRect, so a click
 * can be tested against the same rectangle that is painted. The painter is left with its hint,
 * clip, pen, brush and font changed, so a caller that goes on using it needs its own save and
 * restore.
 */
#include "features/maintenances/presentation/maintenance_card.h"

#include "core/theme/app_text_styles.h"
#include "features/maintenances/presentation/maintenance_badges.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace {

constexpr int kPad = 14;
constexpr int kTile = 40;
constexpr int kRadius = 12;

// At most `lines` lines of `text` wrapped at `width`, the last one cut with "…" when more is left.
QStringList wrapped(const QString& text, const QFont& font, int width, int lines) {
    QStringList out;
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (out.size() < lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The width decides where the line breaks, so it must be set before the line's length is
        // read and before the next line is created.
        line.setLineWidth(width);
        if (out.size() == lines - 1) {
            // The last permitted line takes all the remaining text, not just what the layout put
            // on it; otherwise elidedText would see a text that fits and add no "…". simplified
            // turns line breaks into spaces, as this is drawn as one line.
            const QString rest = text.mid(line.textStart()).simplified();
            out.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
        } else {
            out.append(text.mid(line.textStart(), line.textLength()).trimmed());
        }
    }
    layout.endLayout();
    return out;
}

void paintDots(QPainter& painter, const QRect& box, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QPointF centre = QRectF(box).center();
    // Three dots of radius 2, stacked at 5.5 above the centre, on it and 5.5 below.
    for (int i = -1; i <= 1; ++i) {
        painter.drawEllipse(centre + QPointF(0, i * 5.5), 2.0, 2.0);
    }
}

}  // namespace

QString MaintenanceCard::title(const AppLocalizations& l10n, const Maintenance& job) {
    // A number that is present but empty counts as missing.
    if (job.numeroRecu && !job.numeroRecu->isEmpty()) {
        return *job.numeroRecu;
    }
    return l10n.twin(u"Sans ref.", u"No ref.");
}

QString MaintenanceCard::equipmentLine(const AppLocalizations& l10n, const Maintenance& job) {
    const QString label = job.equipementLabel();
    if (!label.isEmpty()) {
        return label;
    }
    // Tested after the label, so a job with a label shows it whatever its id. An id below 1 means
    // that no equipment is linked.
    if (job.equipementId < 1) {
        return l10n.twin(u"Aucun équipement associé", u"No linked equipment");
    }
    return l10n.twin(u"Équipement #", u"Equipment #") + QString::number(job.equipementId);
}

std::optional<QString> MaintenanceCard::technicianLine(const AppLocalizations& l10n,
                                                       const Maintenance& job) {
    if (!job.hasTechnicianName()) {
        return std::nullopt;
    }
    return MaintenanceL10n::maintenanceTechnicianName(l10n, job);
}

std::optional<QString> MaintenanceCard::agentLine(const Maintenance& job) {
    // The name decides: a contact without a name gives no line.
    if (!job.agentQeltNom) {
        return std::nullopt;
    }
    QString line = *job.agentQeltNom;
    if (job.agentQeltContact && !job.agentQeltContact->isEmpty()) {
        line += QStringLiteral(" \u2022 ") + *job.agentQeltContact;
    }
    return line;
}

QString MaintenanceCard::receptionDay(const Maintenance& job) {
    return job.dateReception ? job.dateReception->toString(QStringLiteral("dd/MM/yyyy"))
                             : QString();
}

QRect MaintenanceCard::menuButtonRect(const QRect& card) {
    // QRect::right() is the last pixel inside. A card 320 wide at 0, 0 has its right at 319, so
    // the button starts at 319 - 14 - 28 = 277. The 4 added to the top is (40 - 32) / 2, which
    // centres the button on the tile's height.
    return {card.right() - kPad - 28, card.top() + kPad + 4, 32, 32};
}

void MaintenanceCard::paint(QPainter& painter, const QStyleOptionViewItem& option,
                            const AppLocalizations& l10n, const Maintenance& job) {
    const QWidget* widget = option.widget;
    // Without a widget there is no theme to ask, so the island scheme is used and the card is
    // painted as light.
    const ColorScheme& scheme = widget ? ThemeColors::of(widget) : ThemeColors::island();
    const bool dark = widget && ThemeColors::isDark(widget);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool pressed = option.state & QStyle::State_Sunken;
    const QRect card = option.rect;
    painter.setRenderHint(QPainter::Antialiasing);

    // The frame: flat, rounded, a thin outline that darkens under the pointer.
    QColor fill = scheme.surface;
    // Pressed comes before hovered because the pointer is usually over a pressed card; the two
    // tints replace each other and do not add up.
    if (pressed) {
        fill = ThemeColors::mix(fill, scheme.onSurface, 0.06);
    } else if (hovered) {
        fill = ThemeColors::mix(fill, scheme.onSurface, dark ? 0.04 : 0.02);
    }
    QColor border =
        dark ? scheme.outlineVariant : ThemeColors::mix(scheme.outlineVariant, scheme.outline, 0.3);
    if (hovered) {
        border = ThemeColors::mix(border, scheme.onSurfaceVariant, 0.45);
    }
    // Tested last, so the focus colour replaces the hover outline.
    if (option.state & QStyle::State_HasFocus) {
        border = scheme.primary;
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    // Set after the frame is drawn, so that the contents cannot paint over its straight edges or
    // leave the card.
    painter.setClipRect(card.adjusted(1, 1, -1, -1));

    const int left = card.left() + kPad;
    const int right = card.right() - kPad;
    int top = card.top() + kPad;

    // The tile, the title and the equipment, the menu button.
    const QRect tile(left, top, kTile, kTile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme.primaryContainer);
    painter.drawRoundedRect(tile, 10, 10);
    ShellIcons::paint(painter, ShellGlyph::build, QRectF(tile).adjusted(9, 9, -9, -9),
                      scheme.primary);
    const QRect menu = menuButtonRect(card);
    if (hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeColors::withAlpha(scheme.onSurface, 0x12));
        painter.drawEllipse(menu);
    }
    paintDots(painter, menu, scheme.onSurfaceVariant);
    // tile.right() is the tile's last pixel, so 13 leaves a gap of 12. On a card 320 wide at x 0
    // the text starts at 53 + 13 = 66 and has 277 - 8 - 66 = 203 before the button.
    const int textLeft = tile.right() + 13;
    const int textWidth = menu.left() - 8 - textLeft;
    const QFont titleFont = AppTextStyles::titleSmall.font();
    const QFont bodyFont = AppTextStyles::bodySmall.font();
    const QFont labelFont = AppTextStyles::labelSmall.font();
    painter.setFont(titleFont);
    painter.setPen(scheme.onSurface);
    painter.drawText(
        QRect(textLeft, top, textWidth, 21), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(titleFont).elidedText(title(l10n, job), Qt::ElideRight, textWidth));
    painter.setFont(bodyFont);
    painter.setPen(scheme.onSurfaceVariant);
    painter.drawText(
        QRect(textLeft, top + 21, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(bodyFont).elidedText(equipmentLine(l10n, job), Qt::ElideRight, textWidth));
    // The tile sets the height of this row: the title's 21 and the equipment's 18 make 39, within
    // its 40.
    top += kTile + 10;

    // The fault, two lines at most.
    const int lineHeight = AppTextStyles::bodySmall.lineHeightPixels();
    const QStringList fault = wrapped(job.descriptionPanne, bodyFont, right - left, 2);
    for (int i = 0; i < fault.size(); ++i) {
        painter.drawText(QRect(left, top + i * lineHeight, right - left, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, fault[i]);
    }
    // Room for two lines is kept even when the fault fills one or none, so the badges sit at the
    // same height on all cards.
    top += 2 * lineHeight + 8;

    // The badges and the reception date.
    const int status =
        MaintenanceBadges::paintStatus(painter, QPointF(left, top), l10n, job.statut, false);
    // paintStatus answers only a width; the height is needed to centre the priority pill and to
    // place what follows.
    const QSize statusSize = MaintenanceBadges::statusSize(l10n, job.statut, false);
    const QSize prioritySize = MaintenanceBadges::prioritySize(l10n, job.priorite, false);
    // Half the difference in height centres this pill on the status pill. Dividing by 2.0 keeps
    // the half: heights of 18 and 15 give an offset of 1.5.
    MaintenanceBadges::paintPriority(
        painter,
        QPointF(left + status + 6, top + (statusSize.height() - prioritySize.height()) / 2.0), l10n,
        job.priorite, false);
    painter.setFont(labelFont);
    painter.setPen(scheme.outline);
    // The date shares the badges' row, set against the right edge; without a date the text is
    // empty and nothing appears.
    painter.drawText(QRect(left, top, right - left, statusSize.height()),
                     Qt::AlignRight | Qt::AlignVCenter, receptionDay(job));
    top += statusSize.height() + 10;

    // The technician and the site's agent, each on one line.
    const auto personLine = [&](ShellGlyph glyph, const QString& text) {
        ShellIcons::paint(painter, glyph, QRectF(left, top + 1, 14, 14), scheme.outline);
        painter.setFont(labelFont);
        painter.setPen(scheme.outline);
        const int width = right - left - 20;
        painter.drawText(QRect(left + 20, top, width, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(labelFont).elidedText(text, Qt::ElideRight, width));
        // Only a line that is drawn moves `top`, so the agent takes the first place when the job
        // names no technician.
        top += 21;
    };
    if (const std::optional<QString> technician = technicianLine(l10n, job)) {
        personLine(ShellGlyph::person, *technician);
    }
    if (const std::optional<QString> agent = agentLine(job)) {
        personLine(ShellGlyph::engineering, *agent);
    }
}

QMenu* MaintenanceCard::menu(const AppLocalizations& l10n, std::function<void()> onView,
                             std::function<void()> onArchive, QWidget* parent) {
    // The menu destroys itself once closed, so a caller must not use the pointer after that. Until
    // then the parent, if given, owns it.
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Menus are white in both themes.
    const ColorScheme& onMenu = ThemeColors::island();
    QAction* view = menu->addAction(AppIcons::icon(AppIcon::visibility, onMenu.onSurfaceVariant),
                                    l10n.twin(u"Voir détails", u"View details"));
    // The callback is copied into the connection, which ends with the menu. An empty onView leaves
    // an entry that only closes the menu.
    QObject::connect(view, &QAction::triggered, menu, [onView] {
        if (onView) {
            onView();
        }
    });
    if (onArchive) {
        QAction* archive = menu->addAction(AppIcons::icon(AppIcon::deleteOutline, onMenu.error),
                                           l10n.twin(u"Archiver", u"Archive"));
        QObject::connect(archive, &QAction::triggered, menu, [onArchive] { onArchive(); });
    }
    return menu;
}
