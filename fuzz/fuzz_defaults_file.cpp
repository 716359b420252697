// The defaults-file reader on arbitrary bytes, as if "defaults.json" had been damaged or edited
// by hand: whatever it reads (unreadable members set aside as texts) writes and reads back the
// same, so no member is lost by the next write.
#include "core/defaults.hpp"
#include "round_trip.hpp"

#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace parlorix;
    const auto decode = [](std::string_view text) { return FileDefaults::decode(text); };
    const auto encode = [](const FileDefaults::Values& values) {
        return std::optional<std::string>(FileDefaults::encode(values));
    };
    roundTrip(data, size, decode, encode);
    return 0;
}
