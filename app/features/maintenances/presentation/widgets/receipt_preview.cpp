#include "features/maintenances/presentation/widgets/receipt_preview.h"

#include "features/maintenances/presentation/maintenance_figures.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy HH:mm");

QLabel* text(const QString& value, int pixels, int weight, const QColor& colour, bool wrap = true) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(value);
    label->setWordWrap(wrap);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: %3;"
                                        " background: transparent; }")
                             .arg(colour.name(QColor::HexArgb))
                             .arg(pixels)
                             .arg(weight));
    return label;
}

QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

// A captioned box: the fault description, the diagnostic.
QFrame* box(const QString& name, const QString& caption, const QString& body, const QColor& fill,
            const ColorScheme& scheme) {
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; border-radius: 8px; }")
                             .arg(name, rgba(fill)));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    QLabel* title = text(caption, 10, 600, scheme.onSurfaceVariant);
    QFont spaced = title->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    title->setFont(spaced);
    column->addWidget(title);
    QLabel* content = text(body, 13, 400, scheme.onSurface);
    content->setObjectName(QStringLiteral("boxText"));
    column->addWidget(content);
    return frame;
}

}  // namespace

ReceiptPreview::Content ReceiptPreview::contentOf(const AppLocalizations& l10n,
                                                  const Maintenance& job) {
    const QString missing = l10n.twin(u"N/R", u"N/A");
    Content c;
    c.number = job.numeroRecu.value_or(missing);
    c.lines.append({l10n.twin(u"Déposant", u"Depositor"), job.deposantNom});
    if (job.deposantService) {
        c.lines.append({l10n.twin(u"Service", u"Department"), *job.deposantService});
    }
    if (job.deposantTelephone && !job.deposantTelephone->isEmpty()) {
        c.lines.append({QStringLiteral("Contact"), *job.deposantTelephone});
    }
    const QString equipment = job.equipementLabel();
    c.lines.append(
        {l10n.twin(u"Équipement", u"Equipment"), equipment.isEmpty() ? missing : equipment, 8});
    c.lines.append(
        {l10n.twin(u"ID équipement", u"Equipment ID"), QString::number(job.equipementId)});
    if (job.numeroInventaire) {
        c.lines.append({l10n.twin(u"Inventaire", u"Inventory"), *job.numeroInventaire});
    }
    c.lines.append({l10n.twin(u"Date de réception", u"Reception date"),
                    job.dateReception ? job.dateReception->toString(kDateFormat) : missing, 8});
    c.description = job.descriptionPanne;
    if (job.diagnostic && !job.diagnostic->isEmpty()) {
        c.diagnostic = *job.diagnostic;
    }
    if (job.hasTechnicianName()) {
        c.technician = MaintenanceL10n::maintenanceTechnicianName(l10n, job);
    }
    for (const MaintenancePiece& piece : job.pieces) {
        Part part{piece.libelle + QStringLiteral(" x") + QString::number(piece.quantite), {}};
        if (piece.prixUnitaire) {
            part.amount = MaintenanceFigures::amount(piece.quantite * *piece.prixUnitaire);
        }
        c.parts.append(part);
    }
    return c;
}

