/*
 * Starts a thread for each search and joins the ended ones on the next run call, or all of them on
 * destruction; threads_ and finished_ are matched by index under the mutex.
 */
#include "solitaire/solver_worker.hpp"

namespace parlorix {

ThreadSolverWorker::~ThreadSolverWorker()
{
    std::lock_guard lock(mutex_);
    for (auto& t : threads_) {
        if (t.joinable()) {
            t.join();
        }
    }
}

void ThreadSolverWorker::run(std::function<void()> work)
{
    std::lock_guard lock(mutex_);
    // Reap the searches that have ended, so the list stays short.
    for (std::size_t i = 0; i < threads_.size();) {
        if (*finished_[i]) {
            threads_[i].join();
            threads_.erase(threads_.begin() + static_cast<std::ptrdiff_t>(i));
            finished_.erase(finished_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    finished_.push_back(done);
    // The thread shares ownership of its flag and sets it last, so joining a flagged thread hardly
    // waits.
    threads_.emplace_back([work = std::move(work), done]() mutable {
        work();
        done->store(true);
    });
}

} // namespace parlorix
