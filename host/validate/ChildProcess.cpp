#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <deque>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pthost::validate {
namespace {

int gTraceFd = -1;
int gVerdictFd = -1;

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

// Splits what arrives into lines and keeps the last ones.
class LineTail {
public:
    explicit LineTail(std::size_t keep) : keep_(keep) {}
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
        Push();
        return {lines_.begin(), lines_.end()};
    }

private:
    void Push() {
        if (!current_.empty()) {
            lines_.push_back(std::move(current_));
            current_.clear();
            if (lines_.size() > keep_) {
                lines_.pop_front();
            }
        }
    }
    std::size_t keep_;
    std::string current_;
    std::deque<std::string> lines_;
};

// Reads both pipes until both are closed or the deadline passes; false on time-out.
bool Drain(int traceFd, int verdictFd, std::chrono::steady_clock::time_point deadline, LineTail& tail,
           std::string& verdict) {
    pollfd fds[2] = {{traceFd, POLLIN, 0}, {verdictFd, POLLIN, 0}};
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return ready == 0 ? false : true;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                fds[i].fd = -1;
            } else if (i == 0) {
                tail.Add(buffer, static_cast<std::size_t>(n));
            } else {
                verdict.append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    return true;
}

} // namespace

int TraceFd() { return gTraceFd; }

void TraceLine(const std::string& line) {
    if (gTraceFd >= 0) {
        WriteAll(gTraceFd, line + "\n");
    }
}

void ReportVerdict(const Verdict& verdict) {
    if (gVerdictFd >= 0) {
        WriteAll(gVerdictFd, std::string(verdict.passed ? "P" : "F") + verdict.message);
        ::close(gVerdictFd);
        gVerdictFd = -1;
    }
}

ChildOutcome RunInChild(const std::function<Verdict()>& work, std::chrono::milliseconds timeout,
                        std::size_t tailLines) {
    int tracePipe[2];
    int verdictPipe[2];
    if (::pipe2(tracePipe, O_CLOEXEC) != 0 || ::pipe2(verdictPipe, O_CLOEXEC) != 0) {
        return {ChildOutcome::End::Exited, {false, "cannot create a pipe"}, 1, 0, {}};
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Buffered output would otherwise be written twice, once by the child.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(tracePipe[0]);
        ::close(verdictPipe[0]);
        ::dup2(tracePipe[1], STDERR_FILENO);
        gTraceFd = tracePipe[1];
        gVerdictFd = verdictPipe[1];
        Verdict verdict;
        try {
            verdict = work();
        } catch (const std::exception& failure) {
            verdict = {false, std::string("the check itself failed: ") + failure.what()};
        }
        ReportVerdict(verdict);
        ::_exit(0);
    }
    ::close(tracePipe[1]);
    ::close(verdictPipe[1]);
    ChildOutcome outcome;
    if (child < 0) {
        ::close(tracePipe[0]);
        ::close(verdictPipe[0]);
        outcome.verdict = {false, "cannot start a child process"};
        return outcome;
    }
    LineTail tail(tailLines);
    std::string verdict;
    const bool finished = Drain(tracePipe[0], verdictPipe[0], deadline, tail, verdict);
    if (!finished) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ::close(tracePipe[0]);
    ::close(verdictPipe[0]);
    outcome.traceTail = tail.Lines();
    if (!finished) {
        outcome.end = ChildOutcome::End::TimedOut;
    } else if (WIFSIGNALED(status)) {
        outcome.end = ChildOutcome::End::Signalled;
        outcome.signal = WTERMSIG(status);
    } else if (!verdict.empty()) {
        outcome.end = ChildOutcome::End::Reported;
        outcome.verdict = {verdict[0] == 'P', verdict.substr(1)};
        outcome.exitStatus = WEXITSTATUS(status);
    } else {
        outcome.end = ChildOutcome::End::Exited;
        outcome.exitStatus = WEXITSTATUS(status);
    }
    return outcome;
}

} // namespace pthost::validate
