#pragma once

#include <QtGlobal>

#include <functional>

// Follows one upload or download through the client: its progress, and a way to stop it. Made by
// the caller, handed with the request; lives on the UI thread.
//
//   auto transfer = std::make_shared<TransferControl>();
//   transfer->setOnProgress([bar](qint64 done, qint64 total) { bar->setValue(...); });
//   cancelButton->onClick([transfer] { transfer->cancel(); });
//   auto answer = co_await api->upload(path, form, transfer);  // cancelled: ApiErrorKind::cancel
class TransferControl {
  public:
    using Progress = std::function<void(qint64 done, qint64 total)>;

    void setOnProgress(Progress onProgress) { onProgress_ = std::move(onProgress); }
    // Stops the transfer now if it runs, or before it starts.
    void cancel() {
        cancelled_ = true;
        if (abort_) {
            abort_();
        }
    }
    bool isCancelled() const { return cancelled_; }

    // The transport's side: the running request's abort, and its progress. `total` is -1 while
    // unknown.
    void attach(std::function<void()> abort) { abort_ = std::move(abort); }
    void detach() { abort_ = nullptr; }
    void report(qint64 done, qint64 total) const {
        if (onProgress_) {
            onProgress_(done, total);
        }
    }

  private:
    Progress onProgress_;
    std::function<void()> abort_;
    bool cancelled_ = false;
};
