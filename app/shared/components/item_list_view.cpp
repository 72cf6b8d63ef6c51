/*
 * Shows a page's items in a scroll area whose page holds one body widget at a time: a framed table
 * on desktop, a card grid otherwise. New items or a new mode go through rebuild, which builds at
 * once when the list is visible and otherwise leaves the work to showEvent. buildNow replaces the
 * body, then appendBatch fills it with rows or cards from the subclass's factories. A generation
 * number ties a queued batch to the build that started it. A new width only changes the number of
 * card columns and makes no items again.
 */
#include "shared/components/item_list_view.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/card_grid_layout.h"
#include "shared/components/clamped_text.h"
#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kItemListGap = 16;
constexpr int kCellPadding = 16;

// Used both for the page's layout and by columnsFor, so the number of columns is worked out from
// the room the cards really get.
QMargins pageMargins(bool desktop) {
    return desktop ? QMargins(32, 20, 32, 24) : QMargins(16, 16, 16, 16);
}

// The table's surface: rounded, outlined, on the scheme's surface colour.
class TableFrame : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme& scheme = ThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(scheme.outlineVariant, 1.0));
        p.setBrush(scheme.surface);
        // The half-pixel inset centres the 1-pixel pen on whole pixels, which keeps the outline
        // sharp and inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// One line of the table: a faint wash under the pointer and a divider under it.
class TableRow : public QWidget {
  public:
    TableRow(bool header, bool last, QWidget* parent)
        : QWidget(parent), header_(header), last_(last) {
        // WA_Hover makes Qt send the HoverEnter and HoverLeave events that event() repaints on.
        // The header has no wash, so it goes without.
        setAttribute(Qt::WA_Hover, !header);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme& scheme = ThemeColors::of(this);
        QPainter p(this);
        if (header_) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(ThemeColors::withAlpha(scheme.surfaceContainerHighest, 0x99));
            QPainterPath top;
            // Rounds the top corners only: the shape runs 12 pixels below the row and the clip
            // cuts its lower corners off. The 1-pixel inset leaves the frame's outline visible,
            // hence radius 11 inside the frame's 12.
            const QRectF r = QRectF(rect()).adjusted(1, 1, -1, 0);
            top.addRoundedRect(r.adjusted(0, 0, 0, 12), 11, 11);
            p.setClipRect(r);
            p.drawPath(top);
            p.setClipping(false);
        } else if (underMouse()) {
            p.fillRect(rect().adjusted(1, 0, -1, 0),
                       ThemeColors::withAlpha(scheme.onSurface, 0x0A));
        }
        if (!last_) {
            p.fillRect(QRect(1, height() - 1, width() - 2, 1), scheme.outlineVariant);
        }
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) {
            update();
        }
        return QWidget::event(e);
    }

  private:
    bool header_;
    bool last_;
};

}  // namespace

