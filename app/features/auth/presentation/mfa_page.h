#pragma once

#include "core/errors/result.h"

#include <QCoroTask>
#include <QWidget>

#include <array>
#include <chrono>
#include <memory>

class AuthNotifier;
class AuthRepository;
struct AuthState;
struct UserSession;
class BusyButton;
class ErrorBanner;
class Navigator;
class QLineEdit;
class QPushButton;

// The second step of a sign-in, at /mfa: six boxes for the code sent by e-mail, checked as soon as
// the sixth is typed; a new code may be asked for once a 60-second countdown has run out. Leads to
// the change-password page, the dashboard or back to the sign-in page.
class MfaPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kBoxes = 6;
    static constexpr int kCountdownSeconds = 60;
    static constexpr int kEntranceMs = 800;

    // `tick` is the countdown's second (tests shorten it).
    MfaPage(std::shared_ptr<AuthNotifier> auth, std::shared_ptr<AuthRepository> repository,
            Navigator& navigator, std::chrono::milliseconds tick = std::chrono::seconds(1),
            QWidget* parent = nullptr);
    ~MfaPage() override;

    // Checks the code in the boxes: the "Vérifier" button, Enter in the last box, the sixth digit.
    void verifyCode();
    // Asks for a new code, only once the countdown has run out.
    void resendCode();

    QLineEdit* box(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
    BusyButton* verifyButton() const { return verify_; }
    QPushButton* resendButton() const { return resend_; }
    QPushButton* backButton() const { return back_; }
    QString errorText() const;
    int secondsLeft() const { return secondsLeft_; }
    bool canResend() const { return canResend_; }
    bool isVerifying() const { return verifying_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void onCodeChanged(int index, const QString& text);
    void startTimer();
    void scheduleTick(int generation);
    void refreshResend();
    void setError(const QString& text);
    void finishCheck(const Result<UserSession>& verified);
    void finishResend(const Result<void>& result);
    QCoro::Task<void> check(QString code);
    QCoro::Task<void> resend(QString mfaToken);

    std::shared_ptr<AuthNotifier> auth_;
    std::shared_ptr<AuthRepository> repository_;
    Navigator& navigator_;
    std::chrono::milliseconds tick_;

    QWidget* content_ = nullptr;
    ErrorBanner* banner_ = nullptr;
    std::array<QLineEdit*, kBoxes> boxes_{};
    BusyButton* verify_ = nullptr;
    QPushButton* resend_ = nullptr;
    QPushButton* back_ = nullptr;

    bool verifying_ = false;
    bool resending_ = false;
    int secondsLeft_ = kCountdownSeconds;
    bool canResend_ = false;
    int countdown_ = 0;  // the running countdown; an older one stops at its next tick
    bool shown_ = false;
};
