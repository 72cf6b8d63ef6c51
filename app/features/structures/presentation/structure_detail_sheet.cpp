#include "features/structures/presentation/structure_detail_sheet.h"

#include "core/theme/app_colors.h"
#include "features/structures/presentation/structure_l10n.h"
#include "features/structures/presentation/widgets/structure_status_badge.h"
#include "features/structures/presentation/widgets/structure_type_badge.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

bool sheetHas(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty();
}

QPushButton* styledButton(const QString& name, const QString& text, const QString& style) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(style);
    return b;
}

const QString kFilled = QStringLiteral(
    "QPushButton { background: palette(highlight); color: palette(highlighted-text); border: none;"
    " border-radius: 10px; padding: 0 16px; font-weight: 600; }");
QString outlined() {
    const QString primary = ThemeColors::island().primary.name();
    return QStringLiteral(
               "QPushButton { background: transparent; color: %1; border: 1px solid %1;"
               " border-radius: 10px; padding: 0 16px; font-weight: 600; }")
        .arg(primary);
}
const QString kDanger = QStringLiteral(
    "QPushButton { background: transparent; border: none; color: #C62828; padding: 0 12px;"
    " font-weight: 600; }");
const QString kChip = QStringLiteral(
    "QPushButton { background: rgba(128,128,128,30); border: none; border-radius: 14px;"
    " padding: 4px 12px; text-align: left; }");

QLabel* codeChip(const QString& code) {
    auto* chip = new QLabel(code);
    chip->setObjectName(QStringLiteral("codeChip"));
    chip->setTextFormat(Qt::PlainText);
    chip->setStyleSheet(QStringLiteral(
        "QLabel { font-family: monospace; font-weight: 700; background: rgba(128,128,128,36);"
        " border-radius: 8px; padding: 3px 8px; }"));
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

}  // namespace

StructureDetailSheet::StructureDetailSheet(const Structure& structure, bool canEdit, bool canDelete,
                                           Actions actions, QWidget* parent)
    : QFrame(parent), structure_(structure), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("structureDetailSheet"));
    setStyleSheet(QStringLiteral("QFrame#structureDetailSheet { border-radius: 18px; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* body = new QWidget;
    body_ = body;
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 12, 24, 24);
    column->setSpacing(14);

    auto* handle = new QFrame;
    handle->setFixedSize(44, 5);
    handle->setStyleSheet(
        QStringLiteral("QFrame { background: rgba(128,128,128,110); border-radius: 2px; }"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addWidget(buildHeader());
    column->addWidget(buildAgentCard());
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: rgba(128,128,128,60);"));
    column->addWidget(divider);

    const Structure& s = structure_;
    auto* rows = new QVBoxLayout;
    rows->setSpacing(2);
    column->addLayout(rows);
    rows->addWidget(
        infoRow(QStringLiteral("Type"), StructureL10n::typeLabel(l10n(), s.type), nullptr));
    rows->addWidget(infoRow(l10n().twin(u"Région", u"Region"), s.regionNom, nullptr));
    rows->addWidget(infoRow(l10n().twin(u"Localité", u"Locality"), s.ville, nullptr));
    rows->addWidget(infoRow(l10n().twin(u"Chef de Structure", u"Head of structure"),
                            s.responsableNom, nullptr));
    std::function<void()> call;
    if (sheetHas(s.telephone)) {
        call = [this] {
            actions_.call(structure_.telephone->trimmed());
        };
    }
    rows->addWidget(infoRow(l10n().twin(u"Téléphone", u"Phone"), s.telephone, call));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto* copy = styledButton(QStringLiteral("copyCode"),
                              l10n().twin(u"Copier le code", u"Copy code"), kFilled);
    connect(copy, &QPushButton::clicked, this, [this] { actions_.copyCode(structure_.code); });
    buttons->addWidget(copy);
    if (call) {
        auto* callButton =
            styledButton(QStringLiteral("call"), l10n().twin(u"Appeler", u"Call"), outlined());
        connect(callButton, &QPushButton::clicked, this, call);
        buttons->addWidget(callButton);
    }
    if (canEdit) {
        auto* edit =
            styledButton(QStringLiteral("edit"), l10n().twin(u"Modifier", u"Edit"), outlined());
        edit->setIcon(AppIcons::icon(AppIcon::edit, &ColorScheme::primary));
        connect(edit, &QPushButton::clicked, this, [this] { actions_.edit(); });
        buttons->addWidget(edit);
    }
    if (canDelete) {
        auto* remove =
            styledButton(QStringLiteral("delete"), l10n().twin(u"Supprimer", u"Delete"), kDanger);
        remove->setIcon(AppIcons::icon(AppIcon::deleteOutline, QColor(0xC6, 0x28, 0x28)));
        connect(remove, &QPushButton::clicked, this, [this] { actions_.remove(); });
        buttons->addWidget(remove);
    }
    buttons->addStretch();
    column->addLayout(buttons);
    column->addStretch();
}

QWidget* StructureDetailSheet::buildHeader() {
    const StructureTypeStyle style = StructureTypeStyle::of(structure_.type);
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* tile = new QLabel;
    tile->setFixedSize(56, 56);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(style.icon.pixmap(30, 30));
    tile->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(%1,%2,%3,20); border-radius: 14px; }")
            .arg(style.colour.red())
            .arg(style.colour.green())
            .arg(style.colour.blue()));
    row->addWidget(tile, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(8);
    auto* title = new QLabel(structure_.libelle);
    title->setObjectName(QStringLiteral("sheetTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 18pt; font-weight: 700; }"));
    text->addWidget(title);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(8);
    badges->addWidget(new StructureTypeBadge(structure_.type, false));
    badges->addWidget(new StructureStatusBadge(structure_.actif, false));
    if (!structure_.code.isEmpty()) {
        badges->addWidget(codeChip(structure_.code));
    }
    badges->addStretch();
    text->addLayout(badges);
    row->addLayout(text, 1);

    auto* close =
        new QPushButton(AppIcons::icon(AppIcon::close, &ColorScheme::onSurfaceVariant), {});
    close->setObjectName(QStringLiteral("close"));
    close->setToolTip(l10n().twin(u"Fermer", u"Close"));
    close->setFlat(true);
    close->setFixedSize(36, 36);
    close->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 18px; }"
                       " QPushButton:hover { background: rgba(128,128,128,40); }"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, [this] {
        if (actions_.close) {
            actions_.close();
        }
    });
    row->addWidget(close, 0, Qt::AlignTop);
    return header;
}

