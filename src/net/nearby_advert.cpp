/*
 * Prepares what makes a table visible nearby: the discovery pairs, their TXT strings, and the name
 * this computer goes by. advertisedInfo() shortens the table and host names beforehand, because
 * txtRecordStrings() drops a pair that is too long. localPeerName() builds on cutToBytes() and a
 * suffix kept in the defaults, so the name stays the same between runs.
 */
#include "net/nearby_advert.hpp"

#include "core/text_cut.hpp"
#include "core/utf8.hpp"
#include "net/net_message.hpp"

#include <cstring>
#include <random>

namespace parlorix {

HostLink::DiscoveryInfo advertisedInfo(const HostLink::DiscoveryInfo& info)
{
    HostLink::DiscoveryInfo out = info;
    out["ver"] = std::to_string(protocolVersion);
    // Cut in bytes as well, so that the pair always fits its record string and is not left out.
    const auto cut = [&](const char* key, std::size_t characters) {
        if (auto it = out.find(key); it != out.end()) {
            // The key and its "=" use part of the 255 bytes: "table" leaves 255 - 5 - 1 = 249 for
            // the value, "host" 250.
            it->second = cutToCharacters(it->second, characters, kMaxTxtStringBytes - std::strlen(key) - 1);
        }
    };
    cut("table", 40);
    cut("host", 30);
    return out;
}

std::vector<std::string> txtRecordStrings(const HostLink::DiscoveryInfo& info)
{
    std::vector<std::string> strings;
    for (const auto& [key, value] : info) {
        // Reading splits at the first "=", so a key containing one would come back as a different
        // pair.
        if (key.empty() || key.find('=') != std::string::npos) {
            continue;
        }
        std::string pair = key + "=" + value;
        if (pair.size() <= kMaxTxtStringBytes) {
            strings.push_back(std::move(pair));
        }
    }
    return strings;
}

HostLink::DiscoveryInfo infoFromTxtStrings(const std::vector<std::string>& strings)
{
    HostLink::DiscoveryInfo info;
    for (const auto& s : strings) {
        const auto eq = s.find('=');
        // Without "=" eq is npos, and substr then takes the whole string as the key.
        std::string key = s.substr(0, eq);
        if (key.empty()) {
            continue;
        }
        // emplace leaves an existing key alone, which is how the first of repeated keys wins.
        info.emplace(std::move(key), eq == std::string::npos ? std::string() : s.substr(eq + 1));
    }
    return info;
}

std::string cutToBytes(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    const std::u32string points = utf8::decode(text);
    std::u32string_view rest(points);
    std::size_t taken = 0;
    std::size_t bytes = 0;
    while (!rest.empty()) {
        const std::size_t n = utf8::firstCharacterLength(rest);
        const std::size_t size = utf8::encode(rest.substr(0, n)).size();
        // A character goes in whole or not at all: with a limit of 4, "abc" and a two-byte letter
        // stop at "abc", since 3 + 2 > 4.
        if (bytes + size > maxBytes) {
            break;
        }
        bytes += size;
        taken += n;
        rest.remove_prefix(n);
    }
    return utf8::encode(std::u32string_view(points).substr(0, taken));
}

bool isPeerSuffix(std::string_view text)
{
    if (text.size() != 4) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string makePeerSuffix()
{
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device device;
    std::string suffix;
    for (int i = 0; i < 4; ++i) {
        suffix.push_back(digits[device() % 16]);
    }
    return suffix;
}

std::string localPeerName(Defaults& defaults, std::string_view computerName)
{
    // A name set here is used without a suffix, so keeping it distinct is up to whoever set it.
    if (auto name = defaults.string("wqb.peerName"); name && !name->empty()) {
        return cutToBytes(*name, kMaxPeerNameBytes);
    }
    const std::string base = computerName.empty() ? std::string("Computer") : std::string(computerName);
    auto suffix = defaults.string("wqb.peerSuffix");
    if (!suffix || !isPeerSuffix(*suffix)) {
        suffix = makePeerSuffix();
        defaults.setString("wqb.peerSuffix", *suffix);
    }
    const std::string tail = " ~" + *suffix;
    // The tail takes 6 bytes, which leaves 57 for the base. Cutting the base before joining keeps
    // the suffix whole.
    return cutToBytes(base, kMaxPeerNameBytes - tail.size()) + tail;
}

} // namespace parlorix
