/*
 * Keeps one std::thread and joins it before replacing or destroying it, because doing either to a
 * joinable thread terminates the program.
 */
#include "game2048/game2048_services.hpp"

#include <thread>

namespace parlorix {

struct SearchWorker::State {
    std::thread thread;
};

SearchWorker::SearchWorker() : state_(std::make_unique<State>()) {}

SearchWorker::~SearchWorker()
{
    if (state_->thread.joinable()) {
        state_->thread.join();
    }
}

void SearchWorker::run(std::function<void()> job)
{
    if (state_->thread.joinable()) {
        state_->thread.join();
    }
    state_->thread = std::thread(std::move(job));
}

BackgroundRunner SearchWorker::runner()
{
    // The returned function captures this, so it must not be called after the worker is gone.
    return [this](std::function<void()> job) { run(std::move(job)); };
}

} // namespace parlorix