ReceiptPreview::ReceiptPreview(const Maintenance& job, std::function<void()> onGenerate,
                               std::function<void()> onPrint, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("receiptPreview"));
    const AppLocalizations& l10n = AppLocalizations::current();
    const ColorScheme& scheme = ThemeColors::island();
    const Content content = contentOf(l10n, job);
    setStyleSheet(QStringLiteral("QFrame#receiptPreview { background-color: %1;"
                                 " border: 1px solid %2; border-radius: 16px; }")
                      .arg(scheme.surface.name(), scheme.outlineVariant.name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    // Header band.
    auto* band = new QFrame;
    band->setObjectName(QStringLiteral("receiptBand"));
    QColor fade = scheme.primary;
    fade.setAlpha(200);
    band->setStyleSheet(
        QStringLiteral("QFrame#receiptBand { border-top-left-radius: 15px;"
                       " border-top-right-radius: 15px; background: qlineargradient(x1:0, y1:0,"
                       " x2:1, y2:0, stop:0 %1, stop:1 %2); }")
            .arg(scheme.primary.name(), rgba(fade)));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(20, 20, 20, 20);
    bandRow->setSpacing(16);
    QLabel* logo = text(QStringLiteral("QELT"), 14, 700, scheme.primary, false);
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedSize(50, 50);
    logo->setStyleSheet(logo->styleSheet() +
                        QStringLiteral(" QLabel { background: white; border-radius: 10px; }"));
    bandRow->addWidget(logo);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(QStringLiteral("KORVANE"), 16, 700, Qt::white, false));
    titles->addWidget(text(l10n.twin(u"Reçu de maintenance", u"Maintenance receipt"), 11, 400,
                           QColor(255, 255, 255, 178)));
    bandRow->addLayout(titles, 1);
    QLabel* pill = text(content.number, 12, 600, Qt::white, false);
    pill->setObjectName(QStringLiteral("receiptPill"));
    pill->setStyleSheet(pill->styleSheet() +
                        QStringLiteral(" QLabel { background: rgba(255, 255, 255, 30);"
                                       " border-radius: 12px; padding: 4px 12px; }"));
    bandRow->addWidget(pill, 0, Qt::AlignVCenter);
    column->addWidget(band);

    // Body.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(0);
    const auto addLine = [&](const Line& line) {
        if (line.spaceBefore > 0) {
            body->addSpacing(line.spaceBefore);
        }
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        QLabel* label = text(line.label, 11, 400, scheme.onSurfaceVariant);
        label->setFixedWidth(100);
        row->addWidget(label, 0, Qt::AlignTop);
        QLabel* value = text(line.value, 13, 500, scheme.onSurface);
        value->setObjectName(QStringLiteral("receiptValue"));
        row->addWidget(value, 1, Qt::AlignTop);
        body->addLayout(row);
        body->addSpacing(4);
    };
    for (const Line& line : content.lines) {
        addLine(line);
    }
    body->addSpacing(12);
    const QColor highest = scheme.surfaceContainerHighest.isValid()
                               ? ThemeColors::withAlpha(scheme.surfaceContainerHighest, 100)
                               : scheme.surface;
    body->addWidget(box(QStringLiteral("receiptFault"),
                        l10n.twin(u"Description de la panne", u"Fault description"),
                        content.description, highest, scheme));
    if (content.diagnostic) {
        body->addSpacing(12);
        body->addWidget(box(QStringLiteral("receiptDiagnostic"), QStringLiteral("Diagnostic"),
                            *content.diagnostic,
                            ThemeColors::withAlpha(scheme.tertiaryContainer, 50), scheme));
    }
    if (content.technician) {
        body->addSpacing(12);
        addLine({l10n.twin(u"Technicien", u"Technician"), *content.technician});
    }
    if (!content.parts.isEmpty()) {
        body->addSpacing(16);
        body->addWidget(
            text(l10n.twin(u"Pièces détachées", u"Spare parts"), 11, 600, scheme.onSurfaceVariant));
        body->addSpacing(8);
        for (const Part& part : content.parts) {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            auto* dot = new QLabel;
            dot->setFixedSize(6, 6);
            dot->setStyleSheet(
                QStringLiteral("background: %1; border-radius: 3px;").arg(scheme.primary.name()));
            row->addWidget(dot, 0, Qt::AlignVCenter);
            row->addWidget(text(part.text, 12, 400, scheme.onSurface), 1);
            if (part.amount) {
                row->addWidget(text(*part.amount, 12, 600, scheme.onSurface, false));
            }
            body->addLayout(row);
            body->addSpacing(4);
        }
    }
    column->addLayout(body);

    // Footer.
    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(20, 0, 20, 20);
    footer->setSpacing(12);
    auto* note = new QHBoxLayout;
    note->setSpacing(8);
    auto* printer = new QLabel;
    printer->setPixmap(AppIcons::icon(AppIcon::pdfFile, scheme.onSurfaceVariant)
                           .pixmap(QSize(16, 16), devicePixelRatioF()));
    note->addWidget(printer, 0, Qt::AlignTop);
    note->addWidget(text(l10n.twin(u"Reçu A3 paysage — 2 exemplaires : déposant et service",
                                   u"A3 landscape receipt — 2 copies: depositor and service"),
                         11, 400, scheme.onSurfaceVariant),
                    1);
    footer->addLayout(note);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    generate_ = new QPushButton(AppIcons::icon(AppIcon::pdfFile, scheme.primary),
                                l10n.twin(u"Générer PDF", u"Generate PDF"));
    generate_->setObjectName(QStringLiteral("generateReceipt"));
    generate_->setProperty("variant", QStringLiteral("outlined"));
    generate_->setIconSize(QSize(18, 18));
    generate_->setCursor(Qt::PointingHandCursor);
    connect(generate_, &QPushButton::clicked, this, [onGenerate] {
        if (onGenerate) {
            onGenerate();
        }
    });
    buttons->addWidget(generate_, 1);
    print_ = new QPushButton(AppIcons::icon(AppIcon::download, Qt::white),
                             l10n.twin(u"Imprimer", u"Print"));
    print_->setObjectName(QStringLiteral("printReceipt"));
    print_->setIconSize(QSize(18, 18));
    print_->setCursor(Qt::PointingHandCursor);
    connect(print_, &QPushButton::clicked, this, [onPrint] {
        if (onPrint) {
            onPrint();
        }
    });
    buttons->addWidget(print_, 1);
    footer->addLayout(buttons);
    column->addLayout(footer);
}
