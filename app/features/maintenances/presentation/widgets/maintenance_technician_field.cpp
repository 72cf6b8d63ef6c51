/*
 * Lets the user pick a job's technician, through a face rebuilt from scratch for each state
 * rendered. With a source of agents the constructor subscribes render() to it; without one it
 * renders a single time. render() first calls clear() to drop the previous widgets, then builds a
 * disabled placeholder or a combo box, and both go through showFace(). The chosen id is kept in
 * technicienId_, apart from the widgets, so it survives every rebuild and changes only when the
 * user picks an entry.
 */
#include "features/maintenances/presentation/widgets/maintenance_technician_field.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/form_field.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

MaintenanceTechnicianField::MaintenanceTechnicianField(
    std::shared_ptr<MaintenanceStructureAgents> agents, std::optional<int> technicienId,
    QWidget* parent)
    : QWidget(parent), agents_(std::move(agents)), technicienId_(technicienId) {
    setObjectName(QStringLiteral("technicianField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    faces_ = new QWidget;
    auto* faces = new QVBoxLayout(faces_);
    faces->setContentsMargins(0, 0, 0, 0);
    faces->setSpacing(4);
    field_ = new FormField(QString(), faces_);
    column->addWidget(field_);
    if (agents_) {
        agents_->watch(this, [this](const MaintenanceStructureAgentsState& s) { render(s); });
    } else {
        // No subscription will report a state here, so the face is drawn by hand; render() returns
        // before it reads the empty state.
        render({});
    }
}

void MaintenanceTechnicianField::clear() {
    faces_->setFocusProxy(nullptr);
    for (const QPointer<QWidget>& w : shown_) {
        if (w) {
            // Deletion waits for the event loop because clear() may run inside a signal of one of
            // these widgets, such as the retry button's click. Hiding them first keeps the old
            // face from showing beside the new one until then.
            w->hide();
            w->deleteLater();
        }
    }
    shown_.clear();
    // The widgets still exist until the deferred deletion, so these pointers would not be null
    // yet; resetting them stops the accessors from handing out a face that is on its way out.
    choice_ = nullptr;
    placeholder_ = nullptr;
    retry_ = nullptr;
}

void MaintenanceTechnicianField::showPlaceholder(const QString& label, const QString& hint,
                                                 bool withIcon, bool errorIcon) {
    placeholder_ = new QLineEdit;
    placeholder_->setObjectName(QStringLiteral("technicianPlaceholder"));
    placeholder_->setPlaceholderText(hint);
    placeholder_->setEnabled(false);
    if (withIcon) {
        const ColorScheme& scheme = ThemeColors::of(this);
        placeholder_->addAction(
            errorIcon ? AppIcons::icon(AppIcon::errorOutline, scheme.error)
                      : ShellIcons::icon(ShellGlyph::engineering, scheme.onSurfaceVariant),
            QLineEdit::LeadingPosition);
    }
    showFace(label, placeholder_);
}

// Makes the editor the current face. The label's buddy, the accessible name and the focus proxy
// all move to it, so keyboard, screen reader and focus requests reach the widget now shown.
void MaintenanceTechnicianField::showFace(const QString& label, QWidget* editor) {
    field_->label()->setText(label);
    field_->label()->setBuddy(editor);
    editor->setAccessibleName(label);
    // The editor was created without a parent; adding it to the layout makes faces_ its owner. Its
    // entry in shown_ is what lets clear() remove it later.
    faces_->layout()->addWidget(editor);
    faces_->setFocusProxy(editor);
    shown_.append(editor);
}

void MaintenanceTechnicianField::render(const MaintenanceStructureAgentsState& state) {
    clear();
    const AppLocalizations& l10n = AppLocalizations::current();
    const QString label = l10n.twin(u"Technicien (Agent QELT)", u"Technician (QELT agent)");
    if (!agents_) {
        variant_ = Variant::noStructure;
        showPlaceholder(label, l10n.twin(u"Structure non déterminée", u"Structure not determined"),
                        true, false);
        return;
    }
    // Tested before the error, so a state that is loading again while it still carries an old
    // error shows the loading face and no retry button.
    if (state.isLoading) {
        variant_ = Variant::loading;
        showPlaceholder(QStringLiteral("…"), QStringLiteral("…"), false, false);
        return;
    }
    if (state.error) {
        variant_ = Variant::failed;
        showPlaceholder(label,
                        l10n.twin(u"Erreur de chargement des agents", u"Error loading agents"),
                        true, true);
        retry_ = new QPushButton(AppIcons::icon(AppIcon::refresh, ThemeColors::of(this).primary),
                                 l10n.twin(u"Réessayer", u"Retry"));
        retry_->setObjectName(QStringLiteral("retryTechnicians"));
        retry_->setProperty("variant", QStringLiteral("text"));
        // The click handler holds its own reference to the agents instead of reading the member,
        // so refresh() does not depend on this field outliving the call.
        const std::shared_ptr<MaintenanceStructureAgents> agents = agents_;
        connect(retry_, &QPushButton::clicked, this, [agents] { agents->refresh(); });
        faces_->layout()->addWidget(retry_);
        faces_->layout()->setAlignment(retry_, Qt::AlignLeft);
        shown_.append(retry_.data());
        return;
    }
    // An agent without an id cannot be stored as a choice, so it is left out before the emptiness
    // test: a list made only of such agents shows the empty face.
    QList<MaintenanceStructureAgent> agents;
    for (const MaintenanceStructureAgent& agent : state.agents) {
        if (agent.id) {
            agents.append(agent);
        }
    }
    if (agents.isEmpty()) {
        variant_ = Variant::empty;
        showPlaceholder(
            label, l10n.twin(u"Aucun agent dans cette structure", u"No agent in this structure"),
            true, false);
        return;
    }
    variant_ = Variant::choices;
    choice_ = new QComboBox;
    choice_->setObjectName(QStringLiteral("technicianChoice"));
    // The width comes from the minimum of 12 characters plus the icon, not from the longest entry,
    // so a long name does not stretch the form.
    choice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice_->setMinimumContentsLength(12);
    for (const MaintenanceStructureAgent& agent : agents) {
        QString text = agent.nomComplet;
        if (agent.telephone && !agent.telephone->isEmpty()) {
            text += QStringLiteral(" — ") + *agent.telephone;
        }
        choice_->addItem(
            ShellIcons::icon(ShellGlyph::engineering, ThemeColors::of(this).onSurfaceVariant), text,
            *agent.id);
    }
    // findData() gives -1 for an id that is not listed, and index -1 selects nothing. With id 7
    // and agents 3 and 5, the box shows no choice while technicienId() still returns 7.
    const int at = technicienId_ ? choice_->findData(*technicienId_) : -1;
    choice_->setCurrentIndex(at);
    // activated fires for the user's picks only, not for setCurrentIndex(), so filling the box
    // never overwrites the stored id.
    connect(choice_, &QComboBox::activated, this, [this](int index) {
        if (choice_) {
            technicienId_ = choice_->itemData(index).toInt();
        }
    });
    showFace(label, choice_);
}
