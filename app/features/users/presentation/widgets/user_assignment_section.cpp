/*
 * Shows the region and structure choice of a user form as one of four exclusive panels, all built
 * once in the constructor and switched by render. render carries the state to the widgets: it
 * refills a combo box only when its list has changed, then sets the selection with signals
 * blocked. Picks travel the other way, as signals with the id found at the chosen row of the
 * listed copy. The section never changes the form state itself, so a pick lasts only if the next
 * render brings it back.
 */
#include "features/users/presentation/widgets/user_assignment_section.h"

#include "core/theme/app_text_styles.h"
#include "features/users/presentation/user_form_rules.h"
#include "features/users/presentation/user_form_state.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_field.h"
#include "shared/components/theme_colors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Holds a structure's town. It sits one above Qt::UserRole because addItem already stores the
// structure's id there. fillStructures writes it, and the delegate reads it both to paint and to
// measure.
constexpr int kCityRole = Qt::UserRole + 1;

QFont smallFont(QFont font) {
    font.setPixelSize(AppTextStyles::bodySmall.size);
    return font;
}

// A structure's menu line: its label, and its town in small text under it when it has one.
class StructureItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // The style still draws the background and the selection highlight, but with no text,
        // which would otherwise show through under the two lines drawn by hand below.
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        const QString city = index.data(kCityRole).toString();
        // The 4 pixels taken off the top and the bottom are the 8 that sizeHint adds; change them
        // together or the second line gets cut.
        const QRect box = option.rect.adjusted(12, 4, -12, -4);
        const QFontMetrics labelMetrics(option.font);
        const ColorScheme& colours = ThemeColors::island();
        painter->save();
        painter->setFont(option.font);
        painter->setPen(colours.onSurface);
        // Without a town the label is centred in the whole box; with one it gets only a strip of
        // its own height at the top.
        const QRect top =
            city.isEmpty() ? box : QRect(box.left(), box.top(), box.width(), labelMetrics.height());
        painter->drawText(
            top, Qt::AlignLeft | Qt::AlignVCenter,
            labelMetrics.elidedText(index.data().toString(), Qt::ElideRight, box.width()));
        if (!city.isEmpty()) {
            const QFont small = smallFont(option.font);
            const QFontMetrics smallMetrics(small);
            painter->setFont(small);
            painter->setPen(colours.onSurfaceVariant);
            // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first
            // row below the label.
            const QRect bottom(box.left(), top.bottom() + 1, box.width(), smallMetrics.height());
            painter->drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter,
                              smallMetrics.elidedText(city, Qt::ElideRight, box.width()));
        }
        painter->restore();
    }

    // Makes room for what paint draws, without going below the style's own height. With a 16 pixel
    // label and a 13 pixel town this asks for 16 + 14 + 8 = 38 pixels; without a town, 16 + 0 + 8
    // = 24.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int label = QFontMetrics(option.font).height();
        const int city = index.data(kCityRole).toString().isEmpty()
                             ? 0
                             : QFontMetrics(smallFont(option.font)).height() + 1;
        size.setHeight(std::max(size.height(), label + city + 8));
        return size;
    }
};

QComboBox* choiceBox(const QString& name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    // The width hint comes from the 12 character minimum set below, not from the longest entry, so
    // a long name cannot widen the form. The popup elides what does not fit.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    box->view()->setTextElideMode(Qt::ElideRight);
    return box;
}

}  // namespace

UserAssignmentSection::UserAssignmentSection(QWidget* parent)
    : UserFormSection(AppLocalizations::current().twin(u"Rattachement", u"Assignment"), parent) {
    const AppLocalizations& l10n = AppLocalizations::current();

    notice_ = new QWidget(this);
    notice_->setObjectName(QStringLiteral("superAdminNotice"));
    auto* noticeColumn = new QVBoxLayout(notice_);
    noticeColumn->setContentsMargins(0, 0, 0, 0);
    auto* noticeTitle = new QLabel(
        l10n.twin(u"Non applicable pour le Super Admin", u"Not applicable for the Super Admin"),
        notice_);
    noticeTitle->setProperty("textStyle", QStringLiteral("titleSmall"));
    noticeColumn->addWidget(noticeTitle);
    auto* noticeLine = new QLabel(
        l10n.twin(u"Le Super Admin est un compte national : aucune région ni structure de "
                  u"rattachement.",
                  u"The Super Admin is a national account: no region or structure assignment."),
        notice_);
    noticeLine->setWordWrap(true);
    noticeLine->setProperty("tone", QStringLiteral("muted"));
    noticeColumn->addWidget(noticeLine);
    body()->addWidget(notice_);

    progress_ = new QProgressBar(this);
    // An empty range turns the bar into a busy indicator, as the load has no measurable progress.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    body()->addWidget(progress_);

    failure_ = new QWidget(this);
    auto* failureColumn = new QVBoxLayout(failure_);
    failureColumn->setContentsMargins(0, 0, 0, 0);
    failureText_ = new QLabel(l10n.twin(u"Impossible de charger les régions et structures",
                                        u"Unable to load regions and structures"),
                              failure_);
    failureText_->setWordWrap(true);
    failureText_->setProperty("tone", QStringLiteral("error"));
    failureColumn->addWidget(failureText_);
    retry_ = new QPushButton(l10n.twin(u"Réessayer", u"Retry"), failure_);
    retry_->setObjectName(QStringLiteral("retryAssignment"));
    retry_->setProperty("variant", QStringLiteral("text"));
    connect(retry_, &QPushButton::clicked, this, &UserAssignmentSection::retryRequested);
    failureColumn->addWidget(retry_, 0, Qt::AlignLeft);
    body()->addWidget(failure_);

    choices_ = new QWidget(this);
    auto* choicesColumn = new QVBoxLayout(choices_);
    choicesColumn->setContentsMargins(0, 0, 0, 0);
    choicesColumn->setSpacing(12);
    regionBox_ = choiceBox(QStringLiteral("regionBox"));
    regionBox_->setPlaceholderText(l10n.twin(u"Sélectionner une région", u"Select a region"));
    // activated comes only from the user's own choice, not from setCurrentIndex. The row indexes
    // listedRegions_ directly, which works because fillRegions keeps the list and the box in the
    // same order.
    connect(regionBox_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < listedRegions_.size()) {
            Q_EMIT regionChosen(listedRegions_[index].id);
        }
    });
    regionField_ = new FormField(l10n.twin(u"Région", u"Region"), regionBox_);
    choicesColumn->addWidget(regionField_);
    structureBox_ = choiceBox(QStringLiteral("structureBox"));
    // The box is the delegate's parent, so the delegate is destroyed with it.
    structureBox_->setItemDelegate(new StructureItemDelegate(structureBox_));
    connect(structureBox_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < listedStructures_.size()) {
            Q_EMIT structureChosen(listedStructures_[index].id);
        }
    });
    structureField_ = new FormField(QStringLiteral("Structure"), structureBox_);
    choicesColumn->addWidget(structureField_);
    // Created without a parent; adding it to choicesColumn hands it to choices_, so it hides with
    // that panel.
    noStructure_ =
        new QLabel(l10n.twin(u"Aucune structure enregistrée", u"No structures recorded"));
    noStructure_->setObjectName(QStringLiteral("noStructure"));
    noStructure_->setProperty("tone", QStringLiteral("muted"));
    noStructure_->setContentsMargins(12, 12, 12, 12);
    noStructure_->setStyleSheet(
        QStringLiteral("QLabel { border: 1px solid %1; border-radius: 8px; }")
            .arg(ThemeColors::island().outlineVariant.name()));
    choicesColumn->addWidget(noStructure_);
    body()->addWidget(choices_);
}

