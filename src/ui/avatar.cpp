/*
 * Works out a player's disc from the name: avatarHash feeds both the gradient and the animal,
 * while avatarInitials reads the text itself. avatarHueIndex wraps a stored number without
 * hashing. No state is kept between calls.
 */
#include "ui/avatar.hpp"

#include "core/utf8.hpp"

namespace parlorix {

std::int64_t avatarHash(std::string_view name)
{
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // Without the cast, a byte above 127 would sign-extend where char is signed and give
        // another hash.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<std::int64_t>(h % 1000003u);
}

AvatarGradient avatarGradientOfHue(double hue)
{
    return {colorFromHSB(hue, 0.55, 0.78), colorFromHSB(hue, 0.65, 0.45)};
}

AvatarGradient avatarGradient(std::string_view name)
{
    return avatarGradientOfHue(avatarHues[static_cast<std::size_t>(avatarHash(name) % 8)]);
}

std::size_t avatarHueIndex(std::int64_t setting)
{
    // In C++ -3 % 8 is -3; adding 8 and reducing again gives 5.
    return static_cast<std::size_t>(((setting % 8) + 8) % 8);
}

std::string avatarInitials(std::string_view name)
{
    std::u32string initials;
    int words = 0;
    std::size_t i = 0;
    while (i < name.size() && words < 2) {
        if (name[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = name.find(' ', i);
        if (end == std::string_view::npos) end = name.size();
        const std::u32string word = utf8::decode(name.substr(i, end - i));
        const std::size_t len = utf8::firstCharacterLength(word);
        // Only the first code point is upper-cased; the rest of the character, such as a combining
        // mark, follows unchanged.
        initials += utf8::upper(word[0]);
        initials.append(word, 1, len - 1);
        ++words;
        i = end;
    }
    if (initials.empty()) return "?";
    return utf8::encode(initials);
}

const char* avatarAnimal(std::string_view name)
{
    return avatarAnimals[static_cast<std::size_t>((avatarHash(name) / 7) % 12)];
}

} // namespace parlorix
