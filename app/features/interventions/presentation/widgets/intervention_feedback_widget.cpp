/*
 * Joins a row of rating tiles and a comment box to two optional callbacks. A choice in the tiles
 * reveals the comment part and then reaches onSatisfaction_. An edit passes through commentEdited,
 * which cuts the text to the limit, refreshes the counter and then calls onFeedback_. The rating
 * is stored in the tiles alone, and satisfaction() reads it from there.
 */
#include "features/interventions/presentation/widgets/intervention_feedback_widget.h"

#include "features/interventions/presentation/widgets/intervention_rating_tiles.h"
#include "features/interventions/presentation/widgets/intervention_section_header.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_field.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

InterventionFeedbackWidget::InterventionFeedbackWidget(QWidget* parent) : QWidget(parent) {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new InterventionSectionHeader(QStringLiteral("Satisfaction")));
    tiles_ = new InterventionRatingTiles;
    tiles_->setObjectName(QStringLiteral("ratingTiles"));
    ratingField_ = new FormField(QStringLiteral("Satisfaction"), tiles_);
    ratingField_->label()->hide();  // the section's header names it
    column->addWidget(ratingField_);

    commentPart_ = new QWidget;
    auto* comment = new QVBoxLayout(commentPart_);
    comment->setContentsMargins(0, 4, 0, 0);
    comment->setSpacing(6);
    comment_ = new QPlainTextEdit;
    comment_->setObjectName(QStringLiteral("feedbackComment"));
    comment_->setPlaceholderText(
        l10n.twin(u"Partagez votre expérience...", u"Share your experience..."));
    comment_->setTabChangesFocus(true);
    // Room for three lines of the current font plus 20 pixels: a line spacing of 17 gives 71. It
    // is measured once, here.
    comment_->setFixedHeight(comment_->fontMetrics().lineSpacing() * 3 + 20);
    commentField_ = new FormField(l10n.twin(u"Commentaire (optionnel)", u"Comment (optional)"),
                                  comment_, nullptr, FormField::LabelStyle::muted);
    commentField_->label()->setProperty("textStyle", QStringLiteral("bodySmall"));
    comment->addWidget(commentField_);
    counter_ = new QLabel(QStringLiteral("0/%1").arg(kCommentLimit));
    counter_->setObjectName(QStringLiteral("feedbackCounter"));
    counter_->setProperty("textStyle", QStringLiteral("bodySmall"));
    counter_->setAlignment(Qt::AlignRight);
    comment->addWidget(counter_);
    commentPart_->hide();
    column->addWidget(commentPart_);

    // The tiles emit this even when the same rating is chosen again or a form sets it, so the
    // callback can receive the same number twice in a row.
    connect(tiles_, &InterventionRatingTiles::chosen, this, [this](int rating) {
        commentPart_->show();
        if (onSatisfaction_) {
            onSatisfaction_(rating);
        }
    });
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] { commentEdited(); });
}

std::optional<int> InterventionFeedbackWidget::satisfaction() const {
    return tiles_->value();
}

void InterventionFeedbackWidget::commentEdited() {
    QString text = comment_->toPlainText();
    if (text.size() > kCommentLimit) {
        // Typed or pasted past the limit: the text keeps its first 500 characters.
        text.truncate(kCommentLimit);
        // Without the blocker, setPlainText would emit textChanged and enter this method again,
        // reporting one edit twice.
        const QSignalBlocker quiet(comment_);
        comment_->setPlainText(text);
        // setPlainText leaves the cursor at the start, where the next typed character would
        // otherwise land.
        comment_->moveCursor(QTextCursor::End);
    }
    counter_->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kCommentLimit));
    // Receives the text after the cut: a paste that makes 512 characters is reported as 500, with
    // the counter at "500/500".
    if (onFeedback_) {
        onFeedback_(text);
    }
}
