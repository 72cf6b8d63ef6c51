/*
 * Draws the cards of a list and turns mouse events on them into model calls. layoutOf works out
 * one card's geometry, and painting, hit testing and tooltips all call it, so what is clicked
 * matches what is drawn. Cards marked custom are the exception: the model paints them and gives
 * their action rectangles. A click is a press and a release on the same zone of the same row;
 * press_ holds the first half between the two events. Selection changes at once, while toggling,
 * actions and opening are queued on the model.
 */
#include "shared/components/list_card_delegate.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/list_card_view.h"
#include "shared/components/list_model_base.h"
#include "shared/components/list_painter.h"
#include "shared/components/theme_colors.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kCardGap = 12;    // between check box, avatar and text
constexpr int kTitleLine = 20;  // the title's line, which the trailing controls centre on
constexpr int kChipGap = 6;
constexpr int kDetailLine = 17;

// Made on first use and shared from then on. Measuring and drawing must use the same font, or the
// tooltip's test for cut text would disagree with the painted card.
const QFont& cardTitleFont() {
    static const QFont font = AppTextStyles::titleSmall.font();
    return font;
}

const QFont& cardSubtitleFont() {
    static const QFont font = AppTextStyles::bodySmall.font();
    return font;
}

const QFont& cardLabelFont() {
    static const QFont font = AppTextStyles::labelMedium.font();
    return font;
}

// Where each part of a card goes; the same for painting and for clicks.
struct Layout {
    QRect check;
    QRect avatar;
    QRect toggle;
    QRect toggleLabel;
    QList<QPair<int, QRect>> actions;  // action index, button
    QRect title;
    QRect subtitle;
    int chipsTop = 0;
    int linesTop = 0;
    int textLeft = 0;
    int bottom = 0;
    int right = 0;
};

// Places the check box and avatar from the left and the controls from the right; title and
// subtitle get the width in between. The result is in the coordinates of `card`, which the callers
// take from the view's option rectangle, so mouse positions compare with it directly.
Layout layoutOf(const QRect& card, const ListCard& content, const ListCardInfo& info) {
    Layout l;
    const QRect inner = card.adjusted(ListCardDelegate::kPadding, ListCardDelegate::kPadding,
                                      -ListCardDelegate::kPadding, -ListCardDelegate::kPadding);
    // Height of the block the check box is centred on: the avatar if there is one, else the
    // title's line.
    const int lead = content.avatar ? ListCardDelegate::kAvatar : kTitleLine;
    int x = inner.left();
    if (info.check) {
        l.check = QRect(x, inner.top() + (lead - ListPainter::kCheckBox) / 2,
                        ListPainter::kCheckBox, ListPainter::kCheckBox);
        x += ListPainter::kCheckBox + kCardGap;
    }
    if (content.avatar) {
        l.avatar = QRect(x, inner.top(), ListCardDelegate::kAvatar, ListCardDelegate::kAvatar);
        x += ListCardDelegate::kAvatar + kCardGap;
    }
    const int middle = inner.top() + kTitleLine / 2;
    // Trailing controls from the right edge; icons line up with the padding, not their buttons.
    int right = inner.right() + 1 + (ListPainter::kActionSize - ListPainter::kActionIcon) / 2;
    for (int i = static_cast<int>(info.actions.size()) - 1; i >= 0; --i) {
        // The mask has 32 bits, so a later action can't be shown, and shifting by 32 or more would
        // be undefined.
        if (i < 32 && (content.actions & (1u << i))) {
            const QRect button(right - ListPainter::kActionSize,
                               middle - ListPainter::kActionSize / 2, ListPainter::kActionSize,
                               ListPainter::kActionSize);
            // The loop runs from the last action to the first, so prepending leaves the list in
            // ascending order.
            l.actions.prepend({i, button});
            right = button.left() - ListPainter::kActionGap;
        }
    }
    if (content.toggle) {
        const QSize size = ListPainter::kSwitchSize;
        // Without actions the switch ends at most 4 pixels past the inner edge; with them, `right`
        // is already to the left of the first button.
        right = qMin(right, inner.right() + 4);
        l.toggle =
            QRect(right - size.width(), middle - size.height() / 2, size.width(), size.height());
        right = l.toggle.left();
        if (!content.toggle->label.isEmpty()) {
            const int width =
                QFontMetrics(cardLabelFont()).horizontalAdvance(content.toggle->label);
            l.toggleLabel = QRect(right - 4 - width, middle - 10, width, 20);
            right = l.toggleLabel.left();
        }
    }
    // Leaves 8 pixels before the controls and never passes the padding. QRect edges are inclusive,
    // hence the + 1 in the widths below.
    const int textRight = qMin(inner.right(), right - 8);
    l.textLeft = x;
    // Chips and detail lines lie below the controls' line, so they run to the full inner edge
    // rather than to textRight.
    l.right = inner.right();
    l.bottom = inner.bottom();
    l.title = QRect(x, inner.top(), textRight - x + 1, kTitleLine);
    l.subtitle = QRect(x, inner.top() + kTitleLine, textRight - x + 1, 18);
    const int afterTexts = inner.top() + kTitleLine + (content.subtitle.isEmpty() ? 0 : 18);
    l.chipsTop = qMax(afterTexts + 8, content.avatar ? inner.top() + 8 : 0);
    // Counted from the inner top, a subtitle ends the texts at 38: lines then start at 44, or,
    // with chips at 46, 8 pixels below the chips. Without a subtitle each of these moves up by 18.
    l.linesTop =
        content.chips.isEmpty() ? afterTexts + 6 : l.chipsTop + ListPainter::kChipHeight + 8;
    return l;
}

}  // namespace

