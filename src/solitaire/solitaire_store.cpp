/*
 * Converts the records to JSON and back, and moves JSON in and out of a defaults domain as the
 * bytes of its text. The constructor fills the records from stored data. Later changes stay in
 * memory until writeRecords is called, and that call replaces the whole table under one key. Both
 * private helpers return early when the defaults pointer is null.
 */
#include "solitaire/solitaire_store.hpp"

namespace parlorix {

Json SolitaireRecords::toJson() const
{
    Json e = Json::object();
    for (const auto& [key, v] : entries) {
        e[key] = Json{{"wins", v.wins}, {"played", v.played}, {"bestSeconds", v.bestSeconds},
                      {"bestMoves", v.bestMoves}, {"bestScore", v.bestScore}};
    }
    return Json{{"entries", e}};
}

SolitaireRecords SolitaireRecords::fromJson(const Json& j)
{
    SolitaireRecords r;
    const Json& e = json::member(j, "entries");
    json::requireObject(e);
    for (auto it = e.begin(); it != e.end(); ++it) {
        const Json& v = it.value();
        r.entries[it.key()] = Entry{json::integerMember<std::int64_t>(v, "wins"),
                                    json::integerMember<std::int64_t>(v, "played"),
                                    json::integerMember<std::int64_t>(v, "bestSeconds"),
                                    json::integerMember<std::int64_t>(v, "bestMoves"),
                                    json::integerMember<std::int64_t>(v, "bestScore")};
    }
    return r;
}

SolitaireStore::SolitaireStore(Defaults* defaults) : defaults_(defaults)
{
    if (const auto j = readData(kRecordsKey)) {
        // The table is decoded into a separate object and moved in only on success, so data that
        // does not decode leaves the records empty, not half filled.
        if (auto r = json::tryDecode([&] { return SolitaireRecords::fromJson(*j); })) {
            records = std::move(*r);
        }
    }
}

SolitaireStore& SolitaireStore::shared()
{
    // Built on the first call, so the stored records are read then and not at program start.
    static SolitaireStore store(&standardDefaults());
    return store;
}

void SolitaireStore::writeRecords()
{
    writeData(kRecordsKey, records.toJson());
}

void SolitaireStore::writeData(const std::string& key, const Json& value)
{
    if (!defaults_) {
        return;
    }
    const std::string text = json::dump(value);
    defaults_->setData(key, Bytes(text.begin(), text.end()));
}

std::optional<Json> SolitaireStore::readData(const std::string& key) const
{
    if (!defaults_) {
        return std::nullopt;
    }
    const auto data = defaults_->data(key);
    if (!data) {
        return std::nullopt;
    }
    return json::parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

} // namespace parlorix
