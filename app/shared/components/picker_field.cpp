/*
 * Shows one of four faces for a list of choices that arrives later: busy bar, failure with retry,
 * empty text or drop-down. The page drives it through setLoading, setFailed and setOptions, and
 * each ends in show, which records the face and hides the others. That record also decides the
 * form value, so a choice left in a hidden drop-down is not reported. Selections made by code are
 * silent; only the person's own choice emits chosen.
 */
#include "shared/components/picker_field.h"

#include "core/theme/app_text_styles.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// One past Qt::UserRole, where the combo box keeps each item's value by default.
constexpr int kDetailRole = Qt::UserRole + 1;

QFont smallFont(QFont font) {
    font.setPixelSize(AppTextStyles::bodySmall.size);
    return font;
}

// An item's line in the open list: its label, and its detail in small text under it when it has
// one. The list is a menu, light in both themes.
class PickerItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // Cleared after initStyleOption, which fills it in: the style then draws only the row's
        // background and states, and the text is not painted twice.
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        const QString detail = index.data(kDetailRole).toString();
        const QRect box = option.rect.adjusted(12, 4, -12, -4);
        const QFontMetrics labelMetrics(option.font);
        const ColorScheme& colours = ThemeColors::island();
        painter->save();
        painter->setFont(option.font);
        painter->setPen(colours.onSurface);
        // With no detail the label is centred in the whole row; otherwise it takes one line at the
        // top and leaves the rest to the detail.
        const QRect top = detail.isEmpty()
                              ? box
                              : QRect(box.left(), box.top(), box.width(), labelMetrics.height());
        painter->drawText(
            top, Qt::AlignLeft | Qt::AlignVCenter,
            labelMetrics.elidedText(index.data().toString(), Qt::ElideRight, box.width()));
        if (!detail.isEmpty()) {
            const QFont small = smallFont(option.font);
            const QFontMetrics smallMetrics(small);
            painter->setFont(small);
            painter->setPen(colours.onSurfaceVariant);
            const QRect bottom(box.left(), top.bottom() + 1, box.width(), smallMetrics.height());
            painter->drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter,
                              smallMetrics.elidedText(detail, Qt::ElideRight, box.width()));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int label = QFontMetrics(option.font).height();
        const int detail = index.data(kDetailRole).toString().isEmpty()
                               ? 0
                               : QFontMetrics(smallFont(option.font)).height() + 1;
        // The 8 matches the 4 taken off above and below in paint, and the 1 the gap between lines.
        // A label 16 high with a detail of 12 needs 16 + 13 + 8 = 37, unless the style asks for
        // more.
        size.setHeight(std::max(size.height(), label + detail + 8));
        return size;
    }
};

}  // namespace

PickerField::PickerField(QString emptyText, QWidget* parent) : QWidget(parent) {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    box_ = new QComboBox(this);
    // The width follows the minimum contents length set below, so a long label does not widen the
    // form.
    box_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box_->setMinimumContentsLength(12);
    box_->view()->setTextElideMode(Qt::ElideRight);
    box_->setItemDelegate(new PickerItemDelegate(box_));
    box_->setCurrentIndex(-1);
    // Qt emits activated only for the person's action, even when the same item is chosen again,
    // and not for setCurrentIndex.
    connect(box_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < options_.size()) {
            Q_EMIT chosen(options_[index].value);
        }
    });
    setFocusProxy(box_);
    column->addWidget(box_);

    progress_ = new QProgressBar(this);
    // An equal minimum and maximum of 0 makes Qt show a busy indicator instead of a percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    column->addWidget(progress_);

    failureRow_ = new QWidget(this);
    auto* failureColumn = new QVBoxLayout(failureRow_);
    failureColumn->setContentsMargins(0, 0, 0, 0);
    failure_ = new QLabel(failureRow_);
    failure_->setWordWrap(true);
    failure_->setProperty("tone", QStringLiteral("error"));
    failureColumn->addWidget(failure_);
    retry_ = new QPushButton(l10n.twin(u"Réessayer", u"Retry"), failureRow_);
    retry_->setProperty("variant", QStringLiteral("text"));
    connect(retry_, &QPushButton::clicked, this, &PickerField::retryRequested);
    failureColumn->addWidget(retry_, 0, Qt::AlignLeft);
    column->addWidget(failureRow_);

    empty_ = new QLabel(std::move(emptyText), this);
    empty_->setWordWrap(true);
    empty_->setProperty("tone", QStringLiteral("muted"));
    empty_->setContentsMargins(0, 8, 0, 8);
    column->addWidget(empty_);
    // Called last, as it sets the visibility of all four parts built above.
    show(Shown::loading);
}

QVariant PickerField::formValue() const {
    // With nothing chosen the index is -1 and currentData is invalid, the same answer as for a
    // hidden drop-down.
    return shown_ == Shown::choices ? box_->currentData() : QVariant();
}

void PickerField::setFormValue(const QVariant& value) {
    select(value);
}

void PickerField::setLoading() {
    // The items stay in the box, so setOptions with the same list need not rebuild it.
    show(Shown::loading);
}

void PickerField::setFailed(const QString& text) {
    failure_->setText(text);
    show(Shown::failed);
}

void PickerField::setOptions(const QList<PickerOption>& options, const QVariant& selected) {
    // The count is compared too, since the box is handed out by box() and may no longer match
    // options_.
    if (options != options_ || box_->count() != options.size()) {
        // Clearing and filling move the current index; blocked, those steps do not reach listeners
        // as changes.
        const QSignalBlocker blocker(box_);
        options_ = options;
        box_->clear();
        for (const PickerOption& option : options_) {
            box_->addItem(option.label, option.value);
            box_->setItemData(box_->count() - 1, option.detail, kDetailRole);
        }
    }
    // Runs even when the list is unchanged, so leaving out the selected value clears the earlier
    // choice.
    select(selected);
    show(options_.isEmpty() ? Shown::empty : Shown::choices);
}

void PickerField::setPlaceholder(const QString& text) {
    box_->setPlaceholderText(text);
}

void PickerField::select(const QVariant& value) {
    const QSignalBlocker blocker(box_);
    // findData gives -1 for a value not in the list, which also means nothing chosen. The value is
    // not remembered: one set before its item arrives must be passed again to setOptions.
    box_->setCurrentIndex(value.isValid() ? box_->findData(value) : -1);
}

// This name hides QWidget::show() for calls through a PickerField; setVisible still works on the
// whole field.
void PickerField::show(Shown shown) {
    shown_ = shown;
    box_->setVisible(shown == Shown::choices);
    progress_->setVisible(shown == Shown::loading);
    failureRow_->setVisible(shown == Shown::failed);
    empty_->setVisible(shown == Shown::empty);
}
