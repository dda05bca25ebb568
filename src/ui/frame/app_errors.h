#pragma once
// Unhandled errors: an exception that leaves an event handler is caught at the event loop, shown
// to the player with an instruction to report it, written to a report file, and the game goes on.
// A fatal signal writes the report too before the process dies.
#include <QApplication>
#include <exception>
#include <string>

namespace kvr {

// Unhandled errors are reported from the loading sequence on; before that (and after the title
// screen is gone) they pass without a message.
extern bool errorReportsOn;

// The program's application: it also sends the picture decoders' messages to the developer log.
class KvrApplication : public QApplication {
  public:
    KvrApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The handler of an exception that reached the event loop.
void appException(const std::string& message);
// Calls appException for the exception being handled (inside a catch block).
void appExceptionFromCurrent();

// The instruction shown after an error, quoting the activity code (NORM when none is set).
std::string errorInstructionText(const std::string& activityCode);

// Adds the game's state to a report: first leaves full screen so the report can be seen.
std::string addCrashReportFields(const std::string& headline, const std::string& message);

// Where reports go: the user folder's "bugreport.txt", appended.
std::string crashReportPath();
// Writes the report of an error to the report file; returns whether it was written.
bool writeCrashReport(const std::string& message);

// Fatal signals (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) write the last prepared report and end
// the process. The report text is prepared ahead on the UI thread, refreshed every second.
void installFatalSignalHandler();
void refreshFatalReport();

}  // namespace kvr