ListCardDelegate::ListCardDelegate(ListCardView* view) : QAbstractItemDelegate(view), view_(view) {}

ListModelBase* ListCardDelegate::model() const {
    return view_->listModel();
}

// The same for every card, whatever it holds; content that doesn't fit is dropped in paint.
QSize ListCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    const ListCardInfo& info = model()->cardInfo();
    return {info.minWidth, info.height};
}

// Lists the clickable parts of a card. Disabled ones are included on purpose: editorEvent must
// recognise a click on them to swallow it, or it would open the card.
QList<ListZone> ListCardDelegate::zones(const QRect& card, int row) const {
    QList<ListZone> out;
    const ListModelBase* m = model();
    if (row < 0 || row >= m->size()) {
        return out;
    }
    if (m->cardInfo().custom) {
        const QList<QRect> rects = m->customActionRects(card, row);
        for (int i = 0; i < rects.size(); ++i) {
            // An empty rectangle stands for an action this card doesn't offer. It is skipped, but
            // `part` stays the index in the feature's list, so later actions keep their numbers.
            if (!rects[i].isEmpty()) {
                const QList<ListAction>& looks = m->cardInfo().actions;
                out.append({.kind = ListZone::Kind::action,
                            .part = i,
                            .rect = rects[i],
                            .tooltip = i < looks.size() ? looks[i].tooltip : QString()});
            }
        }
        return out;
    }
    const ListCardInfo& info = m->cardInfo();
    const ListCard content = m->card(row);
    const Layout l = layoutOf(card, content, info);
    if (info.check) {
        // The target is 7 pixels larger than the box on each side, so a near miss doesn't open the
        // card.
        out.append({.kind = ListZone::Kind::check,
                    .rect = l.check.adjusted(-7, -7, 7, 7),
                    .enabled = content.checkable && m->selection() != nullptr});
    }
    // The label is part of the target, so clicking the text works the switch too.
    if (content.toggle) {
        out.append({.kind = ListZone::Kind::toggle,
                    .rect = l.toggle.united(l.toggleLabel.isValid() ? l.toggleLabel : l.toggle),
                    .enabled = content.toggle->enabled});
    }
    for (const auto& [index, button] : l.actions) {
        out.append({.kind = ListZone::Kind::action,
                    .part = index,
                    .rect = button,
                    .tooltip = info.actions[index].tooltip});
    }
    return out;
}

ListZone ListCardDelegate::zoneAt(const QRect& card, int row, const QPoint& pos) const {
    // The first match wins, so where zones overlap the check box comes before the switch and the
    // switch before the actions.
    for (const ListZone& zone : zones(card, row)) {
        if (zone.rect.contains(pos)) {
            return zone;
        }
    }
    return {};
}

