/*
 * Drives the code-entry page with real key and mouse events against the fake server, then checks
 * the boxes, the focus, the error text, the recorded requests and the navigation. Each test gets
 * its page from openPage, which returns only once the first box has focus. From there type sends
 * every character to whichever widget is focused, so the page's own focus moves decide where the
 * digits land. Checks and resends finish asynchronously, so tests wait on the state of the page or
 * the navigator before they read what the server recorded.
 */
#include "features/auth/presentation/mfa_page.h"
#include "features/auth/presentation/widgets/busy_button.h"
#include "features/auth/presentation/widgets/floating_notice.h"
#include "sign_in_fixture.h"
#include "support/qt_printers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

class MfaPageTest : public SignInFixture {
  protected:
    // The page after the first step of a sign-in that asks for a code (or, with `signedIn`
    // false, with no pending step at all).
    std::unique_ptr<MfaPage> openPage(std::chrono::milliseconds tick = 1s, bool pending = true) {
        EXPECT_TRUE(settled(*authOf(container())));
        // With pending false, the caller has either signed in itself, as the countdown test does,
        // or wants the page without any sign-in.
        if (pending) {
            signIn("chef@korvane.example", "Korvane2025!");
            EXPECT_EQ(authOf(container())->state().status, AuthStatus::mfaRequired);
        }
        // The tick is the real time that one counted second takes: at 20ms the count from 60 to 0
        // lasts about 1.2 s, which fits the 5000 ms waits, while the default 1s would need a full
        // minute.
        auto page = std::make_unique<MfaPage>(authOf(container()), repository(), navigator_, tick);
        showActive(*page);
        // Typing goes to the focused widget, so returning before box 0 has the focus would send
        // the first keys elsewhere.
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->box(0)->hasFocus(); }));
        return page;
    }

    // Looks up the focused widget again for each character, because the page moves the focus after
    // a digit. A single keyClicks call with the whole text would aim every key at the box that was
    // focused at the start.
    static void type(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
    }

    // Counts only what has been recorded so far, so a zero proves little until the event loop has
    // had time to deliver a request.
    qsizetype requestsTo(const char* path) const {
        return server_->requestsTo("POST", QString::fromLatin1(path)).size();
    }

    // Shows an empty box as an underscore, so the result keeps positions as well as contents:
    // digits in the first two boxes alone read "12____".
    static QString boxes(const MfaPage& page) {
        QString all;
        for (int i = 0; i < MfaPage::kBoxes; ++i) {
            all += page.box(i)->text().isEmpty() ? QStringLiteral("_") : page.box(i)->text();
        }
        return all;
    }
};

TEST_F(MfaPageTest, SixDigitsMoveBoxByBoxAndAreCheckedAtTheSixth) {
    auto page = openPage();
    // Stops at five digits because each step looks at the next box, and the sixth digit has none
    // after it.
    for (int i = 0; i < 5; ++i) {
        type(QString::number(i + 1));
        EXPECT_TRUE(page->box(i + 1)->hasFocus()) << i;
    }
    EXPECT_EQ(requestsTo("/auth/mfa/verify"), 0);
    type(QStringLiteral("6"));
    // The check ends with a navigation, so once a location is recorded the verify request exists
    // and last() below has something to return.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator_.gone.isEmpty(); }, 5000));
    EXPECT_EQ(navigator_.gone, QStringList{QStringLiteral("/dashboard")});
    const RecordedRequest sent =
        server_->requestsTo("POST", QStringLiteral("/auth/mfa/verify")).last();
    EXPECT_EQ(sent.json.toObject()[QStringLiteral("code")].toString(), QStringLiteral("123456"));
    EXPECT_TRUE(authOf(container())->state().isAuthenticated);
}

