#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace parlorix {

// One background thread that runs jobs one after another in the order they were posted, for
// file writes that must reach the disk in order without the main thread waiting for them.
// Destruction finishes every posted job first.
class SerialWorker {
public:
    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Any thread.
    void post(std::function<void()> job);
    // Blocks until every job posted so far has run (for quitting and for tests).
    void waitIdle();
    // Jobs posted and not started yet.
    std::size_t waiting();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace parlorix
