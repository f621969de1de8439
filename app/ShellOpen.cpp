#include "app/ShellOpen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/AppTexts.h"
#include "master/MasterTexts.h"
#include "platform/FileUtil.h"
#include "platform/Host.h"

namespace {

// Tells the user, on the window they work in, that the desktop could not open the address.
void SayCannotOpen(const std::string& what, const char* after) {
    AfxMessageBox(what + after, MsgButtons::Ok, MsgIcon::Exclamation);
}

// The shell's status when there is no xdg-open to run.
constexpr int kNoOpener = 127;

// The answer of one opener started for the desktop: its exit status, written by the shell that runs
// it into a pipe once it has ended. Nothing of the program holds the opener itself, so that the
// program may end while it (or the viewer it waits for) goes on.
class OpenerAnswer : public QObject {
public:
    OpenerAnswer(int fd, pid_t pid, std::function<void(int status)> done)
        : QObject(QCoreApplication::instance()), m_fd(fd), m_pid(pid), m_done(std::move(done)) {
        setObjectName(QString::fromLatin1(kShellOpenProcessName));
        m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        QObject::connect(m_notifier, &QSocketNotifier::activated, this, [this] { Read(); });
    }
    ~OpenerAnswer() override {
        if (m_fd >= 0) ::close(m_fd);
    }

private:
    void Read() {
        char buffer[16];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) {
            m_text.append(buffer, static_cast<size_t>(n));
            return;
        }
        if (n < 0 && errno == EINTR) return;
        // The end: the shell has closed the pipe as it ended, and is reaped before the user is told.
        m_notifier->setEnabled(false);
        ::close(m_fd);
        m_fd = -1;
        int ignored = 0;
        while (::waitpid(m_pid, &ignored, 0) < 0 && errno == EINTR) continue;
        int status = -1;
        if (std::sscanf(m_text.c_str(), "%d", &status) != 1) status = -1;
        const auto done = m_done;
        deleteLater();
        done(status);
    }

    int m_fd;
    pid_t m_pid;
    std::function<void(int)> m_done;
    QSocketNotifier* m_notifier;
    std::string m_text;
};

// Runs xdg-open on the target in a session of its own; its status (127: there is no xdg-open) comes
// through a pipe. False when not even the shell could be started.
bool StartOpener(const QString& target, std::function<void(int status)> done) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return false;
    const QByteArray arg = QFile::encodeName(target);
    // Only the shell writes the pipe (its descriptor 3): the opener and the viewer have none of it.
    const char* const argv[] = {"sh", "-c",
                                "if command -v xdg-open >/dev/null 2>&1; then xdg-open \"$1\" >/dev/null 3>&-; "
                                "echo $? >&3; else echo 127 >&3; fi",
                                "sh", arg.constData(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, const_cast<char* const*>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (failed) {
        ::close(pipe[0]);
        return false;
    }
    new OpenerAnswer(pipe[0], pid, std::move(done));
    return true;
}

}  // namespace

void ShellOpen(const QUrl& url, std::function<void()> onFailure) {
    // Where there is no xdg-open, Qt finds its own way, and answers at once.
    const auto viaQt = [url, onFailure] {
        if (!QDesktopServices::openUrl(url)) onFailure();
    };
    // xdg-open ends with 0 once the address is open and with another status when it could not be
    // (3: no program for it, 4: the program failed).
    const bool started = StartOpener(url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded),
                                     [viaQt, onFailure](int status) {
                                         if (status == kNoOpener)
                                             viaQt();
                                         else if (status != 0)
                                             onFailure();
                                     });
    if (!started) viaQt();
}

void ShellOpenFile(const std::string& path) {
    // The desktop's opener cannot tell a missing file from another failure: the file is looked for first.
    if (!vemo::FileExists(path)) {
        AfxMessageBox(path + mastertext::kFileMissing);
        return;
    }
    ShellOpen(QUrl::fromLocalFile(QString::fromStdString(path)),
              [path] { SayCannotOpen(path, apptext::kCannotOpenFileAfter); });
}

void ShellOpenPage(const char* address) {
    const std::string text = address;
    ShellOpen(QUrl(QString::fromUtf8(address)), [text] { SayCannotOpen(text, apptext::kCannotOpenPageAfter); });
}