ItemListView::ItemListView(QList<Column> columns, QWidget* parent)
    : QScrollArea(parent), columns_(std::move(columns)) {
    setObjectName(QStringLiteral("itemList"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page_ = new QWidget;
    pageLayout_ = new QVBoxLayout(page_);
    pageLayout_->setSpacing(0);
    pageLayout_->setContentsMargins(pageMargins(desktop_));
    // Takes the spare height, so a short body stays at the top. buildNow inserts the body at index
    // 0 to keep it before this stretch.
    pageLayout_->addStretch(1);
    setWidget(page_);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which turns the page's background fill on.
    page_->setAutoFillBackground(false);
}

void ItemListView::setDesktop(bool desktop) {
    if (desktop == desktop_) {
        return;
    }
    // Stored first, because the margins and the rebuild below both read it.
    desktop_ = desktop;
    pageLayout_->setContentsMargins(pageMargins(desktop_));
    rebuild();
}

void ItemListView::setMinimumCardWidth(int width) {
    minCardWidth_ = width;
    placeCards();
}

int ItemListView::columnsFor(int width) const {
    const QMargins m = pageMargins(desktop_);
    const int room = width - m.left() - m.right();
    // n cards need n widths and n - 1 gaps, so one gap is added to the room before dividing. In
    // cards mode a width of 1000 leaves 968, and 984 / 316 gives 3 columns of at least 300. A list
    // too narrow for one card still gets one column.
    return qMax(1, (room + kItemListGap) / (minCardWidth_ + kItemListGap));
}

QWidget* ItemListView::buildHeader() {
    auto* row = new TableRow(true, false, nullptr);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(kCellPadding, 10, kCellPadding, 10);
    layout->setSpacing(kCellPadding);
    for (const Column& column : columns_) {
        TextStyle style = AppTextStyles::labelMedium;
        style.weight = 600;
        auto* title = new ClampedText(column.title, style, row);
        title->setSchemeColor(&ColorScheme::onSurfaceVariant);
        title->setMaxLines(1);
        // Ignored keeps the title's own width out of the sharing, so titles and cells both divide
        // the line by stretch alone. They line up only while the side margins and spacing here
        // equal those in buildRow.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(title, column.stretch);
    }
    return row;
}

QWidget* ItemListView::buildRow(int index) {
    // The last row has no divider, as the frame's outline closes the table. The header passes
    // false and keeps its divider even when there are no rows.
    auto* row = new TableRow(false, index == itemCount() - 1, nullptr);
    row->setMinimumHeight(52);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(kCellPadding, 8, kCellPadding, 8);
    layout->setSpacing(kCellPadding);
    for (int c = 0; c < columns_.size(); ++c) {
        // Cells share the width by their columns' stretch, whatever they would like to be.
        auto* slot = new QWidget(row);
        slot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* slotLayout = new QHBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        // A null cell leaves its slot empty, so the columns after it keep their places.
        if (QWidget* cell = buildCell(index, c)) {
            cell->setParent(slot);
            // Text and expanding cells take the whole slot. Others keep their own width at its
            // start, and the stretch takes the rest.
            const bool fills = cell->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag ||
                               qobject_cast<ClampedText*>(cell);
            slotLayout->addWidget(cell, fills ? 1 : 0, Qt::AlignVCenter);
            if (!fills) {
                slotLayout->addStretch(1);
            }
        }
        layout->addWidget(slot, columns_[c].stretch);
    }
    return row;
}

void ItemListView::rebuild() {
    // Built when first seen: rows made straight into their shown parent are styled and measured
    // once, where rows made early would be again each time the list changes parent.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    buildNow();
}

void ItemListView::buildNow() {
    stale_ = false;
    ++generation_;  // drops the batches still due from an earlier build
    if (body_) {
        pageLayout_->removeWidget(body_);
        body_->hide();
        // Deleted later because a rebuild can be set off by a signal from a widget inside the old
        // body, which must outlive that handler. Until then it is hidden and out of the layout.
        body_->deleteLater();
        body_ = nullptr;
    }
    built_.clear();
    if (desktop_) {
        auto* frame = new TableFrame(page_);
        auto* rows = new QVBoxLayout(frame);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        QWidget* header = buildHeader();
        header->setParent(frame);
        rows->addWidget(header);
        body_ = frame;
    } else {
        body_ = new QWidget(page_);
        auto* grid = new CardGridLayout(body_, kItemListGap);
        cardColumns_ = columnsFor(viewport()->width());
        grid->setColumns(cardColumns_);
    }
    pageLayout_->insertWidget(0, body_);
    body_->show();
    appendBatch();
}

void ItemListView::appendBatch() {
    const int count = itemCount();
    // The size of built_ is the only progress mark: 50 items come as 12, then 24, then the last
    // 14.
    const int batch = built_.isEmpty() ? kFirstBatch : kBatch;
    const int end = qMin(count, static_cast<int>(built_.size()) + batch);
    for (int i = static_cast<int>(built_.size()); i < end; ++i) {
        QWidget* item = desktop_ ? buildRow(i) : buildCard(i);
        item->setParent(body_);
        body_->layout()->addWidget(item);
        built_ << item;
    }
    if (built_.size() < count) {
        // The rest follows on the next turns of the event loop, a batch at a time, so that the
        // first screenful is drawn at once and the window stays responsive.
        const int generation = generation_;
        // With this as the context object, Qt drops the call if the list is destroyed first.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == generation_ && body_) {
                appendBatch();
            }
        });
    } else {
        // Reached without a timer when the first batch covers everything, an empty list included,
        // so the signal can fire inside setItems or showEvent.
        Q_EMIT itemsBuilt();
    }
}

void ItemListView::placeCards() {
    if (desktop_ || !body_) {
        return;
    }
    cardColumns_ = columnsFor(viewport()->width());
    static_cast<CardGridLayout*>(body_->layout())->setColumns(cardColumns_);
}

void ItemListView::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    // Nothing is stale before the first rebuild, so a list shown without one has no body yet.
    if (stale_) {
        buildNow();
    }
}

void ItemListView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    placeCards();
}
