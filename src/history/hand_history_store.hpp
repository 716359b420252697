#pragma once

#include "core/scheduler.hpp"
#include "core/serial_worker.hpp"
#include "core/signal.hpp"
#include "history/hand_record.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// The kept poker hands, newest first, and their file "hands.json". The file is read on the
// store's own writer thread when the store is made (records() is empty and loaded() false until
// it is in), and every change is written back whole on that thread, in order, atomically. A
// file of which some records do not read keeps every record that does, and before it is first
// overwritten it is kept beside itself as "hands.json.bad". Main thread only, but the writer.
class HandHistoryStore {
public:
    static constexpr std::size_t kKeepPerGroup = 50; // starred, and the others
    // The most the kept hands take in the file, newest first: the reader takes no more than
    // json::kDefaultMaxBytes, and a little room is left for stars toggled after the last add.
    // A full history of ordinary hands takes about 5 MB.
    static constexpr std::size_t kKeepBytes = json::kDefaultMaxBytes - 64 * 1024;
    // How far into a file over the reader's size the records are looked for.
    static constexpr std::size_t kScanBytes = 4 * json::kDefaultMaxBytes;
    static constexpr const char* kFileName = "hands.json";

    HandHistoryStore(Scheduler& scheduler, std::optional<std::filesystem::path> url);
    ~HandHistoryStore(); // finishes every queued write
    HandHistoryStore(const HandHistoryStore&) = delete;
    HandHistoryStore& operator=(const HandHistoryStore&) = delete;

    // The program's store on the main scheduler; pending writes are finished when it quits.
    static HandHistoryStore& shared();
    // "hands.json" in the application-support folder.
    static std::optional<std::filesystem::path> fileURL();

    const std::vector<HandRecord>& records() const { return records_; }
    const HandRecord* record(const std::string& id) const;
    bool loaded() const { return loaded_; }
    const std::optional<std::filesystem::path>& url() const { return url_; }

    // A finished hand: in front, then the newest kKeepPerGroup of each group stay, as many of
    // them as fit kKeepBytes (newest first, a record too large for what is left dropped).
    void add(HandRecord record);
    // Stars or unstars a hand; an unknown id changes and writes nothing.
    void toggleFavorite(const std::string& id);
    // Queues a write of the current list. A write still waiting for the writer takes the
    // newer list instead, so hands that end faster than the file is written (a host can end
    // one with every other picture) queue one list at most, not one each.
    void save();
    // Takes in a finished first read now if it is waiting, and waits for every queued write.
    void flush();
    // Writes queued and not started yet: never more than one.
    std::size_t waitingWrites() { return writer_.waiting(); }

    // Announced after every change of records() or loaded().
    Signal<> changed;

private:
    struct LoadSlot;
    struct PendingSave;

    void install();
    void applyKeepRule();

    Scheduler& scheduler_;
    std::optional<std::filesystem::path> url_;
    std::vector<HandRecord> records_;
    std::vector<std::size_t> sizes_; // each record's bytes in the file, in step with records_
    bool loaded_ = false;
    bool addedBeforeLoad_ = false;
    bool keepAsideBeforeWrite_ = false;
    std::shared_ptr<LoadSlot> load_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The writer thread's buffer for the pieces of a save (some 64 KB and a record), kept from
    // one save to the next.
    std::shared_ptr<std::string> saveBuffer_ = std::make_shared<std::string>();
    std::shared_ptr<PendingSave> pending_;
    SerialWorker writer_;
};

} // namespace parlorix