QWidget* StructureDetailSheet::buildAgentCard() {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("agentCard"));
    card->setStyleSheet(
        QStringLiteral("QFrame#agentCard { background: rgba(11,110,79,26); border-radius: 14px; }"
                       " QLabel { background: transparent; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);
    auto* icon = new QLabel;
    icon->setPixmap(
        ShellIcons::icon(ShellGlyph::engineering, QColor(0x0B, 0x6E, 0x4F)).pixmap(28, 28));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* caption = new QLabel(l10n().twin(u"AGENT QELT", u"QELT AGENT"));
    caption->setStyleSheet(
        QStringLiteral("QLabel { color: #0B6E4F; font-size: 8pt; font-weight: 700; }"));
    column->addWidget(caption);
    const std::optional<QString> name = structure_.agentDisplayNom();
    auto* nameLabel = new QLabel(name ? *name : l10n().twin(u"Aucun agent QELT", u"No QELT agent"));
    nameLabel->setObjectName(QStringLiteral("agentName"));
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setStyleSheet(name ? QStringLiteral("QLabel { font-weight: 700; font-size: 11pt; }")
                                  : QStringLiteral("QLabel { color: palette(placeholder-text); }"));
    column->addWidget(nameLabel);
    if (name) {
        auto* chips = new QHBoxLayout;
        chips->setSpacing(8);
        if (const std::optional<QString> phone = structure_.agentDisplayContact()) {
            auto* chip = styledButton(QStringLiteral("agentCall"),
                                      QStringLiteral("\u260E  ") + *phone, kChip);
            connect(chip, &QPushButton::clicked, this,
                    [this, number = *phone] { actions_.call(number); });
            chips->addWidget(chip);
        }
        if (const std::optional<QString> email = structure_.agentDisplayEmail()) {
            auto* chip = styledButton(QStringLiteral("agentMail"),
                                      QStringLiteral("\u2709  ") + *email, kChip);
            connect(chip, &QPushButton::clicked, this,
                    [this, address = *email] { actions_.mail(address); });
            chips->addWidget(chip);
        }
        chips->addStretch();
        column->addLayout(chips);
    }
    row->addLayout(column, 1);
    return card;
}

QWidget* StructureDetailSheet::infoRow(const QString& label, const std::optional<QString>& value,
                                       std::function<void()> onTap) {
    auto* row = new QPushButton;
    row->setObjectName(QStringLiteral("infoRow"));
    row->setProperty("rowLabel", label);
    row->setFlat(true);
    row->setEnabled(true);
    row->setFocusPolicy(onTap ? Qt::StrongFocus : Qt::NoFocus);
    row->setCursor(onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    row->setStyleSheet(
        QStringLiteral(
            "QPushButton#infoRow { border: none; background: transparent; text-align: left;"
            " padding: 4px 0; } QPushButton#infoRow:hover { background: %1; border-radius: 8px; }")
            .arg(onTap ? QStringLiteral("rgba(128,128,128,24)") : QStringLiteral("transparent")));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(12);
    auto* name = new QLabel(label);
    name->setFixedWidth(130);
    name->setStyleSheet(QStringLiteral("QLabel { color: palette(placeholder-text); }"));
    layout->addWidget(name);
    const bool known = sheetHas(value);
    auto* text =
        new QLabel(known ? value->trimmed() : l10n().twin(u"Non renseigné", u"Not provided"));
    text->setObjectName(QStringLiteral("rowValue"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setStyleSheet(known ? QStringLiteral("QLabel { font-weight: 600; }")
                              : QStringLiteral("QLabel { font-style: italic;"
                                               " color: palette(placeholder-text); }"));
    layout->addWidget(text, 1);
    if (onTap) {
        auto* open = new QLabel(QStringLiteral("\u2197"));
        open->setStyleSheet(QStringLiteral("QLabel { color: #0B6E4F; font-weight: 700; }"));
        layout->addWidget(open);
        connect(row, &QPushButton::clicked, this, onTap);
    }
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->setFixedHeight(40);
    return row;
}

QSize StructureDetailSheet::sizeHint() const {
    return {680, body_->sizeHint().height() + 4};
}

QPushButton* StructureDetailSheet::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

QString StructureDetailSheet::rowValue(const QString& label) const {
    for (QPushButton* row : findChildren<QPushButton*>(QStringLiteral("infoRow"))) {
        if (row->property("rowLabel").toString() == label) {
            if (auto* value = row->findChild<QLabel*>(QStringLiteral("rowValue"))) {
                return value->text();
            }
        }
    }
    return {};
}
