/*
 * Passes posted jobs through a mutex-guarded queue to one thread, which runs them unlocked and
 * signals idle_ once nothing is queued or running.
 */
#include "core/serial_worker.hpp"

namespace parlorix {

SerialWorker::SerialWorker() : thread_([this] { run(); }) {}

SerialWorker::~SerialWorker()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SerialWorker::post(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

// Must not be called from a job: busy_ stays true until that job returns, so the wait would never
// end.
void SerialWorker::waitIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

std::size_t SerialWorker::waiting()
{
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void SerialWorker::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return; // stopping, with nothing left to do
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking, so waitIdle doesn't take an empty queue for idle while the last
        // job still runs.
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

} // namespace parlorix
