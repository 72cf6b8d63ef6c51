/*
 * Shows the offer of a newer release and opens its download link. ask() creates the dialog, waits
 * for its finished code and turns that code into yes, no or no answer; the buttons set the code in
 * the constructor. The dialog itself opens nothing: the caller passes the link to
 * openUpdateDownloadUrl() after a yes.
 */
#include "core/updates/update_available_dialog.h"

#include "core/updates/app_version.h"
#include "l10n/app_localizations.h"

#include <QCoroSignal>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Two arrows turning around a point: "a new version".
class UpdateGlyph : public QWidget {
  public:
    explicit UpdateGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(36, 36); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary(0x0B, 0x6E, 0x4F);
        QPen pen(primary, 3.2, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        const QRectF ring(6, 6, 24, 24);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arcs run from 30 to 180 and from 210 to 360 degrees, leaving two gaps of 30 degrees.
        p.drawArc(ring, 30 * 16, 150 * 16);
        p.drawArc(ring, 210 * 16, 150 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(primary);
        p.drawPolygon(QPolygonF({QPointF(28.5, 3.5), QPointF(30.5, 12.5), QPointF(22, 10)}));
        // The first arrowhead turned by half a circle about the centre (18, 18): each point is 36
        // minus its counterpart, so (28.5, 3.5) becomes (7.5, 32.5).
        p.drawPolygon(QPolygonF({QPointF(7.5, 32.5), QPointF(5.5, 23.5), QPointF(14, 26)}));
    }
};

}  // namespace

UpdateAvailableDialog::UpdateAvailableDialog(const AppUpdateInfo& info, QWidget* parent)
    : QDialog(parent) {
    const AppLocalizations& l10n = AppLocalizations::current();
    setObjectName(QStringLiteral("updateAvailableDialog"));
    setModal(true);
    setWindowTitle(l10n.twin(u"Mise à jour disponible", u"Update available"));

    auto* content = new QWidget(this);
    // The fixed width gives the wrapped labels a known line length, so long notes make the dialog
    // taller, not wider.
    content->setFixedWidth(420);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new UpdateGlyph(content));

    auto* title = new QLabel(l10n.twin(u"Mise à jour disponible", u"Update available"), content);
    title->setProperty("role", QStringLiteral("dialogTitle"));
    column->addWidget(title);

    const QString current = QString::fromLatin1(kAppVersion);
    // Both values go into one arg() call, which replaces the markers in a single pass; with
    // chained calls, a "%2" inside the version text would be replaced too.
    const QString sentence =
        l10n.isFrench()
            ? QStringLiteral("La version %1 de KORVANE est disponible (vous utilisez la %2).")
                  .arg(info.version, current)
            : QStringLiteral("KORVANE version %1 is available (you are using %2).")
                  .arg(info.version, current);
    auto* message = new QLabel(sentence, content);
    message->setObjectName(QStringLiteral("updateSentence"));
    message->setWordWrap(true);
    column->addWidget(message);

    // Missing notes and notes of spaces alone end up the same here: neither the heading nor the
    // body is added.
    const QString notes = info.notes.value_or(QString()).trimmed();
    if (!notes.isEmpty()) {
        auto* heading = new QLabel(l10n.twin(u"Nouveautés", u"What's new"), content);
        heading->setObjectName(QStringLiteral("updateNotesHeading"));
        heading->setProperty("textStyle", QStringLiteral("titleSmall"));
        column->addWidget(heading);
        auto* body = new QLabel(notes, content);
        body->setWordWrap(true);
        body->setProperty("textStyle", QStringLiteral("bodySmall"));
        body->setProperty("tone", QStringLiteral("muted"));
        column->addWidget(body);
    }

    auto* closing = new QLabel(
        l10n.twin(u"Le téléchargement s'ouvre dans votre navigateur. Installez ensuite la "
                  u"nouvelle version pour en profiter.",
                  u"The download opens in your browser. Then install the new version to "
                  u"benefit from it."),
        content);
    closing->setWordWrap(true);
    closing->setProperty("textStyle", QStringLiteral("bodySmall"));
    closing->setProperty("tone", QStringLiteral("muted"));
    column->addWidget(closing);

    auto* later = new QPushButton(l10n.twin(u"Plus tard", u"Later"), this);
    later->setObjectName(QStringLiteral("updateLater"));
    later->setProperty("variant", QStringLiteral("text"));
    auto* download =
        new QPushButton(l10n.twin(u"Télécharger la mise à jour", u"Download update"), this);
    download->setObjectName(QStringLiteral("updateDownload"));
    // Enter chooses the download unless another button has the focus.
    download->setDefault(true);
    // The codes are a contract with ask(): 1 is later, 2 is download, and 0 stays free because
    // QDialog uses it for a rejection such as Escape. As 1 is also QDialog::Accepted, the
    // accepted() signal does not mean a yes here.
    connect(later, &QPushButton::clicked, this, [this] { done(1); });
    connect(download, &QPushButton::clicked, this, [this] { done(2); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(later);
    buttons->addWidget(download);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(20);
    layout->addWidget(content);
    layout->addLayout(buttons);
}

QCoro::Task<std::optional<bool>> UpdateAvailableDialog::ask(QWidget* parent, AppUpdateInfo info) {
    QPointer<UpdateAvailableDialog> dialog = new UpdateAvailableDialog(info, parent);
    // open() shows the dialog and returns at once, so the wait below suspends this coroutine
    // instead of running a nested event loop as exec() would.
    dialog->open();
    // Not deleted on close: the answer arrives through a queued signal of the dialog itself.
    const int code = co_await qCoro(dialog.data(), &QDialog::finished);
    // A parent owns its dialog and may have deleted it during the wait, which the guarded pointer
    // shows. deleteLater() leaves the deletion to the event loop.
    if (dialog) {
        dialog->deleteLater();
    }
    if (code == 0) {
        co_return std::nullopt;
    }
    // Only 1 and 2 are left from the buttons: 2 answers true, 1 answers false.
    co_return code == 2;
}

bool openUpdateDownloadUrl(const QString& link) {
    // Strict parsing makes a malformed link invalid instead of repairing it into a different
    // address.
    const QUrl url(link, QUrl::StrictMode);
    // The manifest comes from the network: never hand the desktop a file, script or custom scheme.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"https" && scheme != u"http")) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}