TEST_F(MfaPageTest, DeletingADigitGoesBackOneBox) {
    auto page = openPage();
    type(QStringLiteral("1234"));
    ASSERT_TRUE(page->box(4)->hasFocus());
    // After "1234" the focus is in the empty box 4. It goes back to box 3 with the cursor at the
    // end, because Backspace removes the character to the left of the cursor and would delete
    // nothing from the start.
    page->box(3)->setFocus();
    QTest::keyClick(page->box(3), Qt::Key_End);
    QTest::keyClick(page->box(3), Qt::Key_Backspace);
    EXPECT_EQ(boxes(*page), QStringLiteral("123___"));
    EXPECT_TRUE(page->box(2)->hasFocus());

    // In an empty box, Backspace changes nothing.
    page->box(4)->setFocus();
    QTest::keyClick(page->box(4), Qt::Key_Backspace);
    EXPECT_TRUE(page->box(4)->hasFocus());
}

TEST_F(MfaPageTest, AnIncompleteCodeSendsNothing) {
    auto page = openPage();
    type(QStringLiteral("12345"));
    QTest::mouseClick(page->verifyButton(), Qt::LeftButton);
    EXPECT_EQ(page->errorText(), QStringLiteral("Veuillez saisir le code complet à 6 chiffres."));

    // A character in the last box checks at once, even with earlier boxes empty.
    page->box(2)->clear();
    // The focus is set by hand so that the 9 lands in the last box, wherever clearing box 2 left
    // it.
    page->box(5)->setFocus();
    type(QStringLiteral("9"));
    EXPECT_EQ(page->errorText(), QStringLiteral("Veuillez saisir le code complet à 6 chiffres."));
    // Gives a request sent by mistake the time to reach the server before the zero is asserted.
    QTest::qWait(50);
    EXPECT_EQ(requestsTo("/auth/mfa/verify"), 0);
    EXPECT_TRUE(navigator_.gone.isEmpty());
}

TEST_F(MfaPageTest, ALetterIsAcceptedByTheBoxesAndRefusedByTheCheck) {
    auto page = openPage();
    // The letter fills its box like a digit, so the sixth character starts the check, which then
    // refuses the code before any request leaves.
    type(QStringLiteral("12a456"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !page->isVerifying() && !page->errorText().isEmpty(); }));
    EXPECT_EQ(page->errorText(), QStringLiteral("Le code MFA ne doit contenir que des chiffres"));
    // Ready for a new code.
    EXPECT_EQ(boxes(*page), QStringLiteral("______"));
    EXPECT_TRUE(page->box(0)->hasFocus());
    EXPECT_EQ(requestsTo("/auth/mfa/verify"), 0);
}

TEST_F(MfaPageTest, ARefusedCodeEmptiesTheBoxesWithTheServersText) {
    auto page = openPage();
    type(QStringLiteral("654321"));
    // Waits for both conditions, so the boxes and the focus are read after the check has ended and
    // not while it is still running.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !page->isVerifying() && !page->errorText().isEmpty(); }, 5000));
    EXPECT_EQ(page->errorText(), QStringLiteral("Code invalide"));
    EXPECT_EQ(boxes(*page), QStringLiteral("______"));
    EXPECT_TRUE(page->box(0)->hasFocus());
    EXPECT_TRUE(navigator_.gone.isEmpty());
}

TEST_F(MfaPageTest, APastedCodeKeepsOnlyItsFirstCharacter) {
    auto page = openPage();
    QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
    // Uses the platform's own paste shortcut, so the text goes through the box's normal paste
    // handling rather than through setText.
    QTest::keySequence(page->box(0), QKeySequence::Paste);
    EXPECT_EQ(boxes(*page), QStringLiteral("1_____"));
    EXPECT_TRUE(page->box(1)->hasFocus());
}

