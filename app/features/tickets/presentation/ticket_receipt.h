#pragma once

#include "shared/kit/file_export.h"

#include <memory>

class TicketNotifier;

// A ticket's deposit receipt as the detail page saves it through the kit's FileExport: generated
// on the server, then downloaded, saved as "recu_ticket_42.pdf" and opened, in the ticket's words.
class TicketReceipt {
  public:
    TicketReceipt(std::shared_ptr<TicketNotifier> tickets, int id);

    static QString fileName(int id);
    QString fileName() const { return fileName(id_); }
    // The generation, then the download.
    FileExport::Download download() const;
    // "Reçu téléchargé : " and the path; a failure says which step stopped.
    FileExport::Texts texts() const;

  private:
    std::shared_ptr<TicketNotifier> tickets_;
    int id_;
    std::shared_ptr<bool> notGenerated_ = std::make_shared<bool>(false);
};
