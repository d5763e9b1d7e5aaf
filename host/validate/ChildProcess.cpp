/*
 * Runs a piece of work in a forked child and tells the parent how it ended, so that a crash or a
 * hang costs only that child. RunInChild opens three pipes, for trace, standard error and verdict,
 * and forks. In the child, TraceLine and ReportVerdict write to the pipes through two global
 * descriptors, which stay -1 in the parent and make both functions do nothing there. The parent
 * drains all three pipes at once until they close or the deadline passes, kills a late child,
 * reaps it and classifies the ending.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pthost::validate {
namespace {

int gTraceFd = -1;
int gVerdictFd = -1;

// Writes straight to the descriptor without buffering, so that lines sent before a crash still
// reach the parent. Short writes are continued and interrupted ones repeated; on another error the
// rest is dropped.
void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

// Splits what arrives into lines and keeps the last ones (optionally leaving some out).
class tLineTail {
public:
  explicit tLineTail(std::size_t keep, std::function<bool(const std::string&)> skip = {})
      : keep_(keep), skip_(std::move(skip)) {}
  // Reads may cut a line anywhere: "ab" followed by "c\n" still gives the one line "abc", because
  // the unfinished part waits in `current_`.
  void Add(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == '\n') {
        Push();
      } else {
        current_ += data[i];
      }
    }
  }
  std::vector<std::string> Lines() {
    // A child that dies may leave its last line without a newline; it is kept as a line too.
    Push();
    return {lines_.begin(), lines_.end()};
  }

private:
  void Push() {
    // Empty and skipped lines are dropped before they count, so a long stack trace cannot push the
    // error message above it out of the tail.
    if (!current_.empty() && !(skip_ && skip_(current_))) {
      lines_.push_back(std::move(current_));
      if (lines_.size() > keep_) {
        lines_.pop_front();
      }
    }
    current_.clear();
  }
  std::size_t keep_;
  std::function<bool(const std::string&)> skip_;
  std::string current_;
  std::deque<std::string> lines_;
};

// A frame of a stack trace ("    #3 0x... in f ..."), left out of the kept error lines.
bool IsStackFrame(const std::string& line) {
  const std::size_t at = line.find_first_not_of(' ');
  return at != std::string::npos && line[at] == '#';
}

// Reads the pipes until all are closed or the deadline passes; false on time-out. The
// verdict pipe's bytes go to `verdict`, the others' lines to their tails.
bool Drain(const int (&fds)[3], std::chrono::steady_clock::time_point deadline, tLineTail* (&tails)[3],
           std::string& verdict) {
  pollfd watched[3];
  for (int i = 0; i < 3; ++i) {
    watched[i] = {fds[i], POLLIN, 0};
  }
  while (watched[0].fd >= 0 || watched[1].fd >= 0 || watched[2].fd >= 0) {
    // The time left is worked out anew in each round, so a child that keeps writing cannot extend
    // its deadline.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return false;
    }
    const int ready = ::poll(watched, 3, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready == 0) {
      return false;
    }
    if (ready < 0) {
      return true;
    }
    for (int i = 0; i < 3; ++i) {
      if (watched[i].fd < 0 || watched[i].revents == 0) {
        continue;
      }
      char buffer[4096];
      const ssize_t n = ::read(watched[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        // End of file or a read error ends this pipe. poll ignores negative descriptors, and the
        // loop ends when all three are negative; RunInChild closes the real ones.
        watched[i].fd = -1;
      } else if (tails[i] != nullptr) {
        tails[i]->Add(buffer, static_cast<std::size_t>(n));
      } else {
        verdict.append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
  return true;
}

} // namespace

void TraceLine(const std::string& line) {
  if (gTraceFd >= 0) {
    WriteAll(gTraceFd, line + "\n");
  }
}

void ReportVerdict(const tVerdict& verdict) {
  if (gVerdictFd >= 0) {
    // The first byte is P or F and the rest is the message. Closing the pipe afterwards makes the
    // first verdict final: work that reports early and then exits, or returns another verdict,
    // cannot replace it.
    WriteAll(gVerdictFd, std::string(verdict.passed ? "P" : "F") + verdict.message);
    ::close(gVerdictFd);
    gVerdictFd = -1;
  }
}

tChildOutcome RunInChild(const std::function<tVerdict()>& work, std::chrono::milliseconds timeout,
                         std::size_t tailLines) {
  // The child's trace, its standard error and its verdict, each a pipe of its own.
  int pipes[3][2];
  for (auto& pipe : pipes) {
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
      tChildOutcome failed;
      failed.verdict = {false, "cannot create a pipe"};
      return failed;
    }
  }
  // Taken before the fork, so the child's start counts towards its time as well.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Buffered output would otherwise be written twice, once by the child.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    for (auto& pipe : pipes) {
      ::close(pipe[0]);
    }
    ::dup2(pipes[1][1], STDERR_FILENO);
    gTraceFd = pipes[0][1];
    gVerdictFd = pipes[2][1];
    tVerdict verdict;
    try {
      verdict = work();
    } catch (const std::exception& failure) {
      verdict = {false, std::string("the check itself failed: ") + failure.what()};
    }
    // Does nothing if the work has already reported. The _exit that follows skips the exit
    // handlers inherited from the parent.
    ReportVerdict(verdict);
    ::_exit(0);
  }
  // The parent must give up its own write ends, or the pipes would never reach end of file and
  // each run would last until the deadline.
  for (auto& pipe : pipes) {
    ::close(pipe[1]);
  }
  tChildOutcome outcome;
  if (child < 0) {
    for (auto& pipe : pipes) {
      ::close(pipe[0]);
    }
    outcome.verdict = {false, "cannot start a child process"};
    return outcome;
  }
  tLineTail trace(tailLines);
  tLineTail errors(tailLines, IsStackFrame);
  tLineTail* tails[3] = {&trace, &errors, nullptr};
  const int fds[3] = {pipes[0][0], pipes[1][0], pipes[2][0]};
  std::string verdict;
  const bool finished = Drain(fds, deadline, tails, verdict);
  // The kill comes before waitpid, which would otherwise wait for a hung child without limit.
  if (!finished) {
    ::kill(child, SIGKILL);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  for (auto& pipe : pipes) {
    ::close(pipe[0]);
  }
  outcome.traceTail = trace.Lines();
  outcome.errorTail = errors.Lines();
  // The order of these cases matters. A time-out comes first, since the kill would otherwise show
  // up as a signal. A signal comes before the verdict, so a child that reported a pass and then
  // crashed while exiting does not count as reported.
  if (!finished) {
    outcome.end = tChildOutcome::tEnd::TimedOut;
  } else if (WIFSIGNALED(status)) {
    outcome.end = tChildOutcome::tEnd::Signalled;
    outcome.signal = WTERMSIG(status);
  } else if (!verdict.empty()) {
    outcome.end = tChildOutcome::tEnd::Reported;
    // "Fno block" becomes a failure with the message "no block"; a lone "P" is a pass without a
    // message.
    outcome.verdict = {verdict[0] == 'P', verdict.substr(1)};
    outcome.exitStatus = WEXITSTATUS(status);
  } else {
    // The child exited without any verdict, for instance because the code under test called exit
    // itself.
    outcome.end = tChildOutcome::tEnd::Exited;
    outcome.exitStatus = WEXITSTATUS(status);
  }
  return outcome;
}

} // namespace pthost::validate
