#include "history/hand_history_store.hpp"

#include "core/app_lifecycle.hpp"
#include "core/app_paths.hpp"
#include "core/atomic_file.hpp"
#include "core/json_support.hpp"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace parlorix {

// The first read, handed from the writer thread to the main thread.
struct HandHistoryStore::LoadSlot {
    std::mutex mutex;
    std::optional<HandRecordsRead> read;
    std::vector<std::size_t> sizes;
};

// The list the next write takes, handed from the main thread to the writer.
struct HandHistoryStore::PendingSave {
    std::mutex mutex;
    std::optional<std::vector<HandRecord>> snapshot;
    bool keepAsideFirst = false;
};

HandHistoryStore::HandHistoryStore(Scheduler& scheduler, std::optional<std::filesystem::path> url)
    : scheduler_(scheduler), url_(std::move(url)), load_(std::make_shared<LoadSlot>()),
      pending_(std::make_shared<PendingSave>())
{
    if (!url_) {
        loaded_ = true;
        return;
    }
    writer_.post([slot = load_, path = *url_, &scheduler, weak = std::weak_ptr<bool>(alive_),
                  this] {
        HandRecordsRead read;
        // The cap is checked while reading: a file of any size is read whole only up to one
        // byte past it. A longer one (an earlier version wrote hands of any size) gives the
        // records it holds a piece at a time, never held in memory whole.
        if (const auto bytes = readFile(path, json::kDefaultMaxBytes)) {
            read = bytes->size() <= json::kDefaultMaxBytes ? decodeHandRecords(*bytes)
                                                           : readLongHandRecords(path, kKeepBytes, kScanBytes);
        }
        std::vector<std::size_t> sizes;
        sizes.reserve(read.records.size());
        for (const HandRecord& r : read.records) sizes.push_back(encodedSize(r));
        {
            std::lock_guard lock(slot->mutex);
            slot->read = std::move(read);
            slot->sizes = std::move(sizes);
        }
        scheduler.post([weak, this] {
            if (weak.lock()) install();
        });
    });
}

HandHistoryStore::~HandHistoryStore() = default;

HandHistoryStore& HandHistoryStore::shared()
{
    static HandHistoryStore* store = [] {
        auto* s = new HandHistoryStore(mainScheduler(), fileURL());
        atQuit([s] { s->flush(); });
        return s;
    }();
    return *store;
}

std::optional<std::filesystem::path> HandHistoryStore::fileURL()
{
    std::error_code ec;
    const std::filesystem::path folder = AppPaths::applicationSupport();
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
    return folder / kFileName;
}

const HandRecord* HandHistoryStore::record(const std::string& id) const
{
    const auto it = std::find_if(records_.begin(), records_.end(),
                                 [&](const HandRecord& r) { return r.id == id; });
    return it == records_.end() ? nullptr : &*it;
}

void HandHistoryStore::install()
{
    if (loaded_) return;
    std::optional<HandRecordsRead> read;
    std::vector<std::size_t> sizes;
    {
        std::lock_guard lock(load_->mutex);
        read = std::move(load_->read);
        sizes = std::move(load_->sizes);
    }
    if (!read) return;
    loaded_ = true;
    keepAsideBeforeWrite_ = read->damaged;
    // Hands finished while the file was being read stand in front of the ones it held.
    records_.insert(records_.end(), std::make_move_iterator(read->records.begin()),
                    std::make_move_iterator(read->records.end()));
    sizes_.insert(sizes_.end(), sizes.begin(), sizes.end());
    if (addedBeforeLoad_) {
        applyKeepRule();
        save();
    }
    changed();
}

void HandHistoryStore::applyKeepRule()
{
    std::size_t starred = 0, others = 0;
    std::size_t bytes = 2; // the brackets
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const std::size_t size = sizes_[i] + (kept > 0 ? 1 : 0);
        if (++(records_[i].favorite ? starred : others) > kKeepPerGroup || bytes + size > kKeepBytes) {
            continue;
        }
        bytes += size;
        if (kept != i) {
            records_[kept] = std::move(records_[i]);
            sizes_[kept] = sizes_[i];
        }
        ++kept;
    }
    records_.resize(kept, HandRecord{});
    sizes_.resize(kept);
}

void HandHistoryStore::add(HandRecord record)
{
    sizes_.insert(sizes_.begin(), encodedSize(record));
    records_.insert(records_.begin(), std::move(record));
    applyKeepRule();
    if (!loaded_) addedBeforeLoad_ = true;
    save();
    changed();
}

void HandHistoryStore::toggleFavorite(const std::string& id)
{
    const auto it = std::find_if(records_.begin(), records_.end(),
                                 [&](const HandRecord& r) { return r.id == id; });
    if (it == records_.end()) return;
    it->favorite = !it->favorite;
    if (!loaded_) addedBeforeLoad_ = true;
    save();
    changed();
}

void HandHistoryStore::save()
{
    // Before the file is in, a write would replace hands not read yet; the change is written
    // with them once they are.
    if (!url_ || !loaded_) return;
    std::optional<std::vector<HandRecord>> replaced; // let go of after the lock
    {
        std::lock_guard lock(pending_->mutex);
        pending_->keepAsideFirst = pending_->keepAsideFirst || std::exchange(keepAsideBeforeWrite_, false);
        replaced = std::exchange(pending_->snapshot, records_);
        if (replaced) return; // the write already queued takes this list
    }
    writer_.post([pending = pending_, path = *url_, buffer = saveBuffer_] {
        std::vector<HandRecord> snapshot;
        bool keepAsideFirst = false;
        {
            std::lock_guard lock(pending->mutex);
            snapshot = *std::move(pending->snapshot);
            pending->snapshot.reset();
            keepAsideFirst = std::exchange(pending->keepAsideFirst, false);
        }
        if (keepAsideFirst) keepAside(path, ".bad");
        // Written to the file piece by piece as it is encoded: a whole text of several
        // megabytes in fresh memory cost more than the encoding itself.
        AtomicFileWriter file(path);
        encodeHandRecords(snapshot, *buffer, [&](std::string_view piece) { file.write(piece); },
                          json::kDefaultMaxBytes);
        file.commit();
    });
}

void HandHistoryStore::flush()
{
    writer_.waitIdle();
    install();
    writer_.waitIdle();
}

} // namespace parlorix
