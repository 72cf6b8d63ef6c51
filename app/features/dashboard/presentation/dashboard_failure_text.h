#pragma once

#include <QString>

class AppLogger;
class Failure;

// The text the home screen shows for a failed load (these texts exist in French only):
//   - an answer that is not a dashboard (code unknown, kind server): logged (tag DASHBOARD),
//     "Une erreur est survenue. Veuillez réessayer.";
//   - a client's error the screen has no words of its own for (code unknown, kind network):
//     logged, "Erreur réseau. Veuillez réessayer.";
//   - any other failure: its message (the server's, or the wording of its kind).
QString dashboardFailureText(const Failure& failure, AppLogger& logger);
