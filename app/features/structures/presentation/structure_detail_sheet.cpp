/*
 * Shows one structure in a scrolling panel over the window, with its agent, its details and its
 * actions. describe() turns the structure, the person's rights and the callbacks into a
 * description, which the constructor renders in a DetailSheet. open() first wraps the callbacks so
 * that they close the overlay, then builds the panel and shows it. The callbacks are copied while
 * the description is built, so they must be final before the constructor runs. contacts() supplies
 * the copy, call and mail callbacks, which describe() invokes without testing them.
 */
#include "features/structures/presentation/structure_detail_sheet.h"

#include "core/theme/tone_colours.h"
#include "features/structures/domain/structure_coded_values.h"
#include "features/structures/presentation/structure_l10n.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/detail_sheet.h"
#include "shared/components/modal_overlay.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// open() writes the same figure as the overlay's maxWidth; change both together so that the limit
// still fits the hint.
constexpr int kStructureSheetWidth = 680;

bool sheetHas(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty();
}

// The close of a sheet that may have been given none.
std::function<void()> closeOf(const StructureDetailSheet::Actions& actions) {
    // Copied because the returned closure outlives the reference: in the constructor, actions is a
    // parameter that is gone once it returns.
    const std::function<void()> close = actions.close;
    return [close] {
        if (close) {
            close();
        }
    };
}

}  // namespace

DetailDescription StructureDetailSheet::describe(const Structure& s, bool canEdit, bool canDelete,
                                                 const Actions& actions,
                                                 const QString& agentFallback) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const std::optional<StructureType> type = findStructureType(s.type);
    // A missing type, or a code the table lacks, gets the neutral tone here instead of the tone of
    // the table's fallback, the establishment.
    const Tone typeTone = type ? structureTypes.tone(*type) : Tone::neutral;
    DetailDescription d;
    d.blank = l10n.twin(u"Non renseigné", u"Not provided");
    d.hero.title = s.libelle;
    d.hero.icon = StructureTypeStyle::iconOf(s.type, Qt::black);
    d.hero.tone = typeTone;
    d.hero.badges = {ListChip{StructureL10n::typeLabel(l10n, s.type), ToneColours::of(typeTone),
                              StructureTypeStyle::iconOf(s.type, Qt::black)},
                     codedChip(structureStatuses, structureStatusOf(s.actif))};
    d.hero.code = s.code;

    DetailSection agent;
    agent.title = l10n.twin(u"AGENT QELT", u"QELT AGENT");
    agent.accent = true;
    agent.wide = true;
    const std::optional<QString> name = s.agentDisplayNom();
    // The name decides the whole block: a telephone or e-mail without a name is not shown, and
    // agentFallback is used only when there is no name.
    if (name) {
        agent.lead = *name;
        if (const std::optional<QString> phone = s.agentDisplayContact()) {
            // The link's closure keeps its own copy of the callback and of the number, since both
            // actions and s are only references here.
            const auto call = actions.call;
            agent.links.append({QStringLiteral("agentCall"), QStringLiteral("\u260E  ") + *phone,
                                [call, number = *phone] {
                                    call(number);
                                }});
        }
        if (const std::optional<QString> email = s.agentDisplayEmail()) {
            const auto mail = actions.mail;
            agent.links.append({QStringLiteral("agentMail"), QStringLiteral("\u2709  ") + *email,
                                [mail, address = *email] {
                                    mail(address);
                                }});
        }
    } else if (!agentFallback.isEmpty()) {
        agent.lead = agentFallback;
    } else {
        agent.empty = l10n.twin(u"Aucun agent QELT", u"No QELT agent");
    }
    d.sections.append(agent);

    // Stays empty when the telephone is missing or blank, and that serves twice: the phone row
    // gets an empty action and the footer's call entry gets false as its flag. Otherwise the
    // number is trimmed before it is passed on.
    std::function<void()> call;
    if (sheetHas(s.telephone)) {
        call = [call = actions.call, number = s.telephone->trimmed()] {
            call(number);
        };
    }
    DetailSection rows;
    rows.wide = true;
    rows.rows = {
        {QStringLiteral("Type"), StructureL10n::typeLabel(l10n, s.type), {}},
        {l10n.twin(u"Région", u"Region"), s.regionNom, {}},
        {l10n.twin(u"Localité", u"Locality"), s.ville, {}},
        {l10n.twin(u"Chef de Structure", u"Head of structure"), s.responsableNom, {}},
        {l10n.twin(u"Téléphone", u"Phone"), s.telephone, call},
    };
    d.sections.append(rows);

    const auto copy = actions.copyCode;
    // All four actions are listed whatever the person's rights; canEdit and canDelete go in as
    // flags, in the position where copyCode has true.
    d.footer = {
        {QStringLiteral("copyCode"), l10n.twin(u"Copier le code", u"Copy code"), QIcon(),
         DetailAction::Look::filled, true,
         [copy, code = s.code] {
             copy(code);
         }},
        {QStringLiteral("call"), l10n.twin(u"Appeler", u"Call"), QIcon(),
         DetailAction::Look::outlined, static_cast<bool>(call), call},
        {QStringLiteral("edit"), l10n.twin(u"Modifier", u"Edit"),
         AppIcons::icon(AppIcon::edit, &ColorScheme::primary), DetailAction::Look::outlined,
         canEdit, actions.edit},
        {QStringLiteral("delete"), l10n.twin(u"Supprimer", u"Delete"),
         AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error), DetailAction::Look::danger,
         canDelete, actions.remove},
    };
    return d;
}