// Draws the lift, fill and border of a standard card; paint doesn't call it for custom ones. The
// lift goes first so that the fill covers all of it but the lower rim.
void ListCardDelegate::paintFrame(QPainter& painter, const QRect& card, int row) const {
    const ColorScheme& scheme = ThemeColors::of(view_);
    const bool dark = ThemeColors::isDark(view_);
    const bool selected = model()->isSelected(row);
    const bool hovered = view_->hoveredRow() == row;
    const bool pressed = view_->pressedRow() == row;
    const bool current = view_->showsCurrent() && view_->currentIndex().row() == row;
    const QRectF box = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hovered && !pressed) {
        // A soft lift: two faint outlines under the card.
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeColors::withAlpha(Qt::black, dark ? 0x30 : 0x0C));
        painter.drawRoundedRect(box.translated(0, 3).adjusted(1, 0, -1, 0), kRadius, kRadius);
        painter.setBrush(ThemeColors::withAlpha(Qt::black, dark ? 0x30 : 0x0A));
        painter.drawRoundedRect(box.translated(0, 1.5), kRadius, kRadius);
    }
    QColor fill = scheme.surface;
    // The tints add up: a selected card that is pressed gets the primary tint and then the pressed
    // one. On a light scheme hovering leaves the fill alone and shows by the lift and border only.
    if (selected) {
        fill = ThemeColors::mix(fill, scheme.primary, dark ? 0.16 : 0.06);
    }
    if (pressed) {
        fill = ThemeColors::mix(fill, scheme.onSurface, 0.06);
    } else if (hovered && dark) {
        fill = ThemeColors::mix(fill, scheme.onSurface, 0.03);
    }
    QColor border = dark ? scheme.outlineVariant : scheme.outline;
    qreal width = 1.0;
    // Selection and the keyboard's current card take precedence over the hover colour.
    if (selected || current) {
        border = scheme.primary;
        width = 1.5;
    } else if (hovered) {
        border = ThemeColors::mix(border, scheme.onSurfaceVariant, 0.45);
    }
    painter.setPen(QPen(border, width));
    painter.setBrush(fill);
    // Keeps the border's outer edge on the card's edge whatever its width: 1.0 changes nothing,
    // while 1.5 moves the path in by 0.25, to 0.75 from the edge, which is half the pen.
    painter.drawRoundedRect(
        box.adjusted(width / 2 - 0.5, width / 2 - 0.5, 0.5 - width / 2, 0.5 - width / 2), kRadius,
        kRadius);
}

void ListCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const ListModelBase* m = model();
    const int row = index.row();
    if (!index.isValid() || row >= m->size()) {
        return;
    }
    painter->save();
    const ListCardInfo& info = m->cardInfo();
    if (info.custom) {
        QStyleOptionViewItem custom = option;
        // These flags are rebuilt from the view and the model, the sources paintFrame uses, so
        // custom and standard cards react to the same row.
        custom.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_Selected |
                          QStyle::State_HasFocus);
        if (view_->hoveredRow() == row) {
            custom.state |= QStyle::State_MouseOver;
        }
        if (view_->pressedRow() == row) {
            custom.state |= QStyle::State_Sunken;
        }
        if (m->isSelected(row)) {
            custom.state |= QStyle::State_Selected;
        }
        if (view_->showsCurrent() && view_->currentIndex().row() == row) {
            custom.state |= QStyle::State_HasFocus;
        }
        m->paintCard(*painter, custom, row);
        painter->restore();
        return;
    }
    const ColorScheme& scheme = ThemeColors::of(view_);
    const bool dark = ThemeColors::isDark(view_);
    paintFrame(*painter, option.rect, row);
    const ListCard content = m->card(row);
    const Layout l = layoutOf(option.rect, content, info);
    // Set after paintFrame, because the lift reaches below the card and would be cut off.
    painter->setClipRect(option.rect.adjusted(1, 1, -1, -1));
    if (info.check) {
        ListPainter::check(*painter, l.check, m->isSelected(row) ? Qt::Checked : Qt::Unchecked,
                           content.checkable && m->selection(), view_);
    }
    if (content.avatar) {
        // Asking for the image may start its fetch, so a card's avatar is loaded only once the
        // card is painted. Until then the pixmap is null.
        const QPixmap image = m->avatars() ? m->avatars()->image(content.avatar->key) : QPixmap();
        ListPainter::avatar(*painter, l.avatar, *content.avatar, image, scheme.surface);
    }
    ListPainter::text(*painter, l.title, content.title, cardTitleFont(), scheme.onSurface);
    if (!content.subtitle.isEmpty()) {
        ListPainter::text(*painter, l.subtitle, content.subtitle, cardSubtitleFont(),
                          scheme.onSurfaceVariant);
    }
    if (!content.chips.isEmpty()) {
        // The room left for chips, which shrinks from the left as they are drawn. A chip ending at
        // pixel 159 puts the next one at 166.
        QRect area(l.textLeft, l.chipsTop, l.right - l.textLeft + 1, ListPainter::kChipHeight);
        for (const ListChip& chip : content.chips) {
            // Chips are drawn in order until the room runs out; the rest are left out, with no
            // mark for them.
            if (area.width() < 24) {
                break;
            }
            const QRect drawn = ListPainter::chip(*painter, area, chip, dark);
            if (drawn.isEmpty()) {
                break;
            }
            area.setLeft(drawn.right() + 1 + kChipGap);
        }
    }
    int y = l.linesTop;
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        // A line may run up to 4 pixels past the inner bottom. With that bottom at 91 and lines
        // from 44, those at 44, 61 and 78 are drawn, the last ending at exactly 95, and a fourth
        // is not.
        if (y + kDetailLine > l.bottom + 4) {
            break;
        }
        // lineColours may be shorter than lines; a missing entry gives an invalid colour and so
        // the muted one.
        const QColor own = i < content.lineColours.size() ? content.lineColours[i] : QColor();
        ListPainter::text(*painter, QRect(l.textLeft, y, l.right - l.textLeft + 1, kDetailLine),
                          content.lines[i], cardSubtitleFont(),
                          own.isValid() ? own : scheme.onSurfaceVariant);
        y += kDetailLine;
    }
    if (content.toggle) {
        ListPainter::toggleSwitch(*painter, l.toggle, content.toggle->on, content.toggle->enabled,
                                  scheme);
        if (l.toggleLabel.isValid()) {
            ListPainter::text(*painter, l.toggleLabel, content.toggle->label, cardLabelFont(),
                              content.toggle->on ? scheme.onSurface : scheme.onSurfaceVariant,
                              Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    for (const auto& [action, button] : l.actions) {
        const bool hovered = view_->hoveredRow() == row && button.contains(view_->hoverPos());
        // Stays true until the release, even if the pointer has left the button.
        const bool pressed = press_.row == row && press_.zone.kind == ListZone::Kind::action &&
                             press_.zone.part == action;
        ListPainter::action(*painter, button, info.actions[action], scheme, hovered, pressed);
    }
    painter->restore();
}

// Returns true when the event is dealt with here. A press returns false, so the view still handles
// it in its own way.
bool ListCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !index.isValid()) {
        return false;
    }
    const int row = index.row();
    const ListZone zone = zoneAt(option.rect, row, mouse->position().toPoint());
    if (type == QEvent::MouseButtonDblClick) {
        // Forgets the press, so the release that ends a double click has nothing to match and
        // doesn't act a second time.
        press_ = {};
        return true;
    }
    if (type == QEvent::MouseButtonPress) {
        press_ = {row, zone};
        view_->viewport()->update(option.rect);
        return false;
    }
    // Cleared before anything else is decided, so a release leaves no press behind, whichever way
    // it ends.
    const Press press = std::exchange(press_, {});
    view_->viewport()->update(option.rect);
    // Sliding off the pressed part before letting go cancels the click.
    if (press.row != row || !zone.sameAs(press.zone)) {
        return true;
    }
    ListModelBase* m = model();
    if (zone.kind == ListZone::Kind::check) {
        if (zone.enabled) {
            m->toggleSelected(row);
        }
        return true;
    }
    if (zone.kind != ListZone::Kind::none && !zone.enabled) {
        return true;
    }
    // After this event: the feature may change or drop the list meanwhile.
    const ListKey key = m->key(row);
    const ListZone::Kind kind = zone.kind;
    const int part = zone.part;
    // Queued on the model, so Qt drops the call if the model is destroyed first. The card is
    // remembered by key, not row: if it moves from row 3 to row 5 in the meantime, the call still
    // reaches it, and if it is gone nothing happens.
    QMetaObject::invokeMethod(
        m,
        [m, key, kind, part] {
            const int at = m->rowOf(key);
            if (at < 0) {
                return;
            }
            if (kind == ListZone::Kind::toggle) {
                m->toggle(at, -1);
            } else if (kind == ListZone::Kind::action) {
                m->runAction(at, -1, part);
            } else {
                // Reached for a click on no particular zone, which opens the card.
                m->open(at);
            }
        },
        Qt::QueuedConnection);
    return true;
}

bool ListCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid() || index.row() >= model()->size()) {
        return false;
    }
    const ListZone zone = zoneAt(option.rect, index.row(), event->pos());
    QString tip = zone.tooltip;
    QRect area = zone.rect;
    if (zone.kind == ListZone::Kind::none && !model()->cardInfo().custom) {
        // A title or subtitle cut short shows whole.
        const ListCard content = model()->card(index.row());
        const Layout l = layoutOf(option.rect, content, model()->cardInfo());
        // Uses the fonts and widths paint draws with. Custom cards are left out, since layoutOf
        // doesn't describe them.
        const bool cut =
            !ListPainter::fits(content.title, cardTitleFont(), l.title.width()) ||
            !ListPainter::fits(content.subtitle, cardSubtitleFont(), l.subtitle.width());
        if (cut && l.title.united(l.subtitle).contains(event->pos())) {
            tip = content.title + QLatin1Char('\n') + content.subtitle;
            area = l.title.united(l.subtitle);
        }
    }
    // An empty tip also hides one still showing from a neighbouring part.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // Qt hides the tip once the pointer leaves `area`, so moving to another button asks for a new
    // one.
    QToolTip::showText(event->globalPos(), tip, view->viewport(), area);
    return true;
}