// The order of the tests sets the priority: a Super Admin gets the notice even while the lists
// load or after they failed, and loading hides an earlier failure. Outside the choices panel the
// boxes keep their old content, and the next pass that shows them brings them up to date.
void UserAssignmentSection::render(const UserFormState& state) {
    if (state.isSuperAdmin()) {
        shown_ = Shown::notice;
    } else if (state.listsLoading) {
        shown_ = Shown::loading;
    } else if (state.listsFailed) {
        shown_ = Shown::failed;
    } else {
        shown_ = Shown::choices;
    }
    notice_->setVisible(shown_ == Shown::notice);
    progress_->setVisible(shown_ == Shown::loading);
    failure_->setVisible(shown_ == Shown::failed);
    choices_->setVisible(shown_ == Shown::choices);
    if (shown_ != Shown::choices) {
        return;
    }

    const AppLocalizations& l10n = AppLocalizations::current();
    // Refilling clears the box, so it is skipped while the list is equal to the one shown. filled_
    // forces both fills on the first pass, even when the lists are empty.
    if (!filled_ || state.regions != listedRegions_) {
        fillRegions(state.regions);
    }
    const QList<AssignmentStructure> visible = state.visibleStructures();
    if (!filled_ || visible != listedStructures_) {
        fillStructures(visible);
    }
    filled_ = true;

    // Showing the state must not look like a change by the user. The blocker lasts until the
    // function returns.
    const QSignalBlocker regionBlocker(regionBox_);
    const std::optional<AssignmentRegion> region = state.shownRegion();
    // indexOf gives -1 for a region missing from the list, the same index as for no region, so the
    // placeholder shows in both cases.
    regionBox_->setCurrentIndex(region ? static_cast<int>(listedRegions_.indexOf(*region)) : -1);

    const bool anyStructure = !visible.isEmpty();
    structureField_->setVisible(anyStructure);
    noStructure_->setVisible(!anyStructure);
    // The message is reset while the field is hidden, so that an old one does not return with the
    // next list of structures.
    if (!anyStructure) {
        structureField_->setError(QString());
    }
    const QSignalBlocker structureBlocker(structureBox_);
    structureBox_->setPlaceholderText(
        state.regionId ? l10n.twin(u"Sélectionner une structure", u"Select a structure")
                       : l10n.twin(u"Sélectionnez d'abord une région", u"Select a region first"));
    const std::optional<AssignmentStructure> structure = state.shownStructure();
    structureBox_->setCurrentIndex(
        structure ? static_cast<int>(listedStructures_.indexOf(*structure)) : -1);
}

void UserAssignmentSection::setStructureError(const QString& message) {
    structureField_->setError(message);
}

// Replaces the rows and the copy together, since the pick handler and render both use positions in
// the copy as rows of the box. Clearing loses the selection, so render sets the index afterwards.
void UserAssignmentSection::fillRegions(const QList<AssignmentRegion>& regions) {
    const QSignalBlocker blocker(regionBox_);
    listedRegions_ = regions;
    regionBox_->clear();
    for (const AssignmentRegion& region : regions) {
        regionBox_->addItem(region.libelle, region.id);
    }
}

void UserAssignmentSection::fillStructures(const QList<AssignmentStructure>& structures) {
    const QSignalBlocker blocker(structureBox_);
    listedStructures_ = structures;
    structureBox_->clear();
    for (const AssignmentStructure& structure : structures) {
        structureBox_->addItem(UserFormRules::structureLabel(structure), structure.id);
        // count() - 1 is the row just appended; addItem has no argument for this second role.
        structureBox_->setItemData(structureBox_->count() - 1, structure.ville, kCityRole);
    }
}