StructureDetailSheet::StructureDetailSheet(const Structure& structure, bool canEdit, bool canDelete,
                                           Actions actions, QWidget* parent)
    : QFrame(parent), structure_(structure) {
    setObjectName(QStringLiteral("structureDetailSheet"));
    setAutoFillBackground(true);  // the panel over the dimmed window, in the page's colours
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    DetailSheet::Options options;
    options.close = closeOf(actions);
    options.twoColumnsFrom = QWIDGETSIZE_MAX;  // one column: the panel is narrow
    // Created without a parent; setWidget() below gives it to the scroll area, which owns it from
    // then on. The member is a plain pointer for later calls and must not be deleted here.
    sheet_ = new DetailSheet(describe(structure_, canEdit, canDelete, actions), options);
    scroll->setWidget(sheet_);
}

QSize StructureDetailSheet::sizeHint() const {
    // Asks the inner sheet, because a scroll area caps its own hint and would not follow long
    // content. A sheet hint of 500 gives 680 by 504; the overlay's height share may still reduce
    // it, and the panel then scrolls.
    return {kStructureSheetWidth, sheet_->sizeHint().height() + 4};
}

QPushButton* StructureDetailSheet::button(const QString& name) const {
    return sheet_->button(name);
}

QString StructureDetailSheet::rowValue(const QString& label) const {
    return sheet_->rowValue(label);
}

// Either callback may be empty: the code is still copied without copied, and call and mail do
// nothing without open.
StructureDetailSheet::Actions StructureDetailSheet::contacts(
    std::function<void()> copied, std::function<void(const QUrl&)> open) {
    const auto link = [open](const QString& scheme) {
        return [open, scheme](const QString& target) {
            // Setting scheme and path apart, rather than parsing one joined string, keeps a "?" in
            // the target as part of the path instead of starting a query. A blank target opens
            // nothing.
            QUrl url;
            url.setScheme(scheme);
            url.setPath(target.trimmed());
            if (url.isValid() && !target.trimmed().isEmpty() && open) {
                open(url);
            }
        };
    };
    Actions actions;
    actions.copyCode = [copied](const QString& code) {
        // The clipboard is filled before copied runs, so a confirmation shown there follows the
        // copy.
        QGuiApplication::clipboard()->setText(code);
        if (copied) {
            copied();
        }
    };
    actions.call = link(QStringLiteral("tel"));
    actions.mail = link(QStringLiteral("mailto"));
    return actions;
}

ModalOverlay* StructureDetailSheet::open(QWidget* anchor, const Structure& structure, bool canEdit,
                                         bool canDelete, Actions actions) {
    // The callbacks below are built before the overlay exists, so they share this holder, which is
    // filled once the overlay opens. The QPointer turns null when the overlay is destroyed, so a
    // late callback does nothing instead of touching a deleted object. It does not own the
    // overlay, so the callbacks do not keep it alive.
    auto overlay = std::make_shared<QPointer<ModalOverlay>>();
    // Edit and remove close the sheet first; a sheet already closing runs nothing.
    const auto afterClosing = [overlay](std::function<void()> then) {
        // The action is captured by value, so the original edit or remove survives being replaced
        // by its wrapper below. If it is empty, the button still closes the sheet.
        return [overlay, then] {
            if (*overlay && !(*overlay)->isDismissed()) {
                (*overlay)->dismiss();
                if (then) {
                    then();
                }
            }
        };
    };
    // Replaces any close callback the caller had set.
    actions.close = [overlay] {
        if (*overlay) {
            (*overlay)->dismiss();
        }
    };
    actions.edit = afterClosing(actions.edit);
    actions.remove = afterClosing(actions.remove);
    // Must follow the wrapping above, since the constructor copies the callbacks into the sheet
    // and later changes to actions would not reach it.
    auto* sheet = new StructureDetailSheet(structure, canEdit, canDelete, std::move(actions));
    *overlay = ModalOverlay::open(anchor, sheet, {.maxWidth = 680, .maxHeightShare = 0.92});
    return *overlay;
}
