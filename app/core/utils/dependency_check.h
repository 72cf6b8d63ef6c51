#pragma once

#include <QString>

#include <functional>

// A part built without something it needs (an import without its file picker, an export without
// its download) must never do nothing in silence. It reports the gap here: the application logs
// it as an error, and the tests' main turns it into a failure of the test that built the part.
// Q_ASSERT and assert are compiled out of every build, so the check is this, in every build.
namespace DependencyCheck {

// What a report is handed to: the part ("FileImport") and what it lacks ("picker").
using Handler = std::function<void(const QString& part, const QString& missing)>;

// Installs the handler used from now on (UI thread) and answers the previous one; an empty one
// puts back the application's, which logs the gap as an error.
Handler setHandler(Handler handler);

void report(const QString& part, const QString& missing);

// Reports when `present` is false; answers `present`, so that a part can stop there:
//   if (!DependencyCheck::require(bool(deps_.picker), "FileImport", "picker")) co_return;
bool require(bool present, const char* part, const char* missing);

}  // namespace DependencyCheck
