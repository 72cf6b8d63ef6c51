#include "features/stock/presentation/magasin_form_page.h"

#include "core/router/navigator.h"
#include "core/theme/app_colors.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/stock/domain/stock_abilities.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/form_field.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The notifier's write; its failure, field messages included, is the save's failure unchanged.
QCoro::Task<Result<void>> saveStockMagasin(std::shared_ptr<MagasinNotifier> magasins,
                                           std::optional<int> id, QJsonObject body) {
    const Result<StockMagasin> saved = co_await magasins->saveMagasin(id, std::move(body));
    if (!saved) {
        co_return fail(saved.error());
    }
    co_return ok();
}

// The save as the form model runs it, built outside the coroutine.
FormModel::Save magasinSave(std::shared_ptr<MagasinNotifier> magasins, std::optional<int> id,
                            QJsonObject body) {
    return [magasins, id, body] {
        return saveStockMagasin(magasins, id, body);
    };
}

}  // namespace

MagasinFormPage::MagasinFormPage(Dependencies dependencies, std::optional<StockMagasin> magasin,
                                 QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), magasin_(std::move(magasin)) {
    setObjectName(QStringLiteral("magasinFormPage"));
    const bool editing = magasin_.has_value();

    hero_ = new ListPageHero(editing ? l10n().twin(u"Modifier le magasin", u"Edit store")
                                     : l10n().twin(u"Nouveau magasin", u"New store"));
    hero_->setLeading(new HeroIconBox(ShellIcons::icon(ShellGlyph::store, Qt::black)));
    FormPageFrame* frame = FormPageFrame::fill(this, hero_, {});
    frame->content()->setObjectName(QStringLiteral("magasinFormContent"));
    QVBoxLayout* fields = frame->fields();

    auto* libelle = new QLineEdit(editing ? magasin_->libelle : QString());
    libelle->setObjectName(QStringLiteral("libelle"));
    libelle->addAction(ShellIcons::icon(ShellGlyph::store, QColor(0x757575), 18),
                       QLineEdit::LeadingPosition);
    libelle_ = new FormField(l10n().twin(u"Libellé *", u"Label *"), libelle);
    fields->addWidget(libelle_);

    auto* adresse = new QPlainTextEdit(editing ? magasin_->adresse.value_or(QString()) : QString());
    adresse->setObjectName(QStringLiteral("adresse"));
    adresse->setTabChangesFocus(true);
    adresse->setFixedHeight(adresse->fontMetrics().lineSpacing() * 2 + 22);
    adresse_ = new FormField(l10n().twin(u"Adresse", u"Address"), adresse);
    fields->addWidget(adresse_);

    submit_ = new QPushButton;
    submit_->setObjectName(QStringLiteral("submitMagasin"));
    // The application's orange accent, white content.
    submit_->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background-color: %1; border: none;"
                       " border-radius: 10px; font-weight: 600; }"
                       "QPushButton:disabled { background-color: %2; }")
            .arg(QColor(AppColors::accent).name(), QColor(AppColors::accent).lighter(150).name()));
    submit_->setMinimumHeight(48);
    submit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* spinnerRow = new QHBoxLayout(submit_);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new BusyIndicator(20);
    spinner->setObjectName(QStringLiteral("submitSpinner"));
    spinnerRow->addWidget(spinner, 0, Qt::AlignCenter);
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    fields->addWidget(submit_);

    form_.bind(QStringLiteral("libelle"), libelle_,
               {FormRules::required(l10n().twin(u"Champ obligatoire", u"Required field"))});
    form_.bind(QStringLiteral("adresse"), adresse_);
    connect(&form_, &FormModel::savingChanged, this, [this] { render(); });

    if (deps_.session) {
        const QPointer<MagasinFormPage> self(this);
        deps_.session->watchSession(this, [self](const std::optional<UserSession>& s) {
            if (!self) {
                return;
            }
            self->maySave_ =
                s && s->may(self->isEditing() ? StockAbility::edit : StockAbility::create);
            self->render();
        });
    }
    render();
}

MagasinFormPage::~MagasinFormPage() = default;

QLineEdit* MagasinFormPage::libelleEdit() const {
    return qobject_cast<QLineEdit*>(libelle_->editor());
}

QPlainTextEdit* MagasinFormPage::adresseEdit() const {
    return qobject_cast<QPlainTextEdit*>(adresse_->editor());
}

QJsonObject MagasinFormPage::body() const {
    QJsonObject out;
    out.insert(QStringLiteral("libelle"), libelleEdit()->text().trimmed());
    const QString adresse = adresseEdit()->toPlainText().trimmed();
    if (!adresse.isEmpty()) {
        out.insert(QStringLiteral("adresse"), adresse);
    }
    return out;
}

void MagasinFormPage::render() {
    const bool saving = form_.isSaving();
    submit_->setEnabled(!saving && maySave_);
    submit_->setText(saving        ? QString()
                     : isEditing() ? l10n().twin(u"Enregistrer", u"Save")
                                   : l10n().twin(u"Créer", u"Create"));
    if (auto* spinner = submit_->findChild<BusyIndicator*>()) {
        spinner->setVisible(saving);
    }
}

void MagasinFormPage::notify(const QString& text, bool isError) {
    if (deps_.snackBars && !text.isEmpty()) {
        deps_.snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::info);
    }
}

void MagasinFormPage::finish(bool saved) {
    Q_EMIT closed(saved);
    if (deps_.navigator) {
        deps_.navigator->pop();
    }
}

FormSaveEnding MagasinFormPage::ending() {
    return {[this](const QString& text, bool isError) { notify(text, isError); },
            [this](bool saved) {
                finish(saved);
            }};
}

QCoro::Task<bool> MagasinFormPage::submit() {
    if (!maySave_) {
        co_return false;
    }
    QPointer<MagasinFormPage> self(this);
    const std::optional<int> id = magasin_ ? magasin_->id : std::nullopt;
    const bool saved = co_await form_.submit(magasinSave(deps_.magasins, id, body()));
    if (!self) {
        co_return saved;
    }
    co_return self->ending().end(saved, self->form_.lastFailure(),
                                 l10n().twin(u"Erreur lors de l'enregistrement du magasin",
                                             u"Error while saving the store"));
}
