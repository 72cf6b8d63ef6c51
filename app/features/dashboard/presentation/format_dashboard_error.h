#pragma once

#include "features/dashboard/domain/dashboard_error.h"

#include <QString>

class AppLogger;

// The text the home screen shows for a failed load (these texts exist in French only):
//   - an answer that is not a dashboard: logged (tag DASHBOARD), "Une erreur est survenue.
//     Veuillez réessayer.";
//   - a client's error whose answer carries a message: that message;
//   - otherwise a text per kind; a kind without its own text is logged and gives "Erreur réseau.
//     Veuillez réessayer.".
QString formatDashboardError(const DashboardError& error, AppLogger& logger);
