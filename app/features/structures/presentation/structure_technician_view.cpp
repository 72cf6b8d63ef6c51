#include "features/structures/presentation/structure_technician_view.h"

#include "features/structures/presentation/structure_l10n.h"
#include "features/structures/presentation/widgets/structure_status_badge.h"
#include "features/structures/presentation/widgets/structure_type_badge.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/premium/premium_empty_state.h"
#include "shared/shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QString tint(const QColor& c, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

QWidget* infoRow(const QString& label, const std::optional<QString>& value,
                 std::function<void()> onTap) {
    auto* row = new QPushButton;
    row->setObjectName(QStringLiteral("agentInfoRow"));
    row->setFlat(true);
    row->setFocusPolicy(onTap ? Qt::StrongFocus : Qt::NoFocus);
    row->setCursor(onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    row->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->setFixedHeight(40);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* name = new QLabel(label);
    name->setFixedWidth(130);
    name->setStyleSheet(QStringLiteral("QLabel { color: palette(placeholder-text); }"));
    layout->addWidget(name);
    const bool known = value && !value->trimmed().isEmpty();
    auto* text =
        new QLabel(known ? value->trimmed() : l10n().twin(u"Non renseigné", u"Not provided"));
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(known ? QStringLiteral("QLabel { font-weight: 600; }")
                              : QStringLiteral("QLabel { font-style: italic;"
                                               " color: palette(placeholder-text); }"));
    layout->addWidget(text, 1);
    if (onTap) {
        layout->addWidget(new QLabel(QStringLiteral("\u2197")));
        QObject::connect(row, &QPushButton::clicked, row, onTap);
    }
    return row;
}

}  // namespace

StructureTechnicianView::StructureTechnicianView(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("structureTechnicianView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("technicianBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 10, 16, 10);
    auto* back = new QPushButton(AppIcons::icon(AppIcon::arrowBack, &ColorScheme::onSurface), {});
    back->setObjectName(QStringLiteral("backButton"));
    back->setToolTip(l10n().twin(u"Retour", u"Back"));
    back->setFlat(true);
    back->setFixedSize(40, 40);
    connect(back, &QPushButton::clicked, this, [this] {
        if (actions_.back) {
            actions_.back();
        }
    });
    barRow->addWidget(back);
    auto* title = new QLabel(l10n().twin(u"Ma structure", u"My structure"));
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 15pt; font-weight: 700; }"));
    barRow->addWidget(title, 1);
    column->addWidget(bar);

    auto* body = new QWidget;
    stack_ = new QStackedLayout(body);
    column->addWidget(body, 1);

    loading_ = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading_);
    auto* progress = new QProgressBar;
    progress->setRange(0, 0);
    progress->setMaximumWidth(240);
    progress->setTextVisible(false);
    loadingColumn->addWidget(progress, 0, Qt::AlignCenter);
    stack_->addWidget(loading_);

    auto* empty = new PremiumEmptyState(
        PremiumEmptyStateType::empty, ShellIcons::icon(ShellGlyph::accountBalance, Qt::black),
        l10n().twin(u"Aucune structure n'est rattachée à votre compte.",
                    u"No structure is attached to your account."),
        l10n().twin(u"Contactez votre CSI pour être rattaché à une structure.",
                    u"Contact your CSI to be attached to a structure."));
    empty->setAction(
        l10n().twin(u"Réessayer", u"Retry"),
        [this] {
            if (actions_.retry) {
                actions_.retry();
            }
        },
        AppIcons::icon(AppIcon::refresh, Qt::black));
    empty_ = empty;
    stack_->addWidget(empty_);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    holder_ = new QWidget;
    holderLayout_ = new QVBoxLayout(holder_);
    holderLayout_->setContentsMargins(24, 16, 24, 24);
    scroll->setWidget(holder_);
    stack_->addWidget(scroll);
}

void StructureTechnicianView::show(const std::optional<Structure>& structure, bool isLoading,
                                   const std::optional<UserSession>& user) {
    if (!structure) {
        shown_ = isLoading ? Shown::loading : Shown::empty;
        stack_->setCurrentWidget(isLoading ? loading_ : empty_);
        return;
    }
    shown_ = Shown::structure;
    if (!card_ || structure != structure_ || user != user_) {
        structure_ = structure;
        user_ = user;
        delete card_;
        card_ = buildCard(*structure, user);
        holderLayout_->addWidget(card_, 0, Qt::AlignTop | Qt::AlignHCenter);
    }
    stack_->setCurrentIndex(2);
}

QString StructureTechnicianView::agentName() const {
    if (!card_) {
        return {};
    }
    auto* label = card_->findChild<QLabel*>(QStringLiteral("agentName"));
    return label ? label->text() : QString();
}

