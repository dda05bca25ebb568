/*
 * Reports errors in two ways, both appending to the file named by crashReportPath. An exception
 * that escapes an event handler is caught in notify and goes to appException, which writes the
 * report and then shows the boxes; during a press it is kept for the press instead. For a fatal
 * signal the report cannot be built on the spot, so refreshFatalReport fills static buffers ahead
 * of time and onFatalSignal only writes them out.
 */
#include "ui/frame/app_errors.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QDateTime>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "mainscreen/all_or_nothing.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/frame/modal.h"
#include "ui/frame/plain_message.h"
#include "ui/pictures/damaged_pictures.h"
#include "world/crash_report.h"
#include "world/frame_state.h"
#include "world/program_folders.h"
#include "world/ui_port.h"

namespace kvr {

bool errorReportsOn = false;

KvrApplication::KvrApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // A damaged picture's decoder warnings are the developer's, not the player's error output.
    routeDecoderMessages();
}

// Exceptions must not unwind through Qt's own event code, so the delivery is wrapped here; an
// event that failed counts as not handled.
bool KvrApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        appExceptionFromCurrent();
        return false;
    }
}

// Needs a live exception: std::current_exception and the bare throw below both depend on it, and a
// bare throw without one ends the program.
void appExceptionFromCurrent() {
    // Inside a press the error is the press's: it is undone and says so in its own sentence.
    if (pressInProgress()) {
        keepPressError(std::current_exception());
        endModalLoops();
        return;
    }
    // Rethrown only to sort it by type: what is not a std::exception has no what() to quote and
    // gets a general text.
    try {
        throw;
    } catch (const std::exception& e) {
        appException(e.what());
    } catch (...) {
        appException("Neznámá chyba");
    }
}

std::string errorInstructionText(const std::string& activityCode) {
    const std::string code = activityCode.empty() ? "NORM" : activityCode;
    return "Prosím pošlete veškeré info o chybě na fórum našeho diskuzního serveru (odkaz najdete na webu "
           "hry a na titulní obrazovce). "
           "PŘIPOJTE: Podrobné okolnosti chyby, screenshot chybové hlášky (ještě jednou se zobrazí), kód \"" +
           code + "\", poslední uloženou hru a oba autosavy. Díky!";
}

namespace {

bool handlingError = false;

QString errorDisplayText(const std::string& message) {
    QString text = QString::fromStdString(message);
    if (!text.endsWith('.')) text += '.';
    return text;
}

}  // namespace

void appException(const std::string& message) {
    if (!errorReportsOn) {
        std::fprintf(stderr, "kelvora: error before start-up finished: %s\n", message.c_str());
        return;
    }
    // Written before the nesting check, so an error raised while the boxes are up still goes to
    // the file.
    writeCrashReport(message);
    // An error inside the handling shows once on stderr rather than stacking boxes.
    if (handlingError) {
        std::fprintf(stderr, "kelvora: error while reporting an error: %s\n", message.c_str());
        return;
    }
    // The catch blocks below let nothing out, so the flag is cleared again; left set, it would
    // keep later errors from showing their boxes.
    handlingError = true;
    try {
        showPlainMessage(QMessageBox::Critical, "Kelvora", errorDisplayText(message));
        showMessageBox(
            "CHYBA PROGRAMU",
            "Nastala chyba programu. Možná pojede hra dále bez problémů, ale je možné, že stav programu "
            "není nyní vyvážený a hra se bude chovat nadále chybně. V takovém případě nahrajte raději "
            "poslední uloženou pozici.",
            "OK");
        showMessageBox("Instrukce", errorInstructionText(activityCode()), "OK");
        // Shown again because the instruction box asks for a screenshot of the error message and
        // promises it once more.
        showPlainMessage(QMessageBox::Critical, "Kelvora", errorDisplayText(message));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvora: error while reporting an error: %s\n", e.what());
    } catch (...) {
    }
    handlingError = false;
}

std::string addCrashReportFields(const std::string& headline, const std::string& message) {
    // refreshFatalReport formats its text without this function; otherwise its timer would take
    // the player out of full screen within a second.
    if (TMasterForm* frame = forms().MasterForm; frame && frame->fullscreenMode())
        frame->leaveFullscreenForReport();
    return formatCrashReport(headline, message, crashReportFields(currentCrashReportState()));
}

std::string crashReportPath() {
    const std::string& user = programFolders().userFolder;
    // The name is joined without a separator, so userFolder has to end with one. An empty folder
    // gives an empty path, on which writeCrashReport returns false.
    return user.empty() ? std::string() : user + "bugreport.txt";
}

bool writeCrashReport(const std::string& message) {
    const std::string path = crashReportPath();
    if (path.empty()) return false;
    const std::string headline =
        "=== Kelvora 1.0 error " + QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << addCrashReportFields(headline, message) << "\n";
    return static_cast<bool>(out);
}

namespace {

// Prepared on the UI thread; the signal handler only copies it out with write().
char fatalPath[1024];
char fatalReport[8192];
// Kept apart because the report is stored without a closing zero.
volatile sig_atomic_t fatalReportLength = 0;

// write() may take only part of the data, so the rest is offered again; on an error or no progress
// it is dropped.
void writeAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w <= 0) return;
        data += w;
        n -= static_cast<size_t>(w);
    }
}

// Allocation or stdio here could deadlock on a lock held by the interrupted code, hence the static
// buffers and bare system calls. Restoring the default action and raising the signal again lets
// the process still die by it.
void onFatalSignal(int sig) {
    if (fatalPath[0]) {
        const int fd = ::open(fatalPath, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            const char* name = sig == SIGSEGV   ? "SIGSEGV"
                               : sig == SIGABRT ? "SIGABRT"
                               : sig == SIGFPE  ? "SIGFPE"
                               : sig == SIGILL  ? "SIGILL"
                               : sig == SIGBUS  ? "SIGBUS"
                                                : "signal";
            // 23 is the byte length of the literal and must change with it.
            writeAll(fd, "=== Kelvora 1.0 crash: ", 23);
            writeAll(fd, name, std::strlen(name));
            writeAll(fd, "\n", 1);
            writeAll(fd, fatalReport, static_cast<size_t>(fatalReportLength));
            writeAll(fd, "\n", 1);
            ::close(fd);
        }
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

void refreshFatalReport() {
    // Both strings are finished before the signals are blocked, so once the handler is installed a
    // crash while the state is collected still writes the previous report.
    const std::string path = crashReportPath();
    const std::string text = formatCrashReport("(state at the last check)", std::string(),
                                               crashReportFields(currentCrashReportState()));
    // Block the signals while the buffers change so the handler never sees half a text.
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    // A path of 1024 bytes or more becomes empty rather than cut, since a cut one would name
    // another file; the handler then writes nothing.
    std::snprintf(fatalPath, sizeof fatalPath, "%s", path.size() < sizeof fatalPath ? path.c_str() : "");
    const size_t n = std::min(text.size(), sizeof fatalReport);
    std::memcpy(fatalReport, text.data(), n);
    fatalReportLength = static_cast<sig_atomic_t>(n);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void installFatalSignalHandler() {
    // Fills the buffers first, so the handler has a report from the moment it is installed.
    refreshFatalReport();
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) {
        struct sigaction sa {};
        sa.sa_handler = onFatalSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        sigaction(sig, &sa, nullptr);
    }
    // The timer needs the application object and a running event loop; without them the report
    // stays as first prepared.
    if (qApp) {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [] { refreshFatalReport(); });
        timer->start(1000);
    }
}

}  // namespace kvr
