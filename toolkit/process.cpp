#include "toolkit/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

namespace {

WaitHook& Hook() {
  static WaitHook hook;
  return hook;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Writing into a pipe whose reader has gone raises SIGPIPE; block it on this
// thread while writing and swallow any that became pending.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    sigpending(&pendingBefore_);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~SigpipeGuard() {
    if (!sigismember(&pendingBefore_, SIGPIPE)) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, SIGPIPE)) {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        timespec zero{0, 0};
        sigtimedwait(&set, nullptr, &zero);
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t old_, pendingBefore_;
};

}  // namespace

WaitHook SetWaitHook(WaitHook hook) {
  WaitHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

std::string ProcessResult::Describe() const {
  switch (status) {
    case NotStarted: return "it could not be started";
    case TimedOut: return "it did not finish in time and was stopped";
    case Stopped: return "it was stopped";
    case Finished: break;
  }
  if (signal != 0) return std::string("it crashed (") + strsignal(signal) + ")";
  if (exitCode == 127) return "the command was not found";
  if (exitCode == 126) return "the command could not be executed";
  if (exitCode != 0) return "it ended with exit status " + std::to_string(exitCode);
  return "it ran";
}

std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

ProcessResult RunShell(const std::string& command, const std::string& input, double timeoutSeconds) {
  ProcessResult result;
  const auto start = std::chrono::steady_clock::now();
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return result;

  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return result;
  }
  if (pid == 0) {
    setpgid(0, 0);  // its own group, so a timeout stops the shell and the program
    dup2(fds[0], STDIN_FILENO);
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(pid, pid);
  close(fds[0]);
  const int out = fds[1];
  fcntl(out, F_SETFL, O_NONBLOCK);

  bool stopped = false, timedOut = false;
  auto keepGoing = [&]() {
    if (Since(start) > timeoutSeconds) {
      timedOut = true;
      return false;
    }
    if (Hook() && !Hook()()) {
      stopped = true;
      return false;
    }
    return true;
  };

  {
    SigpipeGuard guard;
    size_t done = 0;
    while (done < input.size() && keepGoing()) {
      ssize_t n = write(out, input.data() + done, input.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
      } else if (n < 0 && errno == EAGAIN) {
        pollfd p{out, POLLOUT, 0};
        poll(&p, 1, 20);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // the program closed its input early: not our death
      }
    }
    close(out);
  }

  int status = 0;
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) break;
    if (timedOut || stopped || !keepGoing()) {
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      result.status = timedOut ? ProcessResult::TimedOut : ProcessResult::Stopped;
      result.seconds = Since(start);
      return result;
    }
    usleep(r == 0 && Since(start) < 0.05 ? 1000 : 5000);
  }
  result.seconds = Since(start);
  result.status = ProcessResult::Finished;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}