QWidget* StructureTechnicianView::buildCard(const Structure& s,
                                            const std::optional<UserSession>& user) {
    const StructureTypeStyle style = StructureTypeStyle::of(s.type);
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("technicianCard"));
    card->setMaximumWidth(760);
    card->setStyleSheet(QStringLiteral(
        "QFrame#technicianCard { border: 1px solid rgba(128,128,128,60); border-radius: 18px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    auto* tile = new QLabel;
    tile->setFixedSize(56, 56);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(style.icon.pixmap(30, 30));
    tile->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 14px; }")
                            .arg(tint(style.colour, 20)));
    header->addWidget(tile, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(6);
    auto* caption = new QLabel(l10n().twin(u"MA STRUCTURE", u"MY STRUCTURE"));
    caption->setStyleSheet(QStringLiteral("QLabel { font-size: 8pt; font-weight: 700; color: %1; }")
                               .arg(style.colour.name()));
    titles->addWidget(caption);
    auto* name = new QLabel(s.libelle);
    name->setObjectName(QStringLiteral("structureName"));
    name->setWordWrap(true);
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("QLabel { font-size: 17pt; font-weight: 700; }"));
    titles->addWidget(name);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(8);
    badges->addWidget(new StructureTypeBadge(s.type, false));
    badges->addWidget(new StructureStatusBadge(s.actif, false));
    auto* code = new QLabel(s.code);
    code->setTextFormat(Qt::PlainText);
    code->setStyleSheet(
        QStringLiteral("QLabel { font-family: monospace; font-weight: 700;"
                       " background: rgba(128,128,128,36); border-radius: 8px;"
                       " padding: 3px 8px; }"));
    badges->addWidget(code);
    badges->addStretch();
    titles->addLayout(badges);
    header->addLayout(titles, 1);
    column->addLayout(header);

    auto* agentBox = new QFrame;
    agentBox->setObjectName(QStringLiteral("agentBlock"));
    agentBox->setStyleSheet(
        QStringLiteral("QFrame#agentBlock { background: %1; border-radius: 14px; }"
                       " QLabel { background: transparent; }")
            .arg(tint(style.colour, 26)));
    auto* agentColumn = new QVBoxLayout(agentBox);
    agentColumn->setContentsMargins(16, 14, 16, 14);
    auto* agentCaption = new QLabel(l10n().twin(u"AGENT QELT", u"QELT AGENT"));
    agentCaption->setStyleSheet(
        QStringLiteral("QLabel { font-size: 8pt; font-weight: 700; color: %1; }")
            .arg(style.colour.name()));
    agentColumn->addWidget(agentCaption);
    const std::optional<QString> agent = s.agentDisplayNom();
    QString agentText = l10n().twin(u"Aucun agent QELT", u"No QELT agent");
    if (agent) {
        agentText = *agent;
    } else if (user && !user->fullName().trimmed().isEmpty()) {
        agentText = user->fullName().trimmed();
    }
    auto* agentName = new QLabel(agentText);
    agentName->setObjectName(QStringLiteral("agentName"));
    agentName->setTextFormat(Qt::PlainText);
    agentName->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: 700; }"));
    agentColumn->addWidget(agentName);
    const std::optional<QString> phone = s.agentDisplayContact();
    const std::optional<QString> email = s.agentDisplayEmail();
    if (agent && (phone || email)) {
        auto* buttons = new QHBoxLayout;
        if (phone) {
            auto* call = new QPushButton(QStringLiteral("\u260E  ") + *phone);
            call->setObjectName(QStringLiteral("agentCall"));
            connect(call, &QPushButton::clicked, this,
                    [this, number = *phone] { actions_.call(number); });
            buttons->addWidget(call);
        }
        if (email) {
            auto* mail = new QPushButton(QStringLiteral("\u2709  ") + *email);
            mail->setObjectName(QStringLiteral("agentMail"));
            connect(mail, &QPushButton::clicked, this,
                    [this, address = *email] { actions_.mail(address); });
            buttons->addWidget(mail);
        }
        buttons->addStretch();
        agentColumn->addLayout(buttons);
    }
    column->addWidget(agentBox);

    column->addWidget(infoRow(l10n().twin(u"Région", u"Region"), s.regionNom, nullptr));
    column->addWidget(infoRow(l10n().twin(u"Localité", u"Locality"), s.ville, nullptr));
    column->addWidget(infoRow(l10n().twin(u"Chef de Structure", u"Head of structure"),
                              s.responsableNom, nullptr));
    std::function<void()> call;
    if (s.telephone && !s.telephone->trimmed().isEmpty()) {
        call = [this, number = s.telephone->trimmed()] {
            actions_.call(number);
        };
    }
    column->addWidget(infoRow(l10n().twin(u"Téléphone", u"Phone"), s.telephone, call));

    auto* copy = new QPushButton(l10n().twin(u"Copier le code", u"Copy code"));
    copy->setObjectName(QStringLiteral("copyCode"));
    copy->setMinimumHeight(40);
    connect(copy, &QPushButton::clicked, this, [this, code = s.code] { actions_.copyCode(code); });
    column->addWidget(copy);
    return card;
}
