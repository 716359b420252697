#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace parlorix {

// Where the sessions run their searches. The work given must touch nothing of the main
// thread's: it works on its own copy of a position and posts its answer back through the
// scheduler.
class SolverWorker {
public:
    virtual ~SolverWorker() = default;
    virtual void run(std::function<void()> work) = 0;
};

// Runs the work at once, on the caller's thread: for tests on virtual time, where the answer
// still arrives through the scheduler's posted queue.
class InlineSolverWorker final : public SolverWorker {
public:
    void run(std::function<void()> work) override { work(); }
};

// One thread per search. Destroying the worker waits for the searches still running, so the
// owner must first ask them to stop (the sessions do, when they cancel their tasks).
class ThreadSolverWorker final : public SolverWorker {
public:
    ~ThreadSolverWorker() override;
    void run(std::function<void()> work) override;

private:
    std::mutex mutex_;
    std::vector<std::thread> threads_;
    std::vector<std::shared_ptr<std::atomic<bool>>> finished_;
};

} // namespace parlorix