TEST_F(MfaPageTest, TheResendLinkCountsDownToItsOfferAndAGoodResendRestartsIt) {
    // The full minute as the page is made, before a slow machine lets a tick pass while it shows.
    signIn("chef@korvane.example", "Korvane2025!");
    {
        // This page is never shown and no events are processed before its label is read, so its
        // 20ms timer cannot have fired yet.
        MfaPage fresh(authOf(container()), repository(), navigator_, 20ms);
        EXPECT_EQ(fresh.resendButton()->text(), QStringLiteral("Renvoyer dans 60s"));
        EXPECT_FALSE(fresh.resendButton()->isEnabled());
    }
    // The sign-in above already left a pending step, so openPage must not sign in a second time.
    auto page = openPage(20ms, false);
    EXPECT_FALSE(page->resendButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->secondsLeft() < 60; }));
    // The label is compared with the page's current count, not a fixed number, since how many
    // ticks have passed depends on the machine.
    EXPECT_EQ(page->resendButton()->text(),
              QStringLiteral("Renvoyer dans %1s").arg(page->secondsLeft()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->canResend(); }, 5000));
    EXPECT_EQ(page->secondsLeft(), 0);
    EXPECT_EQ(page->resendButton()->text(), QStringLiteral("Renvoyer le code"));
    EXPECT_TRUE(page->resendButton()->isEnabled());

    // A refused code first, so that a banner is shown.
    type(QStringLiteral("000000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->errorText().isEmpty(); }, 5000));

    QTest::mouseClick(page->resendButton(), Qt::LeftButton);
    // A successful resend restarts the count, so canResend turning false is the sign that the
    // answer has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->canResend(); }, 5000));
    EXPECT_EQ(requestsTo("/auth/mfa/resend"), 1);
    // Leaves room for two 20ms ticks between the restart and this line.
    EXPECT_GE(page->secondsLeft(), 58);
    EXPECT_TRUE(page->errorText().isEmpty());
    ASSERT_NE(FloatingNotice::of(page.get()), nullptr);
    EXPECT_EQ(FloatingNotice::of(page.get())->text(),
              QStringLiteral("Un nouveau code vous a été envoyé"));
}

TEST_F(MfaPageTest, AFailedResendKeepsTheLinkActive) {
    auto page = openPage(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->canResend(); }, 5000));
    // Queued before the click, so the resend meets this 500 answer.
    server_->enqueue("POST", QStringLiteral("/auth/mfa/resend"),
                     FakeReply::failure(500, QStringLiteral("Service de messagerie indisponible")));
    QTest::mouseClick(page->resendButton(), Qt::LeftButton);
    // Waits on the error text because canResend stays true throughout a failed resend and would
    // give nothing to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->errorText().isEmpty(); }, 5000));
    EXPECT_EQ(page->errorText(), QStringLiteral("Service de messagerie indisponible"));
    EXPECT_TRUE(page->canResend());
    EXPECT_TRUE(page->resendButton()->isEnabled());
    EXPECT_EQ(page->resendButton()->text(), QStringLiteral("Renvoyer le code"));
}

TEST_F(MfaPageTest, WithoutAPendingStepResendDoesNothingAndACheckAsksToSignInAgain) {
    auto page = openPage(1ms, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->canResend(); }, 5000));
    QTest::mouseClick(page->resendButton(), Qt::LeftButton);
    // A click that does nothing leaves no change to wait on, so a fixed time passes before the
    // zero is checked.
    QTest::qWait(50);
    EXPECT_EQ(requestsTo("/auth/mfa/resend"), 0);
    EXPECT_TRUE(page->errorText().isEmpty());

    // The click on the link may have moved the focus off the boxes, and type writes to the focused
    // widget.
    page->box(0)->setFocus();
    type(QStringLiteral("123456"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->errorText().isEmpty(); }));
    // The code is complete and all digits, so this message comes from the missing sign-in step,
    // and no request is sent for it.
    EXPECT_EQ(page->errorText(), QStringLiteral("Session expirée. Veuillez vous reconnecter."));
    EXPECT_EQ(requestsTo("/auth/mfa/verify"), 0);
}

TEST_F(MfaPageTest, BackToSignInLeavesTheStateAsItIs) {
    auto page = openPage();
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    EXPECT_EQ(navigator_.gone, QStringList{QStringLiteral("/login")});
    EXPECT_EQ(authOf(container())->state().status, AuthStatus::mfaRequired);
}

}  // namespace
